// Ossias: the record round trips on the grid's ossia staff, the markers snap to the measure's
// ends, the pieces cover their measures and give the zones in which the ossia staff is drawn.

#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/OssiaChunkData.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vq::CLongChunkData;
using vq::COssiaChunk;
using vq::COssiaChunkData;
using vq::test::ScoreBuilder;

// Picks the ossias out of all the spans of one staff row, in the staff's own order.
std::vector<COssiaChunkData*> OssiasOf(vq::CSystemManager& manager, int nRow)
{
    std::vector<COssiaChunkData*> found;
    for (CLongChunkData* pSpan : manager.GetStaffRef(nRow)->GetLongSymbols()) {
        if (auto* p = dynamic_cast<COssiaChunkData*>(pSpan))
            found.push_back(p);
    }
    return found;
}

TEST(OssiaTest, OssiasOnStavesAboveAndBelowRoundTripByteIdentical)
{
    ScoreBuilder score(1, 3);
    // The first call puts a staff above row 0, which pushes the original staff down to row 1. The
    // second therefore names row 1 to get a staff below it, at row 2.
    score.OssiaStaff(0, true).OssiaStaff(1, false);
    ASSERT_EQ(score.Staff(0)->GetStaffType(), vq::STAFF_OSSIA_ABOVE);
    ASSERT_EQ(score.Staff(2)->GetStaffType(), vq::STAFF_OSSIA_BELOW);
    // From the start of measure 0 to the end of measure 2, 0x8000 being a measure's end: one piece
    // for each of the three measures. The ossia after it stays inside measure 1 and has one piece.
    COssiaChunkData* pAbove = score.Spanning<COssiaChunkData>(0, 0, 0, 2, 0x8000);
    score.Spanning<COssiaChunkData>(2, 1, 4000, 1, 20000);
    ASSERT_NE(pAbove, nullptr);
    EXPECT_EQ(pAbove->GetPieces().size(), 3u);
    EXPECT_EQ(pAbove->GetBasePitchEx(), COssiaChunkData::kBasePitchEx);
    const auto first = vq::test::ReloadScoreStream(score.Save());
    // Compares the first reload with the second, so a file that was loaded and saved once must no
    // longer change.
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(vq::test::ReloadScoreStream(*first), first);

    auto grid = vq::test::LoadGrid(*first);
    ASSERT_TRUE(grid->IsValid());
    ASSERT_EQ(OssiasOf(*grid->manager, 0).size(), 1u);
    ASSERT_EQ(OssiasOf(*grid->manager, 2).size(), 1u);
    EXPECT_EQ(OssiasOf(*grid->manager, 0)[0]->GetPieces().size(), 3u);
    EXPECT_EQ(OssiasOf(*grid->manager, 2)[0]->GetPieces().size(), 1u);
    EXPECT_EQ(grid->manager->GetStaffRef(2)->GetStaffType(), vq::STAFF_OSSIA_BELOW);
}

// A marker close to a measure's end snaps onto it. A begin at 1500 goes to 0 while 1638 stays; an
// end at 31200 goes to 32767 while 31130 stays. Markers in the wrong order change places, and each
// moves one further out: begin 20000 and end 10000 become 10000 - 1 = 9999 and 20000 + 1 = 20001.
TEST(OssiaTest, MarkersNearTheEndsSnapAndCrossedMarkersSwapAround)
{
    struct Case
    {
        const char* name;
        int beginColumn;
        int32_t begin;
        int endColumn;
        int32_t end;
        int32_t snappedBegin;
        int32_t snappedEnd;
    } const cases[] = {
        {"near the ends", 0, 1500, 1, 31200, 0, 32767},
        {"inside", 0, 1638, 1, 31130, 1638, 31130},
        {"at the ends", 0, 0, 1, 32767, 0, 32767},
        {"crossed in one measure", 0, 20000, 0, 10000, 9999, 20001},
    };
    for (const Case& c : cases) {
        ScoreBuilder score(1, 2);
        score.OssiaStaff(0, true);
        // The span is made with the raw positions; the snapping is left to the call below.
        COssiaChunkData* pOssia = score.Spanning<COssiaChunkData>(0, c.beginColumn, c.begin, c.endColumn, c.end);
        ASSERT_NE(pOssia, nullptr) << c.name;
        pOssia->ValidateEnsPositions(nullptr);
        EXPECT_EQ(pOssia->GetBeginEnd()->GetLogicalPos(), c.snappedBegin) << c.name;
        EXPECT_EQ(pOssia->GetEndEnd()->GetLogicalPos(), c.snappedEnd) << c.name;
    }
}

TEST(OssiaTest, AWholeMeasureOssiaGivesAZoneOverTheMeasureAndNothingElseIsDrawnOutside)
{
    ScoreBuilder score(1, 2);
    score.OssiaStaff(0, true).LaidOut(0, 0, 200, 1000).LaidOut(0, 1, 200, 1000);
    COssiaChunkData* pOssia = score.Spanning<COssiaChunkData>(0, 1, 0, 1, 0x8000);
    ASSERT_EQ(pOssia->GetPieces().size(), 1u);
    COssiaChunk* pPiece = pOssia->GetPieces()[0];
    const int32_t width = score.Measure(0, 1)->GetCurrentWidth();
    // The zone covers the full width of the measure. It starts at 0 and not at 1000, where the
    // notes' area begins, so what stands before the notes is covered too.
    EXPECT_EQ(pPiece->GetBeginX(), 0);
    EXPECT_EQ(pPiece->GetEndX(), width);

    vq::CStaffRect rect;
    // The first argument is the x of the measure's left edge on the line. Measure 1 follows a
    // measure of the same width, so the rectangle runs from width to twice the width.
    pPiece->CalculateChunkRectangle(width, rect);
    EXPECT_EQ(rect.GetRect(), vq::CRect(width, 0x08800300, 2 * width, 0x08800500));
    EXPECT_EQ(pPiece->GetLongChunkData(), pOssia);
    EXPECT_TRUE(pPiece->IsOperationRealizable(nullptr, 0x100, 0, 0));
    EXPECT_FALSE(pPiece->IsOperationRealizable(nullptr, 0x100, 0, 1));
}

TEST(OssiaTest, AnOssiaMissingAMarkerLoadsAndSnapsTheOneItHas)
{
    ScoreBuilder score(1, 2);
    score.OssiaStaff(0, true);
    COssiaChunkData* pOssia = score.Spanning<COssiaChunkData>(0, 0, 1200, 1, 20000);
    // Lose the end marker as a damaged file would.
    vq::CLongChunkEnd* pEnd = pOssia->GetEndEnd();
    // The true here makes the span lose its marker, as the next check confirms, so pEnd is not
    // used again.
    score.Measure(0, 1)->RemoveChunk(pEnd, true, nullptr);
    ASSERT_EQ(pOssia->GetEndEnd(), nullptr);
    const auto saved = vq::test::ReloadScoreStream(score.Save());
    ASSERT_TRUE(saved.has_value());
    auto grid = vq::test::LoadGrid(*saved);
    ASSERT_TRUE(grid->IsValid());
    const auto loaded = OssiasOf(*grid->manager, 0);
    ASSERT_EQ(loaded.size(), 1u);
    // Without an end marker there is no range to cover, so the ossia loads but has no pieces.
    EXPECT_TRUE(loaded[0]->GetPieces().empty());
    // Must work with the end marker null and still snap the begin marker, from 1200 to 0.
    loaded[0]->ValidateEnsPositions(nullptr);
    EXPECT_EQ(loaded[0]->GetBeginEnd()->GetLogicalPos(), 0);
}

TEST(OssiaTest, TheOssiaStaffKeepsOnlyWhatLiesInItsOssiasZones)
{
    ScoreBuilder grid(1, 2);
    grid.OssiaStaff(0, true).LaidOut(0, 0, 200, 1000).LaidOut(0, 1, 200, 1000);
    COssiaChunkData* pOssia = grid.Spanning<COssiaChunkData>(0, 1, 0, 1, 0x8000);
    // The chord is on the ossia staff itself but in measure 0, while the ossia covers only measure
    // 1.
    vq::CStemChunk* pOutside = grid.Chord(0, 0, 1000, 0, 4, 0, {0x80004});
    // The ossia staff on a line of both measures.
    vq::CZAZStaff staff(grid.Staff(0), nullptr, &grid.Rects());
    // The line is built in order from left to right, and FinishAddingMeasures closes it before
    // anything is asked of it.
    staff.AddMesureRef(grid.Measure(0, 0));
    staff.AddMesureRef(grid.Measure(0, 1));
    staff.FinishAddingMeasures();
    ASSERT_TRUE(staff.IsOssia());
    ASSERT_EQ(staff.GetMeasures().size(), 2u);
    // The width of the first measure is the x at which the second one starts, and so the left edge
    // of the expected zone.
    const int32_t x = staff.GetMeasures()[0]->GetCurrentWidth();
    vq::CStaffRect rect;
    pOssia->GetPieces()[0]->CalculateChunkRectangle(x, rect);
    staff.AddObjectRect(pOssia->GetPieces()[0], rect.GetRect());
    // Entered by hand, with x from 900 to 1100, well left of the zone.
    staff.AddObjectRect(pOutside, vq::CRect(900, 0x8000000, 1100, 0x8000800));
    // The zones must be worked out before the removal, which drops the rectangles lying outside
    // them.
    staff.CalculateOssiaZones();
    staff.RemoveOssiaInvisibleRectangles();
    ASSERT_EQ(staff.GetOssiaZones().size(), 1u);
    EXPECT_EQ(staff.GetOssiaZones()[0].id, pOssia->GetID());
    EXPECT_EQ(staff.GetOssiaZones()[0].start, x);
    EXPECT_EQ(staff.GetOssiaZones()[0].end, x + staff.GetMeasures()[1]->GetCurrentWidth());
    ASSERT_EQ(staff.GetObjectRects().size(), 1u);
    // The staff keeps indexes into the shared list of rectangles, not the rectangles themselves,
    // so the one that is left is looked up in grid.Rects().
    EXPECT_EQ(grid.Rects()[staff.GetObjectRects()[0]].GetChunk(), pOssia->GetPieces()[0]);
    // Ten to the right of the zone's edge gives the ossia's id, ten to the left gives 0 for no
    // ossia.
    EXPECT_EQ(staff.IsPointInOssia(x + 10), pOssia->GetID());
    EXPECT_EQ(staff.IsPointInOssia(x - 10), 0u);
}

} // namespace
