// Shapes, lines, fills, clipping and the drawing state of the device context, checked pixel by
// pixel on small in-memory images.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/GDI/Rgn.h"
#include "Support/PaintCanvas.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <climits>
#include <string>
#include <thread>

namespace vq {
namespace {

using test::PaintCanvas;

// Each colour exists twice: as the COLORREF that the drawing calls take and, below, as the
// 0xAARRGGBB value that Qt reads back from the image. The two lists must be changed together.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr QRgb kRedPixel = 0xFFFF0000;
constexpr QRgb kBluePixel = 0xFF0000FF;
constexpr QRgb kGreenPixel = 0xFF00FF00;

// Rectangle (10, 10, 20, 15) at origin (100, 0): the outline runs through the pixel centres of
// columns 110..119 and rows 10..14, the fill covers 9 x 4 pixels from (110, 10). A pen made with
// width 0 is 0.9 pixel wide and covers its pixels to 90%, over the fill on the top and left.
TEST(DCShapes, RectangleFillsWholePixelsAndOutlinesPixelCentres)
{
    struct Case
    {
        const char* name;
        bool bPen;
        bool bNullPen;
        QRgb outlineOnFill;  // top and left edges
        QRgb outlineOnWhite; // right and bottom edges
    };
    // The edge colours follow from 90% coverage. Red over blue keeps 0.9 * 255 = 229 (0xE5) of red
    // and 0.1 * 255, rounded to 26 (0x1A), of blue; over white the remaining tenth leaves 0x1A in
    // green and blue. Black leaves only that tenth of what lies beneath.
    const Case cases[] = {
        {"red pen", true, false, 0xFFE5001A, 0xFFFF1A1A},
        {"no pen draws black", false, false, 0xFF00001A, 0xFF1A1A1A},
        {"null pen draws no outline", true, true, 0, 0},
    };
    for (const Case& c : cases) {
        PaintCanvas canvas(130, 20);
        CPen pen;
        if (c.bNullPen)
            pen.CreateStockObject(NULL_PEN);
        else
            pen.CreatePen(PS_SOLID, 0, kRed);
        // The brush is selected in every case, so the cases differ only in the outline.
        CBrush brush(kBlue);
        if (c.bPen)
            canvas.DC().SelectObject(&pen);
        canvas.DC().SelectObject(&brush);
        canvas.DC().SetViewportOrg(100, 0);
        EXPECT_EQ(canvas.DC().Rectangle(10, 10, 20, 15), 1) << c.name;

        if (c.bNullPen) {
            // Without an outline the ink shows the bare fill, which ends at column 118 and row 13,
            // one short of the outlined shape on the right and bottom.
            EXPECT_EQ(canvas.InkBounds(), QRect(110, 10, 9, 4)) << c.name;
            EXPECT_EQ(canvas.Pixel(110, 10), kBluePixel) << c.name;
            EXPECT_EQ(canvas.Pixel(118, 13), kBluePixel) << c.name;
            continue;
        }
        EXPECT_EQ(canvas.InkBounds(), QRect(110, 10, 10, 5)) << c.name << " row 12: " << canvas.Row(12, 108, 121);
        for (const QPoint& pt : {QPoint(110, 10), QPoint(118, 10), QPoint(110, 13)})
            EXPECT_EQ(canvas.Pixel(pt.x(), pt.y()), c.outlineOnFill) << c.name << " at " << pt.x() << "," << pt.y();
        for (const QPoint& pt : {QPoint(119, 10), QPoint(119, 14), QPoint(110, 14)})
            EXPECT_EQ(canvas.Pixel(pt.x(), pt.y()), c.outlineOnWhite) << c.name << " at " << pt.x() << "," << pt.y();
        EXPECT_EQ(canvas.Pixel(111, 11), kBluePixel) << c.name;
        EXPECT_EQ(canvas.Pixel(118, 13), kBluePixel) << c.name;
    }
}

// The corners are put in order before drawing; otherwise the second call would have a negative
// width and height.
TEST(DCShapes, RectangleCornersInAnyOrderDrawTheSame)
{
    PaintCanvas a(40, 30);
    PaintCanvas b(40, 30);
    CBrush brush(kGreen);
    a.DC().SelectObject(&brush);
    b.DC().SelectObject(&brush);
    a.DC().Rectangle(10, 10, 20, 15);
    b.DC().Rectangle(20, 15, 10, 10);
    EXPECT_EQ(a.Image(), b.Image());
}

TEST(DCShapes, RectangleWithoutBrushLeavesTheInsideTransparent)
{
    PaintCanvas canvas(30, 30);
    // No pen or brush is selected. The default outline is black at 90% coverage, giving 0x1A over
    // white, and the inside keeps the canvas colour.
    canvas.DC().Rectangle(5, 5, 15, 15);
    EXPECT_EQ(canvas.Pixel(5, 5), 0xFF1A1A1Au);
    EXPECT_EQ(canvas.Pixel(10, 10), PaintCanvas::kWhite);
}

TEST(DCLines, MoveToStoresTheOriginAndLineToDrawsThroughPixelCentres)
{
    PaintCanvas canvas(30, 20);
    CPen pen(PS_SOLID, 1, kRed);
    canvas.DC().SelectObject(&pen);
    canvas.DC().SetViewportOrg(5, 5);
    // The position is stored with the origin already added: (3, 3) becomes (8, 8). MoveTo returns
    // that device position, not the logical one that was passed.
    canvas.DC().MoveTo(3, 3);
    const CPoint previous = canvas.DC().MoveTo(1, 2);
    EXPECT_EQ(previous, CPoint(8, 8));
    EXPECT_EQ(canvas.DC().LineTo(11, 2), 1);

    // From column 1 + 5 = 6 to 11 + 5 = 16 are 11 pixels, so the end point is drawn too, unlike
    // with the LineTo of Windows, which leaves it out.
    EXPECT_EQ(canvas.InkBounds(), QRect(6, 7, 11, 1)) << canvas.Row(7, 0, 29);
    // A pen of width 1 covers its pixels fully and gives the pure colour, whereas a width of 0
    // would leave a tenth of the ground.
    EXPECT_EQ(canvas.Pixel(6, 7), kRedPixel);
    EXPECT_EQ(canvas.Pixel(16, 7), kRedPixel);
    // The end point is the next start.
    EXPECT_EQ(canvas.DC().MoveTo(0, 0), CPoint(16, 7));
}

// Both setters return the origin from before the call, and the context needs no painter for this
// state.
TEST(DCState, ViewportOriginSetsAndOffsets)
{
    CDC dc;
    EXPECT_EQ(dc.SetViewportOrg(3, 4), CPoint(0, 0));
    EXPECT_EQ(dc.OffsetViewportOrg(1, 1), CPoint(3, 4));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(4, 5));
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, 0));
}

TEST(DCState, ColoursAndAlignmentReturnThePreviousValue)
{
    CDC dc;
    // A new context starts with black text on a white background colour, the values returned by
    // the first calls.
    EXPECT_EQ(dc.SetTextColor(kRed), 0x000000u);
    EXPECT_EQ(dc.SetTextColor(kBlue), kRed);
    EXPECT_EQ(dc.SetBkColor(kGreen), 0xFFFFFFu);
    EXPECT_EQ(dc.GetBkColor(), kGreen);
    dc.SetTextAlign(TA_CENTER);
    EXPECT_EQ(dc.SetTextAlign(TA_RIGHT), TA_CENTER);
    EXPECT_EQ(dc.GetTextAlign(), 0u);
    // Until a font is selected the context answers with the shared g_DefaultFont and not with
    // null.
    EXPECT_EQ(dc.GetCurrentFont(), &g_DefaultFont);
    EXPECT_EQ(g_DefaultFont.GetLogFontRecord().lfHeight, 10);
    EXPECT_STREQ(g_DefaultFont.GetLogFontRecord().lfFaceName, "Geneva");
}

// Save and restore do nothing: later changes are not undone.
TEST(DCState, SaveAndRestoreKeepLaterChanges)
{
    CDC dc;
    EXPECT_EQ(dc.SaveDC(), 0);
    dc.SetTextColor(kRed);
    dc.SetViewportOrg(7, 7);
    EXPECT_EQ(dc.RestoreDC(-1), 0);
    EXPECT_EQ(dc.GetTextColor(), kRed);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(7, 7));
}

TEST(DCState, SetROP2InvertsOnlyForNotAndWarnsOtherwise)
{
    PaintCanvas canvas(4, 4);
    {
        // Passing nullptr leaves the variable without a value, and the warning then reaches
        // stderr; with "ignore", as below, it is suppressed.
        test::ScopedEnvironment silence("VQ_NOT_IMPLEMENTED", nullptr);
        EXPECT_EQ(canvas.DC().SetROP2(R2_NOT), 0);
        EXPECT_EQ(canvas.Painter().compositionMode(), QPainter::RasterOp_NotSource);

        testing::internal::CaptureStderr();
        EXPECT_EQ(canvas.DC().SetROP2(R2_COPYPEN), 0);
        const std::string strError = testing::internal::GetCapturedStderr();
        // An unsupported mode only warns: the painter keeps the mode that was set before.
        EXPECT_EQ(canvas.Painter().compositionMode(), QPainter::RasterOp_NotSource);
        EXPECT_NE(strError.find("NOT_IMPLEMENTED_WARN: SetROP2::Mode at "), std::string::npos) << strError;
        EXPECT_NE(strError.find(":621"), std::string::npos) << strError;
    }
    test::ScopedEnvironment silence("VQ_NOT_IMPLEMENTED", "ignore");
    testing::internal::CaptureStderr();
    canvas.DC().SetROP2(R2_COPYPEN);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The exclusive-or pen of the shadow note: on an image a second drawing erases the first, and
// nothing is reported however often it is used.
TEST(DCState, SetROP2XorOnAnImageErasesOnTheSecondDrawingSilently)
{
    PaintCanvas canvas(24, 24);
    canvas.DC().FillSolidRect(4, 4, 10, 16, kBlue);
    // The deep copy matters, as the canvas goes on painting into its own image and the comparison
    // needs the earlier pixels.
    const QImage before = canvas.Image().copy();
    CPen pen(PS_SOLID, 0, RGB(0x80, 0x80, 0x80));
    CBrush brush(RGB(0x80, 0x80, 0x80));
    canvas.DC().SelectObject(&pen);
    canvas.DC().SelectObject(&brush);
    test::ScopedEnvironment warnings("VQ_NOT_IMPLEMENTED", nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(canvas.DC().SetROP2(R2_XORPEN), 0);
    EXPECT_EQ(canvas.Painter().compositionMode(), QPainter::RasterOp_SourceXorDestination);
    // The shape reaches over both the blue area and the white around it. The operation is its own
    // inverse: a channel 0xFF becomes 0xFF ^ 0x80 = 0x7F, and 0x7F ^ 0x80 = 0xFF again.
    canvas.DC().Rectangle(2, 2, 18, 18);
    // Guards the final comparison, which would also succeed if neither call drew anything.
    EXPECT_NE(canvas.Image(), before);
    canvas.DC().Rectangle(2, 2, 18, 18);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(canvas.Pixel(x, y), before.pixel(x, y)) << x << "," << y;
}

// The rubber frame of a drag: drawn with the inverted exclusive-or pen it changes what lies
// beneath, a white pen on white shows white, and a second drawing gives the pixels back.
TEST(DCState, SetROP2NotXorOnAnImageErasesOnTheSecondDrawingSilently)
{
    PaintCanvas canvas(24, 24);
    canvas.DC().FillSolidRect(0, 0, 24, 24, RGB(0xFF, 0xFF, 0xFF));
    canvas.DC().FillSolidRect(4, 4, 10, 16, kBlue);
    const QImage before = canvas.Image().copy();
    // The mode combines the inverted pen with the ground. Black inverts to white, so each pass
    // inverts what is there: white becomes black, blue 0x0000FF becomes 0xFFFF00, and the second
    // pass turns both back.
    CPen pen(PS_SOLID, 0, RGB(0x00, 0x00, 0x00));
    canvas.DC().SelectObject(&pen);
    test::ScopedEnvironment warnings("VQ_NOT_IMPLEMENTED", nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(canvas.DC().SetROP2(R2_NOTXORPEN), 0);
    EXPECT_EQ(canvas.Painter().compositionMode(), QPainter::RasterOp_NotSourceXorDestination);
    canvas.DC().MoveTo(2, 10);
    canvas.DC().LineTo(20, 10);
    EXPECT_EQ(QColor(canvas.Pixel(2, 10)), QColor(Qt::black)) << "black on white inverts to black";
    EXPECT_NE(canvas.Pixel(6, 10), before.pixel(6, 10)) << "the blue beneath is inverted";
    // The start has to be set again because LineTo left the position at its end point.
    canvas.DC().MoveTo(2, 10);
    canvas.DC().LineTo(20, 10);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(canvas.Pixel(x, y), before.pixel(x, y)) << x << "," << y;
}

TEST(DCState, SelectObjectReturnsThePreviousObjectOfEachClass)
{
    CDC dc;
    CPen pen1(PS_SOLID, 1, kRed);
    CPen pen2(PS_SOLID, 1, kBlue);
    CBrush brush(kRed);
    CFont font;
    font.CreateFont(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    // Pen and brush start out as null, so the first selection returns null; the font starts as
    // g_DefaultFont.
    EXPECT_EQ(dc.SelectObject(&pen1), nullptr);
    EXPECT_EQ(dc.SelectObject(&pen2), &pen1);
    // Passed as a plain CGdiObject, the object is still sorted by its real class: the brush goes
    // to the brush slot, and the pen below replaces pen2 without touching it.
    EXPECT_EQ(dc.SelectObject(static_cast<CGdiObject*>(&brush)), nullptr);
    EXPECT_EQ(dc.SelectObject(static_cast<CGdiObject*>(&pen1)), &pen2);
    EXPECT_EQ(dc.SelectObject(static_cast<CGdiObject*>(&font)), &g_DefaultFont);
    EXPECT_EQ(dc.GetCurrentBrush(), &brush);
    EXPECT_EQ(dc.GetCurrentPen(), &pen1);
    EXPECT_EQ(dc.GetCurrentFont(), &font);
}

// Selecting a bitmap, by its class or as a generic object, touches nothing and answers null;
// the free function used to call itself for a bitmap without end.
TEST(DCState, SelectingABitmapOrRegionSelectsNothing)
{
    PaintCanvas canvas(4, 4);
    CDC& dc = canvas.DC();
    CPen pen(PS_SOLID, 1, kRed);
    dc.SelectObject(&pen);
    CBitmap bitmap;
    // One pixel takes a whole row of 4 bytes, because the rows are padded.
    const uint8_t rows[4] = {0x80, 0, 0, 0};
    ASSERT_TRUE(bitmap.Mac_CreateBWBitmapNoScale(1, 1, rows, sizeof(rows), false, false));
    CRgn region;
    region.CreateRectRgn(0, 0, 2, 2);

    EXPECT_EQ(dc.SelectObject(&bitmap), nullptr);
    EXPECT_EQ(dc.SelectObject(static_cast<CGdiObject*>(&bitmap)), nullptr);
    EXPECT_EQ(SelectObject(dc.GetSafeHdc(), &bitmap), nullptr);
    // The overload for regions answers with the number 0, not with a pointer.
    EXPECT_EQ(dc.SelectObject(&region), 0);
    EXPECT_EQ(SelectObject(dc.GetSafeHdc(), &region), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), &pen);
    EXPECT_EQ(dc.GetCurrentBitmap(), nullptr);
    // Selecting a region does not clip here, as it would on Windows; clipping is set through
    // SelectClipRgn.
    EXPECT_EQ(dc.GetClipRgn().IsNoClipping(), true);
}

TEST(DCState, FreeSelectObjectFindsTheContextByItsPainter)
{
    PaintCanvas canvas(4, 4);
    CBrush brush(kRed);
    CPen pen(PS_SOLID, 1, kRed);
    EXPECT_EQ(SelectObject(canvas.DC().GetSafeHdc(), &brush), nullptr);
    EXPECT_EQ(canvas.DC().GetCurrentBrush(), &brush);
    // A null object is accepted and selects nothing.
    EXPECT_EQ(SelectObject(canvas.DC().GetSafeHdc(), nullptr), nullptr);
    QImage other(2, 2, QImage::Format_ARGB32_Premultiplied);
    QPainter unknown(&other);
    // No context holds this painter, so the lookup fails and the pen goes nowhere; no context is
    // made for it on the way.
    EXPECT_EQ(SelectObject(&unknown, &pen), nullptr);
    EXPECT_EQ(CDC::FromHandle(canvas.DC().GetSafeHdc()), &canvas.DC());
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
}

// A conversion's worker makes contexts to measure glyphs while the windows make theirs to paint,
// each the only one alive for a moment: the list that finds a context by its painter, dropped
// when it empties and made again by the next context, stays whole.
TEST(DCState, ContextsMadeOnTwoThreadsAtOnceKeepTheListWhole)
{
    // Each context dies at the end of its pass, so the list empties and is made again thousands of
    // times on both threads.
    const auto makeAndDrop = [] {
        for (int i = 0; i < 200000; ++i) {
            const CDC context;
        }
    };
    std::thread worker(makeAndDrop);
    makeAndDrop();
    worker.join();
    // Once both threads are done, a new context must still be found by its painter, which needs an
    // intact list.
    PaintCanvas canvas(4, 4);
    EXPECT_EQ(CDC::FromHandle(canvas.DC().GetSafeHdc()), &canvas.DC());
}

TEST(DCFills, FillSolidRectFillsTheHalfPixelRectangleAndKeepsTheBrush)
{
    PaintCanvas canvas(20, 20);
    canvas.DC().SetViewportOrg(2, 3);
    canvas.DC().FillSolidRect(1, 1, 5, 4, kGreen);
    // The rectangle at (3.5, 4.5) of 5 x 4 covers the pixels whose centres it holds.
    EXPECT_EQ(canvas.InkBounds().size(), QSize(5, 4));
    EXPECT_EQ(canvas.Pixel(canvas.InkBounds().left(), canvas.InkBounds().top()), kGreenPixel);
    // The painter is left with the fill colour as its brush; FrameRect below, in contrast, puts
    // the previous brush back.
    EXPECT_EQ(canvas.Painter().brush().color(), QColor(0, 255, 0));
}

TEST(DCFills, FillRectAndPatBltCoverWholePixels)
{
    PaintCanvas canvas(30, 20);
    CBrush brush(kRed);
    canvas.DC().SetViewportOrg(1, 1);
    // Left, top, right and bottom: 5 x 3 pixels, moved by the origin to (3, 4). PatBlt below takes
    // width and height instead and must give the same image.
    const CRect rect(2, 3, 7, 6);
    canvas.DC().FillRect(&rect, &brush);
    EXPECT_EQ(canvas.InkBounds(), QRect(3, 4, 5, 3));

    PaintCanvas blit(30, 20);
    blit.DC().SelectObject(&brush);
    blit.DC().SetViewportOrg(1, 1);
    EXPECT_EQ(blit.DC().PatBlt(2, 3, 5, 3, 0xF00021), 1);
    EXPECT_EQ(blit.Image(), canvas.Image());

    // A fill that reaches the end of the int range stops there: its far edge is never summed
    // past it (the sanitizer build checks the sums), and it still covers the canvas from its start.
    for (const int origin : {0, 1, 7}) {
        PaintCanvas far(30, 20);
        far.DC().SelectObject(&brush);
        EXPECT_EQ(far.DC().PatBlt(origin, origin, INT_MAX, INT_MAX, 0xF00021), 1);
        // Everything from the origin to the canvas edge is filled: for origin 7 that is 23 x 13
        // pixels.
        EXPECT_EQ(far.InkBounds(), QRect(origin, origin, 30 - origin, 20 - origin)) << origin;
    }
}

TEST(DCFills, FrameRectOutlinesOnePixelInsideTheRectangle)
{
    PaintCanvas canvas(30, 30);
    CBrush brush(kBlue);
    const CRect rect(5, 5, 15, 12);
    canvas.DC().FrameRect(&rect, &brush);
    // Right and bottom are exclusive, so the frame's last column is 14 and its last row 11.
    EXPECT_EQ(canvas.InkBounds(), QRect(5, 5, 10, 7));
    EXPECT_EQ(canvas.Pixel(5, 5), kBluePixel);
    EXPECT_EQ(canvas.Pixel(14, 11), kBluePixel);
    EXPECT_EQ(canvas.Pixel(10, 8), PaintCanvas::kWhite);
    EXPECT_EQ(canvas.Painter().brush().style(), Qt::SolidPattern) << "the painter's brush is restored";
}

// Draw3dRect (0, 0, 10, 10) fills (0.5, 0.5, 9, 1) and (0.5, 0.5, 1, 9) in the first colour and
// (10.5, 0.5, -1, 10) and (0.5, 10.5, 10, -1) in the second: a closed 10 x 10 frame whose
// top and left edges have the first colour.
TEST(DCFills, Draw3dRectFramesWithTwoColours)
{
    PaintCanvas canvas(20, 20);
    canvas.DC().Draw3dRect(0, 0, 10, 10, kRed, kBlue);
    const QRect bounds = canvas.InkBounds();
    ASSERT_EQ(bounds.size(), QSize(10, 10));
    // Positions are measured from the ink itself, so the checks do not depend on how the
    // half-pixel edges fall on the canvas.
    const int l = bounds.left();
    const int t = bounds.top();
    EXPECT_EQ(canvas.Pixel(l, t), kRedPixel);
    EXPECT_EQ(canvas.Pixel(l + 8, t), kRedPixel);
    EXPECT_EQ(canvas.Pixel(l, t + 8), kRedPixel);
    // The second colour is drawn later and takes the top right and bottom left corners, so the
    // first colour's edges end one pixel earlier.
    EXPECT_EQ(canvas.Pixel(l + 9, t), kBluePixel);
    EXPECT_EQ(canvas.Pixel(l + 9, t + 9), kBluePixel);
    EXPECT_EQ(canvas.Pixel(l, t + 9), kBluePixel);
    EXPECT_EQ(canvas.Pixel(l + 5, t + 5), PaintCanvas::kWhite);

    PaintCanvas byRect(20, 20);
    const CRect rect(0, 0, 10, 10);
    byRect.DC().Draw3dRect(&rect, kRed, kBlue);
    EXPECT_EQ(byRect.Image(), canvas.Image());
}

TEST(DCShapes, EllipseIsInscribedInTheHalfPixelRectangle)
{
    PaintCanvas canvas(40, 40);
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kBlue);
    canvas.DC().SelectObject(&pen);
    canvas.DC().SelectObject(&brush);
    canvas.DC().SetViewportOrg(5, 5);
    EXPECT_EQ(canvas.DC().Ellipse(0, 0, 21, 11), 1);
    // The outline touches all four sides of the 21 x 11 box, while its corner at (5, 5) stays
    // white because the curve does not reach it.
    EXPECT_EQ(canvas.InkBounds(), QRect(5, 5, 21, 11));
    EXPECT_EQ(canvas.Pixel(15, 10), kBluePixel);
    EXPECT_EQ(canvas.Pixel(5, 5), PaintCanvas::kWhite);
}

TEST(DCShapes, PolygonPlacesTruncatedPointsAndFillsOddEven)
{
    PaintCanvas canvas(40, 40);
    CBrush brush(kBlue);
    CPen pen(PS_SOLID, 1, kBlue);
    canvas.DC().SelectObject(&brush);
    canvas.DC().SelectObject(&pen);
    canvas.DC().SetViewportOrg(2, 2);
    const tagPOINT square[] = {{3, 3}, {23, 3}, {23, 23}, {3, 23}};
    EXPECT_EQ(canvas.DC().Polygon(square, 4), 1);
    const QRect bounds = canvas.InkBounds();
    // Points (5, 5) to (25, 25) on pixel corners, outlined with a pen about a pixel wide.
    EXPECT_GE(bounds.left(), 4);
    EXPECT_LE(bounds.right(), 25);
    EXPECT_EQ(canvas.Pixel(15, 15), kBluePixel);

    // A self-crossing outline leaves the doubly covered middle empty.
    PaintCanvas crossed(40, 40);
    crossed.DC().SelectObject(&brush);
    // Going left from (15, 15) crosses the edges at x = 10 and x = 0, two in all, so the point is
    // outside by the odd-even rule. From (5, 15) only the one at x = 0 is crossed. Both edges run
    // upwards, so a winding fill would colour the middle as well.
    const tagPOINT star[] = {{0, 10}, {30, 10}, {30, 20}, {10, 20}, {10, 0}, {20, 0}, {20, 30}, {0, 30}};
    crossed.DC().Polygon(star, 8);
    EXPECT_EQ(crossed.Pixel(5, 15), kBluePixel);
    EXPECT_EQ(crossed.Pixel(15, 15), PaintCanvas::kWhite);
}

TEST(DCShapes, PolyBezierDrawsOnlyTheFirstCurveOfSevenPoints)
{
    PaintCanvas canvas(80, 40);
    CPen pen(PS_SOLID, 1, kRed);
    canvas.DC().SelectObject(&pen);
    // Seven points describe two joined curves, the second starting at (28, 20). Only the first
    // four are used: the second curve would reach column 78 and dip below row 21.
    const tagPOINT points[] = {{2, 20}, {10, 2}, {20, 2}, {28, 20}, {40, 38}, {60, 38}, {78, 20}};
    EXPECT_EQ(canvas.DC().PolyBezier(points, 7), 1);
    const QRect bounds = canvas.InkBounds();
    EXPECT_EQ(bounds.left(), 2);
    EXPECT_LE(bounds.right(), 29);
    EXPECT_LE(bounds.bottom(), 21);
    EXPECT_EQ(canvas.Pixel(2, 20), kRedPixel);
    EXPECT_EQ(canvas.Painter().brush().style(), Qt::SolidPattern) << "the brush is restored";

    PaintCanvas tooFew(80, 40);
    // Three points do not make a curve; the call still reports success but draws nothing.
    EXPECT_EQ(tooFew.DC().PolyBezier(points, 3), 1);
    EXPECT_EQ(tooFew.InkCount(), 0);
}

TEST(DCClipping, ClipCoordinatesAreDevicePixels)
{
    PaintCanvas canvas(40, 40);
    CRgn region;
    region.CreateRectRgn(0, 0, 10, 10);
    EXPECT_EQ(canvas.DC().SelectClipRgn(&region), 1);
    // The origin moves after the region was selected, and the clip must not move with it. The fill
    // starts at -20 + 5 = -15 and so covers the whole region.
    canvas.DC().SetViewportOrg(5, 5);
    canvas.DC().FillSolidRect(-20, -20, 60, 60, kRed);
    EXPECT_EQ(canvas.InkBounds(), QRect(0, 0, 10, 10));

    CRect box;
    EXPECT_EQ(canvas.DC().GetClipBox(&box), SIMPLEREGION);
    // The clip box is given in device pixels too, without subtracting the origin of (5, 5).
    EXPECT_EQ(box, CRect(0, 0, 10, 10));
}

TEST(DCClipping, UnionRegionsClipToEachRectangle)
{
    PaintCanvas canvas(40, 40);
    CRgn a;
    CRgn b;
    CRgn both;
    a.CreateRectRgn(0, 0, 5, 5);
    b.CreateRectRgn(20, 20, 30, 25);
    both.CombineRgn(&a, &b, RGN_OR);
    canvas.DC().SelectClipRgn(&both);
    // Starts at -1 because FillSolidRect shifts by half a pixel; the fill then surely covers the
    // first row and column.
    canvas.DC().FillSolidRect(-1, -1, 50, 50, kRed);
    // 5 x 5 and 10 x 5 pixels. Clipping to the box around both rectangles would give 30 x 25 = 750
    // instead.
    EXPECT_EQ(canvas.InkCount(), 25 + 50);
    EXPECT_TRUE(canvas.IsInk(29, 24));
    EXPECT_FALSE(canvas.IsInk(10, 10));
}

TEST(DCClipping, WindowlessContextsClipToTheIntersectedRectangle)
{
    PaintCanvas canvas(30, 30);
    canvas.DC().IntersectClipRect(5, 5, 10, 10);
    canvas.DC().FillSolidRect(-1, -1, 40, 40, kRed);
    EXPECT_EQ(canvas.InkBounds(), QRect(5, 5, 5, 5));
    // Moves the clip from columns 5..9 to 15..19. Only later drawing is affected, so the red
    // square stays where it was.
    canvas.DC().OffsetClipRgn(10, 0);
    canvas.DC().FillSolidRect(-1, -1, 40, 40, kBlue);
    EXPECT_EQ(canvas.Pixel(15, 5), kBluePixel);
    EXPECT_EQ(canvas.Pixel(5, 5), kRedPixel);
}

TEST(DCLifecycle, DeleteDCDeletesThePainterAndNoContextKeepsIt)
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    // Made with new because DeleteDC deletes it. The image is declared first and outlives the
    // painter that draws on it.
    auto* pPainter = new QPainter(&image);
    CDC owner(nullptr, pPainter, nullptr);
    CDC borrower;
    borrower.Attach(pPainter);
    EXPECT_EQ(owner.DeleteDC(), 1);
    EXPECT_EQ(owner.GetSafeHdc(), nullptr);
    EXPECT_EQ(borrower.GetSafeHdc(), nullptr) << "the other context would keep a deleted painter";
    // With the painter gone a second call has nothing to delete and reports 0, so deleting twice
    // does no harm.
    EXPECT_EQ(owner.DeleteDC(), 0);
    // Drawing on contexts without a painter draws nothing and does not fail.
    EXPECT_EQ(borrower.Rectangle(0, 0, 3, 3), 1);
    EXPECT_EQ(borrower.LineTo(2, 2), 1);
    EXPECT_EQ(borrower.TextOut(0, 0, "x", 1), 1);
}

TEST(DCLifecycle, Win32DeleteDCLeavesNoContextWithTheDeletedPainter)
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    auto* pPainter = new QPainter(&image);
    CDC borrower;
    borrower.Attach(pPainter);
    // The free function gets only the painter, not a context, and must itself find the context
    // that holds it and clear it.
    EXPECT_EQ(vq::DeleteDC(pPainter), 1);
    EXPECT_EQ(borrower.GetSafeHdc(), nullptr);
    EXPECT_EQ(borrower.Rectangle(0, 0, 3, 3), 1);
}

TEST(DCLifecycle, DetachGivesThePainterBackWithoutTheContextsClip)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(PaintCanvas::kWhite);
    QPainter painter(&image);
    {
        CDC dc;
        dc.Attach(&painter);
        CRgn region;
        region.CreateRectRgn(0, 0, 5, 5);
        dc.SelectClipRgn(&region);
        EXPECT_TRUE(painter.hasClipping());
        EXPECT_EQ(dc.Detach(), &painter);
        // Once detached, the painter no longer leads back to the context, even though the context
        // still exists.
        EXPECT_EQ(CDC::FromHandle(&painter), nullptr);
    }
    EXPECT_FALSE(painter.hasClipping());
    // Filling past the former 5 x 5 clip shows in the pixels that the painter came back unclipped.
    painter.fillRect(QRect(0, 0, 20, 20), Qt::red);
    EXPECT_EQ(image.pixel(15, 15), kRedPixel);
}

TEST(DCLifecycle, OffscreenAndBitmapContextsPaintIntoTheirPixels)
{
    CDC offscreen;
    offscreen.Mac_CreateOffscreenDC(8, 6);
    ASSERT_NE(offscreen.GetSafeHdc(), nullptr);
    EXPECT_EQ(offscreen.GetDeviceCaps(LOGPIXELSY), offscreen.GetSafeHdc()->device()->logicalDpiY());
    offscreen.FillSolidRect(0, 0, 8, 6, kRed);
    // The cast is valid because the offscreen context paints into a QImage; with another kind of
    // device it would not be.
    const auto* pImage = static_cast<const QImage*>(offscreen.GetSafeHdc()->device());
    EXPECT_EQ(pImage->size(), QSize(8, 6));
    EXPECT_EQ(pImage->pixel(4, 3), kRedPixel);

    CBitmap bitmap;
    const uint8_t rows[8] = {};
    ASSERT_TRUE(bitmap.Mac_CreateBWBitmapNoScale(2, 2, rows, sizeof(rows), false, false));
    CDC bitmapDC;
    // The context paints directly into the bitmap's own bits, so the fill shows in Mac_GetBits
    // with no copying back.
    ASSERT_TRUE(bitmapDC.Mac_CreateBitmapDC(bitmap));
    const CRect rect(0, 0, 1, 1);
    CBrush brush(kBlue);
    bitmapDC.FillRect(&rect, &brush);
    EXPECT_EQ(bitmap.Mac_GetBits()[0], kBluePixel);
    EXPECT_EQ(bitmap.Mac_GetBits()[1], 0xFFFFFFFFu);

    // A bitmap that was never filled has no bits to paint into, so no context can be made from it.
    CBitmap empty;
    CDC noBits;
    EXPECT_FALSE(noBits.Mac_CreateBitmapDC(empty));
}

TEST(DCLifecycle, DragRectFillsTranslucentlyAndFramesOnTop)
{
    PaintCanvas canvas(30, 30);
    const CRect rect(5, 5, 20, 15);
    canvas.DC().Mac_DragRect(&rect);
    // The call does not restore the painter: afterwards it has no brush and keeps the pen of the
    // frame.
    EXPECT_EQ(canvas.Painter().brush().style(), Qt::NoBrush);
    EXPECT_EQ(canvas.Painter().pen().color(), QColor(127, 127, 255, 229));
    const QColor inside = QColor::fromRgba(canvas.Pixel(12, 10));
    // The translucent bluish fill lowers red on the white canvas but leaves blue at 255, so the
    // ground still shows through.
    EXPECT_LT(inside.red(), 255);
    EXPECT_EQ(inside.blue(), 255);
}

TEST(DCLifecycle, PaintingConstructorMakesThePainterBrushTransparent)
{
    PaintCanvas canvas(4, 4);
    // The brush is solid in style but has alpha 0, so the style alone does not tell whether a
    // shape gets filled. Mac_MakeOpaque raises the alpha to 255.
    EXPECT_EQ(canvas.Painter().brush().style(), Qt::SolidPattern);
    EXPECT_EQ(canvas.Painter().brush().color().alpha(), 0);
    canvas.DC().Mac_MakeOpaque();
    EXPECT_EQ(canvas.Painter().brush().color().alpha(), 255);
}

} // namespace
} // namespace vq
