// A line staff collects the drag handles of its symbols when they are first asked for after it
// lays out, and gives every one of them back to the score's pool when it rebuilds them or goes.
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::WholeScoreBuilder;

constexpr int32_t kLyricBase = 0x87FF900;

// One staff (and an ossia staff above it, when asked) over two measures on one line of a letter
// page, with a quarter chord in the first measure; the chord's event, then one in the second
// measure, may carry syllables.
struct LaidOutLine
{
    explicit LaidOutLine(bool bOssia = false, int nSyllables = 0)
    {
        test::ScoreBuilder& grid = builder.AddPart(1, 2);
        grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
        pStem = grid.Chord(0, 0, 16384, 0, 4, 0, {0x88004});
        pEvent = grid.Event(0, 0, 16384);
        pBetween = grid.GetBarline(1);
        pEnd = grid.GetBarline(2);
        if (nSyllables > 0)
            grid.Lyric(0, 0, 16384, 0, "la");
        if (nSyllables > 1)
            grid.Lyric(0, 1, 0, 0, "li");
        for (int column = 0; column < 2; ++column) {
            grid.Measure(0, column)->RecalculateNumLyricLines();
            grid.Measure(0, column)->SetFavouriteMeasureParamDirect(CMeasure::kLyricPosition, kLyricBase);
        }
        if (bOssia) {
            grid.OssiaStaff(0, true);
            for (int column = 0; column < 2; ++column)
                grid.Measure(0, column)->Show(nullptr, true);
        }
        builder.PageTemplate(0, 77724, 100584);
        pScore = &builder.Finish();
    }
    CZAZSystem& Line() { return *builder.Part(0).GetFirstPage()->GetSystems().front(); }
    // The staff that shows the chord.
    CZAZStaff& Staff() { return *Line().GetFirstNonOssiaStaff(); }
    void Layout()
    {
        pScore->RearrangePages(nullptr);
        Line().CreateRectangles(false);
    }
    CEditShapePoint::Pool& Pool() { return pScore->GetEditShapePoints(); }
    // "symbol kind" of every point the staff lists, sorted.
    std::vector<std::string> Points(CZAZStaff& staff)
    {
        const std::map<const CChunk*, std::string> names = {
            {pEvent, "event"},     {pStem, "stem"},       {pStem->GetFirstNote(), "note"},
            {pBetween, "barline"}, {pEnd, "end-barline"}, {nullptr, "lyric"}};
        std::vector<std::string> found;
        for (int index : staff.GetEditPoints()) {
            const CEditShapePoint& point = Pool()[index];
            const auto name = names.find(point.GetChunk());
            found.push_back((name == names.end() ? "other" : name->second) + " "
                            + std::to_string(point.GetChunkIndex()));
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    WholeScoreBuilder builder;
    CScore* pScore = nullptr;
    CStemChunk* pStem = nullptr;
    CVerticalEventChunk* pEvent = nullptr;
    CBarlineChunk* pBetween = nullptr;
    CBarlineChunk* pEnd = nullptr;
};

// The event's two handles, the stem end, the notehead and the barlines that may be dragged
// (the one opening the line may not); the clef at the line start and the meter have none.
const std::vector<std::string> kChordLine = {"barline 4", "end-barline 2", "event 1", "event 1", "note 6", "stem 5"};

TEST(LineStaffEditPointsTest, LayoutListsTheHandlesOfItsSymbols)
{
    LaidOutLine line;
    line.Layout();
    CZAZStaff& staff = line.Staff();
    EXPECT_EQ(line.Points(staff), kChordLine);
    EXPECT_TRUE(staff.AreEditPointsReady());
    for (int index : staff.GetEditPoints()) {
        const CEditShapePoint& point = line.Pool()[index];
        EXPECT_EQ(point.GetStaff(), &staff);
        // The chunk holds the handle too, so either side can give it back.
        const auto& held = point.GetChunk()->GetEditShapePointIndexes();
        EXPECT_NE(std::find(held.begin(), held.end(), index), held.end());
    }
    // The event's handles drag together.
    std::vector<int> eventPoints;
    for (int index : staff.GetEditPoints()) {
        if (line.Pool()[index].GetChunk() == line.pEvent)
            eventPoints.push_back(index);
    }
    ASSERT_EQ(eventPoints.size(), 2u);
    EXPECT_EQ(line.Pool()[eventPoints[0]].GetPairIndex(), eventPoints[1]);
}

// The barlines of an ossia staff belong to the staff it accompanies: they get rectangles on the
// ossia staff but no handles there.
TEST(LineStaffEditPointsTest, OssiaStaffOffersNoBarlineHandles)
{
    LaidOutLine line(true);
    line.Layout();
    CZAZStaff* pOssia = nullptr;
    for (CZAZStaff* pStaff : line.Line().GetStaves()) {
        if (pStaff->IsOssia())
            pOssia = pStaff;
    }
    ASSERT_NE(pOssia, nullptr);
    EXPECT_FALSE(pOssia->GetBarlineRects().empty());
    EXPECT_TRUE(pOssia->GetEditPoints().empty());
    EXPECT_TRUE(pOssia->AreEditPointsReady());
    EXPECT_EQ(line.Points(line.Staff()), kChordLine);
}

// One lyric handle per line staff, from its first lyric rectangle, at the line's lyric base;
// it belongs to no chunk, so only the staff can give it back.
TEST(LineStaffEditPointsTest, LyricHandleComesOnceFromTheFirstLyric)
{
    LaidOutLine line(false, 2);
    line.Layout();
    CZAZStaff& staff = line.Staff();
    ASSERT_EQ(staff.GetLyricRects().size(), 2u);
    std::vector<std::string> expected = kChordLine;
    expected.push_back("lyric 8");
    std::vector<std::string> found = line.Points(staff);
    // The handles of the second lyric's event.
    EXPECT_EQ(std::count(found.begin(), found.end(), "other 1"), 2);
    found.erase(std::remove(found.begin(), found.end(), "other 1"), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    for (int index : staff.GetEditPoints()) {
        const CEditShapePoint& point = line.Pool()[index];
        if (point.GetChunk())
            continue;
        EXPECT_EQ(point.GetX(), 0);
        EXPECT_EQ(point.GetY(), kLyricBase);
        EXPECT_EQ(point.GetMoveType(), kESMoveVertical);
        EXPECT_EQ(point.GetStaff(), &staff);
    }
}

// The layout takes no handle; they are made when first asked for. Laying out again gives the
// same handles without taking more from the pool; dropping the rectangles or the lines gives
// every handle back, the lyric one included.
TEST(LineStaffEditPointsTest, HandlesGoBackWhenRebuiltOrDropped)
{
    LaidOutLine line(false, 1);
    const int32_t before = line.Pool().GetFreeCount();
    line.Layout();
    EXPECT_EQ(line.Pool().GetFreeCount(), before);
    EXPECT_FALSE(line.Staff().AreEditPointsReady());
    const std::vector<std::string> points = line.Points(line.Staff());
    const int32_t laidOut = line.Pool().GetFreeCount();
    ASSERT_EQ(before - laidOut, static_cast<int32_t>(points.size()));
    ASSERT_EQ(std::count(points.begin(), points.end(), "lyric 8"), 1);
    for (int pass = 0; pass < 3; ++pass) {
        line.Line().CreateRectangles(false);
        EXPECT_EQ(line.Pool().GetFreeCount(), laidOut) << "pass " << pass;
        EXPECT_EQ(line.Points(line.Staff()), points) << "pass " << pass;
    }
    line.Line().CreateRectangles(true);
    EXPECT_EQ(line.Pool().GetFreeCount(), laidOut);

    line.Line().RecreateRectangles();
    EXPECT_FALSE(line.Staff().AreEditPointsReady());
    EXPECT_TRUE(line.Staff().GetEditPoints().empty());
    EXPECT_EQ(line.Pool().GetFreeCount(), before);

    line.Layout();
    EXPECT_EQ(line.Pool().GetFreeCount(), before);
    EXPECT_EQ(line.Points(line.Staff()), points);
    EXPECT_EQ(line.Pool().GetFreeCount(), laidOut);
    // A new arrangement keeps the staff of a line that shows the same measures, handles and
    // all, until it lays out again, which takes no more from the pool.
    line.pScore->RearrangePages(nullptr);
    EXPECT_EQ(line.Pool().GetFreeCount(), laidOut);
    EXPECT_FALSE(line.Staff().AreEditPointsReady());
    line.Layout();
    EXPECT_EQ(line.Pool().GetFreeCount(), laidOut);
    EXPECT_EQ(line.Points(line.Staff()), points);
}

// A symbol that gives a handle back (as it does when it goes) leaves no stale index on the staff.
TEST(LineStaffEditPointsTest, HandleGivenBackByItsChunkLeavesTheStaff)
{
    LaidOutLine line;
    line.Layout();
    CZAZStaff& staff = line.Staff();
    CNoteChunk* pNote = line.pStem->GetFirstNote();
    ASSERT_EQ(staff.GetEditPoints().size(), kChordLine.size());
    ASSERT_EQ(pNote->GetEditShapePointIndexes().size(), 1u);
    const int index = pNote->GetEditShapePointIndexes().front();
    const int32_t free = line.Pool().GetFreeCount();
    pNote->RemoveEditShapePoint(index, true);
    EXPECT_EQ(line.Pool().GetFreeCount(), free + 1);
    const std::vector<int>& listed = staff.GetEditPoints();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), index), listed.end());
    EXPECT_EQ(listed.size(), kChordLine.size() - 1);
}

} // namespace
} // namespace vq
