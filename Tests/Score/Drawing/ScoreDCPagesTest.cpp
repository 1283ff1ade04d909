// Pages of the score drawing context: where the layout pass puts them in each view mode, the
// typical line distance it finds, which page lies under a point, and the paper, shadow,
// margins, page numbers and alternative text it draws.

#include "Score/Drawing/ScoreDC.h"
#include "Support/DravikFace.h"
#include "Support/PaintCanvas.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>

#include <climits>
#include <vector>

namespace vq {
namespace {

using test::PaintCanvas;

// The tests run a CScoreDC through a layout pass, then either read the geometry back or paint on
// an in-memory canvas and check its pixels. Geometry queries take an index counted from 0 in the
// order the pages were added, while the drawing calls take the page number that was given to
// CalculatePage. A layout length becomes pixels as length x zoom / 100, so 30000 at zoom 1 is 300
// pixels. The staff keys made here point to no object: StaffKey(1) is just the address 0x2010,
// good for comparing but not for following.
CZAZStaff* StaffKey(int n)
{
    return reinterpret_cast<CZAZStaff*>(static_cast<uintptr_t>(0x2000 + 16 * n));
}

struct PageSize
{
    int width;
    int height;
    // Closes the row after this page. The cases set it only in mode 2, where a first page with the
    // flag stands alone and the next page starts a new row.
    bool endOfRow;
};

std::vector<CPoint> Origins(int nMode, const std::vector<PageSize>& pages)
{
    CScoreDC dc;
    dc.BeginCalculations(nMode);
    // Pages go in one after the other because a page's place depends on those before it. In mode 1
    // the third page starts at 3600 + 109728 + 1371 + 500 + 1371 = 116570, which uses the second
    // page's own height of 500.
    for (size_t i = 0; i < pages.size(); ++i)
        dc.CalculatePage(static_cast<int>(i), pages[i].width, pages[i].height, 0, 0, 0, 0, 0, 0, pages[i].endOfRow);
    std::vector<CPoint> origins;
    for (size_t i = 0; i < pages.size(); ++i)
        origins.push_back(dc.GetPageOrigin(static_cast<int>(i)));
    return origins;
}

TEST(ScoreDCPages, ViewModesPlaceThePages)
{
    const int w = 77724;
    const int h = 109728;
    const int gap = 1371;
    struct Case
    {
        const char* name;
        int mode;
        std::vector<PageSize> pages;
        std::vector<CPoint> origins;
    };
    // Modes 0 to 3 start at (3600, 3600) and leave 1371 between neighbours. Mode 4 has neither
    // border nor gap, so its pages share the origin (0, 0).
    const std::vector<Case> cases = {
        {"side by side", 0, {{w, h, false}, {w, h, false}}, {{3600, 3600}, {3600 + w + gap, 3600}}},
        {"one under the other",
         1,
         {{w, h, false}, {w, 500, false}, {w, h, false}},
         {{3600, 3600}, {3600, 3600 + h + gap}, {3600, 3600 + h + gap + 500 + gap}}},
        {"long view", 3, {{w, h, false}, {w, h, false}}, {{3600, 3600}, {3600, 3600 + h + gap}}},
        {"facing pages",
         2,
         {{w, h, false}, {w, h, false}, {w, h, false}, {w, h, false}},
         {{3600, 3600}, {3600 + w + gap, 3600}, {3600, 3600 + h + gap}, {3600 + w + gap, 3600 + h + gap}}},
        {"facing pages, the first ends its row",
         2,
         {{w, h, true}, {w, h, false}, {w, h, false}},
         {{3600, 3600}, {3600, 3600 + h + gap}, {3600 + w + gap, 3600 + h + gap}}},
        {"one page at a time", 4, {{w, h, false}, {w, h, false}}, {{0, 0}, {0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Origins(c.mode, c.pages), c.origins) << c.name;
}

TEST(ScoreDCPages, ExtentPointsAndRectanglesOfPages)
{
    CScoreDC dc;
    dc.BeginCalculations(CScoreDC::kPagesSideBySide);
    // Page numbers 7 and 8 differ from the indices 0 and 1 on purpose: the lookups below would
    // fail if the two were mixed up.
    dc.CalculatePage(7, 1000, 2000, 0, 0, 0, 0, 0, 0, false);
    dc.CalculatePage(8, 1000, 3000, 0, 0, 0, 0, 0, 0, false);
    // The extent is measured from (0, 0), so it includes the leading 3600 but no border after the
    // last page. Its height, 6600, comes from the taller second page.
    EXPECT_EQ(dc.GetLayoutExtent(), CSize(3600 + 1000 + 1371 + 1000, 3600 + 3000));
    EXPECT_EQ(dc.FindPageForPoint(CPoint(3600, 3600)), 0);
    // The last point inside page 0: 3600 + 1000 - 1 and 3600 + 2000 - 1.
    EXPECT_EQ(dc.FindPageForPoint(CPoint(4599, 5599)), 0);
    // Right and bottom edges lie outside a page.
    EXPECT_EQ(dc.FindPageForPoint(CPoint(4600, 4000)), -1);
    EXPECT_EQ(dc.FindPageForPoint(CPoint(4000, 5600)), -1);
    // Page 1 starts at x = 3600 + 1000 + 1371 = 5971, and its last row is 3600 + 3000 - 1 = 6599.
    EXPECT_EQ(dc.FindPageForPoint(CPoint(5971, 6599)), 1);
    dc.SetZoom(50.0);
    // The zoom changes after the layout pass and the zoomed origin follows without a new pass.
    // 5971 x 50 / 100 is 2985.5, cut down to 2985.
    EXPECT_EQ(dc.GetPageZoomedOrigin(1), CPoint(2985, 1800));
    EXPECT_EQ(dc.GetPagePos(1), CPoint(2985, 1800));
    EXPECT_EQ(dc.GetPageWithoutShadowRect(0), CRect(1800, 1800, 2300, 2800));
    // The shadow adds int(457 x 50 / 100) + 1 = 229 to the right and bottom.
    EXPECT_EQ(dc.GetPageWithShadowRect(0), CRect(1800, 1800, 2529, 3029));
    // Outside the pages: the origin (0, 0) and empty rectangles.
    for (const int index : {-1, 2, INT_MAX}) {
        // The indices -1 and 2 lie just outside the valid 0 and 1, and INT_MAX is the largest int
        // a caller can pass.
        EXPECT_EQ(dc.GetPageOrigin(index), CPoint(0, 0)) << index;
        EXPECT_EQ(dc.GetPageZoomedOrigin(index), CPoint(0, 0)) << index;
        EXPECT_EQ(dc.GetPagePos(index), CPoint(0, 0)) << index;
        EXPECT_TRUE(dc.GetPageWithShadowRect(index).IsRectEmpty()) << index;
        EXPECT_TRUE(dc.GetPageWithoutShadowRect(index).IsRectEmpty()) << index;
    }
    // Mode 4 puts every page at the origin: a point finds the first.
    dc.BeginCalculations(CScoreDC::kOnePage);
    // Beginning a new pass drops the pages of the old one: numbering restarts at index 0 and the
    // extent below no longer contains the wide layout.
    dc.CalculatePage(0, 1000, 2000, 0, 0, 0, 0, 0, 0, false);
    dc.CalculatePage(1, 1000, 2000, 0, 0, 0, 0, 0, 0, false);
    EXPECT_EQ(dc.FindPageForPoint(CPoint(10, 10)), 0);
    // Pages lying on top of each other do not add up, so two pages of 1000 x 2000 still give an
    // extent of one.
    EXPECT_EQ(dc.GetLayoutExtent(), CSize(1000, 2000));
}

TEST(ScoreDCPages, TextSizeIsTheMeanOfTheLineDistancesBetweenTheExtremes)
{
    struct Case
    {
        std::vector<int> distances;
        int pages;
        int textSize;
    };
    // In the first case 10 and 18 are the extremes, which leaves (12 + 14) / 2 = 13. In the third,
    // page 0 gets 10 and 14 and page 1 gets 12 and 18: only the staves of both pages taken
    // together leave 12 and 14 in between. Without staves the size stays INT_MAX, with or without
    // a page.
    const Case cases[] = {
        {{10, 10, 12, 14, 18, 18}, 1, 13},
        {{10, 10, 18}, 1, 10},
        {{10, 12, 14, 18}, 2, 13},
        {{20}, 1, 20},
        {{}, 1, INT_MAX},
        {{}, 0, INT_MAX},
    };
    for (const Case& c : cases) {
        CScoreDC dc;
        dc.BeginCalculations(CScoreDC::kPagesOneUnderTheOther);
        // With no pages this loop is never entered, which also keeps the inner loop from stepping
        // by 0.
        for (int page = 0; page < c.pages; ++page) {
            dc.CalculatePage(page, 10000, 10000, 0, 0, 0, 0, 0, 0, false);
            // Half the staves on each page.
            for (size_t i = page; i < c.distances.size(); i += static_cast<size_t>(c.pages)) {
                dc.CalculateStaff(static_cast<int>(i), StaffKey(static_cast<int>(i)), 0, 10, c.distances[i], 10, 1,
                                  true, true, true, true, false, 0, 0x8008, 0x8000);
            }
        }
        dc.FinishCalculations();
        EXPECT_EQ(dc.GetTextSize(), c.textSize) << c.distances.size() << " staves on " << c.pages;
    }
}

// A page of 300 x 200 pixels at zoom 1, the only one of its layout, at the origin.
struct PaperCanvas
{
    // The canvas is 20 pixels larger than the page each way, so the shadow and the white beyond it
    // can both be tested.
    PaperCanvas() : canvas(320, 220)
    {
        test::LoadDravikFace();
        dc.SetZoom(1.0);
        dc.BeginCalculations(CScoreDC::kOnePage);
        // Four different margins, so that a mix-up of sides would move a line to a place the tests
        // check.
        dc.CalculatePage(5, 30000, 20000, 2000, 3000, 4000, 5000, 0, 0, false);
        dc.FinishCalculations();
        dc.BeginPainting(&canvas.DC(), false, false);
    }
    // Painting ends in the destructor body, while the canvas it draws on still exists; the members
    // are destroyed only afterwards.
    ~PaperCanvas() { dc.EndPainting(); }
    PaintCanvas canvas;
    CScoreDC dc;
};

constexpr QRgb kShadow = 0xFF888888;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kMargins = 0xFF88C886;

TEST(ScoreDCPages, PaperHasABlackOutlineAndAShadowBelowAndRight)
{
    PaperCanvas paper;
    paper.dc.PageRectangle(5, false);
    const test::PaintCanvas& c = paper.canvas;
    EXPECT_EQ(c.Pixel(0, 100), kBlack);
    // The outline lies inside the page: 299 and 199 are its last column and row, and the shadow
    // begins right after them.
    EXPECT_EQ(c.Pixel(299, 100), kBlack);
    EXPECT_EQ(c.Pixel(150, 0), kBlack);
    EXPECT_EQ(c.Pixel(150, 199), kBlack);
    EXPECT_EQ(c.Pixel(150, 100), PaintCanvas::kWhite);
    // s = int(457 / 100) = 4: the shadow is 5 pixels wide, offset by 5.
    EXPECT_EQ(c.Pixel(300, 100), kShadow);
    EXPECT_EQ(c.Pixel(304, 100), kShadow);
    EXPECT_EQ(c.Pixel(305, 100), PaintCanvas::kWhite);
    EXPECT_EQ(c.Pixel(302, 4), PaintCanvas::kWhite);
    EXPECT_EQ(c.Pixel(302, 5), kShadow);
    EXPECT_EQ(c.Pixel(150, 200), kShadow);
    EXPECT_EQ(c.Pixel(150, 204), kShadow);
    EXPECT_EQ(c.Pixel(150, 205), PaintCanvas::kWhite);
    EXPECT_EQ(c.Pixel(4, 202), PaintCanvas::kWhite);
    EXPECT_EQ(c.Pixel(5, 202), kShadow);
    // Drawing the paper also makes the page current, reported as index 0 and not as page number 5.
    EXPECT_EQ(paper.dc.GetCurrentPage(), 0);
    // A scanned page's paper.
    PaperCanvas image;
    image.dc.PageRectangle(5, true);
    EXPECT_EQ(image.canvas.Pixel(150, 100), 0xFFFFFFC0);
}

TEST(ScoreDCPages, MarginsFrameTheInsideOfThePage)
{
    PaperCanvas paper;
    paper.dc.DrawMargins(5);
    // Left 20, top 30, right 300 - 40 = 260, bottom 200 - 50 = 150.
    const test::PaintCanvas& c = paper.canvas;
    EXPECT_EQ(c.Pixel(20, 90), kMargins);
    EXPECT_EQ(c.Pixel(260, 90), kMargins);
    EXPECT_EQ(c.Pixel(140, 30), kMargins);
    EXPECT_EQ(c.Pixel(140, 150), kMargins);
    // Only the frame is drawn, so the middle stays white; 140 and 90 are halfway between its
    // sides.
    EXPECT_EQ(c.Pixel(140, 90), PaintCanvas::kWhite);
    EXPECT_EQ(c.Pixel(19, 90), PaintCanvas::kWhite);
}

TEST(ScoreDCPages, PageNumbersStandLeftCentredOrRightOnTheirMargin)
{
    struct Case
    {
        int side;
        bool top;
    };
    const Case cases[] = {{-1, false}, {0, false}, {1, false}, {0, true}};
    for (const Case& c : cases) {
        PaperCanvas paper;
        // The distances passed here decide the position, not the page's own margins: the baseline
        // is 20 from the edge although the top margin is 30 and the bottom one 50. The text is the
        // last argument, 12, and not the page number 5.
        paper.dc.DrawPageNumber(5, c.top, 2000, 2000, 4000, c.side, 12);
        const QRect ink = paper.canvas.InkBounds();
        // An assertion that ends the test, because the bounds of an empty picture would make the
        // position checks below meaningless.
        ASSERT_FALSE(ink.isEmpty()) << c.side;
        // The baseline at 20 from the top, or 20 above the bottom.
        const int baseline = c.top ? 20 : 180;
        EXPECT_LE(ink.bottom(), baseline) << c.side;
        // Digits stand on the baseline, so the lowest row with ink may be at most 2 pixels above
        // it.
        EXPECT_GE(ink.bottom(), baseline - 2) << c.side;
        // Between x 20 and 260: at the left, in the middle (140) or at the right.
        if (c.side < 0) {
            EXPECT_NEAR(ink.left(), 20, 3);
        } else if (c.side > 0) {
            EXPECT_NEAR(ink.right(), 260, 3);
        } else {
            EXPECT_NEAR((ink.left() + ink.right()) / 2, 140, 3);
        }
    }
}

TEST(ScoreDCPages, AlternativeTextTakesOneLineEveryTwentyUnits)
{
    PaperCanvas paper;
    CFont font;
    // A negative height asks for characters of 12 pixels without internal leading, which fits into
    // lines of 20.
    font.CreateFont(-12, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    paper.canvas.DC().SelectObject(&font);
    // The empty line between the two breaks takes up no space: "b" follows at 40, not at 60.
    paper.dc.DrawPageImageAltText(5, CString("a\n\nb"), nullptr);
    // "a" on the line from 20 to 40, "b" from 40 to 60; nothing below.
    const auto rowsWithInk = [&](int y0, int y1) {
        // Row y1 is excluded, so neighbouring ranges such as 20 to 40 and 40 to 60 share no row.
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 40; ++x)
                if (paper.canvas.IsInk(x, y))
                    return true;
        return false;
    };
    EXPECT_FALSE(rowsWithInk(0, 20));
    EXPECT_TRUE(rowsWithInk(20, 40));
    EXPECT_TRUE(rowsWithInk(40, 60));
    EXPECT_FALSE(rowsWithInk(60, 200));
    // A clip ending above the second line's top drops it.
    PaperCanvas clipped;
    clipped.canvas.DC().SelectObject(&font);
    // The bottom, 40, is exactly where the second line starts, which tests the boundary itself.
    const CRect clip(0, 0, 300, 40);
    clipped.dc.DrawPageImageAltText(5, CString("a\rb"), &clip);
    EXPECT_EQ(clipped.canvas.InkBounds().bottom() < 40, true);
}

TEST(ScoreDCPages, NoLayoutDrawsNoPage)
{
    PaintCanvas canvas(50, 50);
    CScoreDC dc;
    // No layout pass has run, so page number 0 matches nothing and the four calls below must
    // return without drawing.
    dc.BeginPainting(&canvas.DC(), false, false);
    dc.PageRectangle(0, false);
    dc.DrawMargins(0);
    dc.DrawPageNumber(0, true, 10, 10, 10, 0, 1);
    dc.DrawPageImageAltText(0, CString("missing"), nullptr);
    dc.EndPainting();
    EXPECT_EQ(canvas.InkCount(), 0);
}

} // namespace
} // namespace vq
