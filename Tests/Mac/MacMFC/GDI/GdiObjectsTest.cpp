// Handles, pens, brushes and regions.

#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/GDI/QtColor.h"
#include "Mac/MacMFC/GDI/Rgn.h"
#include "Support/PaintCanvas.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

// CreatePen makes the pen answer its own address as its handle, so a null handle is how an
// unattached pen is recognised. DeleteObject resets that handle and leaves the Qt pen alone.
TEST(GdiObject, CreationAttachesTheObjectAndDeletionOnlyClearsTheHandle)
{
    CPen pen;
    EXPECT_EQ(pen.GetSafeHandle(), nullptr);
    EXPECT_EQ(pen.CreatePen(PS_SOLID, 2, RGB(1, 2, 3)), 1);
    EXPECT_EQ(pen.GetSafeHandle(), &pen);
    EXPECT_EQ(static_cast<CPen*>(pen), &pen);
    EXPECT_EQ(pen.DeleteObject(), 1);
    // The first deletion already cleared the handle, so the second finds nothing to delete and
    // returns 0.
    EXPECT_EQ(pen.DeleteObject(), 0);
    EXPECT_EQ(pen.GetQPen().widthF(), 2.0) << "the Qt pen stays";
    EXPECT_EQ(pen.Attach(nullptr), 0);
    CPen other;
    // Equality goes by the handle and not by the drawing data: both handles are null here, while
    // the first pen still holds a Qt pen of width 2.
    EXPECT_TRUE(pen == other);
    other.CreatePen(PS_SOLID, 1, 0u);
    EXPECT_TRUE(pen != other);
    EXPECT_EQ(other.Detach(), &other);
}

TEST(GdiPen, CreationKeepsTheWindowsRecord)
{
    // Each row pairs the requested width with two results: the width Qt draws with and the width
    // the Windows record reports.
    struct Case
    {
        int nStyle;
        int nWidth;
        COLORREF color;
        float fQtWidth;
        int nLogWidth;
    };
    // A width of zero or less is recorded as 0 and drawn 0.9 wide, so -4 gives 0.9 and 0, while 3
    // stays 3 in both places.
    const Case cases[] = {
        {PS_SOLID, 0, 0x00102030, 0.9f, 0},
        {PS_DASH, 3, 0x00FFFFFF, 3.0f, 3},
        {PS_SOLID, -4, 0x000000FF, 0.9f, 0},
    };
    for (const Case& c : cases) {
        CPen pen(c.nStyle, c.nWidth, c.color);
        EXPECT_FLOAT_EQ(static_cast<float>(pen.GetQPen().widthF()), c.fQtWidth) << c.nWidth;
        EXPECT_EQ(pen.GetQPen().color(), ToQColor(c.color));
        EXPECT_EQ(pen.GetQPen().style(), Qt::SolidLine) << "the style is not drawn";
        tagLOGPEN log{};
        EXPECT_EQ(pen.GetLogPen(&log), 1);
        EXPECT_EQ(log.lopnStyle, static_cast<uint32_t>(c.nStyle));
        // The one pen width is reported in both x and y of the record.
        EXPECT_EQ(log.lopnWidth.x, c.nLogWidth);
        EXPECT_EQ(log.lopnWidth.y, c.nLogWidth);
        EXPECT_EQ(log.lopnColor, c.color);
    }

    tagLOGPEN log{PS_DOT, {0, 0}, 0x00445566};
    CPen indirect;
    EXPECT_EQ(indirect.CreatePenIndirect(&log), 1);
    EXPECT_EQ(indirect.GetSafeHandle(), nullptr) << "the indirect form does not attach";
    EXPECT_FLOAT_EQ(static_cast<float>(indirect.GetQPen().widthF()), 0.9f);

    // A null pointer as third argument picks the overload that takes a pointer instead of a
    // colour. That form creates nothing: the handle stays null and CreatePen returns 0.
    CPen extended(PS_SOLID, 2, nullptr);
    EXPECT_EQ(extended.GetSafeHandle(), nullptr);
    EXPECT_EQ(extended.CreatePen(PS_SOLID, 2, nullptr), 0);
}

TEST(GdiPen, OnlyTheNullStockPenExists)
{
    CPen null;
    EXPECT_EQ(null.CreateStockObject(NULL_PEN), 1);
    EXPECT_EQ(null.GetStyle(), PS_NULL);
    EXPECT_EQ(null.GetSafeHandle(), &null);
    CPen black;
    EXPECT_EQ(black.CreateStockObject(BLACK_PEN), 0);
    EXPECT_EQ(black.GetSafeHandle(), nullptr);
}

TEST(GdiBrush, EveryBrushIsSolidAndReportsItsColour)
{
    test::PaintCanvas canvas(10, 10);
    // The hatch index 3 has no effect on the fill, so the pixel checked below is plain opaque
    // green.
    CBrush hatched(3, RGB(0, 255, 0));
    const CRect rect(0, 0, 4, 4);
    canvas.DC().FillRect(&rect, &hatched);
    EXPECT_EQ(canvas.Pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(hatched.GetSafeHandle(), &hatched);

    CBrush brush(0x00336699);
    // The style and hatch start as 7 so that the zeros read back prove GetLogBrush wrote them.
    tagLOGBRUSH log{7, 0, 7};
    EXPECT_EQ(brush.GetLogBrush(&log), 16);
    EXPECT_EQ(log.lbStyle, 0u);
    EXPECT_EQ(log.lbColor, 0x00336699u);
    EXPECT_EQ(log.lbHatch, 0u);
    // The result is 16 without a record too, so it does not tell a caller that anything was filled
    // in.
    EXPECT_EQ(brush.GetLogBrush(nullptr), 16);

    CBrush made;
    EXPECT_EQ(made.CreateSolidBrush(RGB(9, 8, 7)), 1);
    EXPECT_EQ(made.GetQBrush().style(), Qt::SolidPattern);
    EXPECT_EQ(made.CreateHatchBrush(1, 0), 0);
    EXPECT_EQ(made.CreatePatternBrush(nullptr), 0);
    // The cast names the constructor that takes a bitmap. With a null bitmap the brush stays
    // unattached and its Qt brush paints nothing.
    CBrush pattern(static_cast<CBitmap*>(nullptr));
    EXPECT_EQ(pattern.GetSafeHandle(), nullptr);
    EXPECT_EQ(pattern.GetQBrush().style(), Qt::NoBrush);
}

TEST(GdiRgn, RectangleRegionsAreNormalisedAndReportTheirKind)
{
    CRgn region;
    CRect box;
    EXPECT_EQ(region.GetRgnBox(&box), NULLREGION) << "a new region stands for no clipping";
    // The corners come in swapped, left 20 with right 10 and top 15 with bottom 10. They are
    // stored in order, which gives (10, 10, 20, 15).
    EXPECT_EQ(region.CreateRectRgn(20, 15, 10, 10), 1);
    // While the no-clipping mark is set GetRgnBox answers NULLREGION even if the region holds
    // rectangles, so the mark must be off before the kind can be checked.
    region.SetNoClipping(false);
    EXPECT_EQ(region.GetRgnBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(10, 10, 20, 15));
    // The offset moves both corners: 10+5 and 10-5 give the corner (15, 5), 20+5 and 15-5 give
    // (25, 10).
    EXPECT_EQ(region.OffsetRgn(5, -5), 1);
    region.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(15, 5, 25, 10));
    // The intersection cuts the region in place: right becomes the smaller of 25 and 20, bottom
    // the smaller of 10 and 8, and left and top stay at 15 and 5.
    region.MacIntersectWithRect(CRect(0, 0, 20, 8));
    region.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(15, 5, 20, 8));
    EXPECT_EQ(region.CreateRectRgnIndirect(nullptr), 0);
}

TEST(GdiRgn, OnlyUnionCombines)
{
    CRgn a;
    CRgn b;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(20, 5, 30, 25);
    a.SetNoClipping(false);

    CRgn combined;
    combined.SetNoClipping(false);
    // CombineRgn returns 0 even when the union succeeds, so the outcome has to be read from the
    // rectangles.
    EXPECT_EQ(combined.CombineRgn(&a, &b, RGN_OR), 0);
    ASSERT_EQ(combined.GetRects().size(), 2u);
    CRect box;
    EXPECT_EQ(combined.GetRgnBox(&box), COMPLEXREGION);
    // The box encloses both rectangles, from the smallest left and top (0, 0) to the largest right
    // and bottom (30, 25).
    EXPECT_EQ(box, CRect(0, 0, 30, 25));

    // The union may name the region itself; a region of rectangles contributes each.
    EXPECT_EQ(combined.CombineRgn(&combined, &a, RGN_OR), 0);
    // The two rectangles already held plus the one from a make 3. Rectangles are not merged,
    // although a was part of the union before.
    EXPECT_EQ(combined.GetRects().size(), 3u);
    combined.OffsetRgn(1, 1);
    // Order is kept, so index 1 is still the rectangle of b, (20, 5, 30, 25), moved by one in each
    // direction.
    EXPECT_EQ(combined.GetRects()[1], CRect(21, 6, 31, 26));

    for (int nMode : {RGN_AND, RGN_XOR, RGN_DIFF, RGN_COPY}) {
        CRgn unchanged;
        unchanged.CreateRectRgn(1, 2, 3, 4);
        unchanged.SetNoClipping(false);
        // The result 0 is the same as for a union, so only the untouched box below shows that
        // these modes leave the target as it was.
        EXPECT_EQ(unchanged.CombineRgn(&a, &b, nMode), 0) << nMode;
        EXPECT_EQ(unchanged.GetRgnBox(&box), SIMPLEREGION) << nMode;
        EXPECT_EQ(box, CRect(1, 2, 3, 4)) << nMode;
    }
}

TEST(GdiRgn, CopyTakesTheRectanglesButNotTheClippingMark)
{
    CRgn source;
    source.CreateRectRgn(1, 1, 5, 5);
    source.SetNoClipping(false);
    CRgn copy;
    // CopyRgn answers by the rectangles it took, while GetRgnBox below looks at the mark first.
    // The same region therefore gives SIMPLEREGION here and NULLREGION there.
    EXPECT_EQ(copy.CopyRgn(&source), SIMPLEREGION);
    CRect box;
    EXPECT_EQ(copy.GetRgnBox(&box), NULLREGION) << "the copy keeps its own unclipped mark";
    EXPECT_EQ(box, CRect(1, 1, 5, 5));
    // Copying a region onto itself must not lose its rectangle, or the answer would be NULLREGION.
    EXPECT_EQ(copy.CopyRgn(&copy), SIMPLEREGION);

    // With the mark off, the NULLREGION that GetRgnBox gives below can only come from the
    // rectangles being gone, so a null source empties the region.
    copy.SetNoClipping(false);
    EXPECT_EQ(copy.CopyRgn(nullptr), NULLREGION);
    EXPECT_EQ(copy.GetRgnBox(&box), NULLREGION);

    CRgn two;
    CRgn other;
    other.CreateRectRgn(8, 8, 9, 9);
    two.CombineRgn(&source, &other, RGN_OR);
    EXPECT_EQ(copy.CopyRgn(&two), COMPLEXREGION);
    EXPECT_EQ(copy.EqualRgn(&two), 0);
    EXPECT_EQ(copy.PtInRegion(1, 1), 0);
}

} // namespace
} // namespace vq
