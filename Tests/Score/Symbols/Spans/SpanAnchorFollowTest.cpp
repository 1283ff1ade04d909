// The markers of spans anchored at a chord follow it: moving the event carries the slur's begin
// along as one undo step, and the force and keep-extent flags decide which markers come along.

#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::OperationTestDocument;
// The moves and the markers' expected places are logical positions, one unit off the chord's:
// the chords stay where the test put them, unspaced, so those places follow from the move alone.
using test::PlacedOperationTestDocument;
using test::ScoreBuilder;

constexpr uint32_t kNote = 0x88004;

CVerticalEventChunk* EventAt(CMeasure* pMeasure, int32_t nPosition)
{
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (pChunk->GetTag() == CVerticalEventChunk::kTag && pChunk->GetLogicalPos() == nPosition)
            return static_cast<CVerticalEventChunk*>(pChunk);
    }
    return nullptr;
}

const CScoreObject* MeasureOf(const CLongChunkEnd* pMarker)
{
    return pMarker ? pMarker->GetParentMeasureObject() : nullptr;
}

// The slur's end was snapped onto its last stem (12001); the tempo span hangs on the events it
// lists and keeps its end where it was put.
TEST(SpanAnchorFollowTest, MovingAChordCarriesTheSpanBeginAlongAsOneStep)
{
    struct Case
    {
        const char* name;
        void (*span)(ScoreBuilder& grid);
        int32_t end;
    };
    const Case cases[] = {
        {"slur", [](ScoreBuilder& g) { ASSERT_EQ(g.Slur(0, 0, 3500, 0, 12500)->GetStems().size(), 2u); }, 12001},
        {"accelerando",
         [](ScoreBuilder& g) {
             g.Spanning<CAccelerandoChunkData>(0, 0, 1000, 0, 15000, CAccelerandoChunkData::kAccelerando);
         },
         15000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacedOperationTestDocument doc;
        ScoreBuilder& grid = doc.Builder().AddPart(1, 1, "Part");
        grid.Chord(0, 0, 4000, 0, CDurationChunk::kQuarter, 0, {kNote});
        grid.Chord(0, 0, 12000, 0, CDurationChunk::kQuarter, 0, {kNote});
        c.span(grid);
        doc.Finish();
        test::ExpectUndoRedoBytes(
            doc,
            [](OperationTestDocument& d, CScoreOperator& op) { EventAt(d.Measure(0, 0), 4000)->MoveTo(&op, 2000); },
            "moved chords");
        ASSERT_EQ(doc.Staff(0)->GetLongSymbols().size(), 1u);
        const CLongChunkData* pMoved = doc.Staff(0)->GetLongSymbols().front();
        EXPECT_EQ(pMoved->GetBeginEnd()->GetLogicalPos(), 1999);
        EXPECT_EQ(pMoved->GetEndEnd()->GetLogicalPos(), c.end);
    }
}

// The last chord of a slur over three moves inwards: its end follows it there, and the slur keeps
// all three stems; before, the end checked its slur before the chord had moved and lost the last
// stem. The move leaves the same file with and without an undo history.
TEST(SpanAnchorFollowTest, AChordMovedInwardsKeepsItsSlurWithAndWithoutAHistory)
{
    const auto build = [](OperationTestDocument& doc) {
        ScoreBuilder& grid = doc.Builder().AddPart(1, 1, "Part");
        for (int32_t x : {4000, 8000, 12000})
            grid.Chord(0, 0, x, 0, CDurationChunk::kQuarter, 0, {kNote});
        ASSERT_EQ(grid.Slur(0, 0, 3500, 0, 12500)->GetStems().size(), 3u);
        doc.Finish();
    };
    const auto move = [](OperationTestDocument& d, CScoreOperator* pOperator) {
        EventAt(d.Measure(0, 0), 12000)->MoveTo(pOperator, 10000);
    };
    PlacedOperationTestDocument recorded;
    PlacedOperationTestDocument direct;
    build(recorded);
    build(direct);
    test::ExpectUndoRedoBytes(
        recorded, [&move](OperationTestDocument& d, CScoreOperator& op) { move(d, &op); }, "moved inwards");
    move(direct, nullptr);
    for (OperationTestDocument* pDoc : {&recorded, &direct}) {
        const auto* pSlur = pDoc->FindSpan<CSlurChunkData>(0);
        ASSERT_NE(pSlur, nullptr);
        EXPECT_EQ(pSlur->GetStems().size(), 3u);
        EXPECT_EQ(pSlur->GetEndEnd()->GetLogicalPos(), 10001);
    }
    EXPECT_EQ(recorded.Save(), direct.Save());
}

struct FollowCase
{
    const char* name;
    bool slurOverOneStem; // else over both chords
    bool trill;           // a trill instead of the slur
    bool endInNextMeasure;
    int32_t x;
    bool force;
    bool keepExtent;
    int expectedColumn;
    int32_t expectedPosition;
};

// The last chord stands at 12000 in the first measure; the end marker at 12500 (or at 500 of the
// next measure) is asked to follow it to x.
TEST(SpanAnchorFollowTest, TheFlagsDecideWhichEndMarkersFollow)
{
    const FollowCase cases[] = {
        {"inwards over two stems", false, false, false, 9000, false, false, 0, 9000},
        {"inwards kept by the extent flag", false, false, false, 9000, false, true, 0, 12500},
        {"outwards despite the extent flag", false, false, false, 15000, false, true, 0, 15000},
        {"a slur over one stem keeps its extent", true, false, false, 9000, false, false, 0, 12500},
        {"a trill over one stem follows", true, true, false, 9000, false, false, 0, 9000},
        {"another measure stays unforced", false, false, true, 13000, false, false, 1, 500},
        {"another measure comes along forced", false, false, true, 13000, true, true, 0, 13000},
    };
    for (const FollowCase& c : cases) {
        ScoreBuilder grid(1, 2);
        CStemChunk* pFirst = grid.Chord(0, 0, 4000, 0, CDurationChunk::kQuarter, 0, {kNote});
        CStemChunk* pLast = grid.Chord(0, 0, 12000, 0, CDurationChunk::kQuarter, 0, {kNote});
        const int32_t begin = c.slurOverOneStem ? 8000 : 3500;
        const int endColumn = c.endInNextMeasure ? 1 : 0;
        const int32_t end = c.endInNextMeasure ? 500 : 12500;
        CLongChunkData* pSpan = c.trill
                                    ? static_cast<CLongChunkData*>(grid.Trill(0, 0, begin, endColumn, end, 72, 0, 0))
                                    : grid.Slur(0, 0, begin, endColumn, end);
        ASSERT_NE(pSpan, nullptr) << c.name;
        // A slur snaps its markers to its stems; put the end where the case wants it.
        pSpan->GetEndEnd()->MoveTo(nullptr, grid.Measure(0, endColumn), end);
        pLast->MoveAllLongSymbolEndsTo(nullptr, c.x, c.force, c.keepExtent);
        EXPECT_EQ(MeasureOf(pSpan->GetEndEnd()), grid.Measure(0, c.expectedColumn)) << c.name;
        EXPECT_EQ(pSpan->GetEndEnd()->GetLogicalPos(), c.expectedPosition) << c.name;
        // The first chord begins nothing here; its end rule leaves the span alone.
        pFirst->MoveAllLongSymbolEndsTo(nullptr, 100, true, false);
        EXPECT_EQ(pSpan->GetEndEnd()->GetLogicalPos(), c.expectedPosition) << c.name;
    }
}

// A hairpin's markers follow its first and last chords.
TEST(SpanAnchorFollowTest, AHairpinBeginStandsJustBeforeItsFirstChord)
{
    ScoreBuilder grid(1, 1);
    grid.Chord(0, 0, 4000, 0, CDurationChunk::kQuarter, 0, {kNote});
    grid.Chord(0, 0, 12000, 0, CDurationChunk::kQuarter, 0, {kNote});
    CDynamicCommonChunkData* pHairpin =
        CDynamicCommonChunkData::Create(nullptr, grid.Measure(0, 0), 3000, grid.Measure(0, 0), 13000,
                                        CDynamicCommonChunkData::HairpinTypes(), CDynamicCommonChunkData::kCrescendo);
    ASSERT_NE(pHairpin, nullptr);
    ASSERT_EQ(pHairpin->GetAssociatedStems().size(), 2u);
    EventAt(grid.Measure(0, 0), 4000)->MoveAllLongSymbolBegsTo(nullptr, 3999, false, false);
    EventAt(grid.Measure(0, 0), 12000)->MoveAllLongSymbolEndsTo(nullptr, 12001, false, false);
    EXPECT_EQ(pHairpin->GetBeginEnd()->GetLogicalPos(), 3999);
    EXPECT_EQ(pHairpin->GetEndEnd()->GetLogicalPos(), 12001);
}

// A slur over a bar whose end marker stands at the start of the next bar, before that bar's
// first chord: the end stays there. Placed behind the last stem it covers (12001 in the next
// bar) it would pass that chord, which the next check, or the next load of the saved score,
// would take in.
TEST(SpanAnchorFollowTest, ASlurEndingAtTheNextBarsStartStaysBeforeItsFirstChord)
{
    ScoreBuilder grid(1, 2);
    for (int column = 0; column < 2; ++column) {
        grid.Chord(0, column, 4000, 0, CDurationChunk::kQuarter, 0, {kNote});
        grid.Chord(0, column, 12000, 0, CDurationChunk::kQuarter, 0, {kNote});
    }
    CSlurChunkData* pSlur = grid.Slur(0, 0, 3500, 1, 1);
    for (int check = 0; check < 2; ++check) {
        SCOPED_TRACE(check);
        ASSERT_EQ(pSlur->GetStems().size(), 2u);
        EXPECT_EQ(MeasureOf(pSlur->GetEndEnd()), grid.Measure(0, 1));
        EXPECT_EQ(pSlur->GetEndEnd()->GetLogicalPos(), 1);
        pSlur->Reassociate();
    }
}

} // namespace
} // namespace vq
