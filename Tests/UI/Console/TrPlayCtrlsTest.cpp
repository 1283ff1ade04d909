// The channel strips of a MIDI file written by mido and of scores made by the score builder:
// what a strip shows, and what each of its controls changes in the model, in the undo history
// and in the messages sent to the devices.

#include "UI/Console/TrPlayCtrls.h"

#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Setup/MidiInstruments.h"
#include "Score/Setup/Voices.h"
#include "Support/ModalDriver.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/Console/ChannelStripsFixture.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QColorDialog>

#include <algorithm>
#include <string>
#include <vector>

namespace vq {
namespace {

// Works the controls of channel strips as a user would, with clicks, keys and slider values, and
// compares three places: the widgets, the instrument or staff behind the strip, and the undo
// stack. A change starts at a widget, passes through its strip into the model, and must show up on
// other strips that share the channel. Tests on band files pass false to Build and find strips by
// track name; tests on scores pass true and take the flute as the last strip. Strips are also
// linked in one static list, which UpdateAllInstances refreshes and which has to stay right when
// the host rebuilds.
class TrPlayCtrlsTest : public test::ChannelStripsFixture
{
protected:
    // The value of the track's controller event at time 0 on its instrument; -1 without one.
    static int ControllerAtZero(const CMidiTrack* pTrack, int nController)
    {
        // The search starts from the event found for time 0 and goes on through the same
        // controller's later events, so the time is tested again in the loop.
        for (CMidiTrackEvent* pEvent = pTrack->GetEventForTime(0, CMidiTrackEvent::kControlChange, nController);
             pEvent != nullptr; pEvent = pTrack->GetNextEvent(pEvent, CMidiTrackEvent::kControlChange, nController)) {
            if (auto* pControl = dynamic_cast<CMidiControlEvent*>(pEvent);
                pControl != nullptr && pEvent->GetTime() == 0)
                return pControl->GetDisplayValue();
        }
        // MIDI controller values run from 0 to 127, so -1 cannot be mistaken for one.
        return -1;
    }
};

TEST_F(TrPlayCtrlsTest, AFileShowsOneStripPerTrackAndChannelWithItsSettings)
{
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), false);
    // Strings, Strings II, Bass and Drums: the first two share a channel and still get a strip
    // each.
    ASSERT_EQ(m_pHost->GetStrips().size(), 4u);
    CTrPlayCtrls* pStrings = Strip("Strings");
    CTrPlayCtrls* pBass = Strip("Bass");
    CTrPlayCtrls* pDrums = Strip("Drums");
    ASSERT_TRUE(pStrings && pBass && pDrums);
    EXPECT_EQ(Text(pStrings, kTrCtrlTrack), "1");
    EXPECT_EQ(Text(pDrums, kTrCtrlTrack), "4");
    EXPECT_EQ(Text(pStrings, kTrCtrlPartNameEdit), "Strings");
    // Channels are stored from 0 and shown from 1, padded to two characters: the drums' channel 9
    // reads "10".
    EXPECT_EQ(Text(pStrings, kTrCtrlChannel), " 1");
    EXPECT_EQ(Text(pDrums, kTrCtrlChannel), "10");
    EXPECT_EQ(Text(pStrings, kTrCtrlVoice), " 1") << "a file's voice button shows the channel";
    // The bass has program 32; its name is looked up in the same table, so the test does not
    // depend on the wording.
    EXPECT_EQ(Text(pBass, kTrCtrlInstrument), CMidiInstruments::GetInstrName(32, 0).GetString());
    EXPECT_EQ(Text(pBass, kTrCtrlVolumeValue), "100");
    EXPECT_EQ(Text(pBass, kTrCtrlPanValue), "0");
    EXPECT_EQ(Text(pBass, kTrCtrlTransposition), "0");
    EXPECT_EQ(Widget<QComboBox>(pBass, kTrCtrlTransposition)->count(), CTrPlayCtrls::kTranspositions);
    // isVisibleTo asks whether the widget would show if the table did, so the table need not be on
    // the screen.
    EXPECT_TRUE(Widget<QLineEdit>(pStrings, kTrCtrlPartNameEdit)->isVisibleTo(m_pTable.get()));
    EXPECT_FALSE(Widget<QComboBox>(pStrings, kTrCtrlPartNameCombo)->isVisibleTo(m_pTable.get()));
    EXPECT_FALSE(Widget<QCheckBox>(pStrings, kTrCtrlLock)->isVisibleTo(m_pTable.get())) << "no lock for a file";
    EXPECT_EQ(pStrings->GetControl(kTrCtrlVolume)->GetDlgCtrlID(), 2 * (CTrPlayCtrls::kFirstControlId + 11))
        << "the skin doubled the slider's id";
}

TEST_F(TrPlayCtrlsTest, TwoTracksOnOneChannelMoveTogetherAndVolumeStepsAreUndoSteps)
{
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), false);
    CTrPlayCtrls* pStrings = Strip("Strings");
    CTrPlayCtrls* pSecond = Strip("Strings II");
    ASSERT_TRUE(pStrings && pSecond);
    // The rest of the test relies on this: the second strip follows the first because both play on
    // the same device and channel.
    ASSERT_TRUE(pStrings->GetInstrument()->IsSameDevChan(pSecond->GetInstrument()));
    EXPECT_EQ(ControllerAtZero(pStrings->GetTrack(), 7), 100);

    CUndoManager& undo = *pDocument->GetUndoManager();
    // Opening and building may leave entries on the stack, so later lengths are measured from
    // here.
    const int nBefore = undo.GetUndoStackLength();
    QSlider* pSlider = Widget<QSlider>(pStrings, kTrCtrlVolume);
    ASSERT_NE(pSlider, nullptr);
    pSlider->setFocus();
    // Each key press lowers the volume by one, from 100 to 90.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(pSlider, Qt::Key_Left);
    EXPECT_EQ(pStrings->GetInstrument()->GetVolume(), 90);
    EXPECT_EQ(Text(pStrings, kTrCtrlVolumeValue), "90");
    // The other strip on the channel follows.
    EXPECT_EQ(Widget<QSlider>(pSecond, kTrCtrlVolume)->value(), 90);
    EXPECT_EQ(Text(pSecond, kTrCtrlVolumeValue), "90");
    // The new volume must also reach the track, in its controller 7 event at time 0, and not just
    // the instrument.
    EXPECT_EQ(ControllerAtZero(pStrings->GetTrack(), 7), 90);

    // Ten presses give ten operations; they are not merged into one, even though they change the
    // same controller.
    ASSERT_EQ(undo.GetUndoStackLength(), nBefore + 10);
    EXPECT_EQ(undo.GetLastOperation()->GetNameID(), CTrPlayCtrls::kIdsChangeController);
    // It takes all ten undos to return from 90 to 100, and a failed one stops the test with its
    // index.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(undo.Undo()) << i;
    EXPECT_EQ(ControllerAtZero(pStrings->GetTrack(), 7), 100) << "the event at time 0 is back";
}

TEST_F(TrPlayCtrlsTest, BalanceShowsMinus64ToPlus63AndIsWrittenAsController10)
{
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), false);
    CTrPlayCtrls* pBass = Strip("Bass");
    ASSERT_NE(pBass, nullptr);
    struct Case
    {
        int nSlider;
        const char* pszShown;
    };
    // The label is the slider position less 64: 20 shows as -44 and 127 as 63. Neighbouring
    // positions differ because QSlider signals only a changed value.
    for (const Case& c : {Case{0, "-64"}, Case{64, "0"}, Case{127, "63"}, Case{20, "-44"}}) {
        Widget<QSlider>(pBass, kTrCtrlPan)->setValue(c.nSlider);
        EXPECT_EQ(Text(pBass, kTrCtrlPanValue), c.pszShown) << c.nSlider;
        EXPECT_EQ(pBass->GetInstrument()->GetPan(), c.nSlider);
        // The event keeps the raw position, not the number shown: for 20 it holds 20 while the
        // label reads -44.
        EXPECT_EQ(ControllerAtZero(pBass->GetTrack(), 10), c.nSlider);
    }
}

TEST_F(TrPlayCtrlsTest, SoloMutesTheOthersAndMutingAThirdEndsTheSolo)
{
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), false);
    CTrPlayCtrls* pStrings = Strip("Strings");
    CTrPlayCtrls* pSecond = Strip("Strings II");
    CTrPlayCtrls* pBass = Strip("Bass");
    CTrPlayCtrls* pDrums = Strip("Drums");
    ASSERT_TRUE(pStrings && pSecond && pBass && pDrums);

    // Soloing the bass has to mute the other three channels, in their instruments as well as in
    // their boxes.
    QTest::mouseClick(Widget<QCheckBox>(pBass, kTrCtrlSolo), Qt::LeftButton);
    EXPECT_TRUE(pBass->GetInstrument()->GetSolo());
    struct Shown
    {
        CTrPlayCtrls* pStrip;
        bool bMute;
        bool bSolo;
    };
    // The instrument and the box are compared with the same expected value, so a strip that was
    // not refreshed fails even if the model is right.
    for (const Shown& s : {Shown{pStrings, true, false}, Shown{pSecond, true, false}, Shown{pBass, false, true},
                           Shown{pDrums, true, false}}) {
        const std::string name = s.pStrip->GetTrack()->GetName().GetString();
        EXPECT_EQ(s.pStrip->GetInstrument()->GetMute(), s.bMute) << name;
        EXPECT_EQ(Checked(s.pStrip, kTrCtrlMute), s.bMute) << name;
        EXPECT_EQ(Checked(s.pStrip, kTrCtrlSolo), s.bSolo) << name;
    }

    // A click on the drums' mute box ends the solo: the bass plays, the strings stay muted, and
    // the drums, shown muted by the solo, take the click's state.
    QTest::mouseClick(Widget<QCheckBox>(pDrums, kTrCtrlMute), Qt::LeftButton);
    // The solo is held by the instrument list, so its end is checked there as well as in the
    // strips' boxes.
    EXPECT_EQ(pBass->GetInstrument()->GetList()->GetSoloInstrument(), nullptr);
    // The drums' box was ticked by the solo, so the click unticked it: the drums now play, while
    // both strings tracks remain muted.
    for (const Shown& s : {Shown{pStrings, true, false}, Shown{pSecond, true, false}, Shown{pBass, false, false},
                           Shown{pDrums, false, false}}) {
        const std::string name = s.pStrip->GetTrack()->GetName().GetString();
        EXPECT_EQ(s.pStrip->GetInstrument()->GetMute(), s.bMute) << name;
        EXPECT_EQ(Checked(s.pStrip, kTrCtrlMute), s.bMute) << name;
        EXPECT_EQ(Checked(s.pStrip, kTrCtrlSolo), s.bSolo) << name;
    }
    // From here on each mute box is the channel's own flag.
    QTest::mouseClick(Widget<QCheckBox>(pDrums, kTrCtrlMute), Qt::LeftButton);
    // This click mutes the drums again and, with no solo left, must leave the strings muted and
    // the bass playing.
    EXPECT_TRUE(pDrums->GetInstrument()->GetMute());
    EXPECT_TRUE(pStrings->GetInstrument()->GetMute());
    EXPECT_FALSE(pBass->GetInstrument()->GetMute());
}

TEST_F(TrPlayCtrlsTest, ADrumInstrumentMovedToAMelodicChannelGetsProgramNames)
{
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), false);
    CTrPlayCtrls* pDrums = Strip("Drums");
    ASSERT_NE(pDrums, nullptr);
    // The change of names below means something only if the instrument starts as percussion.
    ASSERT_TRUE(pDrums->GetInstrument()->GetPercussion());
    // The pointer is kept across the channel change: the strip refills this box and does not
    // replace it.
    auto* pBox = Widget<QComboBox>(pDrums, kTrCtrlInstrument);
    ASSERT_EQ(pBox->count(), 128);
    // For percussion the items are drum names by number, so item 36 is drum 36 and not program 36.
    EXPECT_EQ(pBox->itemText(36).toStdString(), CMidiInstruments::GetDrumName(36, 0).GetString());
    // The same channel again changes nothing.
    Widget<QComboBox>(pDrums, kTrCtrlChannel)->setCurrentIndex(9);
    EXPECT_EQ(pDrums->GetInstrument()->GetChannel(), 9);

    // The index is the channel counted from 0, so index 4 selects channel 4, shown as " 5".
    Widget<QComboBox>(pDrums, kTrCtrlChannel)->setCurrentIndex(4);
    EXPECT_EQ(pDrums->GetInstrument()->GetChannel(), 4);
    EXPECT_FALSE(pDrums->GetInstrument()->GetPercussion());
    ASSERT_EQ(pBox->count(), 128);
    // The first, a middle and the last item are sampled, so a list that was only partly refilled
    // would be noticed.
    for (int i : {0, 36, 127})
        EXPECT_EQ(pBox->itemText(i).toStdString(), CMidiInstruments::GetInstrName(i, 0).GetString()) << i;
    EXPECT_EQ(Text(pDrums, kTrCtrlChannel), " 5");
}

TEST_F(TrPlayCtrlsTest, RenamingAFilesTrackIsOneUndoStepPerChange)
{
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), false);
    CTrPlayCtrls* pBass = Strip("Bass");
    ASSERT_NE(pBass, nullptr);
    CUndoManager& undo = *pDocument->GetUndoManager();
    const int nBefore = undo.GetUndoStackLength();
    auto* pEdit = Widget<QLineEdit>(pBass, kTrCtrlPartNameEdit);
    pEdit->setFocus();
    // Puts the cursor behind "Bass" with nothing selected, so the typed letters are appended
    // instead of replacing the name.
    pEdit->end(false);
    QTest::keyClicks(pEdit, "oon");
    EXPECT_STREQ(pBass->GetTrack()->GetName().GetString(), "Bassoon");
    // One step per letter: "Basso", "Bassoo", "Bassoon".
    EXPECT_EQ(undo.GetUndoStackLength(), nBefore + 3);
    EXPECT_EQ(undo.GetLastOperation()->GetNameID(), CTrPlayCtrls::kIdsChangeStaffName);
    // A single undo takes back just the last letter.
    ASSERT_TRUE(undo.Undo());
    EXPECT_STREQ(pBass->GetTrack()->GetName().GetString(), "Bassoo");
}

TEST_F(TrPlayCtrlsTest, TheTrackColumnShowsPartAndTrackFromThreeParts)
{
    CVelzaQuorn4Doc* pDocument = OpenThreeParts();
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), true);
    const std::vector<CTrPlayCtrls*>& strips = m_pHost->GetStrips();
    ASSERT_FALSE(strips.empty());
    std::vector<std::string> labels;
    for (CTrPlayCtrls* pStrip : strips)
        labels.push_back(Text(pStrip, kTrCtrlTrack));
    // With three parts the label is the part, a colon and the track within that part, both counted
    // from 1.
    EXPECT_EQ(labels.front(), "1:1");
    EXPECT_NE(std::find(labels.begin(), labels.end(), "2:1"), labels.end()) << "the flute's strip";
    EXPECT_EQ(labels.back(), "3:1");
    // The track number starts again at 1 in the later parts, but the row keeps counting through
    // the whole table.
    for (size_t i = 0; i < strips.size(); ++i)
        EXPECT_EQ(strips[i]->GetRow(), static_cast<int>(i)) << "rows number across parts";

    // Two parts: the track alone.
    CVelzaQuorn4Doc* pTwo = OpenTwoParts();
    ASSERT_NE(pTwo, nullptr);
    Build(pTwo->GetMidi(), true);
    ASSERT_FALSE(m_pHost->GetStrips().empty());
    // The strips are fetched again after the second Build, and the label is "1" where three parts
    // gave "1:1".
    EXPECT_EQ(Text(m_pHost->GetStrips().front(), kTrCtrlTrack), "1");
}

TEST_F(TrPlayCtrlsTest, AScoresStripsHaveTheNameBoxAndALockThatIgnoresClicks)
{
    CVelzaQuorn4Doc* pDocument = OpenTwoParts();
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), true);
    // back() on an empty vector is undefined, so an empty host gives null here and the assertion
    // below ends the test.
    CTrPlayCtrls* pFlute = m_pHost->GetStrips().empty() ? nullptr : m_pHost->GetStrips().back();
    ASSERT_NE(pFlute, nullptr);
    auto* pNames = Widget<QComboBox>(pFlute, kTrCtrlPartNameCombo);
    ASSERT_NE(pNames, nullptr);
    EXPECT_TRUE(pNames->isVisibleTo(m_pTable.get()));
    // The builder's staves keep the first voice's name.
    EXPECT_EQ(pNames->currentText().toStdString(), "PianoR");
    // Staff names once, then the voice table's.
    EXPECT_EQ(pNames->findText(QStringLiteral("PianoR")), 0);
    const CVoices& voices = pDocument->GetScore()->GetVoices();
    // The staves share one name, which is listed once; after it come the entries of the voice
    // table.
    EXPECT_EQ(pNames->count(), 1 + voices.GetCount());
    // The single staff name in front shifts the table by one, so voice 49 is item 50.
    EXPECT_EQ(pNames->itemText(1 + 49).toStdString(), voices.GetVoice(49).name);

    auto* pLock = Widget<QCheckBox>(pFlute, kTrCtrlLock);
    ASSERT_NE(pLock, nullptr);
    EXPECT_TRUE(pLock->isVisibleTo(m_pTable.get()));
    const bool bLocked = pLock->isChecked();
    // A check box can be toggled by mouse or by the space bar, so both are tried against the lock.
    QTest::mouseClick(pLock, Qt::LeftButton);
    pLock->setFocus();
    QTest::keyClick(pLock, Qt::Key_Space);
    EXPECT_EQ(pLock->isChecked(), bLocked);
    EXPECT_EQ(pFlute->GetInstrument()->GetLock(), bLocked);
    // It follows the instrument's lock, as the console's lock button sets it.
    pFlute->GetInstrument()->SetLock(!bLocked);
    // The lock was set on the instrument and not through the strip, so the box is brought up to
    // date by this call, with the lock as both the first and the last control.
    CTrPlayCtrls::UpdateAllInstances(nullptr, kTrCtrlLock, kTrCtrlLock);
    EXPECT_EQ(pLock->isChecked(), !bLocked);
}

TEST_F(TrPlayCtrlsTest, TypingAPartNameKeepsTheTextAndAVoiceNameTakesItsCaseAndProgram)
{
    CVelzaQuorn4Doc* pDocument = OpenTwoParts();
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), true);
    CTrPlayCtrls* pFlute = m_pHost->GetStrips().empty() ? nullptr : m_pHost->GetStrips().back();
    ASSERT_NE(pFlute, nullptr);
    CStaff* pStaff = pFlute->GetTrack()->GetCorrespondingStaff();
    ASSERT_NE(pStaff, nullptr);
    auto* pNames = Widget<QComboBox>(pFlute, kTrCtrlPartNameCombo);
    QLineEdit* pEdit = pNames->lineEdit();
    ASSERT_NE(pEdit, nullptr);

    // A partial name matches no item; the box keeps what is being typed.
    pEdit->setFocus();
    // With the whole text selected, the first letter typed replaces the old name.
    pEdit->selectAll();
    QTest::keyClicks(pEdit, "Vio");
    EXPECT_EQ(pEdit->text().toStdString(), "Vio");
    QTest::keyClicks(pEdit, "lin");
    EXPECT_EQ(pEdit->text().toStdString(), "Violin");
    // The staff's name follows the typing, without Enter or a change of focus.
    EXPECT_STREQ(pStaff->GetName().GetString(), "Violin");

    // A voice definition typed in other letters takes the definition's case and program.
    pEdit->selectAll();
    // The text equals a voice definition except for case, so the staff gets "Violin II" and not
    // the letters typed.
    QTest::keyClicks(pEdit, "violin ii");
    EXPECT_STREQ(pStaff->GetName().GetString(), "Violin II");
    // The definition's program goes to all four voices of the staff, not just the first.
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(pStaff->GetInstrumentNumber(v), 40) << "voice " << v;
    // The latest undo entry is the name change, although the program was set along with it.
    EXPECT_EQ(pDocument->GetUndoManager()->GetLastOperation()->GetNameID(), CTrPlayCtrls::kIdsChangeStaffName);
}

TEST_F(TrPlayCtrlsTest, TheVoiceColourIsOfferedOnlyWhenColouringByPart)
{
    CVelzaQuorn4Doc* pDocument = OpenTwoParts();
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), true);
    CTrPlayCtrls* pFlute = m_pHost->GetStrips().empty() ? nullptr : m_pHost->GetStrips().back();
    ASSERT_NE(pFlute, nullptr);
    IPropertiesOwner& settings = Settings();
    const CString strMessage = CString::LoadString_(CTrPlayCtrls::kIdsVoiceColorOnlyByPart);
    // In both of these modes the click must bring up one message and nothing else.
    for (int nMode : {0, 1}) {
        settings.SetHiddenPropertyValue_dword(CTrPlayCtrls::kColorModeProperty, static_cast<uint32_t>(nMode));
        // Created inside the loop, so the count of boxes starts from zero for each mode.
        test::ScriptedMessageBoxResponder boxes;
        QTest::mouseClick(Widget<QPushButton>(pFlute, kTrCtrlVoice), Qt::LeftButton);
        ASSERT_EQ(boxes.Boxes().size(), 1u) << "mode " << nMode;
        EXPECT_EQ(boxes.Boxes()[0].text, strMessage.GetString());
    }

    // By part: the colour dialog, and the colour chosen goes into the voice table.
    settings.SetHiddenPropertyValue_dword(CTrPlayCtrls::kColorModeProperty, CTrPlayCtrls::kColorModeByPart);
    // The staff's template index tells which entry of the voice table the chosen colour must
    // reach.
    const int nTemplate = pFlute->GetTrack()->GetCorrespondingStaff()->GetTemplateIndex();
    test::ScriptedMessageBoxResponder boxes;
    // The driver has to be in place before the click, since the colour dialog is modal and the
    // click does not return until it is closed.
    test::ModalDriver driver({[](QDialog* pDialog) {
        auto* pColour = qobject_cast<QColorDialog*>(pDialog);
        ASSERT_NE(pColour, nullptr);
        pColour->setCurrentColor(QColor(0x20, 0x40, 0xC0));
        pColour->accept();
    }});
    QTest::mouseClick(Widget<QPushButton>(pFlute, kTrCtrlVoice), Qt::LeftButton);
    // Shows that the dialog did open; otherwise the step, with the checks inside it, would never
    // have run.
    EXPECT_EQ(driver.StepsRun(), 1);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(pDocument->GetScore()->GetVoices().GetVoice(nTemplate).colour, RGB(0x20, 0x40, 0xC0));
    settings.SetHiddenPropertyValue_dword(CTrPlayCtrls::kColorModeProperty, 0);
}

TEST_F(TrPlayCtrlsTest, ARefreshThatRebuildsTheStripsWalksNoneItFreed)
{
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), false);
    // Counted before the rebuild, because destroying the strips empties what the host could
    // report.
    const size_t nStrips = m_pHost->GetStrips().size();
    // A rebuild between two refreshes, as hint 19 through the console does, leaves the list of
    // every strip with only the new ones.
    m_pHost->OnDestroy();
    // The list head is static and shared by the strips, so it is null only when the destroyed ones
    // have all unlinked themselves.
    EXPECT_EQ(CTrPlayCtrls::m_pListOfInstaces, nullptr);
    m_pHost->OnInitDialog();
    size_t nListed = 0;
    // Follows the links themselves and not the host's vector, so a leftover or doubled strip would
    // change the count.
    for (CTrPlayCtrls* p = CTrPlayCtrls::m_pListOfInstaces; p != nullptr; p = p->GetNext())
        ++nListed;
    EXPECT_EQ(nListed, nStrips);
    // Refreshes from the track label through to the transposition box, walking the same list; a
    // freed strip still linked would be touched here.
    EXPECT_EQ(CTrPlayCtrls::UpdateAllInstances(nullptr, kTrCtrlTrack, kTrCtrlTransposition), 1);
}

} // namespace
} // namespace vq
