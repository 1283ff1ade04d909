// Edits of one line: distances, shown staves, indents and splitting, and the layout new
// empty pages take from the part's last system.
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"
#include "Support/TestScoreDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::PlacedScoreBuilder;
using test::WholeScoreBuilder;

// A part of the staves whose systems of 3000 fall two to a line of 7000.
struct LinesOfTwo
{
    LinesOfTwo(int nStaves, int nSystems, const std::function<void(test::ScoreBuilder&)>& extra = {})
    {
        auto& grid = builder.AddPart(nStaves, nSystems);
        for (int column = 0; column < nSystems; ++column) {
            grid.Width(column, 3000);
            for (int row = 0; row < nStaves; ++row)
                grid.Measure(row, column)->Show(nullptr, true);
        }
        if (extra)
            extra(grid);
        builder.PageTemplate(0, 7000, 1000000);
        builder.Finish().RearrangePages(nullptr);
    }
    CSystemManager& Manager() { return *builder.Part(0).GetSystemManager(); }
    CMeasure* Measure(int nRow, int nColumn) { return Manager().GetSystemRef(nColumn)->GetMeasureRef(nRow); }
    CZAZSystem* Line(size_t n) { return builder.Part(0).GetFirstPage()->GetSystems().at(n); }

    PlacedScoreBuilder builder;
};

TEST(LineEditTest, DistancesChangeOnTheLineOrToTheEndOfThePart)
{
    for (const bool bFollowing : {false, true}) {
        LinesOfTwo part(2, 5);
        part.Line(1)->ChangeDistances(nullptr, 1, 1000, 2000, 500, bFollowing);
        for (int column = 0; column < 5; ++column) {
            const bool bChanged = column == 2 || column == 3 || (bFollowing && column == 4);
            EXPECT_EQ(part.Measure(1, column)->GetFavouriteMeasureParam(CMeasure::kTopDistance),
                      bChanged ? 1000 : CMeasure::kDefaultTopDistance)
                << bFollowing << " " << column;
            EXPECT_EQ(part.Measure(1, column)->GetFavouriteMeasureParam(CMeasure::kLineDistance),
                      bChanged ? 500 : CMeasure::kDefaultLineDistance);
            EXPECT_EQ(part.Measure(0, column)->GetFavouriteMeasureParam(CMeasure::kTopDistance),
                      CMeasure::kDefaultTopDistance);
        }
    }
}

TEST(LineEditTest, HidingAStaffHidesItsOssiaStavesToo)
{
    LinesOfTwo part(5, 2);
    const STAFF_TYPE types[] = {STAFF_NORMAL, STAFF_OSSIA_ABOVE, STAFF_NORMAL, STAFF_OSSIA_BELOW, STAFF_NORMAL};
    for (int row = 0; row < 5; ++row)
        part.Manager().GetStaffRef(row)->SetStaffType(types[row]);
    part.Line(0)->HideStaff(nullptr, 2, false);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(part.Measure(row, 1)->IsShown(), row == 0 || row == 4) << row;
    part.Line(0)->ShowStaff(nullptr, 2, false);
    EXPECT_TRUE(part.Measure(2, 0)->IsShown());
    EXPECT_FALSE(part.Measure(1, 0)->IsShown());
}

TEST(LineEditTest, SplittingALineMovesTheRightSystemBesideIt)
{
    LinesOfTwo part(1, 2);
    CZAZSystem* pLine = part.Line(0);
    CSystem* pLeft = part.Manager().GetSystemRef(0);
    CSystem* pRight = part.Manager().GetSystemRef(1);
    pLeft->GetMeasureRef(0)->SetFavouriteMeasureParamDirect(CMeasure::kLineDistance, 700);
    const int32_t height = pLine->GetHeight();
    pLine->SplitSystem(nullptr, pRight->GetBegBarline(), 2500);
    EXPECT_EQ(pRight->GetFavouriteSystemParam(CSystem::kLeftIndent), 2500 + 1800);
    EXPECT_EQ(pLeft->GetFavouriteSystemParam(CSystem::kRightIndent), 7000 - 2500 + 1800);
    EXPECT_EQ(pLeft->GetFavouriteWidth(), 1200);
    EXPECT_EQ(pRight->GetFavouriteWidth(), 1200);
    EXPECT_EQ(pRight->GetFavouriteSystemParam(CSystem::kTopOffset), -height);
    EXPECT_EQ(pRight->GetMeasureRef(0)->GetFavouriteMeasureParam(CMeasure::kLineDistance), 700);
    // A barline at the part's edge has no system on one side.
    pLine->SplitSystem(nullptr, pLeft->GetBegBarline(), 100);
    EXPECT_EQ(pLeft->GetFavouriteWidth(), 1200);
}

TEST(LineEditTest, IndentsKeepTheLaterSystemsInStepWithTheNextLine)
{
    LinesOfTwo part(1, 3);
    part.Manager().GetSystemRef(2)->SetFavouriteSystemParamDirect(CSystem::kStaffNamePosition, 555);
    part.Line(0)->ChangeLeftIdent(nullptr, 300);
    EXPECT_EQ(part.Manager().GetSystemRef(0)->GetFavouriteSystemParam(CSystem::kLeftIndent), 300);
    EXPECT_EQ(part.Manager().GetSystemRef(1)->GetFavouriteSystemParam(CSystem::kStaffNamePosition), 555);
    EXPECT_EQ(part.Manager().GetSystemRef(0)->GetFavouriteSystemParam(CSystem::kStaffNamePosition), 0);
}

TEST(LineEditTest, EmptyPagesTakeTheLayoutOfTheLastSystem)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 1);
    grid.Width(0, 7000);
    grid.System(0)->SetFavouriteSystemParamDirect(CSystem::kStaffNamePosition, 777);
    grid.Measure(0, 0)->SetFavouriteMeasureParamDirect(CMeasure::kTopDistance, 4000);
    builder.PageTemplate(0, 7000, 1000000);
    builder.Finish();
    CPart& part = builder.Part(0);
    part.AddEmptyPages(nullptr, 1, 2);
    ASSERT_EQ(part.GetSystemManager()->GetNumOfSystems(), 3u);
    for (int column = 1; column < 3; ++column) {
        const CSystem* pSystem = part.GetSystemManager()->GetSystemRef(column);
        EXPECT_EQ(pSystem->GetFavouriteSystemParam(CSystem::kStaffNamePosition), 777) << column;
        EXPECT_EQ(pSystem->GetMeasureRef(0)->GetFavouriteMeasureParam(CMeasure::kTopDistance), 4000) << column;
    }
}

// Kinds and widths in units of the jump-symbol rectangles on a line's top staff.
std::vector<std::pair<int32_t, int32_t>> JumpRects(CZAZSystem& line)
{
    line.CreateRectangles(false);
    std::vector<std::pair<int32_t, int32_t>> found;
    const CZAZStaff& staff = *line.GetStaves().front();
    for (int index : staff.GetObjectRects()) {
        const CStaffRect& rect = (*staff.GetRectPool())[index];
        if (const auto* pJump = dynamic_cast<const CJumpChunk*>(rect.GetChunk()))
            found.emplace_back(pJump->GetKind(), rect.GetRect().Width() / staff.GetLineDistance());
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(BarlineEditTest, JumpSymbolsAtALineBreakSplitBetweenItsEnds)
{
    LinesOfTwo part(2, 3, [](test::ScoreBuilder& grid) {
        grid.Jump(2, REPEAT_SEGNO).Jump(2, REPEAT_DC).Jump(2, REPEAT_TO_CODA).Jump(1, REPEAT_DC_AL_FINE);
    });
    // The first line ends at barline 2: no segno there; D.C. 4 units, To Coda 11 (its coda sign
    // reaches a unit past the ten units of the rule), and barline 1 inside the line keeps its
    // D.C. al Fine, 10 units.
    EXPECT_EQ(JumpRects(*part.Line(0)), (std::vector<std::pair<int32_t, int32_t>>{{3, 10}, {9, 11}, {11, 4}}));
    // The next line starts there and shows the segno alone.
    EXPECT_EQ(JumpRects(*part.builder.Part(0).GetFirstPage()->GetSystems().at(1)),
              (std::vector<std::pair<int32_t, int32_t>>{{6, 2}}));
    // Only the top staff lays them out.
    const CZAZStaff& lower = *part.Line(0)->GetStaves().back();
    for (int index : lower.GetObjectRects())
        EXPECT_EQ(dynamic_cast<const CJumpChunk*>((*lower.GetRectPool())[index].GetChunk()), nullptr);
}

TEST(BarlineEditTest, JumpSymbolsDrawAndDrag)
{
    LinesOfTwo part(1, 2, [](test::ScoreBuilder& grid) { grid.Jump(1, REPEAT_CODA, 100); });
    CZAZSystem& line = *part.Line(0);
    line.CreateRectangles(false);
    const CZAZStaff& staff = *line.GetStaves().front();
    CStaffRect* pRect = nullptr;
    for (int index : staff.GetObjectRects()) {
        if (dynamic_cast<CJumpChunk*>((*staff.GetRectPool())[index].GetChunk()))
            pRect = &(*staff.GetRectPool())[index];
    }
    ASSERT_NE(pRect, nullptr);
    auto* pJump = static_cast<CJumpChunk*>(pRect->GetChunk());
    const int32_t anchor = pRect->m_nAnchorX;
    EXPECT_EQ(anchor, 3500 + 100);
    test::RecordingScoreDC dc;
    pRect->Draw(&dc, 8, nullptr, false);
    EXPECT_EQ(dc.Drawn(), (std::vector<std::string>{"DrawJumpSymbol(3600, 0x8800e00, 8)"}));
    // A chunk keeps its points in one pool: the line's own points go back before the
    // recording pool takes the jump's.
    line.GetStaves().front()->RemoveEditShapePoints();
    test::RecordingPools points;
    std::vector<int> list;
    pJump->CreateEditShapePoints(points, list, *pRect);
    ASSERT_EQ(points.points.size(), 1u);
    EXPECT_EQ(points.points[0].moveType, 3);
    pJump->RealizeMoveTo(nullptr, *pRect, anchor + 50, 0x8801000);
    EXPECT_EQ(pJump->GetOffset(), 150);
    EXPECT_EQ(pJump->GetVerticalPosition(), 0x8801000);
    CBarlineChunk* pBarline = pJump->GetBarline();
    EXPECT_TRUE(pJump->Remove(nullptr, pRect));
    EXPECT_EQ(pBarline->GetNumJumpSymbols(), 0u);
}

TEST(BarlineEditTest, DraggingABarlineMovesWidthBetweenItsSystems)
{
    LinesOfTwo part(1, 2);
    CZAZSystem& line = *part.Line(0);
    line.CreateRectangles(false);
    const CZAZStaff& staff = *line.GetStaves().front();
    ASSERT_EQ(staff.GetBarlineRects().size(), 3u);
    const CStaffRect& middle = (*staff.GetRectPool())[staff.GetBarlineRects()[1]];
    const CStaffRect& end = (*staff.GetRectPool())[staff.GetBarlineRects()[2]];
    // The line start has no point; the middle barline moves width across, the end the line.
    test::RecordingPools points;
    std::vector<int> list;
    for (int index : staff.GetBarlineRects()) {
        CStaffRect& rect = (*staff.GetRectPool())[index];
        static_cast<CBarlineChunk*>(rect.GetChunk())->CreateEditShapePoints(points, list, rect);
    }
    ASSERT_EQ(points.points.size(), 2u);
    EXPECT_EQ(points.points[0].kind, CBarlineChunk::kEditKindBetween);
    EXPECT_EQ(points.points[1].kind, CBarlineChunk::kEditKindLineEnd);
    EXPECT_EQ(points.points[0].y, CBarlineChunk::kEditPointHeight);

    CSystem* pLeft = part.Manager().GetSystemRef(0);
    CSystem* pRight = part.Manager().GetSystemRef(1);
    auto* pMiddle = static_cast<CBarlineChunk*>(middle.GetChunk());
    pMiddle->RealizeMoveTo(nullptr, middle, CBarlineChunk::kEditKindBetween, middle.m_nAnchorX + 1000);
    EXPECT_EQ(pLeft->GetFavouriteWidth(), 4500);
    EXPECT_EQ(pRight->GetFavouriteWidth(), 2500);
    // A drag past the right system keeps it one unit wide.
    pMiddle->RealizeMoveTo(nullptr, middle, CBarlineChunk::kEditKindBetween, middle.m_nAnchorX + 5000);
    EXPECT_EQ(pLeft->GetFavouriteWidth(), 3500 + 3499);
    EXPECT_EQ(pRight->GetFavouriteWidth(), 1);
    // The line's end scales every system of the line.
    pLeft->SetCurrentWidth(3500);
    pRight->SetCurrentWidth(3500);
    auto* pEnd = static_cast<CBarlineChunk*>(end.GetChunk());
    pEnd->RealizeMoveTo(nullptr, end, CBarlineChunk::kEditKindLineEnd, end.m_nAnchorX - 700);
    EXPECT_EQ(pLeft->GetFavouriteWidth(), 3500 * 6300 / 7000);
    EXPECT_EQ(pRight->GetFavouriteWidth(), 3500 * 6300 / 7000);
}

TEST(LineEditTest, AddingAStaffShowsAHiddenNeighbourOrMakesOne)
{
    LinesOfTwo part(3, 2);
    for (int column = 0; column < 2; ++column)
        part.Measure(1, column)->Show(nullptr, false);
    part.builder.Score().RearrangePages(nullptr);
    CZAZSystem& line = *part.Line(0);
    ASSERT_EQ(line.GetStaves().size(), 2u);
    const CZAZStaff* pTop = line.GetStaves().front();
    // The normal staff below the first is hidden on the line: it is shown.
    EXPECT_EQ(line.AddStaff(nullptr, pTop, true, STAFF_NORMAL, 0), part.Manager().GetStaffRef(1));
    EXPECT_TRUE(part.Measure(1, 1)->IsShown());
    // No top ossia above the first staff: a new one is made there, modelled on it and hidden.
    CStaff* pOssia = line.AddStaff(nullptr, pTop, false, STAFF_OSSIA_ABOVE, 0);
    ASSERT_NE(pOssia, nullptr);
    EXPECT_EQ(part.Manager().GetNumOfStaffs(), 4);
    EXPECT_EQ(part.Manager().GetStaffRef(0), pOssia);
    EXPECT_EQ(pOssia->GetStaffType(), STAFF_OSSIA_ABOVE);
    EXPECT_FALSE(part.Measure(0, 0)->IsShown());
    // Above a shown normal staff a new normal staff goes in at the top.
    CStaff* pNew = line.AddStaff(nullptr, pTop, false, STAFF_NORMAL, 0);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(part.Manager().GetStaffRef(0), pNew);
    EXPECT_TRUE(part.Measure(0, 0)->IsShown());
    // A line staff of another line gets nothing.
    LinesOfTwo other(1, 1);
    EXPECT_EQ(line.AddStaff(nullptr, other.Line(0)->GetStaves().front(), true, STAFF_NORMAL, 0), nullptr);
}

// A staff the line adds is made by its part, so that it joins the grand staff of the staff it is
// modelled on.
TEST(LineEditTest, AddedStaffJoinsTheBracketsAndTakesItsDistances)
{
    LinesOfTwo part(1, 2, [](test::ScoreBuilder& grid) { grid.GrandStaff(0, 0); });
    CZAZSystem& line = *part.Line(0);
    CStaff* pNew = line.AddStaff(nullptr, line.GetStaves().front(), true, STAFF_NORMAL, 0);
    ASSERT_NE(pNew, nullptr);
    ASSERT_EQ(part.Manager().GetStaffRef(1), pNew);
    constexpr uint32_t kMember = 0x100;
    constexpr uint32_t kLast = 0x400;
    EXPECT_EQ(pNew->GetBracketing() & (kMember | kLast), kMember | kLast);
    EXPECT_EQ(part.Manager().GetStaffRef(0)->GetBracketing() & kLast, 0u);
    EXPECT_TRUE(part.Measure(1, 0)->IsShown());
}

} // namespace
} // namespace vq
