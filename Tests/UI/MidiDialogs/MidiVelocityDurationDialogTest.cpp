// "Velocity and Duration": typing and the scales through the form, the empty edit at OK, and
// the factors applied to the notes of a MIDI file: rounding, clamping, the shortest duration,
// a tie chain changed once through its first note, and factors of 1 that record nothing.

#include "UI/MidiDialogs/MidiVelocityDurationDialog.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Support/DialogControls.h"
#include "Support/FileMidiDocument.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "Support/SmfBuilder.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

using Step = ModalDriver::Step;
using Dialog = CMidiVelocityDurationDialog;

// Ticks in a quarter note: FactorFile writes it into the file header, so a 4/4 bar is 480 ticks
// long and the expected durations below are multiples or fractions of 120.
constexpr int kDivision = 120;
// "Change velocities/durations".
constexpr uint32_t kStepName = 44200;

QLineEdit* Velocity(QDialog* pDialog)
{
    return Named<QLineEdit>(pDialog, "editVelocity");
}
QScrollBar* VelocityScale(QDialog* pDialog)
{
    return Named<QScrollBar>(pDialog, "scrollVelocity");
}

// DoModal does not return until the dialog closes, so the driver has to exist before the call and
// runs the steps from inside it. The last step must press a button to end the dialog. A timeout is
// reported without stopping the function, so the caller still gets the result.
int RunDialog(Dialog& dialog, std::deque<Step> steps)
{
    ModalDriver driver(std::move(steps));
    const int nResult = dialog.DoModal();
    EXPECT_FALSE(driver.TimedOut());
    return nResult;
}

// Types into the edit key by key, as the keyboard does.
void Type(QLineEdit* pEdit, const char* pszText)
{
    // One press and one release go out per character, so the edit's check sees the partial texts
    // too: "350" arrives as "3", "35" and "350".
    QTest::keyClicks(pEdit, QString::fromLatin1(pszText));
}

// A rejected change comes back undone; an accepted text stays, and leaving the edit shows its
// value.
TEST(MidiVelocityDurationDialog, TypingIsCheckedAndLeavingTheEditShowsTheValue)
{
    // Each row holds the text right after the change, the text after leaving the edit, and the
    // value behind it. "007" shows the difference: it stays as typed at first and turns into "7"
    // on leaving, while "x5" is already back at the old "100" before the edit is left.
    const struct
    {
        const char* pszTyped;
        const char* pszWhileTyping;
        const char* pszAfterLeaving;
        uint32_t nValue;
    } rows[] = {
        {"0", "100", "100", 100},  {"00", "100", "100", 100},  {"007", "007", "7", 7},
        {"x5", "100", "100", 100}, {"350", "350", "350", 350}, {"", "", "100", 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszTyped);
        // A new dialog for each row starts again from 100 percent, the value that a rejected text
        // has to fall back to.
        Dialog dialog;
        RunDialog(dialog, {[&](QDialog* pDialog) {
                      QLineEdit* pEdit = Velocity(pDialog);
                      // With everything selected the insert replaces the old text instead of
                      // joining its digits to "100". The insert is a single change, so "00" is
                      // judged as a whole and not after its first zero.
                      pEdit->selectAll();
                      pEdit->insert(QString::fromLatin1(row.pszTyped));
                      EXPECT_EQ(pEdit->text().toStdString(), row.pszWhileTyping);
                      // The handler is called directly because focus does not move on every
                      // platform the test runs on; FocusSelectsOnEntryAndShowsTheValueOnLeaving
                      // takes the route through real focus events.
                      dialog.OnKillfocusEditVelocity();
                      EXPECT_EQ(pEdit->text().toStdString(), row.pszAfterLeaving);
                      EXPECT_EQ(dialog.m_nVelocity, row.nValue);
                      Press(pDialog, QDialogButtonBox::Cancel);
                  }});
    }
}

// The scale's codes from a start value: line and page steps, the ends, the thumb; 0 shows as 1
// and a typed value beyond the scale extends it.
TEST(MidiVelocityDurationDialog, TheScaleStepsWithinItsRangeAndShowsAtLeastOne)
{
    // Codes 0 and 1 step by one and codes 2 and 3 by ten, held within 1 and 200: 5 - 10 gives 1
    // and 195 + 10 gives 200. Code 4 takes nPos 30 as it is, code 5 with nPos 0 shows 1, codes 6
    // and 7 go to the two ends, and code 8 leaves the value alone.
    const struct
    {
        uint32_t nStart;
        uint32_t nCode;
        uint32_t nPos;
        const char* pszShown;
    } rows[] = {
        {1, 0, 0, "1"},   {50, 1, 0, "51"},   {5, 2, 0, "1"},     {195, 3, 0, "200"}, {100, 4, 30, "30"},
        {100, 6, 0, "1"}, {100, 7, 0, "200"}, {100, 8, 0, "100"}, {100, 5, 0, "1"},   {100, 2, 0, "90"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.nStart << " code " << row.nCode);
        Dialog dialog;
        // Set before DoModal, so the dialog opens with this value and the scroll code counts from
        // it.
        dialog.m_nVelocity = row.nStart;
        RunDialog(dialog, {[&](QDialog* pDialog) {
                      ASSERT_NE(dialog.m_pVelocityScroll, nullptr);
                      // The third argument tells the handler which of the dialog's scales moved,
                      // so the velocity scale's own pointer has to be passed for the velocity edit
                      // to follow.
                      dialog.OnHScroll(row.nCode, row.nPos, dialog.m_pVelocityScroll);
                      EXPECT_EQ(Velocity(pDialog)->text().toStdString(), row.pszShown);
                      // The edit and the bar must agree after the code: a bar left at its old
                      // position would make the next step start from the wrong value.
                      EXPECT_EQ(VelocityScale(pDialog)->value(), std::stoi(row.pszShown));
                      Press(pDialog, QDialogButtonBox::Cancel);
                  }});
    }
}

TEST(MidiVelocityDurationDialog, ATypedValueBeyondTheScaleExtendsIt)
{
    Dialog dialog;
    RunDialog(dialog, {[&](QDialog* pDialog) {
                  // The starting range, against which the later maximum of 350 shows that the
                  // scale has grown rather than been that wide from the start.
                  EXPECT_EQ(VelocityScale(pDialog)->maximum(), 200);
                  EXPECT_EQ(VelocityScale(pDialog)->value(), 100);
                  QLineEdit* pEdit = Velocity(pDialog);
                  pEdit->selectAll();
                  Type(pEdit, "350");
                  dialog.OnKillfocusEditVelocity();
                  EXPECT_EQ(VelocityScale(pDialog)->maximum(), 350);
                  EXPECT_EQ(VelocityScale(pDialog)->value(), 350);
                  // The arrow of the real bar comes back through the dialog.
                  VelocityScale(pDialog)->triggerAction(QAbstractSlider::SliderSingleStepSub);
                  // 350 - 1 = 349 shows that the step counts from the extended position. With the
                  // range still ending at 200, the bar could not have stood at 350 and the arrow
                  // would have landed elsewhere.
                  EXPECT_EQ(pEdit->text().toStdString(), "349");
                  Press(pDialog, QDialogButtonBox::Cancel);
              }});
}

// OK reads both edits; one left empty stands for 1, not for a silencing 0.
TEST(MidiVelocityDurationDialog, OkReadsThePercentagesAndAnEmptyEditGivesOne)
{
    Dialog dialog;
    const int nResult = RunDialog(dialog, {[&](QDialog* pDialog) {
                                      // The edit is emptied and OK follows with no call of
                                      // OnKillfocusEditVelocity here, so the 1 expected below is
                                      // what reading the edits at OK makes of an empty text.
                                      Velocity(pDialog)->clear();
                                      QLineEdit* pDuration = Named<QLineEdit>(pDialog, "editDuration");
                                      pDuration->selectAll();
                                      Type(pDuration, "150");
                                      Press(pDialog, QDialogButtonBox::Ok);
                                  }});
    EXPECT_EQ(nResult, CDialog::kIdOk);
    EXPECT_EQ(dialog.m_nVelocity, 1U);
    EXPECT_EQ(dialog.m_nDuration, 150U);
    // Nothing in the step touches the anchor choice, so it has to come back as 0.
    EXPECT_EQ(dialog.m_nAnchor, 0);
}

// Entering an edit selects its text, leaving it shows the value typed. Focus moves only where
// the platform gives windows real focus (the vq_ui_tests_focus entry, on an X server).
TEST(MidiVelocityDurationDialog, FocusSelectsOnEntryAndShowsTheValueOnLeaving)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a window system's focus: the vq_ui_tests_focus entry runs it on an X server";
    Dialog dialog;
    RunDialog(dialog, {[&](QDialog* pDialog) {
                  pDialog->activateWindow();
                  QLineEdit* pVelocity = Velocity(pDialog);
                  QLineEdit* pDuration = Named<QLineEdit>(pDialog, "editDuration");
                  // Focus is parked on the other edit first, because setFocus on a widget that
                  // already has it sends no event and the selection on entry would not be tested.
                  // Each wait runs the event loop so that the focus change is handled before the
                  // next check.
                  pDuration->setFocus();
                  QTest::qWait(50);
                  pVelocity->setFocus();
                  QTest::qWait(50);
                  EXPECT_TRUE(pVelocity->hasFocus());
                  EXPECT_EQ(pVelocity->selectedText().toStdString(), "100");
                  // This insert relies on the selection made on entry: it replaces "100". Without
                  // a selection the new digits would join the old ones and the value could not
                  // become 7.
                  pVelocity->insert("007");
                  pDuration->setFocus();
                  QTest::qWait(50);
                  EXPECT_EQ(pVelocity->text().toStdString(), "7");
                  EXPECT_EQ(dialog.m_nVelocity, 7U);
                  Press(pDialog, QDialogButtonBox::Cancel);
              }});
}

// The theme is put in place before the dialog is built and stays until the picture is taken. The
// image is grabbed inside the step, while the dialog is still open, and carried out through the
// captured variable.
QImage Shoot(std::unique_ptr<CTheme> pTheme)
{
    ScopedTheme theme(std::move(pTheme));
    QImage image;
    Dialog dialog;
    // A duration other than the velocity's 100 makes the two scales stand at different positions
    // in the picture.
    dialog.m_nDuration = 75;
    RunDialog(dialog, {[&](QDialog* pDialog) {
                  QPalette palette = pDialog->palette();
                  // The colours are written over a copy of the dialog's own palette, so a role the
                  // theme does not set keeps its value.
                  theme->SetColors(palette);
                  pDialog->setPalette(palette);
                  image = pDialog->grab().toImage();
                  Press(pDialog, QDialogButtonBox::Cancel);
              }});
    return image;
}

TEST(MidiVelocityDurationDialog, Screenshot)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    ASSERT_TRUE(Joined(Shoot(std::make_unique<CLightTheme>()), Shoot(std::make_unique<CDarkTheme>()), true)
                    .save(strPath, "PNG"));
}

// ---------------------------------------------------------------------------------------------
// The factors on the notes

// One 4/4 track at division 120: velocities 100, 127 and 1 on quarters, a note of one tick,
// and a half note from the last beat that the model ties across the bar.
Bytes FactorFile()
{
    // The first argument of Ev is the distance in ticks from the event before. Pitch 60 sounds
    // from 0 to 120, 62 from 120 to 240, 64 from 240 to 241, 65 from 360 to 600 and 67 from 840 to
    // 960. The bar line at 480 cuts pitch 65 into two pieces of 120 ticks. The wait of kDivision -
    // 1 before it makes up for the one tick of pitch 64 and brings the start back onto the beat.
    const Bytes notes =
        Cat({Ev(0, {0x90, 60, 100}), Ev(kDivision, {0x80, 60, 0}), Ev(0, {0x90, 62, 127}), Ev(kDivision, {0x80, 62, 0}),
             Ev(0, {0x90, 64, 1}), Ev(1, {0x80, 64, 0}), Ev(kDivision - 1, {0x90, 65, 90}),
             Ev(2 * kDivision, {0x80, 65, 0}), Ev(2 * kDivision, {0x90, 67, 80}), Ev(kDivision, {0x80, 67, 0})});
    // The time signature sits in a track of its own ahead of the notes. Its second byte is a power
    // of two, so 4 and 2 mean 4/4, and this puts the bar line at tick 480 that the tie depends on.
    return Cat({SmfHeader(1, 2, kDivision), SmfTrack(Cat({Meta(0, 0x58, {4, 2, 24, 8}), EndOfTrack()})),
                SmfTrack(Cat({notes, EndOfTrack()}))});
}

// Loads FactorFile into a new document for each test, since gtest builds a separate fixture object
// every time; selections and changes of one test cannot reach the next.
class VelocityDurationFactors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Bytes bytes = FactorFile();
        // The reader is given a pointer into bytes, so the buffer has to stay alive until
        // ReadFromMemory has returned.
        CMidiFileReader reader(static_cast<int>(bytes.size()), bytes.data());
        ASSERT_TRUE(reader.ReadFromMemory(&m_document.Midi()));
        ASSERT_GT(m_document.Midi().GetNumParts(), 0);
        m_pPart = m_document.Midi().GetPart(0);
        // The track is found by its content and not by a fixed index, because the file also has a
        // track without notes. Pitch 60 occurs once in FactorFile, so one track at most can match.
        for (int i = 0; i < m_pPart->GetNumTracks(false); ++i) {
            CMidiTrack* pTrack = m_pPart->GetTrack(static_cast<unsigned int>(i));
            if (NoteOf(pTrack, 60) != nullptr)
                m_pTrack = pTrack;
        }
        ASSERT_NE(m_pTrack, nullptr);
    }

    // The first piece of the note of the pitch.
    static CMidiNote* NoteOf(CMidiTrack* pTrack, int nPitch)
    {
        // Measures are walked in order, and a piece with a tied note before it is skipped. For
        // pitch 65 this gives the piece before the bar line, not its continuation. The cast passes
        // over events that are not notes, and a pitch that does not occur gives null.
        for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure != nullptr;
             pMeasure = pMeasure->GetNextMeasure())
            for (CMidiTrackEvent* pEvent : pMeasure->GetEvents())
                if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent);
                    pNote != nullptr && pNote->GetPitch() == nPitch && pNote->GetPrevTiedNote() == nullptr)
                    return pNote;
        return nullptr;
    }
    // Searches again on every call, so a test need not hold a note pointer across a change or an
    // undo.
    CMidiNote* Note(int nPitch) const { return NoteOf(m_pTrack, nPitch); }

    // Runs the change as one step of the operator and answers whether a step was recorded.
    template <class F>
    bool Step(F change)
    {
        // The undo stack is measured before and after the operation, so an operation that changed
        // nothing shows as an unchanged length. Inside the fixture's tests this method hides the
        // ModalDriver::Step alias of the same name.
        CScoreOperator* pOperator = m_document.GetOperator();
        const int nBefore = m_document.UndoManager().GetUndoStackLength();
        pOperator->BeginOperation(kStepName);
        change(pOperator);
        pOperator->FinishOperation();
        return m_document.UndoManager().GetUndoStackLength() > nBefore;
    }

    // Owns the MIDI model and its undo history; the two pointers below lead into that model and
    // are not freed here.
    FileMidiDocument m_document{true};
    CMidiPart* m_pPart = nullptr;
    CMidiTrack* m_pTrack = nullptr;
};

TEST_F(VelocityDurationFactors, ANoteIsRoundedAndClamped)
{
    // Worked out from the file's values: 127 x 2.0 = 254 is held at 127, 1 x 0.4 rounds to
    // velocity 0, and 127 x 0.5 = 63.5 rounds up to 64. Durations stop at one tick: 120 x 0.004 =
    // 0.48 gives 1. Pitch 65 counts with its whole chain, 240 x 1.5 = 360.
    const struct
    {
        int nPitch;
        double fVelocity;
        double fDuration;
        int nVelocity;
        int64_t nDuration;
    } rows[] = {
        {60, 0.5, 1.0, 50, kDivision}, {62, 2.0, 1.0, 127, kDivision}, {64, 0.4, 1.0, 0, 1},    {64, 1.0, 0.3, 1, 1},
        {60, 1.0, 0.5, 100, 60},       {62, 0.5, 0.004, 64, 1},        {65, 1.0, 1.5, 90, 360},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "pitch " << row.nPitch << " x " << row.fVelocity << ", x " << row.fDuration);
        const bool bRecorded = Step([&](CScoreOperator* pOperator) {
            EXPECT_TRUE(Dialog::ChangeVDEvent(pOperator, Note(row.nPitch), row.fVelocity, row.fDuration));
        });
        CMidiNote* pNote = Note(row.nPitch);
        EXPECT_EQ(pNote->GetVelocity(), row.nVelocity);
        EXPECT_EQ(pNote->GetTotalDuration(kMidiPlayTime), row.nDuration);
        // Undoing puts the file's values back for a later row with the same pitch. It depends on
        // bRecorded because a row can leave its note as it was, such as 127 x 2.0 held at 127, and
        // then there may be no step to take back.
        if (bRecorded) {
            ASSERT_TRUE(m_document.UndoManager().Undo());
        }
    }
}

// A track changes its selected notes only; a tie chain selected in its second piece changes
// once, through its first (visited twice it would come out at 540).
TEST_F(VelocityDurationFactors, ATrackChangesItsSelectedNotesAndEachChainOnce)
{
    CMidiNote* pChain = Note(65);
    ASSERT_NE(pChain->GetNextTiedNote(), nullptr) << "the half note is tied across the bar";
    ASSERT_EQ(pChain->GetTotalDuration(kMidiPlayTime), 2 * kDivision);
    // The second piece alone is selected, so the change has to find its way back to the first,
    // where velocity and total duration are checked: 90 x 0.5 = 45 and 240 x 1.5 = 360.
    pChain->GetNextTiedNote()->Select();
    Note(60)->Select();
    ASSERT_TRUE(
        Step([&](CScoreOperator* pOperator) { EXPECT_TRUE(Dialog::ChangeVDPart(pOperator, m_pPart, 0.5, 1.5)); }));
    EXPECT_EQ(Note(60)->GetVelocity(), 50);
    EXPECT_EQ(Note(60)->GetTotalDuration(kMidiPlayTime), 180);
    EXPECT_EQ(Note(65)->GetVelocity(), 45);
    EXPECT_EQ(Note(65)->GetTotalDuration(kMidiPlayTime), 360);
    EXPECT_EQ(Note(62)->GetVelocity(), 127) << "not selected";
    EXPECT_EQ(Note(67)->GetVelocity(), 80) << "not selected";
    // Both notes were changed within one operation, so a single undo has to restore them together.
    ASSERT_TRUE(m_document.UndoManager().Undo());
    EXPECT_EQ(Note(60)->GetVelocity(), 100);
    EXPECT_EQ(Note(65)->GetTotalDuration(kMidiPlayTime), 2 * kDivision);
}

TEST_F(VelocityDurationFactors, FactorsOfOneRecordNothing)
{
    // With every note selected, an empty undo stack must come from the factors and not from a lack
    // of notes to change.
    m_pTrack->SelectAll(true);
    // The whole file, the part and the track are tried inside one operation, so a step recorded by
    // any of the three would show. They still answer true: nothing to do is not a failure.
    EXPECT_FALSE(Step([&](CScoreOperator* pOperator) {
        EXPECT_TRUE(Dialog::ChangeVD(pOperator, &m_document.Midi(), 1.0, 1.0));
        EXPECT_TRUE(Dialog::ChangeVDPart(pOperator, m_pPart, 1.0, 1.0));
        EXPECT_TRUE(Dialog::ChangeVDTrack(pOperator, m_pTrack, 1.0, 1.0));
    }));
    // The counter-check: the same selection with a duration factor of 2 does record a step.
    EXPECT_TRUE(Step(
        [&](CScoreOperator* pOperator) { EXPECT_TRUE(Dialog::ChangeVD(pOperator, &m_document.Midi(), 1.0, 2.0)); }));
    // 120 x 2 = 240 ticks from tick 840 reach 1080, past the bar line at 960, so the length is
    // read as the total of the chain.
    EXPECT_EQ(Note(67)->GetTotalDuration(kMidiPlayTime), 2 * kDivision);
}

} // namespace
} // namespace vq::test
