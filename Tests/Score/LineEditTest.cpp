// Edits of one line: distances, shown staves, indents and splitting, and the layout new
// empty pages take from the part's last system.
#include "Score/BarlineChunk.h"
#include "Score/Measure.h"
#include "Score/Part.h"
#include "Score/Score.h"
#include "Score/Staff.h"
#include "Score/System.h"
#include "Score/SystemManager.h"
#include "Score/ZAZPage.h"
#include "Support/ScoreBuilder.h"
#include "Support/TestScoreDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::WholeScoreBuilder;

// A part of the staves whose systems of 3000 fall two to a line of 7000.
struct LinesOfTwo
{
    // Each column is a system of its own, 3000 wide. Two fill 6000 of a line and a third would
    // need 9000, so five systems fall into the lines {0, 1}, {2, 3} and {4}.
    LinesOfTwo(int nStaves, int nSystems)
    {
        auto& grid = builder.AddPart(nStaves, nSystems);
        for (int column = 0; column < nSystems; ++column) {
            grid.Width(column, 3000);
            for (int row = 0; row < nStaves; ++row)
                grid.Measure(row, column)->Show(nullptr, true);
        }
        // The page is 1000000 high so that the lines used here land on the first page, the only
        // page Line() looks at. RearrangePages runs last because it needs the finished score and
        // the line width of 7000 to form the lines.
        builder.PageTemplate(0, 7000, 1000000);
        builder.Finish().RearrangePages(nullptr);
    }
    CSystemManager& Manager() { return *builder.Part(0).GetSystemManager(); }
    CMeasure* Measure(int nRow, int nColumn) { return Manager().GetSystemRef(nColumn)->GetMeasureRef(nRow); }
    CZAZSystem* Line(size_t n) { return builder.Part(0).GetFirstPage()->GetSystems().at(n); }

    WholeScoreBuilder builder;
};

TEST(LineEditTest, DistancesChangeOnTheLineOrToTheEndOfThePart)
{
    for (const bool bFollowing : {false, true}) {
        // A new part for each pass, so that the distances changed in one pass cannot show up in
        // the next.
        LinesOfTwo part(2, 5);
        part.Line(1)->ChangeDistances(nullptr, 1, 1000, 2000, 500, bFollowing);
        for (int column = 0; column < 5; ++column) {
            const bool bChanged = column == 2 || column == 3 || (bFollowing && column == 4);
            EXPECT_EQ(part.Measure(1, column)->GetFavouriteMeasureParam(CMeasure::kTopDistance),
                      bChanged ? 1000 : CMeasure::kDefaultTopDistance)
                << bFollowing << " " << column;
            EXPECT_EQ(part.Measure(1, column)->GetFavouriteMeasureParam(CMeasure::kLineDistance),
                      bChanged ? 500 : CMeasure::kDefaultLineDistance);
            // The edit names row 1 only, so the staff above it keeps its distance even on the
            // edited line.
            EXPECT_EQ(part.Measure(0, column)->GetFavouriteMeasureParam(CMeasure::kTopDistance),
                      CMeasure::kDefaultTopDistance);
        }
    }
}

TEST(LineEditTest, HidingAStaffHidesItsOssiaStavesToo)
{
    LinesOfTwo part(5, 2);
    // Both ossia staves belong to row 2: the one at row 1 lies above it, the one at row 3 below
    // it. Hiding row 2 therefore takes rows 1 to 3 and leaves rows 0 and 4.
    const STAFF_TYPE types[] = {STAFF_NORMAL, STAFF_OSSIA_ABOVE, STAFF_NORMAL, STAFF_OSSIA_BELOW, STAFF_NORMAL};
    for (int row = 0; row < 5; ++row)
        part.Manager().GetStaffRef(row)->SetStaffType(types[row]);
    part.Line(0)->HideStaff(nullptr, 2, false);
    // Column 1 is the second system of the line, so this also shows that hiding reaches past the
    // line's first system.
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(part.Measure(row, 1)->IsShown(), row == 0 || row == 4) << row;
    // Showing is not the mirror of hiding here: the staff comes back, but its ossia at row 1 stays
    // hidden.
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
    // Set on the left system alone, so that finding 700 on the right one later proves that the
    // split carried it over.
    pLeft->GetMeasureRef(0)->SetFavouriteMeasureParamDirect(CMeasure::kLineDistance, 700);
    // Read before the split, because the split changes the line and the offset expected below is
    // the height the line had until then.
    const int32_t height = pLine->GetHeight();
    pLine->SplitSystem(nullptr, pRight->GetBegBarline(), 2500);
    // Each side stays 1800 clear of the split at 2500. The right system starts at 2500 + 1800 =
    // 4300, and the left one ends 4500 + 1800 = 6300 before the line's right edge.
    EXPECT_EQ(pRight->GetFavouriteSystemParam(CSystem::kLeftIndent), 2500 + 1800);
    EXPECT_EQ(pLeft->GetFavouriteSystemParam(CSystem::kRightIndent), 7000 - 2500 + 1800);
    EXPECT_EQ(pLeft->GetFavouriteWidth(), 1200);
    EXPECT_EQ(pRight->GetFavouriteWidth(), 1200);
    // The offset is negative: the right system is lifted by one line height, which puts it beside
    // the left system and not below it.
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
    // System 1 takes the 555 from system 2, although the call only named an indent. System 0, the
    // first of the edited line, takes the indent of 300 and keeps its own name position of 0.
    EXPECT_EQ(part.Manager().GetSystemRef(1)->GetFavouriteSystemParam(CSystem::kStaffNamePosition), 555);
    EXPECT_EQ(part.Manager().GetSystemRef(0)->GetFavouriteSystemParam(CSystem::kStaffNamePosition), 0);
}

TEST(LineEditTest, EmptyPagesTakeTheLayoutOfTheLastSystem)
{
    WholeScoreBuilder builder;
    auto& grid = builder.AddPart(1, 1);
    grid.Width(0, 7000);
    grid.System(0)->SetFavouriteSystemParamDirect(CSystem::kStaffNamePosition, 777);
    grid.Measure(0, 0)->SetFavouriteMeasureParamDirect(CMeasure::kTopDistance, 4000);
    builder.PageTemplate(0, 7000, 1000000);
    builder.Finish();
    CPart& part = builder.Part(0);
    part.AddEmptyPages(nullptr, 1, 2);
    // One system was there and two are added. The assertion stops the test before the loop could
    // ask for a system that does not exist.
    ASSERT_EQ(part.GetSystemManager()->GetNumOfSystems(), 3u);
    for (int column = 1; column < 3; ++column) {
        const CSystem* pSystem = part.GetSystemManager()->GetSystemRef(column);
        // Both values were set on system 0 only, so the new systems can have them only by copying.
        // Column 2 is checked as well, to show that the layout reaches the last page added and not
        // just the first.
        EXPECT_EQ(pSystem->GetFavouriteSystemParam(CSystem::kStaffNamePosition), 777) << column;
        EXPECT_EQ(pSystem->GetMeasureRef(0)->GetFavouriteMeasureParam(CMeasure::kTopDistance), 4000) << column;
    }
}

} // namespace
} // namespace vq
