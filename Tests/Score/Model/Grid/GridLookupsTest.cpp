// Lookups and small edits of measures, systems and the grid: MIDI event chunks, notes on a
// pitch, the staff's kind, dynamics references, repeat marks, multi-measure rests, the tempo
// carried into each system, and the list of pointers a removed system leaves.

#include "Score/File/ScoreObjectList.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace vq;
using vq::test::OperationTestDocument;
using vq::test::ScoreBuilder;

constexpr uint32_t kMiddle = 0x88004;

TEST(GridLookups, MidiChunksByTagAndKind)
{
    ScoreBuilder score(1, 1);
    CMeasure* measure = score.Measure(0, 0);
    CControlEvChunk* control = CControlEvChunk::Create(nullptr, measure, 900, 0, 0, 7, 100);
    CMetaEvChunk* text = CMetaEvChunk::CreateText(nullptr, measure, 901, 1, 0, CString("text"));
    CMetaEvChunk* name = CMetaEvChunk::CreateText(nullptr, measure, 902, CMetaEvChunk::kTrackName, 0, CString("x"));
    // The rest is a chunk but no MIDI event. The lookups have to pass over it and return null
    // after the last event.
    score.Rest(0, 0, 1000, 0, CDurationChunk::kQuarter);
    ASSERT_TRUE(control && text && name);
    // Tag 0 and kind -1 match anything, so the earliest event comes back: the control event at
    // 900, before the texts at 901 and 902.
    EXPECT_EQ(measure->GetFirstMidiChunk(0, -1), control);
    EXPECT_EQ(measure->GetFirstMidiChunk(CMetaEvChunk::kTag, -1), text);
    // A meta event's kind is its type; another chunk's its tag.
    EXPECT_EQ(measure->GetFirstMidiChunk(CMetaEvChunk::kTag, CMetaEvChunk::kTrackName), name);
    EXPECT_EQ(measure->GetFirstMidiChunk(0, static_cast<int32_t>(CControlEvChunk::kTag)), control);
    EXPECT_EQ(measure->GetNextMidiChunk(text, 0, -1), name);
    EXPECT_EQ(measure->GetNextMidiChunk(name, 0, -1), nullptr);
    // The staff finds its name through it.
    EXPECT_EQ(score.Staff(0)->GetNameChunk(), name);
}

// After the note's chord: the other voices of its event, then the events that follow.
TEST(GridLookups, NextNoteOnAPitch)
{
    ScoreBuilder score(1, 1);
    score.Clef(0, 0, CLEF_TREBLE);
    CStemChunk* first = score.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kMiddle, kMiddle + 2});
    CStemChunk* beside = score.Chord(0, 0, 1000, 1, CDurationChunk::kQuarter, 0, {kMiddle + 2});
    CStemChunk* later = score.Chord(0, 0, 9000, 0, CDurationChunk::kQuarter, 0, {kMiddle, kMiddle + 4});
    score.Rest(0, 0, 17000, 0, CDurationChunk::kQuarter);
    CMeasure* measure = score.Measure(0, 0);
    // The events take over their clef and signatures first, since a note's MIDI pitch depends on
    // them. The stored pitch is what the lookup by MIDI pitch compares.
    measure->SetupClefAndSignaturesinVEs();
    for (CStemChunk* pStem : {first, beside, later}) {
        for (CNoteChunk* pNote : pStem->GetNotes())
            pNote->StoreMidiPitch();
    }
    CNoteChunk* low = first->GetNotes().GetNoteOnPos(0);
    CNoteChunk* high = first->GetNotes().GetNoteOnPos(1);
    CNoteChunk* besideNote = beside->GetNotes().GetNoteOnPos(0);
    CNoteChunk* laterLow = later->GetNotes().GetNoteOnPos(0);
    // The chord of voice 1 stands at the same x of 1000 and has the pitch kMiddle + 2, so it is
    // found before the later event. It lacks the lower pitch, so that search goes on to the chord
    // at 9000.
    EXPECT_EQ(measure->GetNextNoteChunkOnPitch(high, high->GetMidiPitch(false)), besideNote);
    EXPECT_EQ(measure->GetNextNoteChunkOnPitch(low, low->GetMidiPitch(false)), laterLow);
    EXPECT_EQ(measure->GetNextNoteChunkOnMusicPitch(high, high->GetMusicPitch()), besideNote);
    EXPECT_EQ(measure->GetNextNoteChunkOnMusicPitch(low, low->GetMusicPitch()), laterLow);
    // Behind the last chord there is just a rest, so the search ends with null. A null start note
    // gives null as well.
    EXPECT_EQ(measure->GetNextNoteChunkOnPitch(laterLow, laterLow->GetMidiPitch(false)), nullptr);
    EXPECT_EQ(score.Measure(0, 0)->GetNextNoteChunkOnPitch(nullptr, 60), nullptr);
}

TEST(GridLookups, StaffKindsDynamicsAndSelection)
{
    ScoreBuilder score(2, 2);
    EXPECT_FALSE(score.Manager().HasAnyPercussionStaff());
    // The percussion clef is set in column 0 of row 1 but asked for in column 1: a measure's kind
    // follows the clef in force, not a clef of its own.
    score.Clef(1, 0, CLEF_PERCUSSION);
    EXPECT_FALSE(score.Measure(0, 0)->IsPercussionMeasure());
    EXPECT_TRUE(score.Measure(1, 1)->IsPercussionMeasure());
    EXPECT_TRUE(score.Manager().HasAnyPercussionStaff());

    auto* pDyna = score.Place<CDynaSymbolChunk>(0, 0, 500, 0);
    score.Rest(0, 0, 1000, 0, CDurationChunk::kQuarter);
    score.Rest(0, 0, 9000, 0, CDurationChunk::kQuarter);
    CMeasure* measure = score.Measure(0, 0);
    // Both rests stand to the right of the dynamic at 500, so this call makes their events refer
    // to it. Without it there would be no reference to remove.
    measure->SetupDynamicsInVEs();
    EXPECT_TRUE(measure->RemoveDynamicsReferences(pDyna));
    for (const CMeasureChunk* pChunk : measure->GetChunks()) {
        if (const auto* pVE = dynamic_cast<const CVerticalEventChunk*>(pChunk)) {
            EXPECT_EQ(pVE->GetDyna(), nullptr);
        }
    }
    // An event under another dynamic, or under none, keeps what it has.
    score.Rest(0, 0, 200, 0, CDurationChunk::kQuarter);
    measure->SetupDynamicsInVEs();
    EXPECT_FALSE(measure->RemoveDynamicsReferences(pDyna));

    score.SelectMeasure(0, 1).SelectMeasure(1, 1);
    score.System(1)->MeasureUnselect();
    EXPECT_FALSE(score.Measure(0, 1)->IsMeasureSelected());
    EXPECT_FALSE(score.Measure(1, 1)->IsMeasureSelected());
}

TEST(GridLookups, DistancesForOneStaffById)
{
    ScoreBuilder score(2, 2);
    const int32_t lineDistance = score.Measure(0, 0)->GetFavouriteMeasureParam(CMeasure::kLineDistance);
    score.Manager().SetFavouriteMeasureDistancesForStaff(nullptr, score.Staff(1)->GetID(), 900, 800, 700);
    // No staff has this ID, so the call must change nothing. It runs after the real one, so a
    // stray write of 1 would show up over the 900, 800 and 700.
    score.Manager().SetFavouriteMeasureDistancesForStaff(nullptr, 0xFFFFFF, 1, 1, 1);
    for (int column = 0; column < 2; ++column) {
        EXPECT_EQ(score.Measure(1, column)->GetFavouriteMeasureParam(CMeasure::kTopDistance), 900);
        EXPECT_EQ(score.Measure(1, column)->GetFavouriteMeasureParam(CMeasure::kBottomDistance), 800);
        EXPECT_EQ(score.Measure(1, column)->GetFavouriteMeasureParam(CMeasure::kLineDistance), 700);
        EXPECT_EQ(score.Measure(0, column)->GetFavouriteMeasureParam(CMeasure::kLineDistance), lineDistance);
    }
}

// The latest tempo symbol of a system, across its staves, sets the next system's tempo; a system
// without one passes its own on.
TEST(GridLookups, BeginningTempoFollowsTheLatestTempoSymbol)
{
    ScoreBuilder score(2, 4);
    auto tempo = [&score](int row, int column, int32_t x, int bpm) {
        score.Place<CTempoMarkChunk>(row, column, x)->SetData(CDurationChunk::kQuarter, 0, bpm, true);
    };
    tempo(0, 0, 20000, 90);
    tempo(1, 0, 8000, 140);
    tempo(1, 2, 100, 60);
    // System 0 holds 140 at x 8000 in the lower staff and 90 at x 20000 in the upper; the larger x
    // wins, whatever the row, so system 1 begins at 90 and passes it on. The 60 in system 2 counts
    // from system 3 on, and the 120 set here reaches no later system.
    score.System(0)->SetBeginningTempo(120);
    score.Manager().UpdateBeginningTempo();
    EXPECT_EQ(score.System(1)->GetBeginningTempo(), 90);
    EXPECT_EQ(score.System(2)->GetBeginningTempo(), 90);
    EXPECT_EQ(score.System(3)->GetBeginningTempo(), 60);
}

TEST(GridLookups, RepeatLastMeasureAndMultiRest)
{
    OperationTestDocument document;
    vq::test::ScoreBuilder& grid = document.Builder().AddPart(1, 3);
    grid.Rest(0, 1, 1000, 0, CDurationChunk::kQuarter);
    grid.MultiRest(2, 4);
    document.Finish();
    CMeasure* second = document.Measure(0, 1);
    // The checks that follow read the edited measure through the same pointer, so they count on
    // the helper leaving the operation applied and on undo and redo keeping the measure object.
    vq::test::ExpectUndoRedoBytes(
        document, [second](OperationTestDocument&, CScoreOperator& op) { second->MakeRepeatLast(&op); }, "repeat last");
    EXPECT_TRUE(second->GetRepeatLastMeasure());
    EXPECT_TRUE(second->IsShown());
    EXPECT_TRUE(second->GetChunks().IsEmpty());

    vq::test::ExpectUndoRedoBytes(
        document,
        [](OperationTestDocument& doc, CScoreOperator& op) { doc.Measure(0, 2)->RemoveMultiMeasureRest(&op); },
        "multi-measure rest");
    // The 4 given to column 2 above goes back to 0, the value for no multi-measure rest.
    EXPECT_EQ(document.System(2)->GetMultiRest(), 0);
}

// A removed system leaves itself, its measures, their chunks and its barline in the list of
// pointers gone.
TEST(GridLookups, RemovedSystemListsWhatWent)
{
    ScoreBuilder score(2, 3);
    // The text event does not stop RemoveSelfIfEmpty, which still takes the system as empty, but
    // it gives the list a chunk to name besides the measures.
    ASSERT_NE(CMetaEvChunk::CreateText(nullptr, score.Measure(0, 1), 900, 1, 0, CString("t")), nullptr);
    CSystem* pSystem = score.System(1);
    // The pointers are collected while the system is still in the grid. After the removal they
    // serve as addresses to compare, and nothing is read through them.
    std::vector<CScoreObject*> expected = {pSystem, score.Measure(0, 1), score.Measure(1, 1)};
    for (CMeasureChunk* pChunk : score.Measure(0, 1)->GetChunks())
        expected.push_back(pChunk);
    CScoreObjectList removed;
    ASSERT_TRUE(pSystem->RemoveSelfIfEmpty(&removed, false));
    // The barline that went with it is listed too.
    std::vector<CScoreObject*> listed(removed.begin(), removed.end());
    // std::includes needs both ranges sorted; the order in which the removal lists its objects
    // does not matter here.
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(std::includes(listed.begin(), listed.end(), expected.begin(), expected.end()));
    // The exact size shows that nothing else is listed: the system, two measures and the upper
    // measure's chunks, plus one barline. The lower measure must therefore add no chunks.
    EXPECT_EQ(listed.size(), expected.size() + 1);
    EXPECT_EQ(score.Manager().GetNumOfSystems(), 2u);
    removed.RemoveAll();
}

} // namespace
