// "Select" on a file written by mido (three tracks of quarters alternating between channels 1
// and 2) and on a score's mirror: its rows of tracks and of channels or voices, the range and
// the track rows keeping each other in step, the arrows, the voice list, "All", and what OK
// selects against mido's own reading of the file.

#include "UI/MidiDialogs/MidiSelectionDialog.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiParam.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "Support/MidiPlayDump.h"
#include "Support/MirroredScore.h"
#include "Support/ScoreBuilder.h"
#include "UI/MidiDialogs/MidiDialogFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <set>
#include <sstream>
#include <tuple>

namespace vq::test {
namespace {

constexpr int kDivision = 120;
constexpr int kQuarters = 20;

// Writes the file with mido: a tempo track, then three tracks of twenty quarters each, the
// channel changing every note.
const char* const kWriter = R"(import sys
from mido import MidiFile, MidiTrack, Message, MetaMessage
f = MidiFile(type=1, ticks_per_beat=120)
t = MidiTrack()
t.append(MetaMessage('time_signature', numerator=4, denominator=4, time=0))
t.append(MetaMessage('set_tempo', tempo=500000, time=0))
f.tracks.append(t)
for k in range(3):
    t = MidiTrack()
    for i in range(20):
        ch = (i + k) % 2
        p = 60 + 5 * k + i % 7
        t.append(Message('note_on', channel=ch, note=p, velocity=80, time=0))
        t.append(Message('note_off', channel=ch, note=p, velocity=0, time=120))
    f.tracks.append(t)
f.save(sys.argv[1])
)";

// (track, tick, pitch) of a note.
using Note = std::tuple<int, int64_t, int>;

class MidiSelectionDialogTest : public MidiDialogFixture
{
protected:
    void SetUp() override
    {
        m_path = m_dir.filePath("channels.mid").toStdString();
        const std::string script = m_dir.filePath("write.py").toStdString();
        QFile file(QString::fromStdString(script));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kWriter);
        file.close();
        ASSERT_EQ(RunCommand(std::string(VQ_PYTHON3) + " '" + script + "' '" + m_path + "'"), "");
        CMidiFileReader reader(CString(m_path.c_str()));
        ASSERT_TRUE(reader.ReadFromDisk(&m_document.Midi()));
        ASSERT_EQ(m_document.Midi().GetDivision(), kDivision);
    }
    CMidi& Midi() { return m_document.Midi(); }

    // The selected notes of the model, by the row of their track in the dialog's list.
    std::set<Note> SelectedNotes()
    {
        std::set<Note> notes;
        int nRow = 0;
        for (const CMidiTrack* pTrack = Midi().GetNextTrack(nullptr); pTrack != nullptr;
             pTrack = Midi().GetNextTrack(pTrack), ++nRow)
            for (const CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure != nullptr;
                 pMeasure = pMeasure->GetNextMeasure())
                for (const CMidiTrackEvent* pEvent : pMeasure->GetEvents())
                    if (const auto* pNote = dynamic_cast<const CMidiNote*>(pEvent);
                        pNote != nullptr && pNote->IsSelected())
                        notes.emplace(nRow, pNote->GetAbsTime(), pNote->GetPitch());
        return notes;
    }

    std::string m_path;
    FileMidiDocument m_document;
};

QListWidget* Tracks(QDialog* pDialog)
{
    return pDialog->findChild<QListWidget*>("listWidgetTracks");
}
QListWidget* Voices(QDialog* pDialog)
{
    return pDialog->findChild<QListWidget*>("listWidgetVoices");
}
QCheckBox* Box(QDialog* pDialog, const char* pszName)
{
    return pDialog->findChild<QCheckBox*>(pszName);
}
QLineEdit* Edit(QDialog* pDialog, bool bFrom)
{
    return pDialog->findChild<QLineEdit*>(bFrom ? "lineEditTimeFrom" : "lineEditTimeTo");
}
int SelectedRows(QListWidget* pList)
{
    return static_cast<int>(pList->selectedItems().size());
}
// Types the time into the edit and leaves it.
void TypeTime(QDialog* pDialog, bool bFrom, const char* pszText)
{
    QLineEdit* pEdit = Edit(pDialog, bFrom);
    pEdit->setText(pszText);
    Q_EMIT pEdit->textEdited(pEdit->text());
    SendFocus(pEdit, false);
}

TEST_F(MidiSelectionDialogTest, AFilesRowsAreItsTracksAndSixteenChannelsInTheirColours)
{
    CMidiSelectionDialog dialog(&Midi());
    EXPECT_EQ(Run(dialog,
                  {[&dialog](QDialog* pDialog) {
                       EXPECT_EQ(pDialog->windowTitle(), "Select");
                       EXPECT_EQ(Tracks(pDialog)->count(), 4);
                       EXPECT_EQ(Voices(pDialog)->count(), 16);
                       EXPECT_TRUE(Box(pDialog, "checkBoxVoicesAll")->isChecked());
                       EXPECT_TRUE(Voices(pDialog)->isHidden());
                       EXPECT_FALSE(Box(pDialog, "checkBoxFullTime")->isChecked());
                       EXPECT_EQ(Edit(pDialog, true)->text(), "");
                       for (int i = 0; i < 16; ++i) {
                           const CColorListBox::Item* pItem = dialog.m_listVoices.GetItem(i);
                           ASSERT_NE(pItem, nullptr) << i;
                           EXPECT_EQ(pItem->color, CMidiInstrumentManager::GetChannelColor(i)) << i;
                           EXPECT_EQ(std::string(pItem->text.GetString()), (i < 9 ? "  " : " ") + std::to_string(i + 1))
                               << i;
                       }
                       EXPECT_EQ(dialog.m_listVoices.GetItem(16), nullptr);
                   },
                   Cancel()}),
              CDialog::kIdCancel);
}

TEST_F(MidiSelectionDialogTest, AScoresRowsAreFourVoicesInTheVoiceColours)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 2);
    grid.Time(0, 4, 4);
    grid.Chord(0, 0, 0, 0, CDurationChunk::kWhole, 0, {kC4});
    grid.Chord(0, 1, 0, 0, CDurationChunk::kWhole, 0, {kE4});
    std::unique_ptr<MirroredScore> mirrored = LoadMirrored(builder);
    CMidiSelectionDialog dialog(&mirrored->Midi());
    Run(dialog, {[&dialog](QDialog* pDialog) {
                     EXPECT_EQ(Voices(pDialog)->count(), 4);
                     for (int i = 0; i < 4; ++i) {
                         ASSERT_NE(dialog.m_listVoices.GetItem(i), nullptr);
                         EXPECT_EQ(dialog.m_listVoices.GetItem(i)->color, CMidiChannelParam::kDefaultVoiceColors[i])
                             << i;
                     }
                 },
                 Cancel()});
}

TEST_F(MidiSelectionDialogTest, TheRangeAndTheTrackRowsKeepInStep)
{
    const int64_t nTotal = Midi().GetTotalTicks();
    ASSERT_EQ(nTotal, kQuarters * kDivision);
    CMidiSelectionDialog dialog(&Midi());
    Run(dialog, {[nTotal](QDialog* pDialog) {
                     QCheckBox* pFull = Box(pDialog, "checkBoxFullTime");
                     // Full: the whole length, every track chosen.
                     pFull->click();
                     EXPECT_EQ(Edit(pDialog, true)->text(), "1:1:0000");
                     EXPECT_EQ(Edit(pDialog, false)->text(), "6:1:0000");
                     EXPECT_EQ(SelectedRows(Tracks(pDialog)), 4);
                     // Unchecked: an empty range at 0, no track.
                     pFull->click();
                     EXPECT_EQ(Edit(pDialog, false)->text(), "1:1:0000");
                     EXPECT_EQ(SelectedRows(Tracks(pDialog)), 0);
                     // A chosen track opens the range to the whole piece, and Full follows.
                     Tracks(pDialog)->item(1)->setSelected(true);
                     EXPECT_TRUE(pFull->isChecked());
                     Tracks(pDialog)->clearSelection();
                     EXPECT_FALSE(pFull->isChecked());
                     EXPECT_EQ(Edit(pDialog, false)->text(), Edit(pDialog, true)->text());
                     // The arrows: up from 0 by a quarter; "from" past "to" drags it along;
                     // down never goes below 0, up never past the length.
                     auto* pFromArrows = pDialog->findChild<QScrollBar*>("scrollBarTimeFrom");
                     auto* pToArrows = pDialog->findChild<QScrollBar*>("scrollBarTimeTo");
                     pFromArrows->triggerAction(QAbstractSlider::SliderSingleStepSub);
                     EXPECT_EQ(Edit(pDialog, true)->text(), "1:2:0000");
                     EXPECT_EQ(Edit(pDialog, false)->text(), "1:2:0000");
                     for (int i = 0; i < 3; ++i)
                         pToArrows->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                     EXPECT_EQ(Edit(pDialog, true)->text(), "1:1:0000");
                     EXPECT_EQ(Edit(pDialog, false)->text(), "1:1:0000");
                     for (int i = 0; i < kQuarters + 4; ++i)
                         pToArrows->triggerAction(QAbstractSlider::SliderSingleStepSub);
                     EXPECT_EQ(Edit(pDialog, false)->text(), "6:1:0000");
                     EXPECT_TRUE(pFull->isChecked());
                     (void)nTotal;
                 },
                 Cancel()});
    EXPECT_EQ(dialog.m_nTo, nTotal);
    EXPECT_EQ(dialog.m_nFrom, 0);
}

// Typed key by key over the whole text, a time typed only in part ("3", "3:") waits for the next
// key and a time read so far is taken.
TEST_F(MidiSelectionDialogTest, ATimeIsTypedKeyByKey)
{
    CMidiSelectionDialog dialog(&Midi());
    Run(dialog, {[&dialog](QDialog* pDialog) {
                     QLineEdit* pTo = Edit(pDialog, false);
                     pTo->setFocus();
                     pTo->selectAll();
                     const struct
                     {
                         const char* pszKey;
                         const char* pszText;
                     } keys[] = {{"3", "3"}, {":", "3:"}, {"1", "3:1"}};
                     for (const auto& key : keys) {
                         QTest::keyClicks(pTo, QString::fromLatin1(key.pszKey));
                         EXPECT_EQ(pTo->text().toStdString(), key.pszText) << "after " << key.pszKey;
                     }
                     EXPECT_EQ(dialog.m_nTo, 8 * kDivision);
                 },
                 Cancel()});
}

TEST_F(MidiSelectionDialogTest, TheVoiceListShowsWhileAVoiceIsChosen)
{
    CMidiSelectionDialog dialog(&Midi());
    Run(dialog, {[](QDialog* pDialog) {
                     QCheckBox* pAll = Box(pDialog, "checkBoxVoicesAll");
                     pAll->click();
                     EXPECT_FALSE(Voices(pDialog)->isHidden());
                     EXPECT_EQ(SelectedRows(Voices(pDialog)), 1);
                     EXPECT_TRUE(Voices(pDialog)->item(0)->isSelected());
                     // The last row let go: back to all voices, the list hidden.
                     Voices(pDialog)->item(0)->setSelected(false);
                     EXPECT_TRUE(pAll->isChecked());
                     EXPECT_TRUE(Voices(pDialog)->isHidden());
                 },
                 Cancel()});
}

TEST_F(MidiSelectionDialogTest, OkAndAllSelectWhatTheyShow)
{
    struct Case
    {
        const char* name;
        std::function<void(QDialog*)> choose;
        bool bClosedByAll;
        int nTracks;
    };
    const Case kCases[] = {
        // Nothing touched, "Full" unchecked: the chosen track over its whole length.
        {"untouched", [](QDialog* pDialog) { Tracks(pDialog)->item(2)->setSelected(true); }, false, 1},
        // "All" selects every event, whatever the voice list shows.
        {"All",
         [](QDialog* pDialog) {
             Box(pDialog, "checkBoxVoicesAll")->click();
             pDialog->findChild<QPushButton*>("btnAll")->click();
         },
         true, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Midi().UnselectAll(true);
        CMidiSelectionDialog dialog(&Midi());
        std::deque<ModalDriver::Step> steps{c.choose};
        if (!c.bClosedByAll)
            steps.push_back(Ok());
        EXPECT_EQ(Run(dialog, std::move(steps)), CDialog::kIdOk);
        const std::set<Note> notes = SelectedNotes();
        EXPECT_EQ(notes.size(), static_cast<size_t>(c.nTracks * kQuarters));
    }
}

// OK over tracks 1 and 2, channel 1, from 2:1:0 to 4:1:0 selects what mido lists there.
TEST_F(MidiSelectionDialogTest, TheSelectionIsWhatMidoListsForTheTracksChannelAndTicks)
{
    CMidiSelectionDialog dialog(&Midi());
    Run(dialog, {[](QDialog* pDialog) {
                     Tracks(pDialog)->item(1)->setSelected(true);
                     Tracks(pDialog)->item(2)->setSelected(true);
                     Box(pDialog, "checkBoxVoicesAll")->click();
                     TypeTime(pDialog, true, "2:1:0");
                     TypeTime(pDialog, false, "4:1:0");
                     EXPECT_EQ(Edit(pDialog, true)->text(), "2:1:0000");
                     // A text that reads as no time is taken back to the last that did.
                     QLineEdit* pFrom = Edit(pDialog, true);
                     pFrom->setText("x");
                     Q_EMIT pFrom->textEdited(pFrom->text());
                     EXPECT_EQ(pFrom->text(), "2:1:0000");
                     EXPECT_EQ(SelectedRows(Tracks(pDialog)), 2);
                 },
                 Ok()});
    EXPECT_EQ(dialog.m_nVoiceMask, 1u);
    std::set<Note> expected;
    std::istringstream dump(MidoDump(m_path, false));
    int nTrack = -1;
    for (std::string line; std::getline(dump, line);) {
        int64_t nTick = 0;
        int nChannel = 0;
        int nPitch = 0;
        char kind[8] = {};
        if (std::sscanf(line.c_str(), "track %d", &nTrack) == 1)
            continue;
        if (std::sscanf(line.c_str(), "%ld %7s %d %d", &nTick, kind, &nChannel, &nPitch) == 4
            && std::string(kind) == "on" && nChannel == 0 && (nTrack == 1 || nTrack == 2) && nTick >= 1 * 4 * kDivision
            && nTick < 3 * 4 * kDivision)
            expected.emplace(nTrack, nTick, nPitch);
    }
    ASSERT_EQ(expected.size(), 8u);
    EXPECT_EQ(SelectedNotes(), expected);
}

} // namespace
} // namespace vq::test
