// The selection as a model: which voice it is in, what it subtracts, and the measures it names.

#include "Score/Model/Selection/Selection.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::ScoreBuilder;

// Builds selections by hand from loose chunks and from measures of a ScoreBuilder grid, then
// checks the answers they derive. Chunks and measures sit in separate lists: one test turns chunks
// into measures, another widens measures into a block. The selection takes plain pointers, so
// chunks and grid are declared before it and outlive it. An empty selection answers voice -2,
// which differs from the -1 for chunks without a common voice.
TEST(SelectionTest, VoiceIsCommonToEveryChunkOrMinusOne)
{
    CStemChunk stem(1, CDurationChunk::kQuarter, 0);
    stem.SetVoice(3);
    CRestChunk rest(2, CDurationChunk::kQuarter, 0);
    rest.SetVoice(3);
    CBarlineChunk barline(3);
    CSelection selection;
    EXPECT_EQ(selection.GetVoiceForSelection(), -2);
    selection.AddChunk(&stem);
    selection.AddChunk(&rest);
    EXPECT_EQ(selection.GetVoiceForSelection(), 3);
    selection.AddChunk(&barline);
    EXPECT_EQ(selection.GetVoiceForSelection(), -1);
}

TEST(SelectionTest, ClearEmptiesOnlyTheAreasAndSubstractKeepsAreasAndMeasures)
{
    ScoreBuilder grid(1, 2);
    CStemChunk stem(1, CDurationChunk::kQuarter, 0);
    CSelection selection;
    selection.AddChunk(&stem);
    selection.AddMeasure(grid.Measure(0, 0));
    selection.AddMeasure(grid.Measure(0, 1));
    // The result is a separate selection, so passing the selection as its own argument leaves the
    // stem and both measures in place for the next steps.
    EXPECT_TRUE(selection.Substract(&selection)->IsEmpty());
    CSelection other;
    other.AddMeasure(grid.Measure(0, 0));
    const auto rest = selection.Substract(&other);
    // The stem is missing from the result although `other` never held it: only measures are
    // carried over here, {(0,0), (0,1)} minus {(0,0)} giving {(0,1)}.
    EXPECT_TRUE(rest->GetChunkList().empty());
    ASSERT_EQ(rest->GetMeasures().size(), 1u);
    EXPECT_EQ(rest->GetMeasures().front(), grid.Measure(0, 1));
    CSelection empty;
    EXPECT_EQ(selection.Substract(&empty)->GetMeasures().size(), 2u);
    selection.Clear();
    // The stem and the measures were added directly, not as areas, so they survive Clear.
    EXPECT_FALSE(selection.IsEmpty());
}

TEST(SelectionTest, MeasuresRangeFillsTheBlockStaffByStaffHighlighted)
{
    ScoreBuilder grid(3, 4);
    CSelection single;
    single.AddMeasure(grid.Measure(1, 2));
    single.SelectMeasuresRange(&grid.Manager());
    ASSERT_EQ(single.GetMeasures().size(), 1u);
    EXPECT_EQ(single.GetMeasures().front(), grid.Measure(1, 2));
    EXPECT_TRUE(grid.Measure(1, 2)->IsMeasureHighlighted());

    CSelection block;
    // The corners are given in reverse: (2,3) and (1,1) must still span staves 1 to 2 and columns
    // 1 to 3, six measures in all.
    block.AddMeasure(grid.Measure(2, 3));
    block.AddMeasure(grid.Measure(1, 1));
    block.SelectMeasuresRange(&grid.Manager());
    const std::vector<CMeasure*> expected{grid.Measure(1, 1), grid.Measure(1, 2), grid.Measure(1, 3),
                                          grid.Measure(2, 1), grid.Measure(2, 2), grid.Measure(2, 3)};
    EXPECT_EQ(std::vector<CMeasure*>(block.GetMeasures().begin(), block.GetMeasures().end()), expected);
    EXPECT_EQ(block.FindFirstSelectedMeasureIdx(), 1);
    EXPECT_EQ(block.FindLastSelectedMeasureIdx(), 3);
    // Staff -1 means no particular staff; staff 0 lies above the block and gives null.
    EXPECT_EQ(block.FindFirstSelectedMeasureOnStaff(-1), grid.Measure(1, 1));
    EXPECT_EQ(block.FindFirstSelectedMeasureOnStaff(2), grid.Measure(2, 1));
    EXPECT_EQ(block.FindFirstSelectedMeasureOnStaff(0), nullptr);
}

TEST(SelectionTest, MeasuresFromChunksNameEachMeasureOnceAndKeepTheOldWithoutAny)
{
    ScoreBuilder grid(1, 3);
    CStemChunk* pStem = grid.Chord(0, 1, 100, 0, CDurationChunk::kQuarter, 0, {0x10});
    CVerticalEventChunk* pEvent = grid.Event(0, 2, 200);
    CSelection selection;
    selection.AddMeasure(grid.Measure(0, 0));
    // This barline stands in no measure, so the chunks name none and the old (0,0) stays.
    CBarlineChunk barline(99);
    selection.AddChunk(&barline);
    selection.GetMeasuresFromChunks();
    ASSERT_EQ(selection.GetMeasures().size(), 1u);
    EXPECT_EQ(selection.GetMeasures().front(), grid.Measure(0, 0));
    selection.AddChunk(pStem);
    selection.AddChunk(pEvent);
    // The repeated stem must not name measure (0,1) twice.
    selection.AddChunk(pStem);
    selection.GetMeasuresFromChunks();
    const std::vector<CMeasure*> expected{grid.Measure(0, 1), grid.Measure(0, 2)};
    EXPECT_EQ(std::vector<CMeasure*>(selection.GetMeasures().begin(), selection.GetMeasures().end()), expected);
    selection.Select();
    EXPECT_TRUE(pStem->IsSelected());
    EXPECT_TRUE(grid.Measure(0, 2)->IsMeasureSelected());
}

} // namespace
} // namespace vq
