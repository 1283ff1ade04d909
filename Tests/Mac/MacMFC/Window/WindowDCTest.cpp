/*
 * Paints through a canvas tied to a 30 by 20 window and reads pixels back. The clip goes from
 * none, to a rectangle cut to the client area, to none again, and all steps share one canvas, so
 * each fill lies over the one before it.
 */
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Rgn.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "Support/PaintCanvas.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

// Device contexts of a window: what they draw is held to the window's client area.

namespace vq {
namespace {

using test::PaintCanvas;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr QRgb kRedPixel = 0xFFFF0000;
constexpr QRgb kBluePixel = 0xFF0000FF;
constexpr QRgb kGreenPixel = 0xFF00FF00;

TEST(DCClipping, WindowContextsClipToTheClientArea)
{
    auto* pWidget = new QWidget;
    pWidget->resize(30, 20);
    CWnd wnd(pWidget);
    PaintCanvas canvas(60, 60, &wnd);
    canvas.Painter().fillRect(QRect(0, 0, 60, 60), Qt::red);
    CRect box;
    // With no clip selected the answer is NULLREGION, yet the box still holds the client
    // rectangle.
    EXPECT_EQ(canvas.DC().GetClipBox(&box), NULLREGION);
    EXPECT_EQ(box, CRect(0, 0, 30, 20));

    // The requested right and bottom edges of 50 are cut to the client's 30 and 20.
    EXPECT_EQ(canvas.DC().IntersectClipRect(10, 5, 50, 50), 1);
    EXPECT_EQ(canvas.DC().GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(10, 5, 30, 20));
    canvas.DC().FillSolidRect(-1, -1, 60, 60, kBlue);
    EXPECT_EQ(canvas.Pixel(10, 5), kBluePixel);
    EXPECT_EQ(canvas.Pixel(29, 19), kBluePixel);
    EXPECT_EQ(canvas.Pixel(30, 19), kRedPixel) << "the area beside the clip keeps the earlier fill";
    EXPECT_EQ(canvas.Pixel(9, 10), kRedPixel);

    EXPECT_EQ(canvas.DC().SelectClipRgn(nullptr), 1);
    EXPECT_EQ(canvas.DC().GetClipBox(&box), NULLREGION);
    canvas.DC().FillSolidRect(-1, -1, 60, 60, kGreen);
    // Removing the clip lifts the client bound too: (55, 55) lies outside the 30 by 20 window and
    // still turns green.
    EXPECT_EQ(canvas.Pixel(55, 55), kGreenPixel);
}

} // namespace
} // namespace vq
