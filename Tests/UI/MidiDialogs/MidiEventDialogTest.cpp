// The MIDI event dialog driven as a user would: its rows follow the event's parameters, OK writes
// the edited values inside the caller's step as one undo step, Cancel rolls that step back,
// Delete removes the event in a step of its own; a default program change offers no Delete.

#include "UI/MidiDialogs/MidiEventDialog.h"

#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Threads/GlobalEventFilter.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Support/MirroredScore.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "Support/SmfBuilder.h"
#include "Support/SmfDocument.h"
#include "UI/MidiViews/MidiParamEdit.h"
#include "UI/MidiViews/MidiView.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// The step name the tests pass to BeginOperation in the role of the calling command; after OK the
// history must show this very number.
constexpr uint32_t kCallerStep = 44164;
// The name the history must show after Delete, in place of the caller's.
constexpr uint32_t kStepDeleteMidiEvent = 44182;
constexpr int kDivision = 120;

// The order matters twice: ShownRows reports captions in this order, and each entry must match the
// frame at the same index in kFrames.
const char* const kLabels[] = {"labelChannel", "labelTime", "labelDuration", "labelPitch", "labelP2",
                               "labelP3",      "labelP4",   "labelP5",       "labelP6"};
// Parameter i is entry i - 1: EditorOf(pDialog, 5) looks in kFrames[4], "frameP2", which holds the
// velocity of a note and the program of a program change.
const char* const kFrames[] = {"frameChannel", "frameTime", "frameDuration", "framePitch", "frameP2",
                               "frameP3",      "frameP4",   "frameP5",       "frameP6"};

// The editor of parameter i (1 to 9) in its frame.
template <class Widget>
Widget* EditorOf(QDialog* pDialog, int i)
{
    // Null means either that the frame is missing or that it holds no editor of the class asked
    // for, so the tests check the result before using it.
    auto* pFrame = pDialog->findChild<QWidget*>(QString::fromLatin1(kFrames[i - 1]));
    return pFrame != nullptr ? pFrame->findChild<Widget*>() : nullptr;
}

// The captions of the rows shown, top to bottom.
std::vector<std::string> ShownRows(QDialog* pDialog)
{
    std::vector<std::string> rows;
    for (const char* pName : kLabels) {
        auto* pLabel = pDialog->findChild<QLabel*>(QString::fromLatin1(pName));
        // isVisibleTo asks whether the label would show with the dialog, so a row counts even if
        // the dialog itself is not on the screen; only rows hidden within it drop out.
        if (pLabel != nullptr && pLabel->isVisibleTo(pDialog))
            rows.push_back(pLabel->text().toStdString());
    }
    return rows;
}

// A failed ASSERT leaves only this function, which must return void for it; the step that called
// it goes on.
void Press(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    auto* pBox = pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(pBox, nullptr);
    pBox->button(button)->click();
}

// The first event of the class anywhere in the model that the test takes.
template <class Event>
Event* FindEvent(CMidi& midi, const std::function<bool(Event*)>& fnTake = {})
{
    // The walk goes part by part, then track by track, then by measure, so "first" means first in
    // the model and not earliest in time. The cast also takes classes derived from Event, an empty
    // fnTake accepts every one, and null says that none was found.
    for (int p = 0; p < midi.GetNumParts(); ++p) {
        CMidiPart* pPart = midi.GetPart(p);
        for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
            CMidiTrack* pTrack = pPart->GetTrack(static_cast<unsigned int>(t));
            for (int m = 0; m < pTrack->GetNumMeasures(); ++m) {
                for (CMidiTrackEvent* pEvent : pTrack->GetMeasureAtPos(m)->GetEvents()) {
                    auto* pFound = dynamic_cast<Event*>(pEvent);
                    if (pFound != nullptr && (!fnTake || fnTake(pFound)))
                        return pFound;
                }
            }
        }
    }
    return nullptr;
}

// One staff over two measures, a note in each, program 40 at the start of the second.
std::unique_ptr<MirroredScore> ProgramScore()
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 2);
    grid.Time(0, 4, 4);
    grid.Chord(0, 0, 0, 0, CDurationChunk::kWhole, 0, {kC4});
    grid.Chord(0, 1, 0, 0, CDurationChunk::kWhole, 0, {kE4});
    // Only the second measure gets a program of its own. The one ProgramAt finds in column 0 is
    // therefore the default program change, which ADefaultProgramChangeOffersNoDelete relies on.
    CProgramChangeChunk::Create(nullptr, grid.Measure(0, 1), grid.Generator().GetNewID(), 0, 0, 40);
    return LoadMirrored(builder);
}

// Goes from the score measure to its MIDI measure at each call. The tests call it again after an
// edit instead of keeping the old pointer, since the event may be gone by then; null means the
// measure has no program change.
CMidiProgramChange* ProgramAt(MirroredScore& mirrored, int nColumn)
{
    CMidiMeasure* pMeasure = ScoreMeasure(mirrored, 0, nColumn)->GetCorrespondingMidiMeasure();
    const auto programs = EventsOf<CMidiProgramChange>(pMeasure);
    return programs.empty() ? nullptr : programs.front();
}

// Looked up anew at each call like ProgramAt, so it can also be used after undo has restored the
// model.
CMidiNote* NoteAt(MirroredScore& mirrored, int nColumn)
{
    const auto notes = EventsOf<CMidiNote>(ScoreMeasure(mirrored, 0, nColumn)->GetCorrespondingMidiMeasure());
    return notes.empty() ? nullptr : notes.front();
}

// Score and MIDI model as saved bytes, so that one comparison covers both sides; .first is the
// score alone. The model is settled before either is written, which makes both belong to the same
// state.
std::pair<Bytes, Bytes> State(MirroredScore& mirrored)
{
    Settle(mirrored);
    return {SaveScore(*mirrored.score), SmfBytes(mirrored.Midi())};
}

// A MIDI file of one track: volume and sustain on channel 1, a 3/4 time signature and a note.
Bytes ControllerFile()
{
    // The time signature holds its denominator as a power of two: {3, 2, 24, 8} is 3 over 2^2,
    // thus 3/4. The low four bits of 0xB0 and 0x90 are 0, which is channel 1. The note ends
    // kDivision = 120 ticks after its start, one quarter at this division.
    const Bytes events = Cat({Meta(0, 0x58, Bytes{3, 2, 24, 8}), Ev(0, {0xB0, 7, 100}), Ev(0, {0xB0, 64, 127}),
                              Ev(0, {0x90, 60, 80}), Ev(kDivision, {0x80, 60, 0}), EndOfTrack()});
    return Cat({SmfHeader(0, 1, kDivision), SmfTrack(events)});
}

class MidiEventDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallMidiParamEditors();
        // Posted tasks run as the application runs them.
        QCoreApplication::instance()->installEventFilter(&m_tasks);
    }
    // The application outlives the test, so the filter is taken off again before the member it
    // points to is destroyed.
    void TearDown() override { QCoreApplication::instance()->removeEventFilter(&m_tasks); }

    GlobalEventFilter m_tasks;
};

TEST_F(MidiEventDialogTest, OkCancelAndDeleteOnAProgramChangeOfItsOwn)
{
    struct Case
    {
        const char* name;
        std::function<void(QDialog*)> press;
        int nResult;
        int nProgram;   // afterwards; -1: the event is gone
        uint32_t nStep; // the history's new step; 0: none
    };
    // Each way out has its own result, program and step. OK keeps the caller's step, Cancel leaves
    // none, and Delete leaves one under its own name although the caller had already begun
    // another.
    const Case cases[] = {
        {"OK", [](QDialog* p) { Press(p, QDialogButtonBox::Ok); }, 1, 41, kCallerStep},
        {"Cancel", [](QDialog* p) { Press(p, QDialogButtonBox::Cancel); }, 2, 40, 0},
        {"Delete", [](QDialog* p) { p->findChild<QPushButton*>(QStringLiteral("deleteBtn"))->click(); },
         CMidiEventDialog::kDeleteResult, -1, kStepDeleteMidiEvent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh score for each case, so that the history starts empty and the expected stack
        // lengths of 0 and 1 hold.
        auto mirrored = ProgramScore();
        CMidiProgramChange* pEvent = ProgramAt(*mirrored, 1);
        ASSERT_NE(pEvent, nullptr);
        ASSERT_FALSE(pEvent->IsDefault());
        CScoreOperator& op = mirrored->document->Operator();
        CUndoManager& history = mirrored->document->UndoManager();
        const auto before = State(*mirrored);
        // Read before the dialog opens: OK changes the event and Delete removes it, so it could
        // not be relied on afterwards for the title shown.
        const CString title = pEvent->GetParamString(0, kMidiDisplayTime);

        QString shownTitle;
        bool bDelete = false;
        ModalDriver driver({[&](QDialog* pDialog) {
            shownTitle = pDialog->windowTitle();
            auto* pDeleteButton = pDialog->findChild<QPushButton*>(QStringLiteral("deleteBtn"));
            bDelete = pDeleteButton != nullptr && pDeleteButton->isVisibleTo(pDialog);
            auto* pCombo = EditorOf<QComboBox>(pDialog, 5);
            ASSERT_NE(pCombo, nullptr);
            // The edit is made in all three cases. From program 40 the next entry gives 41, which
            // OK must write, while Cancel must drop it and leave 40.
            pCombo->setCurrentIndex(pCombo->currentIndex() + 1);
            c.press(pDialog);
        }});
        // The test begins the step but never ends it itself; whether it is recorded or rolled back
        // is settled within EditEvent, and the history checks below show which.
        op.BeginOperation(kCallerStep);
        const int nResult = CMidiView::EditEvent(&mirrored->Midi(), pEvent, nullptr, &op, true);
        EXPECT_EQ(nResult, c.nResult);
        EXPECT_EQ(shownTitle.toStdString(), std::string(title.GetString()));
        EXPECT_TRUE(bDelete);
        CMidiProgramChange* pAfter = ProgramAt(*mirrored, 1);
        if (c.nProgram < 0) {
            EXPECT_EQ(pAfter, nullptr);
        } else {
            ASSERT_NE(pAfter, nullptr);
            EXPECT_EQ(pAfter->GetInstrumentType(), c.nProgram);
            // The score's own program change must have followed, not just the MIDI event.
            EXPECT_EQ(pAfter->GetCorrespondingScoreProgramChange()->GetInstrumentType(), c.nProgram);
        }
        // After Cancel an unchanged program would not be enough: both saved forms must equal those
        // of before, and with nothing recorded there is no undo to try.
        if (c.nStep == 0) {
            EXPECT_EQ(history.GetUndoStackLength(), 0);
            EXPECT_EQ(State(*mirrored), before);
            continue;
        }
        // Exactly one entry, also after Delete, where the step begun by the caller must not remain
        // beside the deletion.
        ASSERT_EQ(history.GetUndoStackLength(), 1);
        EXPECT_EQ(history.GetLastOperation()->GetNameID(), c.nStep);
        const auto after = State(*mirrored);
        // Without a difference here, the undo check that follows would pass even if nothing had
        // been written.
        EXPECT_NE(after, before);
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(State(*mirrored), before);
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(State(*mirrored), after);
    }
}

// A default program change stands for its instrument: the dialog offers no Delete for it.
TEST_F(MidiEventDialogTest, ADefaultProgramChangeOffersNoDelete)
{
    auto mirrored = ProgramScore();
    CMidiProgramChange* pDefault = ProgramAt(*mirrored, 0);
    ASSERT_NE(pDefault, nullptr);
    ASSERT_TRUE(pDefault->IsDefault());
    // Starts as true so that the final check fails if the step never ran.
    bool bDelete = true;
    ModalDriver driver({[&](QDialog* pDialog) {
        auto* pDeleteButton = pDialog->findChild<QPushButton*>(QStringLiteral("deleteBtn"));
        bDelete = pDeleteButton != nullptr && pDeleteButton->isVisibleTo(pDialog);
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    // No operator is passed, as the dialog is cancelled and there is nothing to write.
    EXPECT_EQ(CMidiView::EditEvent(&mirrored->Midi(), pDefault, nullptr, nullptr, true), 2);
    EXPECT_FALSE(bDelete);
}

TEST_F(MidiEventDialogTest, TheRowsAreTheEventsParameters)
{
    // The score and the file both live until the end of the test, since the cases below hold plain
    // pointers to events inside them.
    auto mirrored = ProgramScore();
    SmfDocument file(ControllerFile());
    ASSERT_TRUE(file.IsRead());
    struct Case
    {
        const char* name;
        CMidiTrackEvent* pEvent;
        std::vector<std::string> rows;
    };
    // A score note shows its voice where a file event shows its channel, and the time signature of
    // a score system has no time row. Controller 7 has a coarse and a fine half, the fine one
    // being controller 39, hence MSB and LSB; controller 64 has a single value.
    const Case cases[] = {
        {"a note of a score", NoteAt(*mirrored, 0), {"Voice", "Time", "Duration", "Pitch", "Velocity"}},
        {"the time signature of a score system",
         FindEvent<CMidiTimeSignature>(mirrored->Midi()),
         {"Numerator", "Denominator", "MIDI clocks", "Notated 32nds"}},
        {"a time signature of a file",
         FindEvent<CMidiTimeSignature>(file.Midi()),
         {"Time", "Numerator", "Denominator", "MIDI clocks", "Notated 32nds"}},
        {"controller 7",
         FindEvent<CMidiControlEvent>(file.Midi(), [](CMidiControlEvent* p) { return p->GetControllerNumber() == 7; }),
         {"Channel", "Time", "MSB", "LSB"}},
        {"controller 64",
         FindEvent<CMidiControlEvent>(file.Midi(), [](CMidiControlEvent* p) { return p->GetControllerNumber() == 64; }),
         {"Channel", "Time", "Value"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.pEvent, nullptr);
        std::vector<std::string> rows;
        QString title;
        int nHeight = 0;
        int nHintHeight = 0;
        // Rows, title and heights are copied out while the dialog is open and compared after it
        // has closed. Equal heights show that hidden rows leave no empty space behind.
        ModalDriver driver({[&](QDialog* pDialog) {
            rows = ShownRows(pDialog);
            title = pDialog->windowTitle();
            nHeight = pDialog->height();
            nHintHeight = pDialog->sizeHint().height();
            Press(pDialog, QDialogButtonBox::Cancel);
        }});
        CMidiEventDialog dialog(c.pEvent, nullptr, false);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_EQ(rows, c.rows);
        // The title may be read from the event afterwards here, since the dialog was cancelled and
        // changed nothing.
        EXPECT_EQ(title.toStdString(), std::string(c.pEvent->GetParamString(0, kMidiDisplayTime).GetString()));
        EXPECT_EQ(nHeight, nHintHeight) << "the dialog is as high as its rows";
    }
}

// Pitch and velocity of a note of a score are written within the caller's one undo step: the
// velocity reaches the score note, and undo gives back the score of before.
TEST_F(MidiEventDialogTest, PitchAndVelocityOfAScoreNoteAreOneUndoStep)
{
    auto mirrored = ProgramScore();
    CMidiNote* pNote = NoteAt(*mirrored, 0);
    ASSERT_NE(pNote, nullptr);
    CScoreOperator& op = mirrored->document->Operator();
    CUndoManager& history = mirrored->document->UndoManager();
    const auto before = State(*mirrored);
    const int nVelocity = pNote->GetVelocity();
    // If the note already had velocity 51, the check after OK would prove nothing.
    ASSERT_NE(nVelocity, 51);
    ModalDriver driver({[&](QDialog* pDialog) {
        auto* pPitch = EditorOf<QComboBox>(pDialog, 4);
        auto* pVelocity = EditorOf<QLineEdit>(pDialog, 5);
        ASSERT_NE(pPitch, nullptr);
        ASSERT_NE(pVelocity, nullptr);
        // Two entries up the list. Which pitch this gives is not checked by itself; it counts
        // towards the change that undo must take back and redo must restore.
        pPitch->setCurrentIndex(pPitch->currentIndex() - 2);
        pVelocity->setText(QStringLiteral("51"));
        Press(pDialog, QDialogButtonBox::Ok);
    }});
    op.BeginOperation(kCallerStep);
    ASSERT_EQ(CMidiView::EditEvent(&mirrored->Midi(), pNote, nullptr, &op, false), 1);
    const auto after = State(*mirrored);
    CMidiNote* pAfter = NoteAt(*mirrored, 0);
    ASSERT_NE(pAfter, nullptr);
    EXPECT_EQ(pAfter->GetVelocity(), 51);
    // Compares the score bytes alone: a change that stayed in the MIDI model would leave them
    // equal.
    EXPECT_NE(after.first, before.first) << "the score note changed";
    ASSERT_EQ(history.GetUndoStackLength(), 1);
    EXPECT_EQ(history.GetLastOperation()->GetNameID(), kCallerStep);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(State(*mirrored), before);
    // The note is looked up again because undo may have replaced the object pAfter points to.
    EXPECT_EQ(NoteAt(*mirrored, 0)->GetVelocity(), nVelocity);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(State(*mirrored), after);
}

// Focus is real only on a windowing system: the vq_ui_tests_focus entry runs this on an X server.
TEST_F(MidiEventDialogTest, TwoRefusedValuesEndWithTheFocusInTheFirst)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a window system's focus: the vq_ui_tests_focus entry runs it on an X server";
    auto mirrored = ProgramScore();
    CMidiNote* pNote = NoteAt(*mirrored, 0);
    ASSERT_NE(pNote, nullptr);
    bool bFirstHasFocus = false;
    int nBeeps = 0;
    ModalDriver driver({[&](QDialog* pDialog) {
        auto* pTime = EditorOf<QLineEdit>(pDialog, 2);
        auto* pVelocity = EditorOf<QLineEdit>(pDialog, 5);
        ASSERT_NE(pTime, nullptr);
        ASSERT_NE(pVelocity, nullptr);
        pDialog->activateWindow();
        // Activation is up to the window system and comes later than the call, so the test waits
        // for it; before that, setFocus would give no real keyboard focus.
        EXPECT_TRUE(QTest::qWaitFor([&] { return pDialog->isActiveWindow(); }, 2000));
        pTime->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return pTime->hasFocus(); }, 1000));
        pTime->setText(QStringLiteral("0:1:0")); // there is no measure 0
        pVelocity->setText(QStringLiteral("x"));
        // The count runs on across dialogs and tests, so only the difference from here is
        // meaningful.
        const int nStart = CMidiParamEdit::GetBeepCount();
        // Leaving the time editor makes it refuse "0:1:0" and take the focus back; that in turn
        // leaves the velocity editor, which refuses "x". The focus must then rest in the time
        // editor after two beeps, instead of passing to and fro between the two.
        pVelocity->setFocus();
        // Runs the event loop for a while, so that focus changes still waiting are done and an
        // endless exchange would show up as further beeps.
        QTest::qWait(200);
        bFirstHasFocus = pTime->hasFocus();
        nBeeps = CMidiParamEdit::GetBeepCount() - nStart;
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    CMidiEventDialog dialog(pNote, nullptr, false);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(bFirstHasFocus);
    EXPECT_EQ(nBeeps, 2) << "each refusing editor beeps once, and the focus settles";
}

// Takes over the theme and keeps it in force until the dialog has closed. The picture is taken
// before Cancel, and the event stays unchanged, so the same one can be shot again in the other
// theme.
QImage Shoot(CMidiTrackEvent* pEvent, std::unique_ptr<CTheme> pTheme)
{
    ScopedTheme theme(std::move(pTheme));
    QImage image;
    ModalDriver driver({[&](QDialog* pDialog) {
        QPalette palette = pDialog->palette();
        theme->SetColors(palette);
        pDialog->setPalette(palette);
        image = pDialog->grab().toImage();
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    CMidiEventDialog dialog(pEvent, nullptr, false);
    dialog.DoModal();
    return image;
}

TEST_F(MidiEventDialogTest, Screenshot)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    auto mirrored = ProgramScore();
    CMidiNote* pNote = NoteAt(*mirrored, 0);
    CMidiTimeSignature* pTime = FindEvent<CMidiTimeSignature>(mirrored->Midi());
    ASSERT_NE(pNote, nullptr);
    ASSERT_NE(pTime, nullptr);
    const QImage light =
        Joined(Shoot(pNote, std::make_unique<CLightTheme>()), Shoot(pTime, std::make_unique<CLightTheme>()));
    const QImage dark =
        Joined(Shoot(pNote, std::make_unique<CDarkTheme>()), Shoot(pTime, std::make_unique<CDarkTheme>()));
    // The flag puts the dark pair below the light one; a picture that can't be written fails the
    // test.
    ASSERT_TRUE(Joined(light, dark, true).save(strPath, "PNG"));
}

} // namespace
} // namespace vq::test
