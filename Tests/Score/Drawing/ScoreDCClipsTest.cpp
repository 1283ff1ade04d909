// Clips of the score drawing context: an ossia staff drawn only on its segments and down to
// just below its bottom line, in a scrolled view too, the clip before it put back; the frame of
// a dragged rectangle.

#include "Mac/MacMFC/GDI/Brush.h"
#include "Score/Drawing/ScoreDC.h"
#include "Support/PaintCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

using test::PaintCanvas;

CZAZStaff* ClipStaffKey()
{
    return reinterpret_cast<CZAZStaff*>(static_cast<uintptr_t>(0x3000));
}

// An ossia staff at zoom 1 on a 200 x 120 canvas: top line at y 20, bottom line at y 60, its
// system at x 0.
struct OssiaCanvas
{
    OssiaCanvas() : canvas(200, 120)
    {
        dc.SetZoom(1.0);
        dc.BeginCalculations(CScoreDC::kOnePage);
        dc.CalculatePage(0, 20000, 12000, 0, 0, 0, 0, 0, 0, false);
        dc.CalculateStaff(0, ClipStaffKey(), 0, 2000, 1000, 100, 1, true, true, true, true, true, 0, 0x8008, 0x8000);
        dc.FinishCalculations();
        dc.BeginPainting(&canvas.DC(), false, false);
        dc.SetCurrentStaff(ClipStaffKey());
        dc.SetupDrawingPositionForStaff();
        dc.SetColor(0);
    }
    ~OssiaCanvas()
    {
        dc.RestoreColor();
        dc.EndPainting();
    }
    // Paints the whole canvas black through the current clip, in layout coordinates.
    void Flood() { canvas.DC().PatBlt(-500, -500, 1200, 1200, 0); }

    PaintCanvas canvas;
    CScoreDC dc;
};

TEST(ScoreDCClips, OssiaStaffDrawsOnlyOnItsSegmentsDownToItsBottomLine)
{
    struct Case
    {
        const char* name;
        CPoint viewport;
        std::vector<CZAZOssiaEnds> ends;
        // Ink expected at these canvas rows over x 0..99, and below the staff.
        std::string row30;
        bool inkAt61;
    };
    const std::string both = std::string(10, '.') + std::string(20, '#') + std::string(30, '.') + std::string(20, '#')
                             + std::string(20, '.');
    const std::string shifted = std::string(15, '.') + std::string(20, '#') + std::string(30, '.')
                                + std::string(20, '#') + std::string(15, '.');
    const Case cases[] = {
        {"two segments", CPoint(0, 0), {{1000, 3000, 0}, {6000, 8000, 0}}, both, false},
        {"scrolled view", CPoint(5, 7), {{1000, 3000, 0}, {6000, 8000, 0}}, shifted, true},
        {"no segment", CPoint(0, 0), {}, std::string(100, '.'), false},
    };
    for (const Case& c : cases) {
        OssiaCanvas staff;
        staff.canvas.DC().SetViewportOrg(c.viewport.x, c.viewport.y);
        staff.dc.SetOssiaDataForStaff(c.ends);
        staff.dc.SetupOssiaDrawingRegion(c.ends);
        staff.Flood();
        staff.dc.FinishOssiaDrawing();
        EXPECT_EQ(staff.canvas.Row(30, 0, 99), c.row30) << c.name;
        // The bottom line (y 60, one pixel thick) stays inside the clip, the row below it not.
        const int nBottom = 60 + c.viewport.y;
        EXPECT_EQ(staff.canvas.IsInk(20 + c.viewport.x, nBottom), !c.ends.empty()) << c.name;
        EXPECT_FALSE(staff.canvas.IsInk(20 + c.viewport.x, nBottom + 1)) << c.name;
        EXPECT_EQ(staff.canvas.IsInk(20, 61), c.inkAt61) << c.name;
        EXPECT_EQ(staff.dc.GetPages()[0].staves[0].ossiaEnds.size(), c.ends.size()) << c.name;
        // The segments also tell the barlines where the staff is hidden.
        EXPECT_EQ(staff.dc.GetPages()[0].staves[0].OssiaHide(4000), true) << c.name;
    }
}

TEST(ScoreDCClips, TheClipBeforeTheOssiaStaffComesBack)
{
    OssiaCanvas staff;
    staff.canvas.DC().IntersectClipRect(0, 0, 150, 120);
    staff.dc.SetupOssiaDrawingRegion({{1000, 3000, 0}});
    staff.dc.FinishOssiaDrawing();
    staff.Flood();
    EXPECT_TRUE(staff.canvas.IsInk(149, 100));
    EXPECT_FALSE(staff.canvas.IsInk(150, 100));

    // Unclipped before: unclipped after.
    OssiaCanvas open;
    open.dc.SetupOssiaDrawingRegion({});
    open.dc.FinishOssiaDrawing();
    open.Flood();
    EXPECT_EQ(open.canvas.InkCount(), 200 * 120);
}

TEST(ScoreDCClips, DragFrameOfTheNormalisedRectangle)
{
    PaintCanvas expected(60, 60);
    const CRect normal(10, 12, 40, 50);
    expected.DC().Mac_DragRect(&normal);
    ASSERT_GT(expected.InkCount(), 0);

    PaintCanvas canvas(60, 60);
    CScoreDC dc;
    dc.BeginPainting(&canvas.DC(), false, false);
    const CRect reversed(40, 50, 10, 12);
    dc.DrawDragRect(&reversed, CSize(1, 1), nullptr, CSize(1, 1));
    EXPECT_EQ(canvas.Image(), expected.Image());

    PaintCanvas empty(60, 60);
    dc.EndPainting();
    dc.BeginPainting(&empty.DC(), false, false);
    dc.DrawDragRect(nullptr, CSize(1, 1), &normal, CSize(1, 1));
    dc.EndPainting();
    EXPECT_EQ(empty.InkCount(), 0);
    // Without a device nothing is drawn and nothing fails.
    dc.DrawDragRect(&normal, CSize(1, 1), nullptr, CSize(1, 1));
}

} // namespace
} // namespace vq
