// System and staff furniture drawn by the score drawing context: the bracket bar at two zooms,
// the brace of a grand staff, the staff-properties marker, the tint of a highlighted system and
// its spacing guides.

#include "Score/Drawing/ScoreDC.h"
#include "Support/DravikFace.h"
#include "Support/PaintCanvas.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>

namespace vq {
namespace {

using test::PaintCanvas;

CZAZStaff* FurnitureStaffKey(int n)
{
    return reinterpret_cast<CZAZStaff*>(static_cast<uintptr_t>(0x7000 + 16 * n));
}

// Two staves of one line at zoom z, their system at x nSystemX, line distance nLine.
struct SystemCanvas
{
    SystemCanvas(double fZoom, int32_t nSystemX, int32_t nLine) : canvas(400, 300)
    {
        test::LoadDravikFace();
        dc.SetZoom(fZoom);
        dc.BeginCalculations(CScoreDC::kOnePage);
        dc.CalculatePage(0, 40000, 30000, 0, 0, 0, 0, 0, 0, false);
        for (int i = 0; i < 2; ++i)
            dc.CalculateStaff(i, FurnitureStaffKey(i), nSystemX, i == 0 ? 4000 : 1000, nLine, 1000, 2, true, true,
                              i == 0, i == 1, false, 0, 0x8008, 0x8000);
        dc.FinishCalculations();
        dc.BeginPainting(&canvas.DC(), false, false);
        dc.SetCurrentStaff(FurnitureStaffKey(0));
        dc.SetupDrawingPositionForStaff();
    }
    ~SystemCanvas() { dc.EndPainting(); }

    PaintCanvas canvas;
    CScoreDC dc;
};

TEST(ScoreDCFurniture, BracketBarWidthFollowsTheZoom)
{
    struct Case
    {
        double zoom;
        int32_t systemX;
        int32_t line;
        int row;     // between the two staves, away from the hooks
        int barFrom; // first inked column
        int barTo;   // last inked column
    };
    const Case cases[] = {
        // x 20, e = 2: the bar from x - 6 to x - 4.
        {1.0, 2000, 1000, 90, 14, 15},
        // x 60, e = 1: the bar from x - 3 to x - 2.
        {0.3, 20000, 3000, 50, 57, 57},
    };
    for (const Case& c : cases) {
        SystemCanvas system(c.zoom, c.systemX, c.line);
        system.dc.DrawBrace(0, 1, 0);
        EXPECT_EQ(system.canvas.Row(c.row, c.barFrom - 2, c.barTo + 2),
                  ".." + std::string(static_cast<size_t>(c.barTo - c.barFrom + 1), '#') + "..")
            << c.zoom;
        // The bar runs from the first staff's top line to the last staff's bottom line.
        const QRect ink = system.canvas.InkBounds();
        EXPECT_LE(ink.top(), system.dc.GetPages()[0].staves[0].top) << c.zoom;
        EXPECT_EQ(system.dc.GetCurrentStaff(), FurnitureStaffKey(0)) << c.zoom;
    }
}

TEST(ScoreDCFurniture, GrandStaffBraceEndsOnTheBottomLineLeftOfX)
{
    SystemCanvas system(1.0, 6000, 1000);
    system.dc.DrawGrandStaff(0, 1, 0);
    const QRect ink = system.canvas.InkBounds();
    ASSERT_FALSE(ink.isEmpty());
    // Staves from 40 to 140; the brace's right edge at x 60.
    EXPECT_LE(ink.right(), 60);
    EXPECT_GT(ink.right(), 40);
    // The glyph's lowest ink sits a little above its descent line.
    EXPECT_LE(ink.bottom(), 140);
    EXPECT_GE(ink.bottom(), 125);
    EXPECT_NEAR(ink.top(), 40, 8);
    // Moved left of a bracket by four bracket units.
    SystemCanvas shifted(1.0, 6000, 1000);
    shifted.dc.DrawGrandStaff(0, 1, 1);
    EXPECT_EQ(shifted.canvas.InkBounds().right(), ink.right() - 8);
}

TEST(ScoreDCFurniture, MarkerTintAndSpacingGuides)
{
    SystemCanvas marker(1.0, 0, 1000);
    const CRect button = marker.dc.DrawStaffPropRect(5000, 2000);
    // x 50, y 40 + 20.
    EXPECT_EQ(button, CRect(40, 53, 47, 67));
    EXPECT_TRUE(marker.canvas.IsInk(42, 60));
    EXPECT_FALSE(marker.canvas.IsInk(48, 60));

    SystemCanvas tint(1.0, 0, 1000);
    tint.dc.DrawSystemRect(CRect());
    // From the first staff's top less its space above (40 - 40) to the last one's bottom plus
    // its space below (140 + 10), 10 pixels in from the page's sides.
    EXPECT_EQ(tint.canvas.InkBounds(), QRect(10, 0, 380, 150));
    const uint32_t back = tint.dc.GetBackSystemColor();
    EXPECT_EQ(tint.canvas.Pixel(200, 100), qRgb(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF));

    SystemCanvas guides(1.0, 0, 1000);
    guides.dc.DrawSpacings(CRect());
    // Two rows around each of 0 (above the first), 90 (below the first and above the second)
    // and 150 (below the second).
    for (int y : {0, 89, 90, 149, 150})
        EXPECT_TRUE(guides.canvas.IsInk(200, y)) << y;
    for (int y : {2, 60, 88, 91, 148, 151})
        EXPECT_FALSE(guides.canvas.IsInk(200, y)) << y;
}

TEST(ScoreDCFurniture, HandlesAndControllerLines)
{
    SystemCanvas handle(1.0, 0, 1000);
    EXPECT_EQ(handle.dc.DrawHandle(10000, 0x8800800), CPoint(100, 40));
    EXPECT_EQ(handle.canvas.InkBounds(), QRect(98, 38, 5, 5));

    SystemCanvas lines(1.0, 0, 1000);
    lines.dc.DrawVLineForGrctController(10000, 0x8800800, 0x8800000, 0x00AA00);
    lines.dc.DrawHLineForGrctController(15000, 25000, 0x8800400);
    EXPECT_EQ(lines.canvas.Pixel(100, 60), qRgb(0, 0xAA, 0));
    EXPECT_EQ(lines.canvas.Pixel(200, 60), qRgb(0xFF, 0x80, 0));
    EXPECT_TRUE(lines.canvas.IsInk(101, 60));
    EXPECT_FALSE(lines.canvas.IsInk(103, 60));
}

} // namespace
} // namespace vq
