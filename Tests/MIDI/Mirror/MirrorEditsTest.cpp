// Every score edit that changes what is heard reaches the MIDI mirror by its own steps: after it
// the mirror plays as a fresh conversion of the saved score, and undo and redo give its bytes
// back and forth, twice. The settle step only lays out time and recalculates what the edit
// marked; nothing converts the whole score again.

#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Support/MirroredScore.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace vq::test {
namespace {

// The length of a quarter in the time unit that OpSetMidiTimePos takes here. Positions count from
// the start of the given system, so in 4/4 the value 3 * kQuarter = 129024 is the fourth beat.
constexpr uint32_t kQuarter = 43008;

// Goes through the upper staff's measure to its score system and from there to the mirrored one.
// The edits call it when they run, so it resolves in the piece loaded for that case and not in an
// earlier one.
CMidiSystem* MidiSystem(MirroredScore& m, int nColumn)
{
    return ScoreMeasure(m, 0, nColumn)->GetSystem()->GetCorrespondingMidiSystem();
}

// Two staves over three bars of 4/4: chords in every bar, a forte at the start that the second
// bar's piano answers, a tempo mark, a rubato mark and a tempo word, a pedal mark, a pedal line
// over the barline on the lower staff and a controller.
std::unique_ptr<MirroredScore> MirroredPiece()
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(2, 3);
    grid.Time(0, 4, 4);
    // Both staves fill the bar exactly: two half chords above, at 1000 and 17000, and a whole note
    // below. The clef case further down relies on these positions.
    for (int column = 0; column < 3; ++column) {
        grid.Chord(0, column, 1000, 0, CDurationChunk::kHalf, 0, {kC4, kE4});
        grid.Chord(0, column, 17000, 0, CDurationChunk::kHalf, 0, {kG4});
        grid.Chord(1, column, 1000, 0, CDurationChunk::kWhole, 0, {kC4});
    }
    grid.Place<CDynaSymbolChunk>(0, 0, 500, 6);
    grid.Place<CDynaSymbolChunk>(0, 1, 500, 3);
    // The null operator means the mark is made without an undo step, so building the piece adds
    // nothing to the history that the cases test.
    CTempoMarkChunk::Create(nullptr, grid.Measure(0, 0), 20000, grid.Generator().GetNewID())
        ->SetData(CDurationChunk::kQuarter, 0, 90, true);
    CTempoRubatoChunk::Create(nullptr, grid.Measure(0, 1), 9000, grid.Generator().GetNewID(), 900);
    grid.Place<CTempoSymbolChunk>(0, 2, 9000, 3);
    CPedalChunk::Create(nullptr, grid.Measure(0, 0), CPedalChunk::kPedalDown, 9000);
    // The line starts in the first bar and ends in the second, which gives one step chunk in each
    // of these measures. The cases tell the first step from the last by the measure they search.
    CLongPedalChunkData::CreateLongPedal(nullptr, 0, grid.Measure(1, 0), 9000, grid.Measure(1, 1), 24000);
    // Placed at 2 * kQuarter = 86016, the third beat, so that moves to another beat and over the
    // barline both change what is written.
    CControlEvChunk::Create(nullptr, grid.Measure(1, 0), grid.Generator().GetNewID(), 2 * kQuarter, 0, 91, 90);
    return LoadMirrored(builder);
}

TEST(MirrorEditsTest, ScoreEditsReachTheMirrorAndUndoGivesItsBytesBack)
{
    struct Case
    {
        // Printed by SCOPED_TRACE when a case fails, since the cases share one loop.
        const char* name;
        // The edit must make its changes through the operator it is given, as undo and redo are
        // checked on them. It finds its objects in the score it is given, because that score is
        // loaded anew for each case.
        std::function<void(MirroredScore&, CScoreOperator&)> edit;
    };
    const Case cases[] = {
        {"second measure made a repeat of the first",
         [](MirroredScore& m, CScoreOperator& op) { ScoreMeasure(m, 0, 1)->MakeRepeatLast(&op); }},
        {"multi-measure rest of 3 on the second system",
         [](MirroredScore& m, CScoreOperator& op) { ScoreMeasure(m, 0, 1)->GetSystem()->SetMultiRest(&op, 3); }},
        {"bass clef from the second measure",
         [](MirroredScore& m, CScoreOperator& op) { ScoreMeasure(m, 0, 1)->SetBeginingClef(&op, CLEF_BASS); }},
        {"alto clef in the middle of the first measure",
         [](MirroredScore& m, CScoreOperator& op) {
             // The range takes in the chord at 17000 and leaves out the one at 1000, so one bar
             // holds chords under two clefs.
             ScoreMeasure(m, 0, 0)->SetClefForRange(&op, CLEF_ALTO, 9000, 32768);
         }},
        {"key of two sharps in the second measure",
         [](MirroredScore& m, CScoreOperator& op) {
             ScoreMeasure(m, 1, 1)->SetKeySignature(&op, 2, CKeySignatureChunk::kSharps, true);
         }},
        {"dynamic mark inserted",
         [](MirroredScore& m, CScoreOperator& op) { CDynaSymbolChunk::Create(&op, ScoreMeasure(m, 1, 2), 1, 500); }},
        {"dynamic mark's volume changed",
         [](MirroredScore& m, CScoreOperator& op) {
             FindChunk<CDynaSymbolChunk>(ScoreMeasure(m, 0, 0))->ChangeVolume(&op, 120);
         }},
        {"tempo mark moved into the second bar",
         [](MirroredScore& m, CScoreOperator& op) {
             // The system argument names the target bar, so this move changes the owner of the
             // mark as well as its position. The cases that pass the mark's own system leave the
             // owner alone.
             FindChunk<CTempoMarkChunk>(ScoreMeasure(m, 0, 0))->OpSetMidiTimePos(&op, MidiSystem(m, 1), 3 * kQuarter);
         }},
        {"tempo mark moved inside its bar",
         [](MirroredScore& m, CScoreOperator& op) {
             FindChunk<CTempoMarkChunk>(ScoreMeasure(m, 0, 0))->OpSetMidiTimePos(&op, MidiSystem(m, 0), kQuarter);
         }},
        {"tempo mark moved to the start of its bar",
         [](MirroredScore& m, CScoreOperator& op) {
             // Offset 0 is the edge of the bar, where the mark's tempo falls together with the
             // start of the system.
             FindChunk<CTempoMarkChunk>(ScoreMeasure(m, 0, 0))->OpSetMidiTimePos(&op, MidiSystem(m, 0), 0);
         }},
        {"rubato mark moved into the third bar",
         [](MirroredScore& m, CScoreOperator& op) {
             // The target bar already holds the tempo word, so after the move two tempo marks
             // share one bar and both have to be heard.
             FindChunk<CTempoRubatoChunk>(ScoreMeasure(m, 0, 1))->OpSetMidiTimePos(&op, MidiSystem(m, 2), 3 * kQuarter);
         }},
        {"tempo word moved inside its bar",
         [](MirroredScore& m, CScoreOperator& op) {
             FindChunk<CTempoSymbolChunk>(ScoreMeasure(m, 0, 2))->OpSetMidiTimePos(&op, MidiSystem(m, 2), 2 * kQuarter);
         }},
        {"pedal mark moved into the second bar",
         [](MirroredScore& m, CScoreOperator& op) {
             FindChunk<CPedalChunk>(ScoreMeasure(m, 0, 0))->OpSetMidiTimePos(&op, MidiSystem(m, 1), 0, kQuarter);
         }},
        {"pedal mark moved inside its bar",
         [](MirroredScore& m, CScoreOperator& op) {
             FindChunk<CPedalChunk>(ScoreMeasure(m, 0, 0))->OpSetMidiTimePos(&op, MidiSystem(m, 0), 0, 3 * kQuarter);
         }},
        {"pedal line's first step moved inside its bar",
         [](MirroredScore& m, CScoreOperator& op) {
             // The lower staff's first bar holds the step where the line begins; moving it alone
             // must leave the end in the second bar where it is.
             FindChunk<CLongPedalStepChunk>(ScoreMeasure(m, 1, 0))
                 ->OpSetMidiTimePos(&op, MidiSystem(m, 0), 0, 2 * kQuarter);
         }},
        {"pedal line's last step moved inside its bar",
         [](MirroredScore& m, CScoreOperator& op) {
             FindChunk<CLongPedalStepChunk>(ScoreMeasure(m, 1, 1))
                 ->OpSetMidiTimePos(&op, MidiSystem(m, 1), 0, 3 * kQuarter);
         }},
        {"pedal line's last step moved into the third bar",
         [](MirroredScore& m, CScoreOperator& op) {
             // The line now runs from the first bar to the third, with a whole bar between its two
             // steps.
             FindChunk<CLongPedalStepChunk>(ScoreMeasure(m, 1, 1))
                 ->OpSetMidiTimePos(&op, MidiSystem(m, 2), 0, kQuarter);
         }},
        {"controller moved across the barline",
         [](MirroredScore& m, CScoreOperator& op) {
             FindChunk<CControlEvChunk>(ScoreMeasure(m, 1, 0))->OpSetMidiTimePos(&op, MidiSystem(m, 1), 0, kQuarter);
         }},
        {"controller moved inside its bar",
         [](MirroredScore& m, CScoreOperator& op) {
             FindChunk<CControlEvChunk>(ScoreMeasure(m, 1, 0))
                 ->OpSetMidiTimePos(&op, MidiSystem(m, 0), 0, 3 * kQuarter);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh piece, so edits do not pile up and a failure in one does
        // not spoil the next.
        auto mirrored = MirroredPiece();
        ExpectEditReachesMirror(*mirrored, c.edit);
    }
}

// A staff renamed without an undo step (as a load or a set-up does) names its track anew: the
// mirror plays as a fresh conversion of the renamed score.
TEST(MirrorEditsTest, AStaffRenamedWithoutAnOperatorRenamesItsTrack)
{
    auto mirrored = MirroredPiece();
    CStaff* pStaff = mirrored->score->GetParts()[0]->GetSystemManager()->GetStaffRef(0);
    // The mirrored name event is reached through this chunk, which is dereferenced below, so the
    // test stops here without it.
    ASSERT_NE(pStaff->GetNameChunk(), nullptr) << "the staff's name event, as a load makes it";
    const Bytes before = SmfBytes(mirrored->Midi());
    pStaff->SetNameAndNameAbbr(nullptr, CString("Flute"), CString("Fl."));
    // The mirror is settled before its bytes are read, as the rename itself came without an
    // operator.
    Settle(*mirrored);
    // The event is fetched after the rename, so the check does not depend on whether the old event
    // was kept or replaced.
    const CMidiMetaEvent* pEvent = pStaff->GetNameChunk()->GetCorrespondingMidiMetaEv();
    ASSERT_NE(pEvent, nullptr);
    // The text is the event's whole data, so comparing it as a string of five characters also
    // rules out a trailing zero byte.
    const std::vector<uint8_t> name = pEvent->GetMetaData();
    EXPECT_EQ(std::string(name.begin(), name.end()), "Flute");
    const Bytes after = SmfBytes(mirrored->Midi());
    // Without this check the last comparison could pass although the rename had reached neither
    // the mirror nor the saved score.
    EXPECT_NE(after, before);
    EXPECT_EQ(after, SmfBytes(ReloadAsEdited(*mirrored)->Midi()));
}

} // namespace
} // namespace vq::test
