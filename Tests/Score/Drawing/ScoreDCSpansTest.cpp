// Connecting symbols drawn by the score drawing context: beams and their clip, tremolo bars,
// the tapered arc and its printed form, tuplet brackets and numbers, glissandi, an arpeggio
// across two staves and dotted voice lines.

#include "Mac/MacMFC/GDI/Pen.h"
#include "Score/Drawing/ArcDrawer.h"
#include "Score/Drawing/ScoreDC.h"
#include "Support/DravikFace.h"
#include "Support/PaintCanvas.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>

#include <string>

namespace vq {
namespace {

using test::PaintCanvas;

CZAZStaff* SpanStaffKey(int n)
{
    return reinterpret_cast<CZAZStaff*>(static_cast<uintptr_t>(0x5000 + 16 * n));
}

// Staves at zoom z with their system at x 0 on a 400 x 300 canvas: line distance nLine score
// units, the first top line at 4000 (y 40 at zoom 1), each next one 60 pixels lower.
struct SpanCanvas
{
    static constexpr int32_t kMiddle = 0x8800400;

    explicit SpanCanvas(int nStaves = 1, double fZoom = 1.0, int32_t nLine = 1000) : canvas(400, 300)
    {
        test::LoadDravikFace();
        dc.SetZoom(fZoom);
        dc.BeginCalculations(CScoreDC::kOnePage);
        dc.CalculatePage(0, 40000, 30000, 0, 0, 0, 0, 0, 0, false);
        for (int i = 0; i < nStaves; ++i)
            dc.CalculateStaff(i, SpanStaffKey(i), 0, i == 0 ? 4000 : 1000, nLine, 1000, nStaves, true, true, i == 0,
                              i + 1 == nStaves, false, 0, 0x8008, 0x8000);
        dc.FinishCalculations();
        dc.BeginPainting(&canvas.DC(), false, false);
        dc.SetCurrentStaff(SpanStaffKey(0));
        dc.SetupDrawingPositionForStaff();
        dc.SetDefaultColor(CScoreDC::kColorCurrentStaff, -1);
    }
    ~SpanCanvas()
    {
        dc.RestoreColor();
        dc.EndPainting();
    }
    // Runs of ink in column x: their count, and the rows in them.
    int Bands(int x, int y0, int y1) const
    {
        int n = 0;
        bool in = false;
        for (int y = y0; y <= y1; ++y) {
            const bool ink = canvas.IsInk(x, y);
            n += ink && !in ? 1 : 0;
            in = ink;
        }
        return n;
    }
    int InkRows(int x, int y0, int y1) const
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            n += canvas.IsInk(x, y) ? 1 : 0;
        return n;
    }

    PaintCanvas canvas;
    CScoreDC dc;
};

TEST(ScoreDCSpans, BeamLinesInsideTheirPieceOnly)
{
    // One level from x 50 to 250 at the top line (y 40), 187/256 of a step = 3 pixels thick.
    SpanCanvas beam;
    beam.dc.DrawBeamLine(20000, 0, 5000, 0, 40000, 0x8800800, false, false);
    EXPECT_EQ(beam.canvas.InkBounds(), QRect(50, 40, 201, 5)) << beam.canvas.InkBounds().x();
    struct Case
    {
        const char* name;
        int32_t length;
        int32_t l;
        int32_t r;
    };
    const Case none[] = {{"empty clip", 20000, 10000, 10000}, {"zero length", 0, 0, 40000}};
    for (const Case& c : none) {
        SpanCanvas empty;
        empty.dc.DrawBeamLine(c.length, 0, 5000, c.l, c.r, 0x8800800, false, false);
        EXPECT_EQ(empty.canvas.InkCount(), 0) << c.name;
    }
    // The piece 100..200 of the same beam.
    SpanCanvas piece;
    piece.dc.DrawBeamLine(20000, 0, 5000, 10000, 20000, 0x8800800, false, false);
    EXPECT_EQ(piece.canvas.InkBounds().left(), 100);
    EXPECT_EQ(piece.canvas.InkBounds().right(), 199);
    // Two levels stacked downward, 375/256 of a step apart.
    SpanCanvas two;
    two.dc.DrawBeam(2, 20000, 0, 5000, 0, 40000, 0x8800800, false, false);
    EXPECT_EQ(two.Bands(150, 30, 60), 2);
}

TEST(ScoreDCSpans, TremoloBarsAfterTheFirstAreHalfAndInset)
{
    SpanCanvas tremolo(1, 4.0, 1000);
    // Line distance 40 pixels: a full bar is 187/256 of a step (14 pixels) thick, the others
    // half of it, inset by 20.
    tremolo.dc.DrawLongTremolo(3, 5000, 0, 1000, 1000, 6000, 0x8800800, false);
    EXPECT_EQ(tremolo.Bands(100, 0, 299), 3);
    EXPECT_EQ(tremolo.Bands(45, 0, 299), 1);
    EXPECT_EQ(tremolo.Bands(235, 0, 299), 1);
    EXPECT_EQ(tremolo.Bands(65, 0, 299), 3);
    const int full = tremolo.InkRows(45, 0, 299);
    const int all = tremolo.InkRows(100, 0, 299);
    EXPECT_NEAR(all - full, full, 3);
}

TEST(ScoreDCSpans, ArcTapersAndEndsInPoints)
{
    EXPECT_EQ(CArcDrawer::SampleCount(5), 100);
    EXPECT_EQ(CArcDrawer::SampleCount(6), 120);

    // A slur at line distance 36 (thickness 6) from x 36 to 324 on the middle line (y 216),
    // arching about 54 pixels up.
    SpanCanvas slur(1, 3.6, 1000);
    const int32_t base = SpanCanvas::kMiddle;
    const CPoint points[4] = {CPoint(1000, base), CPoint(3000, base + 0x400), CPoint(7000, base + 0x400),
                              CPoint(9000, base)};
    slur.dc.DrawArc(points, 0, 11000);
    const int middle = slur.InkRows(180, 0, 299);
    EXPECT_GE(middle, 6);
    EXPECT_LE(middle, 8);
    EXPECT_GT(CArcDrawer::LastPieceCount(), 5);
    EXPECT_LT(CArcDrawer::LastPieceCount(), 80);
    // Near the ends about 0.31 of it.
    const int nearEnd = slur.InkRows(40, 0, 299);
    EXPECT_GE(nearEnd, 1);
    EXPECT_LE(nearEnd, 4);

    // Printed: one curve of the full thickness, ends included.
    SpanCanvas printed(1, 3.6, 1000);
    printed.canvas.DC().SetPrinting(true);
    printed.dc.DrawArc(points, 0, 11000);
    EXPECT_GE(printed.InkRows(40, 0, 299), 5);
    EXPECT_NEAR(printed.InkRows(180, 0, 299), 6, 1);

    // Coinciding ends draw nothing, whatever the middle points.
    SpanCanvas closed(1, 3.6, 1000);
    const CPoint loop[4] = {CPoint(1000, base), CPoint(3000, base + 0x400), CPoint(7000, base + 0x400),
                            CPoint(1000, base)};
    closed.dc.DrawArc(loop, 0, 11000);
    EXPECT_EQ(closed.canvas.InkCount(), 0);

    // A tie across a line break: the piece on each line holds only its part.
    SpanCanvas first(1, 3.6, 1000);
    first.dc.DrawArc(points, 0, 5000);
    EXPECT_LT(first.canvas.InkBounds().right(), 180);
    EXPECT_GT(first.canvas.InkCount(), 0);
}

TEST(ScoreDCSpans, TupletHooksAndNumber)
{
    const CString three("3");
    struct Case
    {
        const char* name;
        int32_t pitch;
        int kind;
        bool hooksDown; // ink below the line at its ends
        bool bracket;
    };
    const Case cases[] = {
        {"below the middle line", SpanCanvas::kMiddle - 0x100, 0, false, true},
        {"on the middle line", SpanCanvas::kMiddle, 0, true, true},
        {"number only", SpanCanvas::kMiddle, 3, true, false},
    };
    for (const Case& c : cases) {
        SpanCanvas tuplet(1, 2.0, 1000);
        tuplet.dc.DrawTuplet(2000, c.pitch, 0, 20000, 12000, c.pitch, three, c.kind, false, false);
        const int y = tuplet.dc.GetScaledPosForPitchEx(c.pitch);
        // The hooks at x 40 (the start), 20 pixels long.
        EXPECT_EQ(tuplet.canvas.IsInk(40, y + 10), c.bracket && c.hooksDown) << c.name;
        EXPECT_EQ(tuplet.canvas.IsInk(40, y - 10), c.bracket && !c.hooksDown) << c.name;
        // The line itself between them, away from the number.
        EXPECT_EQ(tuplet.canvas.IsInk(70, y), c.bracket) << c.name;
        // The number in the middle, x 140.
        const QRect ink = tuplet.canvas.InkBounds();
        EXPECT_TRUE(ink.contains(140, ink.center().y())) << c.name;
    }
}

TEST(ScoreDCSpans, GlissandoArpeggioAndVoiceLines)
{
    SpanCanvas gliss;
    gliss.dc.SetTextColor(0x0000CC);
    gliss.dc.DrawGlissando(5000, 0x8800000, 15000, 0x8800800, 0, 10000);
    EXPECT_TRUE(gliss.canvas.IsInk(50, 80));
    EXPECT_TRUE(gliss.canvas.IsInk(99, 61));
    EXPECT_FALSE(gliss.canvas.IsInk(101, 60));
    EXPECT_GT(qRed(gliss.canvas.Pixel(50, 80)), 0xC0);
    EXPECT_LT(qGreen(gliss.canvas.Pixel(50, 80)), 0x40);
    gliss.dc.RestoreTextColor();

    // Two staves: tops at 40 and 100 (bottom lines 80 and 140). The arpeggio is drawn from the
    // lower staff, runs from the top line of the upper one to the bottom line of the lower one.
    SpanCanvas grand(2);
    grand.dc.SetCurrentStaff(SpanStaffKey(1));
    grand.dc.SetupDrawingPositionForStaff();
    grand.dc.DrawArpeggio(10000, 4, 0x8800800, 5, 0x8800000, false);
    EXPECT_EQ(grand.dc.GetCurrentStaff(), SpanStaffKey(1));
    EXPECT_EQ(grand.dc.GetStaffTopLineY(), 100);
    // The wave's glyphs reach a little past its ends.
    const QRect ink = grand.canvas.InkBounds();
    EXPECT_NEAR(ink.top(), 40, 10);
    EXPECT_NEAR(ink.bottom(), 140, 10);
    EXPECT_NEAR(ink.center().x(), 100, 8);

    // A dotted voice line: dashes of LS / 2 = 5 pixels; a solid one has no gap.
    SpanCanvas dotted;
    dotted.dc.DrawCrossStaffVoicingLine(0, 0x8800400, 20000, 0x8800400, 1, 1, CScoreDC::kColorCurrentStaff);
    EXPECT_EQ(dotted.canvas.Row(60, 5, 24), "#####.....#####.....");
    EXPECT_EQ(dotted.canvas.Pixel(5, 60), 0xFFCC0000u);
    SpanCanvas solid;
    solid.dc.DrawCrossStaffVoicingLine(0, 0x8800400, 20000, 0x8800400, 0, -1, CScoreDC::kColorCurrentStaff);
    EXPECT_EQ(solid.canvas.Row(60, 5, 24), std::string(20, '#'));
    // Coinciding ends of a dotted line: nothing.
    SpanCanvas point;
    point.dc.DrawDotedLine(10, 10, 10, 10, 3);
    EXPECT_EQ(point.canvas.InkCount(), 0);
}

} // namespace
} // namespace vq
