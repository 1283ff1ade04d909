// Span markers after a measure is cut or rescaled: they leave the rescaling alone and then take
// their places around the events they hang on, as one undo step with the edit.

#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Support/MeasureProbe.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::EventPositions;
using test::MarkerPositions;
using test::OperationTestDocument;
// Unspaced: cutting and rescaling are checked by the logical positions the events and the span
// markers take, stated from the positions the test gave them.
using test::PlacedOperationTestDocument;
using test::ScoreBuilder;

constexpr int32_t kBeginZone = 1000;
constexpr ZAZ_DURATION kQuarter = CDurationChunk::kQuarter;

void TwoChords(ScoreBuilder& grid)
{
    grid.LaidOut(0, 0, CMeasure::kDefaultLineDistance, kBeginZone);
    grid.System(0)->SetCurrentWidth(kBeginZone + 32768);
    grid.Chord(0, 0, 8192, 0, kQuarter, 0, {0x88000});
    grid.Chord(0, 0, 24576, 0, kQuarter, 0, {0x88002});
}

void Accelerando(ScoreBuilder& grid, int32_t nBegin, int nEndColumn, int32_t nEnd)
{
    grid.Spanning<CAccelerandoChunkData>(0, 0, nBegin, nEndColumn, nEnd, CAccelerandoChunkData::kAccelerando);
}

TEST(VerticalEventAnchorsTest, DividingPutsTheMarkersNextToTheirEventsOnBothSides)
{
    struct Case
    {
        const char* name;
        void (*span)(ScoreBuilder& grid);
    };
    const Case cases[] = {{"slur", [](ScoreBuilder& g) { g.Slur(0, 0, 8000, 0, 25000); }},
                          // A tempo span hangs on the events it lists, not on stems.
                          {"accelerando", [](ScoreBuilder& g) { Accelerando(g, 8000, 0, 25000); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreBuilder grid(1, 2);
        TwoChords(grid);
        c.span(grid);
        grid.Measure(0, 0)->DivideMeasure(kBeginZone + 16384, grid.Measure(0, 1), nullptr);
        EXPECT_EQ(EventPositions(grid.Measure(0, 0)), (std::vector<int32_t>{16384}));
        EXPECT_EQ(EventPositions(grid.Measure(0, 1)), (std::vector<int32_t>{16384}));
        // The end marker went along with the later half; each marker stands one unit off its
        // event.
        EXPECT_EQ(MarkerPositions(grid.Measure(0, 0)), (std::vector<int32_t>{16383}));
        EXPECT_EQ(MarkerPositions(grid.Measure(0, 1)), (std::vector<int32_t>{16385}));
    }
}

TEST(VerticalEventAnchorsTest, RescalingMovesMarkersOfLongSpansAndWidensSingleStemOnes)
{
    struct Case
    {
        const char* name;
        void (*span)(ScoreBuilder& grid);
        int32_t from;
        std::vector<int32_t> events;
        std::vector<int32_t> markers;
    };
    const std::vector<int32_t> right{20480, 28672};
    const std::vector<int32_t> left{4096, 12288};
    const Case cases[] = {
        {"slur over both chords", [](ScoreBuilder& g) { g.Slur(0, 0, 8000, 0, 25000); }, 16384, right, {20479, 28673}},
        // Over one stem the span keeps its extent: the begin only goes left, the end only right.
        {"tuplet over one chord, pushed right",
         [](ScoreBuilder& g) { g.Tuplet(0, 0, 8100, 0, 9000); },
         16384,
         right,
         {8100, 20481}},
        {"tuplet over one chord, pushed left",
         [](ScoreBuilder& g) { g.Tuplet(0, 0, 8100, 0, 9000); },
         0,
         left,
         {4095, 9000}},
        {"accelerando over both chords",
         [](ScoreBuilder& g) { Accelerando(g, 8000, 0, 25000); },
         16384,
         right,
         {20479, 28673}},
        {"accelerando over one chord, pushed left",
         [](ScoreBuilder& g) { Accelerando(g, 8100, 0, 9000); },
         0,
         left,
         {4095, 9000}},
        // A trill follows its stem whatever its length.
        {"trill over one chord",
         [](ScoreBuilder& g) { g.Trill(0, 0, 8100, 0, 9000, 1); },
         16384,
         right,
         {20479, 20481}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreBuilder grid(1, 1);
        TwoChords(grid);
        c.span(grid);
        grid.Measure(0, 0)->ScaleChunksPositions(c.from, c.from + 16384, nullptr);
        EXPECT_EQ(EventPositions(grid.Measure(0, 0)), c.events);
        EXPECT_EQ(MarkerPositions(grid.Measure(0, 0)), c.markers);
    }
}

TEST(VerticalEventAnchorsTest, DivideAndJoinWithSpansAreSingleUndoSteps)
{
    struct Case
    {
        const char* name;
        bool bFilledSecond;
        void (*edit)(OperationTestDocument&, CScoreOperator&);
    };
    // A division fills the empty measure of a new system, here with spans on either side of the
    // cut; a join takes in a measure's chunks, here under a span of the first measure and a
    // tempo span across both.
    const Case cases[] = {{"divide", false,
                           [](OperationTestDocument& d, CScoreOperator& op) {
                               d.Measure(0, 0)->DivideMeasure(kBeginZone + 16384, d.Measure(0, 1), &op);
                           }},
                          {"join", true, [](OperationTestDocument& d, CScoreOperator& op) {
                               d.Measure(0, 0)->JoinMeasureWith(d.Measure(0, 1), &op, false);
                           }}};
    for (const Case& c : cases) {
        PlacedOperationTestDocument doc;
        ScoreBuilder& grid = doc.Builder().AddPart(1, 2, "Part");
        TwoChords(grid);
        if (c.bFilledSecond) {
            grid.Slur(0, 0, 8000, 0, 25000);
            grid.Chord(0, 1, 4000, 0, kQuarter, 0, {0x88004});
            grid.Tuplet(0, 1, 3000, 1, 5000);
            // A tempo span from one measure into the other.
            Accelerando(grid, 20000, 1, 6000);
        } else {
            grid.Chord(0, 0, 4000, 0, kQuarter, 0, {0x88004});
            grid.Slur(0, 0, 3000, 0, 9000);
            grid.Tuplet(0, 0, 24000, 0, 25000);
        }
        doc.Finish();
        test::ExpectUndoRedoBytes(doc, c.edit, c.name);
    }
}

TEST(VerticalEventAnchorsTest, AnUndoableDivideKeepsEverySpanOverAllItsStems)
{
    // The slur's begin marker follows its first chord before its end marker follows the
    // second: the slur still takes both once the divide is done.
    PlacedOperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 2, "Part");
    TwoChords(grid);
    grid.Chord(0, 0, 4000, 0, kQuarter, 0, {0x88004});
    CSlurChunkData* pSlur = grid.Slur(0, 0, 3000, 0, 9000);
    doc.Finish();
    ASSERT_EQ(pSlur->GetStems().size(), 2U);
    doc.Operator().BeginOperation(0);
    doc.Measure(0, 0)->DivideMeasure(kBeginZone + 16384, doc.Measure(0, 1), &doc.Operator());
    doc.Operator().FinishOperation();
    EXPECT_EQ(EventPositions(doc.Measure(0, 0)), (std::vector<int32_t>{8000, 16384}));
    EXPECT_EQ(MarkerPositions(doc.Measure(0, 0)), (std::vector<int32_t>{7999, 16385}));
    EXPECT_EQ(pSlur->GetStems().size(), 2U);
}

TEST(VerticalEventAnchorsTest, AnUndoableDivideUnderATempoSpanMovesItsMarkersAndUndoesToTheBytes)
{
    PlacedOperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 2, "Part");
    TwoChords(grid);
    grid.Chord(0, 0, 4000, 0, kQuarter, 0, {0x88004});
    Accelerando(grid, 3000, 0, 25000);
    doc.Finish();
    ASSERT_EQ(doc.Staff(0)->GetLongSymbols().size(), 1U);
    const auto* pSpan = dynamic_cast<const CAccelerandoChunkData*>(doc.Staff(0)->GetLongSymbols().front());
    ASSERT_NE(pSpan, nullptr);
    ASSERT_EQ(pSpan->GetAssociatedEvents().size(), 3U);
    test::ExpectUndoRedoBytes(
        doc,
        [](OperationTestDocument& d, CScoreOperator& op) {
            d.Measure(0, 0)->DivideMeasure(kBeginZone + 16384, d.Measure(0, 1), &op);
        },
        "divide under an accelerando");
    EXPECT_EQ(EventPositions(doc.Measure(0, 0)), (std::vector<int32_t>{8000, 16384}));
    EXPECT_EQ(MarkerPositions(doc.Measure(0, 0)), (std::vector<int32_t>{7999}));
    EXPECT_EQ(MarkerPositions(doc.Measure(0, 1)), (std::vector<int32_t>{16385}));
    // The span still lists the three events, across both measures now.
    EXPECT_EQ(pSpan->GetAssociatedEvents().size(), 3U);
}

} // namespace
} // namespace vq
