// The MIDI event dialog on the program changes of a score's mirror, driven as a user would: OK
// writes the edited program inside the caller's step, Cancel rolls that step back, Delete removes
// the event in a step of its own; a default program change offers no Delete.

#include "UI/MidiDialogs/MidiEventDialog.h"

#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Support/MirroredScore.h"
#include "Support/ModalDriver.h"
#include "UI/MidiViews/MidiView.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <deque>
#include <string>

namespace vq::test {
namespace {

constexpr uint32_t kCallerStep = 44164;
constexpr uint32_t kStepDeleteMidiEvent = 44182;
// The program is parameter 5; its editor has control id 5 + 3.
constexpr int kProgramEditor = 5 + CMidiEventDialog::kFirstEditorID;

// One staff over two measures, a note in each, program 40 at the start of the second.
std::unique_ptr<MirroredScore> ProgramScore()
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 2);
    grid.Time(0, 4, 4);
    grid.Chord(0, 0, 0, 0, CDurationChunk::kWhole, 0, {kC4});
    grid.Chord(0, 1, 0, 0, CDurationChunk::kWhole, 0, {kE4});
    CProgramChangeChunk::Create(nullptr, grid.Measure(0, 1), grid.Generator().GetNewID(), 0, 0, 40);
    return LoadMirrored(builder);
}

CMidiProgramChange* ProgramAt(MirroredScore& mirrored, int nColumn)
{
    CMidiMeasure* pMeasure = ScoreMeasure(mirrored, 0, nColumn)->GetCorrespondingMidiMeasure();
    const auto programs = EventsOf<CMidiProgramChange>(pMeasure);
    return programs.empty() ? nullptr : programs.front();
}

std::pair<Bytes, Bytes> State(MirroredScore& mirrored)
{
    Settle(mirrored);
    return {SaveScore(*mirrored.score), SmfBytes(mirrored.Midi())};
}

TEST(MidiEventDialog, OkCancelAndDeleteOnAProgramChangeOfItsOwn)
{
    struct Case
    {
        const char* name;
        const char* button; // object name of the button pressed
        int nResult;
        int nProgram;   // afterwards; -1: the event is gone
        uint32_t nStep; // the history's new step; 0: none
    };
    const Case cases[] = {
        {"OK", "1", 1, 41, kCallerStep},
        {"Cancel", "2", 2, 40, 0},
        {"Delete", "2016", CMidiEventDialog::kDeleteResult, -1, kStepDeleteMidiEvent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mirrored = ProgramScore();
        CMidiProgramChange* pEvent = ProgramAt(*mirrored, 1);
        ASSERT_NE(pEvent, nullptr);
        ASSERT_FALSE(pEvent->IsDefault());
        CScoreOperator& op = mirrored->document->Operator();
        CUndoManager& history = mirrored->document->UndoManager();
        const auto before = State(*mirrored);
        const CString title = pEvent->GetParamString(0, kMidiDisplayTime);

        QString shown;
        QString shownTitle;
        ModalDriver driver({[&](QDialog* pDialog) {
            shownTitle = pDialog->windowTitle();
            auto* pEdit = pDialog->findChild<QLineEdit*>(QString::number(kProgramEditor));
            ASSERT_NE(pEdit, nullptr);
            shown = pEdit->text();
            pEdit->setText(QStringLiteral("41"));
            auto* pButton = pDialog->findChild<QPushButton*>(QString::fromLatin1(c.button));
            ASSERT_NE(pButton, nullptr);
            pButton->click();
        }});
        op.BeginOperation(kCallerStep);
        const int nResult = CMidiView::EditEvent(&mirrored->Midi(), pEvent, nullptr, &op, true);
        EXPECT_EQ(nResult, c.nResult);
        EXPECT_EQ(shownTitle.toStdString(), std::string(title.GetString()));
        EXPECT_FALSE(shown.isEmpty());
        CMidiProgramChange* pAfter = ProgramAt(*mirrored, 1);
        if (c.nProgram < 0) {
            EXPECT_EQ(pAfter, nullptr);
        } else {
            ASSERT_NE(pAfter, nullptr);
            EXPECT_EQ(pAfter->GetInstrumentType(), c.nProgram);
            EXPECT_EQ(pAfter->GetCorrespondingScoreProgramChange()->GetInstrumentType(), c.nProgram);
        }
        if (c.nStep == 0) {
            EXPECT_EQ(history.GetUndoStackLength(), 0);
            EXPECT_EQ(State(*mirrored), before);
            continue;
        }
        ASSERT_EQ(history.GetUndoStackLength(), 1);
        EXPECT_EQ(history.GetLastOperation()->GetNameID(), c.nStep);
        const auto after = State(*mirrored);
        EXPECT_NE(after, before);
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(State(*mirrored), before);
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(State(*mirrored), after);
    }
}

// A default program change stands for its instrument: the dialog offers no Delete for it.
TEST(MidiEventDialog, ADefaultProgramChangeOffersNoDelete)
{
    auto mirrored = ProgramScore();
    CMidiProgramChange* pDefault = ProgramAt(*mirrored, 0);
    ASSERT_NE(pDefault, nullptr);
    ASSERT_TRUE(pDefault->IsDefault());
    bool bDelete = true;
    ModalDriver driver({[&](QDialog* pDialog) {
        bDelete = pDialog->findChild<QPushButton*>(QString::number(CMidiEventDialog::kDeleteResult)) != nullptr;
        pDialog->findChild<QPushButton*>(QStringLiteral("2"))->click();
    }});
    EXPECT_EQ(CMidiView::EditEvent(&mirrored->Midi(), pDefault, nullptr, nullptr, true), 2);
    EXPECT_FALSE(bDelete);
}

} // namespace
} // namespace vq::test
