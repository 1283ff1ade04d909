// Edits over a whole staff: emptying it with its ossias, line and distance ranges cut to the
// slots, unbeaming a selection and the clef bookkeeping.

#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// Applies edits to whole staves of small grids and checks every slot, including those that must
// stay as they were. Tests with an operator build the score, call Finish and hand the edit to
// ExpectUndoRedoBytes; the assertions behind it read the edited state, so the helper has to end
// with the edit applied. The other tests pass a null operator and edit the grid directly. Rows
// count ossias as well as normal staves, and slots, like voices, start at 0.
TEST(StaffEditsTest, EmptyingAStaffEmptiesItsOssiasAsOneStep)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(2, 3);
    grid.OssiaRow(0, STAFF_OSSIA_ABOVE);
    // Rows: 0 the top ossia of row 1, 1 and 2 normal staves.
    for (int column = 0; column < 3; ++column)
        grid.Measure(0, column)->Show(nullptr, true);
    // Only symbols whose removal the landed atoms restore.
    grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_TREBLE).Clef(1, 2, CLEF_BASS, 9000).Key(1, 1, 2);
    // Controllers go into the ossia as well as the normal staff, so both rows have something
    // besides clefs and keys to lose.
    for (const auto& [row, column] : {std::pair{0, 1}, {1, 1}, {1, 2}})
        CControlEvChunk::Create(nullptr, grid.Measure(row, column), grid.Generator().GetNewID(), 0, 1, 7, 90);
    // Row 2 is the neighbour that the edit must not touch; its chord is checked at the end.
    grid.Chord(2, 0, 100, 0, 4, 0, {0x88000});
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Staff(1)->RemoveAllChunkAndHideMeasures(&op); },
        "staff and ossia emptied");
    // The edit is called on row 1 only. Row 0 has to be emptied and hidden with it because it is
    // the ossia of that staff.
    for (int row : {0, 1}) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_TRUE(doc.Measure(row, column)->GetChunks().IsEmpty()) << row << "," << column;
            EXPECT_FALSE(doc.Measure(row, column)->IsShown()) << row << "," << column;
        }
    }
    EXPECT_FALSE(doc.Measure(2, 0)->GetChunks().IsEmpty());
}

TEST(StaffEditsTest, SlotRangesAreCutToTheStaff)
{
    struct Case
    {
        const char* name;
        int first;
        int last;
        // One flag for each of the three slots: true where the edit must arrive.
        std::vector<bool> changed;
    };
    // With slots 0 to 2, the range 1 to 9 is cut to 1 to 2 and -4 to 0 is cut to slot 0. A range
    // that is reversed or starts behind the last slot reaches nothing; its ends are neither
    // swapped nor pulled back onto slot 2.
    const Case cases[] = {{"last beyond the staff", 1, 9, {false, true, true}},
                          {"first below zero", -4, 0, {true, false, false}},
                          {"first above last", 2, 1, {false, false, false}},
                          {"wholly beyond", 5, 9, {false, false, false}}};
    for (const Case& c : cases) {
        ScoreBuilder grid(1, 3);
        CStaff* pStaff = grid.Staff(0);
        // All slots start hidden, so a shown slot afterwards can only come from ShowMeasures.
        for (int column = 0; column < 3; ++column)
            grid.Measure(0, column)->Show(nullptr, false);
        pStaff->SetLineDistance(nullptr, 700, c.first, c.last);
        pStaff->SetNumOfStafflines(nullptr, c.first, c.last, 3, 32768, 0);
        // The closing false does not hide anything: slots within the range are expected to be
        // shown after this call.
        pStaff->ShowMeasures(nullptr, c.first, c.last, false);
        for (int column = 0; column < 3; ++column) {
            const CMeasure* pMeasure = grid.Measure(0, column);
            const bool changed = c.changed[static_cast<size_t>(column)];
            // Comparing the match with the flag tests both directions: a slot in range must hold
            // 700, one out of range must not. This works only as long as a new measure has neither
            // a line distance of 700 nor three lines.
            EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kLineDistance) == 700, changed) << c.name;
            EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount) == 3, changed) << c.name;
            EXPECT_EQ(pMeasure->IsShown(), changed) << c.name;
        }
    }
}

TEST(StaffEditsTest, UnBeamNotesTellsWhetherTheSelectionWasOneBeam)
{
    struct Case
    {
        const char* name;
        bool selectFirstPair;
        bool selectSecondPair;
        bool selectLoose;
        bool expected;
    };
    // The result is false as soon as the selection is more than one beam or holds a stem without a
    // beam. An empty selection counts as true, so true does not prove that a beam was removed.
    const Case cases[] = {{"nothing selected", false, false, false, true},
                          {"one beam", true, false, false, true},
                          {"two beams", true, true, false, false},
                          {"a stem without a beam", false, false, true, false}};
    for (const Case& c : cases) {
        // Each case gets its own grid, because the call takes beams apart and would spoil the next
        // case.
        ScoreBuilder grid(1, 1);
        CStemChunk* a = grid.Chord(0, 0, 100, 0, 5, 0, {0x88000});
        CStemChunk* b = grid.Chord(0, 0, 200, 0, 5, 0, {0x88000});
        CStemChunk* d = grid.Chord(0, 0, 300, 0, 5, 0, {0x88000});
        CStemChunk* e = grid.Chord(0, 0, 400, 0, 5, 0, {0x88000});
        CStemChunk* loose = grid.Chord(0, 0, 500, 0, 5, 0, {0x88000});
        grid.Beam(0, {a, b});
        grid.Beam(0, {d, e});
        for (CStemChunk* pStem : {a, b}) {
            if (c.selectFirstPair)
                pStem->Select();
        }
        for (CStemChunk* pStem : {d, e}) {
            if (c.selectSecondPair)
                pStem->Select();
        }
        if (c.selectLoose)
            loose->Select();
        EXPECT_EQ(grid.Staff(0)->UnBeamNotes(nullptr), c.expected) << c.name;
        for (CStemChunk* pStem : {a, b, d, e, loose}) {
            if (pStem->IsSelected()) {
                // False does not mean that nothing was done: in the "two beams" case the call
                // returns false, yet all four selected stems must have lost their beams.
                EXPECT_EQ(pStem->GetBeam(), nullptr) << c.name;
            }
        }
    }
}

TEST(StaffEditsTest, UnifiedClefIsTrebleWhenNoShownMeasureHasOne)
{
    ScoreBuilder grid(1, 3);
    // The only clef stands at 5000 inside measure 1, and measure 0 has none of its own. This bass
    // clef does not decide the outcome: it is removed, and measure 0 begins with a treble clef.
    grid.Clef(0, 1, CLEF_BASS, 5000);
    for (int column = 0; column < 3; ++column)
        grid.Measure(0, column)->Show(nullptr, true);
    grid.Staff(0)->UnifyClefSigns_BasedOnFirstMeasure(nullptr, false);
    EXPECT_EQ(grid.Measure(0, 1)->GetFirstChunk(CClefChunk::kTag), nullptr);
    ASSERT_NE(grid.Measure(0, 0)->GetBeginingClef(), nullptr);
    EXPECT_EQ(grid.Measure(0, 0)->GetBeginingClef()->GetClefType(), CLEF_TREBLE);
    // Comparing pointers shows that measure 2 has no copy: GetBeginingClef hands back the clef
    // chunk of an earlier measure when it still applies.
    EXPECT_EQ(grid.Measure(0, 2)->GetBeginingClef(), grid.Measure(0, 0)->GetBeginingClef());
}

TEST(StaffEditsTest, VoicesOutsideFourChangeNothing)
{
    ScoreBuilder grid(1, 2);
    // The chord is selected so that BeamNotes has a candidate and refuses because of the voice,
    // not for want of notes.
    grid.Chord(0, 0, 100, 0, 5, 0, {0x88000})->Select();
    const test::Bytes before = grid.Save();
    CStaff* pStaff = grid.Staff(0);
    // Valid voices are 0 to 3, so 4 is the first one too high, and -1 covers the lower end.
    for (int voice : {4, -1, 7}) {
        pStaff->RemoveVoice(nullptr, nullptr, nullptr, voice);
        pStaff->ToCopyVoice(voice, true);
        EXPECT_FALSE(pStaff->BeamNotes(nullptr, voice, false)) << voice;
        EXPECT_FALSE(pStaff->ContainsVoice(voice)) << voice;
    }
    // The bytes are compared once after all three voices, so a change made by any of the calls
    // would show here.
    EXPECT_EQ(grid.Save(), before);
    EXPECT_TRUE(pStaff->GetLongSymbols().empty());
}

TEST(StaffEditsTest, EmptyingAStaffTakesItsSpansAndEventsToo)
{
    test::ScoreBuilder grid(2, 3);
    grid.OssiaRow(0, STAFF_OSSIA_ABOVE);
    grid.Rest(0, 0, 100, 0, 4);
    grid.Chord(1, 1, 100, 0, 4, 0, {0x88000});
    // The slur runs from column 0 to column 2, across the whole staff. Long symbols are listed by
    // the staff, so empty measures alone would not prove that it is gone.
    grid.Slur(1, 0, 200, 2, 300);
    grid.Staff(1)->RemoveAllChunkAndHideMeasures(nullptr);
    for (int row : {0, 1}) {
        for (int column = 0; column < 3; ++column)
            EXPECT_TRUE(grid.Measure(row, column)->GetChunks().IsEmpty()) << row << "," << column;
        EXPECT_TRUE(grid.Staff(row)->GetLongSymbols().empty()) << row;
    }
}

TEST(StaffEditsTest, HiddenFirstMeasureTakesTheClefAndKeyThatFollow)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 4);
    grid.Measure(0, 0)->Show(nullptr, false);
    grid.Measure(0, 1)->Show(nullptr, false);
    // The clef stands in a hidden measure and the key one measure further on, so the search has to
    // go past the hidden measures and look for the two separately.
    grid.Clef(0, 1, CLEF_BASS).Key(0, 2, 3);
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Staff(0)->SetupClefKeyInFirstHiddenMeasure(&op); },
        "clef and key into the hidden first measure");
    const CMeasure* pFirst = doc.Measure(0, 0);
    // GetFirstChunk looks for a clef held by this measure itself. GetBeginingClef could also
    // answer with an inherited one and would not prove that the clef was moved here.
    const auto* pClef = dynamic_cast<const CClefChunk*>(pFirst->GetFirstChunk(CClefChunk::kTag));
    ASSERT_NE(pClef, nullptr);
    EXPECT_EQ(pClef->GetClefType(), CLEF_BASS);
    // The clef is moved, not copied: its old measure no longer holds it.
    EXPECT_EQ(doc.Measure(0, 1)->GetFirstChunk(CClefChunk::kTag), nullptr);
    ASSERT_NE(pFirst->GetKeySignature(), nullptr);
    EXPECT_EQ(pFirst->GetKeySignature()->GetCount(), 3);
    EXPECT_TRUE(pFirst->IsKeySignatureFirst());
}

TEST(StaffEditsTest, SpanKindsChangeOnlyTheirSubType)
{
    ScoreBuilder grid(1, 2);
    CHairpinChunkData* pCrescendo =
        CHairpinChunkData::Create(nullptr, grid.Measure(0, 0), 100, grid.Measure(0, 1), 200, 1);
    CHairpinChunkData* pDiminuendo =
        CHairpinChunkData::Create(nullptr, grid.Measure(0, 0), 300, grid.Measure(0, 1), 400, 2);
    ASSERT_TRUE(pCrescendo && pDiminuendo);
    const int32_t before = pDiminuendo->GetEndPermill();
    // Neither hairpin was created with kind 3, so this call has nothing to match. The next one
    // uses kind 1 and must reach the crescendo alone, moving its end to 1500.
    grid.Staff(0)->ChangeAllHearpins(nullptr, 100, 1500, 3);
    EXPECT_EQ(pDiminuendo->GetEndPermill(), before);
    grid.Staff(0)->ChangeAllHearpins(nullptr, 100, 1500, 1);
    EXPECT_EQ(pCrescendo->GetBeginPermill(), 100);
    EXPECT_EQ(pCrescendo->GetEndPermill(), 1500);
    EXPECT_EQ(pDiminuendo->GetEndPermill(), before);
}

TEST(StaffEditsTest, SubsequentTupletsFollowUntilAMeasureWithoutOne)
{
    ScoreBuilder grid(1, 5);
    // Tuplets made without a ratio match the 3 and 2 passed to the call below; only pOther, with 5
    // and 4, differs.
    CTupletChunkData* pFirst = grid.Tuplet(0, 0, 100, 0, 900);
    CTupletChunkData* pSameMeasure = grid.Tuplet(0, 0, 1000, 0, 1900);
    CTupletChunkData* pOther = grid.Tuplet(0, 1, 100, 1, 900, 5, 4);
    CTupletChunkData* pNext = grid.Tuplet(0, 1, 1000, 1, 1900);
    CTupletChunkData* pLate = grid.Tuplet(0, 3, 100, 3, 900);
    // Starting behind pFirst, the walk hides pSameMeasure, passes over pOther because of its ratio
    // and goes on to hide pNext. Column 2 has no tuplet and ends the walk, so pLate in column 3
    // stays visible although its ratio fits.
    grid.Staff(0)->SetupSubsequentTupletsVisibility(nullptr, 3, 2, pFirst, true);
    EXPECT_TRUE(pSameMeasure->IsHidden());
    EXPECT_FALSE(pOther->IsHidden());
    EXPECT_TRUE(pNext->IsHidden());
    EXPECT_FALSE(pLate->IsHidden());
}

} // namespace
} // namespace vq
