// The "MIDI Views" dialog as the document's view commands open it: the tracks or parts listed
// for each kind of view, the list that karaoke has no use for, the kind changed before OK, and
// the opening without the dialog; and a picture of it, light and dark.

#include "UI/MidiViews/MidiNewView.h"
#include "MIDI/Model/Midi.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "UI/MidiViews/MidiEventList.h"
#include "UI/MidiViews/MidiKaraokeView.h"
#include "UI/MidiViews/MidiOverView.h"
#include "UI/MidiViews/MidiPianoRoll.h"
#include "UI/MidiViews/MidiViewsFixture.h"
#include "UI/MultiExtDocTemplate.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <deque>
#include <string>
#include <vector>

namespace vq::test {
namespace {

using Step = ModalDriver::Step;

struct Shown
{
    std::string title;
    int nKind = -1;
    std::vector<std::string> items;
    int nCurrent = -1;
    bool bListEnabled = false;
};

Shown Read(QDialog* pDialog)
{
    Shown shown;
    shown.title = pDialog->windowTitle().toStdString();
    auto* pCombo = pDialog->findChild<QComboBox*>("comboBox");
    auto* pList = pDialog->findChild<QListWidget*>("listWidget");
    if (pCombo == nullptr || pList == nullptr)
        return shown;
    shown.nKind = pCombo->currentIndex();
    for (int i = 0; i < pList->count(); ++i)
        shown.items.push_back(pList->item(i)->text().toStdString());
    shown.nCurrent = pList->currentRow();
    shown.bListEnabled = pList->isEnabled();
    return shown;
}

Step ReadInto(Shown& shown)
{
    return [&shown](QDialog* pDialog) { shown = Read(pDialog); };
}

void Press(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    auto* pBox = pDialog->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(pBox, nullptr);
    QTest::mouseClick(pBox->button(button), Qt::LeftButton);
}

// Chooses a kind in the combo box as the user does: opening it and clicking the entry's row is
// what the keyboard's arrow keys do too.
void ChooseKind(QDialog* pDialog, int nKind)
{
    auto* pCombo = pDialog->findChild<QComboBox*>("comboBox");
    ASSERT_NE(pCombo, nullptr);
    pCombo->setFocus();
    while (pCombo->currentIndex() < nKind)
        QTest::keyClick(pCombo, Qt::Key_Down);
    while (pCombo->currentIndex() > nKind)
        QTest::keyClick(pCombo, Qt::Key_Up);
}

class MidiNewViewTest : public MidiViewsFixture
{
protected:
    // Runs the command with the steps driving its dialog; answers whether the dialog ended.
    bool RunWithDialog(uint32_t nCommand, std::deque<Step> steps)
    {
        ModalDriver driver(std::move(steps));
        const bool bRan = Trigger(nCommand);
        EXPECT_FALSE(driver.TimedOut());
        return bRan && !driver.TimedOut();
    }
};

// Two parts (a score's mirror): each has a tempo track. The first part's is listed for the
// event list, the second's never; the piano roll lists no tempo track of a multi-track
// document; the overview lists the parts.
TEST_F(MidiNewViewTest, WhatEachKindLists)
{
    CVelzaQuorn4Doc* pDocument = OpenTwoParts();
    ASSERT_NE(pDocument, nullptr);
    CMidi* pMidi = pDocument->GetMidi();
    ASSERT_EQ(pMidi->GetNumParts(), 2);
    const auto name = [](CMidiTrack* pTrack) { return std::string(pTrack->GetDisplayName(false).GetString()); };
    CMidiPart* pPiano = pMidi->GetPart(0);
    CMidiPart* pFlute = pMidi->GetPart(1);
    ASSERT_TRUE(pPiano->GetTrack(0)->IsTempoTrack());
    ASSERT_TRUE(pFlute->GetTrack(0)->IsTempoTrack());
    std::vector<std::string> all{name(pPiano->GetTrack(0))};
    std::vector<std::string> notes;
    for (CMidiPart* pPart : {pPiano, pFlute})
        for (int i = 1; i < pPart->GetNumTracks(false); ++i)
            notes.push_back(name(pPart->GetTrack(static_cast<unsigned int>(i))));
    all.insert(all.end(), notes.begin(), notes.end());
    struct Case
    {
        uint32_t nCommand;
        int nKind;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {cmd::kMidiEventlist, kMidiViewEventList, all},
        {cmd::kMidiPianoroll, kMidiViewPianoRoll, notes},
        {cmd::kMidiOverview,
         kMidiViewOverview,
         {pPiano->GetDisplayName(false).GetString(), pFlute->GetDisplayName(false).GetString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        Shown shown;
        ASSERT_TRUE(
            RunWithDialog(c.nCommand, {ReadInto(shown), [](QDialog* p) { Press(p, QDialogButtonBox::Cancel); }}));
        EXPECT_EQ(shown.title, "MIDI Views");
        EXPECT_EQ(shown.nKind, c.nKind);
        EXPECT_EQ(shown.items, c.items);
        EXPECT_EQ(shown.nCurrent, 0) << "the first suitable track is chosen";
        EXPECT_TRUE(shown.bListEnabled);
    }
    EXPECT_EQ(Windows().size(), 1u) << "Cancel opens nothing";
}

// A single-track file keeps its music in its tempo track: the piano roll lists it.
TEST_F(MidiNewViewTest, AFormatZeroFileListsItsTempoTrackForThePianoRoll)
{
    CVelzaQuorn4Doc* pDocument = OpenCorpusFile("format0-div24.mid");
    ASSERT_NE(pDocument, nullptr);
    ASSERT_FALSE(pDocument->GetMidi()->IsSplitDone());
    CMidiTrack* pTempo = pDocument->GetMidi()->GetNextTrack(nullptr);
    ASSERT_TRUE(pTempo->IsTempoTrack());
    Shown shown;
    ASSERT_TRUE(
        RunWithDialog(cmd::kMidiPianoroll, {ReadInto(shown), [](QDialog* p) { Press(p, QDialogButtonBox::Ok); }}));
    ASSERT_FALSE(shown.items.empty());
    EXPECT_EQ(shown.items[0], pTempo->GetDisplayName(false).GetString());
    auto* pRoll = ViewOf<CMidiPianoRoll>(pDocument);
    ASSERT_NE(pRoll, nullptr);
    EXPECT_NE(pRoll->GetDisplayedTrack(), nullptr);
}

// Karaoke has no track to choose; the overview's list comes back with parts. Switching from
// the piano roll to the event list before OK opens an event list, on the document's first track.
TEST_F(MidiNewViewTest, TheKindChosenLastIsOpened)
{
    CVelzaQuorn4Doc* pDocument = OpenSong();
    ASSERT_NE(pDocument, nullptr);
    CMidi* pMidi = pDocument->GetMidi();
    Shown karaoke;
    Shown overview;
    ASSERT_TRUE(RunWithDialog(cmd::kMidiPianoroll, {[&](QDialog* p) {
                                  ChooseKind(p, kMidiViewKaraoke);
                                  karaoke = Read(p);
                                  ChooseKind(p, kMidiViewOverview);
                                  overview = Read(p);
                                  Press(p, QDialogButtonBox::Cancel);
                              }}));
    EXPECT_EQ(karaoke.nKind, kMidiViewKaraoke);
    EXPECT_FALSE(karaoke.bListEnabled);
    EXPECT_EQ(overview.nKind, kMidiViewOverview);
    EXPECT_TRUE(overview.bListEnabled);
    EXPECT_EQ(overview.items, std::vector<std::string>{pMidi->GetPart(0)->GetDisplayName(false).GetString()});

    ASSERT_TRUE(RunWithDialog(cmd::kMidiPianoroll, {[&](QDialog* p) {
                                  ChooseKind(p, kMidiViewEventList);
                                  Press(p, QDialogButtonBox::Ok);
                              }}));
    EXPECT_EQ(ViewOf<CMidiPianoRoll>(pDocument), nullptr);
    auto* pList = ViewOf<CMidiEventList>(pDocument);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->GetDisplayedTrack(), pMidi->GetNextTrack(nullptr)) << "the first track, the tempo track";
}

TEST_F(MidiNewViewTest, OpeningWithoutTheDialog)
{
    CVelzaQuorn4Doc* pDocument = OpenSong();
    ASSERT_NE(pDocument, nullptr);
    ASSERT_EQ(pDocument->GetMidi()->GetNumParts(), 1);
    ModalDriver none({});
    const size_t nOverviews = ViewsOf<CMidiOverView>(pDocument).size();
    ASSERT_TRUE(Trigger(cmd::kMidiOverview));
    EXPECT_EQ(none.StepsRun(), 0);
    EXPECT_EQ(ViewsOf<CMidiOverView>(pDocument).size(), nOverviews + 1) << "one part: no question";
    EXPECT_EQ(ViewOf<CMidiOverView>(pDocument)->GetDisplayedPart(), pDocument->GetMidi()->GetPart(0));

    ASSERT_TRUE(Trigger(cmd::kMidiKaraoke));
    EXPECT_NE(pDocument->GetKaraokeView(), nullptr);
    EXPECT_TRUE(RefreshedAction(cmd::kMidiKaraoke)->isChecked());
    ASSERT_TRUE(Trigger(cmd::kMidiKaraoke));
    EXPECT_EQ(pDocument->GetKaraokeView(), nullptr) << "the second time closes it";
    EXPECT_FALSE(RefreshedAction(cmd::kMidiKaraoke)->isChecked());

    // Without a template of the kind nothing opens.
    CMultiExtDocTemplate* pKaraoke = App().m_pKaraokeTemplate;
    App().m_pKaraokeTemplate = nullptr;
    const size_t nWindows = Windows().size();
    EXPECT_EQ(pDocument->NewMidiView(kMidiViewKaraoke, nullptr, nullptr), nullptr);
    EXPECT_EQ(pDocument->NewMidiView(7, nullptr, nullptr), nullptr);
    App().m_pKaraokeTemplate = pKaraoke;
    EXPECT_EQ(Windows().size(), nWindows);
}

QImage Shoot(CVelzaQuorn4Doc* pDocument, std::unique_ptr<CTheme> pTheme)
{
    ScopedTheme theme(std::move(pTheme));
    QImage image;
    CMidiNewView dialog(pDocument, nullptr);
    dialog.m_nViewType = kMidiViewEventList;
    ModalDriver driver({[&](QDialog* pDialog) {
        QPalette palette = pDialog->palette();
        theme->SetColors(palette);
        pDialog->setPalette(palette);
        image = pDialog->grab().toImage();
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    dialog.DoModal();
    return image;
}

TEST_F(MidiNewViewTest, Screenshot)
{
    const QString path = ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    CVelzaQuorn4Doc* pDocument = OpenSong();
    ASSERT_NE(pDocument, nullptr);
    const QImage light = Shoot(pDocument, std::make_unique<CLightTheme>());
    const QImage dark = Shoot(pDocument, std::make_unique<CDarkTheme>());
    ASSERT_TRUE(Joined(light, dark).save(path, "PNG"));
}

} // namespace
} // namespace vq::test
