// The painting state of the score drawing context: the colour of each symbol state, the base
// line width, rectangles in score units, the stacks that put the device back, and the
// exclusive-or pen drawn twice.

#include "Score/Drawing/ScoreDC.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Support/PaintCanvas.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>

#include <string>

namespace vq {
namespace {

using test::PaintCanvas;

// Bit 0x08 keeps a colour at full strength. Without it a plain voice colour goes two thirds of the
// way to white: 0xCC becomes (0xCC + 2 * 0xFF) / 3 = 0xEE and 0x00 becomes 0xAA. The selected and
// highlighted (0x02) rows have that bit clear too, yet their colours come out unfaded.
TEST(ScoreDCColours, SymbolStatesChooseTheirColourAndFadeUnlessAtFullStrength)
{
    struct Case
    {
        const char* name;
        int voice;
        unsigned int flags;
        uint32_t own;
        bool voiceColours;
        uint32_t colour;
    };
    const Case cases[] = {
        {"second voice at full strength", 1, 0x08, 0, true, 0x0000CC},
        {"second voice faded", 1, 0x00, 0, true, 0xAAAAEE},
        {"voice colours off", 2, 0x08, 0, false, 0x000000},
        {"black wins", 1, 0x81, 0, true, 0x000000},
        {"highlighted event faded", -1, 0x04, 0, true, 0xADF1AA},
        {"highlighted", -1, 0x02, 0, true, 0x6DA4F4},
        {"selected", 3, 0x01, 0, true, 0x0BADBF},
        {"page background", -1, 0x20, 0, true, 0xFFFFFF},
        {"hidden", -1, 0x18, 0, true, 0x999999},
        {"hidden second voice", 1, 0x18, 0, true, 0x9999FF},
        {"hidden second voice, voice colours off", 1, 0x18, 0, false, 0x999999},
        {"own colour", -1, 0x48, 0x123456, true, 0x123456},
        {"slur", -1, 0x108, 0, true, 0xA44142},
        {"no voice", -1, 0x08, 0, true, 0x000000},
        {"voice out of range", 4, 0x08, 0, true, 0x000000},
        // The editing-mode bits do not change the colour.
        {"edit point mode", 1, 0x1008, 0, true, 0x0000CC},
    };
    for (const Case& c : cases) {
        // A new context for each row keeps one row's voice-colour switch from reaching the next.
        // No device is bound, as choosing a colour needs none.
        CScoreDC dc;
        dc.SetVoiceColours(c.voiceColours);
        EXPECT_EQ(dc.GetDefaultColor(c.voice, c.flags, c.own), c.colour)
            << c.name << std::hex << " got " << dc.GetDefaultColor(c.voice, c.flags, c.own);
    }
    CScoreDC dc;
    EXPECT_EQ(dc.GetBackSystemColor(), 0xDFDFDFu);
}

// The expected widths are 0.6 of the zoom cut to a whole number: 4.0 gives 2.4 and then 2. The
// rows 2.5 and 3.0 tell cutting from rounding, which would turn 1.5 and 1.8 into 2.
TEST(ScoreDCPainting, BaseLineWidthAndRectanglesFollowTheZoom)
{
    struct Case
    {
        double zoom;
        int width;
    };
    for (const Case& c : {Case{150.0, 90}, Case{2.5, 1}, Case{3.0, 1}, Case{4.0, 2}, Case{100.0, 60}}) {
        PaintCanvas canvas(4, 4);
        CScoreDC dc;
        dc.SetZoom(c.zoom);
        dc.BeginPainting(&canvas.DC(), false, false);
        EXPECT_EQ(dc.GetBaseLineWidth(), c.width) << c.zoom;
        dc.EndPainting();
    }
    // At zoom 1 a rectangle of 50 units is one pixel, not none.
    PaintCanvas canvas(8, 8);
    CScoreDC dc;
    dc.SetZoom(1.0);
    dc.BeginPainting(&canvas.DC(), false, false);
    dc.SetDefaultColor(CScoreDC::kColorCurrentStaff, -1);
    dc.Rectangle(0, 0, 50, 50);
    EXPECT_EQ(canvas.InkCount(), 1);
    EXPECT_TRUE(canvas.IsInk(0, 0));
    dc.Rectangle(300, 300, 700, 600);
    // The canvas is not cleared, so the bounds still start at the first pixel. At zoom 1 a pixel
    // is 100 units and the far edges are exclusive, so 700 and 600 end the ink at x 6 and y 5.
    EXPECT_EQ(canvas.InkBounds(), QRect(0, 0, 7, 6));
    dc.RestoreColor();
    dc.EndPainting();
}

TEST(ScoreDCPainting, StacksPutTheDeviceBackEvenWhenAskedForMore)
{
    PaintCanvas canvas(4, 4);
    CPen original(PS_SOLID, 0, RGB(1, 2, 3));
    canvas.DC().SelectObject(&original);
    canvas.DC().SetTextColor(RGB(9, 9, 9));
    CScoreDC dc;
    // Unbound, settings do nothing and restores answer 1.
    dc.SetPen(RGB(255, 0, 0), 0, PS_SOLID);
    EXPECT_EQ(dc.RestorePen(3), 1);
    EXPECT_EQ(canvas.DC().GetCurrentPen(), &original);
    dc.BeginPainting(&canvas.DC(), false, false);
    dc.SetPen(RGB(255, 0, 0), 0, PS_SOLID);
    CPen* pFirst = canvas.DC().GetCurrentPen();
    // GetPen answers the pen that the latest SetPen displaced, not the one now selected. That is
    // why the current pens are read from the device itself.
    EXPECT_EQ(dc.GetPen(), &original);
    dc.SetPen(RGB(0, 255, 0), 0, PS_SOLID);
    EXPECT_EQ(dc.GetPen(), pFirst);
    CPen* pSecond = canvas.DC().GetCurrentPen();
    // One call changes both the text colour and the pen, and the single RestoreColor below must
    // undo both while leaving the two earlier pens on their stack.
    dc.SetDefaultColor(0x08, 1);
    EXPECT_EQ(canvas.DC().GetTextColor(), 0x0000CCu);
    EXPECT_NE(canvas.DC().GetCurrentPen(), pSecond);
    dc.RestoreColor();
    EXPECT_EQ(canvas.DC().GetTextColor(), RGB(9, 9, 9));
    EXPECT_EQ(canvas.DC().GetCurrentPen(), pSecond);
    // Two pens were pushed: a restore of five pops those two and notes the rest once.
    EXPECT_EQ(dc.RestorePen(5), 1);
    EXPECT_EQ(canvas.DC().GetCurrentPen(), &original);
    EXPECT_EQ(dc.RestoreTextColor(2), 1);
    EXPECT_EQ(dc.RestoreBrush(1), 1);
    EXPECT_EQ(canvas.DC().GetTextColor(), RGB(9, 9, 9));
    dc.EndPainting();
}

TEST(ScoreDCPainting, ExclusiveOrPenDrawnTwiceLeavesNoTraceAndNoWarning)
{
    PaintCanvas canvas(30, 30);
    canvas.DC().FillSolidRect(5, 5, 10, 20, RGB(0, 0, 255));
    // A deep copy, so that later painting on the canvas cannot change the reference image.
    const QImage before = canvas.Image().copy();
    CScoreDC dc;
    dc.SetZoom(100.0);
    dc.BeginPainting(&canvas.DC(), false, false);
    test::ScopedEnvironment warnings("VQ_NOT_IMPLEMENTED", nullptr);
    testing::internal::CaptureStderr();
    // Exclusive-or with the same value twice gives back the start: over the blue area a channel of
    // 0xFF goes to 0x77 and back, and one of 0x00 to 0x88 and back. Each pass undoes the three
    // settings made by SetColor one by one, then the raster mode, so the second pass starts from
    // the same state as the first.
    for (int pass = 0; pass < 2; ++pass) {
        dc.SetROP2(R2_XORPEN);
        dc.SetColor(0x888888);
        dc.Rectangle(2, 2, 20, 20);
        dc.RestoreTextColor();
        dc.RestoreBrush();
        dc.RestorePen();
        dc.RestoreROP2();
        EXPECT_EQ(canvas.Painter().compositionMode(), QPainter::CompositionMode_SourceOver) << pass;
        if (pass == 0) {
            // The first pass has to leave a mark, or a rectangle that drew nothing would also pass
            // the final comparison.
            EXPECT_NE(canvas.Image(), before);
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(canvas.Image(), before);
    dc.EndPainting();
}

} // namespace
} // namespace vq
