// Performance marks drawn by the score drawing context: continuation lines piece by piece
// across a line break with their offsets, hooks and colours, octave lines, the short trill,
// the hairpin split over two lines and the plain pedal bracket.

#include "Score/Drawing/ScoreDC.h"
#include "Support/DravikFace.h"
#include "Support/PaintCanvas.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>

#include <string>

namespace vq {
namespace {

using test::PaintCanvas;

CZAZStaff* MarkStaffKey()
{
    return reinterpret_cast<CZAZStaff*>(static_cast<uintptr_t>(0x4000));
}

// A staff at zoom 1 (a pixel is 100 score units) with its system at x 0: top line at y 40,
// line distance (LS) 10 pixels, so the middle line (extended pitch 0x8800400) lies at y 60.
struct MarkCanvas
{
    static constexpr int32_t kMiddle = 0x8800400;
    static constexpr int32_t kAbove = 0x8800800; // the top line, y 40

    explicit MarkCanvas(unsigned int nColourFlags = CScoreDC::kColorCurrentStaff, uint32_t nColour = 0)
        : canvas(320, 120)
    {
        test::LoadDravikFace();
        dc.SetZoom(1.0);
        dc.BeginCalculations(CScoreDC::kOnePage);
        dc.CalculatePage(0, 32000, 12000, 0, 0, 0, 0, 0, 0, false);
        dc.CalculateStaff(0, MarkStaffKey(), 0, 4000, 1000, 100, 1, true, true, true, true, false, 0, 0x8008, 0x8000);
        dc.FinishCalculations();
        dc.BeginPainting(&canvas.DC(), false, false);
        dc.SetCurrentStaff(MarkStaffKey());
        dc.SetupDrawingPositionForStaff();
        dc.SetDefaultColor(nColourFlags, -1, nColour);
    }
    ~MarkCanvas()
    {
        dc.RestoreColor();
        dc.EndPainting();
    }
    // The first inked x on row y, -1 when none.
    int FirstInk(int y) const
    {
        for (int x = 0; x < canvas.Image().width(); ++x)
            if (canvas.IsInk(x, y))
                return x;
        return -1;
    }
    int LastInk(int y) const
    {
        for (int x = canvas.Image().width() - 1; x >= 0; --x)
            if (canvas.IsInk(x, y))
                return x;
        return -1;
    }
    // The inked rows of column x.
    std::string Column(int x, int y0, int y1) const
    {
        std::string s;
        for (int y = y0; y <= y1; ++y)
            s += canvas.IsInk(x, y) ? '#' : '.';
        return s;
    }

    PaintCanvas canvas;
    CScoreDC dc;
};

TEST(ScoreDCMarks, SimpleMarksAreTheFontPrimitivesAtTheStaffPosition)
{
    // Each mark at x 100 (device) on the top line (y 40), against the primitive drawn there with
    // the font bound as the context binds it: the staff's line distance, or three quarters of it
    // for metronome and rubato marks.
    struct Case
    {
        const char* name;
        void (*context)(CScoreDC&);
        void (*primitive)(CDravikFont&);
        int musicSize;
    };
    const Case cases[] = {
        {"dynamic", [](CScoreDC& dc) { dc.DrawDynaSymbol(10000, 0x8800800, 7); },
         [](CDravikFont& f) { f.DrawDynaSymbol(100, 40, 7); }, 10},
        {"dynamic text", [](CScoreDC& dc) { dc.DrawDynaSymbolUncommon(10000, 0x8800800, CString("sfz")); },
         [](CDravikFont& f) { f.DrawDynaSymbolUncommon(100, 40, CString("sfz")); }, 10},
        {"tempo word", [](CScoreDC& dc) { dc.DrawTempoSymbol(10000, 0x8800800, 3); },
         [](CDravikFont& f) { f.DrawTempoSymbol(100, 40, 3); }, 10},
        {"tempo text", [](CScoreDC& dc) { dc.DrawTempoSymbolUncommon(10000, 0x8800800, CString("Lento")); },
         [](CDravikFont& f) { f.DrawTempoSymbolUncommon(100, 40, CString("Lento")); }, 10},
        {"expression", [](CScoreDC& dc) { dc.DrawExpressionSymbol(10000, 0x8800800, CString("dolce")); },
         [](CDravikFont& f) { f.DrawExpression(100, 40, CString("dolce")); }, 10},
        {"breath", [](CScoreDC& dc) { dc.DrawBreathSymbol(10000, 0x8800800); },
         [](CDravikFont& f) { f.DrawBreathSymbol(100, 40); }, 10},
        {"pedal", [](CScoreDC& dc) { dc.DrawPedalSymbol(10000, 0x8800800, 1); },
         [](CDravikFont& f) { f.DrawPedalSymbol(100, 40, 1); }, 10},
        {"metronome", [](CScoreDC& dc) { dc.DrawTempoMark(10000, 0x8800800, 4, 1, 96); },
         [](CDravikFont& f) { f.DrawTempoMark(100, 40, 4, 1, 96); }, 7},
        {"rubato", [](CScoreDC& dc) { dc.DrawTempoRubato(10000, 0x8800800, 950); },
         [](CDravikFont& f) { f.DrawCenteredText(100, 40, 2, CString("R=950\xE2\x80\xB0")); }, 7},
    };
    for (const Case& c : cases) {
        MarkCanvas drawn;
        c.context(drawn.dc);
        MarkCanvas expected;
        expected.dc.Use(&expected.canvas.DC(), c.musicSize, expected.dc.GetTextSize(), 1.0);
        c.primitive(expected.dc);
        EXPECT_GT(expected.canvas.InkCount(), 0) << c.name;
        EXPECT_EQ(drawn.canvas.Image(), expected.canvas.Image()) << c.name;
    }
}

TEST(ScoreDCMarks, ContinuationLinesStartAfterTheirWordAndHookTowardTheStaff)
{
    // Spans from x 0 to x 250 (device), on one line; the line at the middle line (y 60) or
    // above it (y 40).
    struct Case
    {
        const char* name;
        int32_t pitch;
        int dashesFrom; // -1: no line
        int hookTo;     // y of the hook's far end
    };
    const Case cases[] = {
        {"on the middle line", MarkCanvas::kMiddle, 100, 55},
        {"above it", MarkCanvas::kAbove, 100, 45},
    };
    for (const Case& c : cases) {
        MarkCanvas mark;
        const int y = c.pitch == MarkCanvas::kMiddle ? 60 : 40;
        mark.dc.DrawCresc(0, c.pitch, true, CScoreDC::kColorCurrentStaff, true, 0, 0, 25000, 25000);
        // The word "crescendo" is about nine spaces long: the dashes begin ten spaces after
        // the span's start and end at its end with the hook.
        EXPECT_EQ(mark.FirstInk(y - 20), -1) << c.name;
        int first = -1;
        for (int x = 95; x < 320 && first < 0; ++x)
            if (mark.canvas.IsInk(x, y))
                first = x;
        EXPECT_EQ(first, c.dashesFrom) << c.name;
        EXPECT_EQ(mark.LastInk(y), 250) << c.name;
        EXPECT_TRUE(mark.canvas.IsInk(250, c.hookTo)) << c.name;
        EXPECT_FALSE(mark.canvas.IsInk(250, 2 * y - c.hookTo)) << c.name;
        // The line shows in the hidden-symbol colour.
        EXPECT_NEAR(qRed(mark.canvas.Pixel(250, y)), 0x99, 1) << c.name;
        EXPECT_NEAR(qBlue(mark.canvas.Pixel(250, y)), 0x99, 1) << c.name;
    }
}

TEST(ScoreDCMarks, SecondPieceOfACrescendoDrawsOnlyItsDashes)
{
    // The span started 50 pixels before this line's start: its dashes continue from where the
    // first line's began, ten spaces after the span's start (x 50 here), and no word is drawn.
    MarkCanvas second;
    second.dc.DrawCresc(-5000, MarkCanvas::kMiddle, true, CScoreDC::kColorCurrentStaff, true, -5000, 0, 20000, 20000);
    EXPECT_EQ(second.FirstInk(60), 50);
    const QRect ink = second.canvas.InkBounds();
    EXPECT_GE(ink.top(), 55);
    EXPECT_LE(ink.bottom(), 60);

    // In ordinary display (no line asked for) only the word, on the first piece.
    MarkCanvas plain;
    plain.dc.DrawCresc(0, MarkCanvas::kMiddle, true, CScoreDC::kColorCurrentStaff, false, 0, 0, 25000, 25000);
    EXPECT_GT(plain.canvas.InkCount(), 0);
    EXPECT_LT(plain.canvas.InkBounds().right(), 100);
    MarkCanvas plainSecond;
    plainSecond.dc.DrawCresc(-5000, MarkCanvas::kMiddle, true, 8, false, -5000, 0, 20000, 20000);
    EXPECT_EQ(plainSecond.canvas.InkCount(), 0);
}

TEST(ScoreDCMarks, OffsetsOfTheWordAndLineSymbols)
{
    struct Case
    {
        const char* name;
        void (*draw)(CScoreDC&);
        int dashesFrom;
    };
    const Case cases[] = {
        {"accelerando", [](CScoreDC& dc) { dc.DrawAccelerando(0, 0x8800800, 0, 8, true, 0, 0, 25000, 25000); }, 50},
        {"six-character free text",
         [](CScoreDC& dc) { dc.DrawAccelerandoUncommon(0, 0x8800800, CString("poco a"), 8, true, 0, 0, 25000, 25000); },
         60},
        {"free crescendo text",
         [](CScoreDC& dc) { dc.DrawCrescUncommon(0, 0x8800800, CString("cr."), 8, true, 0, 0, 25000, 25000); }, 30},
        {"octave line", [](CScoreDC& dc) { dc.DrawAll8(true, 0, 0, 25000, 25000, false, 0x8800800); }, 35},
    };
    for (const Case& c : cases) {
        MarkCanvas mark;
        c.draw(mark.dc);
        int first = -1;
        for (int x = c.dashesFrom - 3; x < 320 && first < 0; ++x)
            if (mark.canvas.IsInk(x, 40) && !mark.canvas.IsInk(x, 36))
                first = x;
        EXPECT_EQ(first, c.dashesFrom) << c.name;
    }
    // A span shorter than its offset: no dashes and no hook, the word alone.
    MarkCanvas shortSpan;
    shortSpan.dc.DrawCresc(0, 0x8800800, true, 8, true, 0, 0, 8000, 8000);
    MarkCanvas wordOnly;
    wordOnly.dc.DrawCresc(0, 0x8800800, true, 8, false, 0, 0, 8000, 8000);
    EXPECT_GT(wordOnly.canvas.InkCount(), 0);
    EXPECT_EQ(shortSpan.canvas.Image(), wordOnly.canvas.Image());
    // The octave line's dashes are in the symbol's own colour (voice 2 red here).
    MarkCanvas octave(CScoreDC::kColorOwn | CScoreDC::kColorCurrentStaff, 0x0000CC);
    octave.dc.DrawAll8(false, -10000, 0, 25000, 25000, true, 0x8800800);
    EXPECT_NEAR(qRed(octave.canvas.Pixel(250, 40)), 0xCC, 4);
    EXPECT_LT(qBlue(octave.canvas.Pixel(250, 40)), 8);
}

TEST(ScoreDCMarks, ShortTrillDrawsOnlyItsSign)
{
    MarkCanvas sign;
    sign.dc.Use(&sign.canvas.DC(), 10, sign.dc.GetTextSize(), 1.0);
    sign.dc.DrawTrillSymbol(0, 40, 0);
    ASSERT_GT(sign.canvas.InkCount(), 0);

    MarkCanvas shortTrill;
    shortTrill.dc.DrawTrill(true, 0, 0, 1900, 1900, 0x8800800, 0);
    EXPECT_EQ(shortTrill.canvas.Image(), sign.canvas.Image());

    // A long one adds its wave after two spaces, inside the piece.
    MarkCanvas longTrill;
    longTrill.dc.DrawTrill(true, 0, 0, 15000, 25000, 0x8800800, 0);
    EXPECT_GT(longTrill.canvas.InkCount(), sign.canvas.InkCount());
    EXPECT_LT(longTrill.canvas.InkBounds().right(), 150);
    // The second piece shows only the wave.
    MarkCanvas wave;
    wave.dc.DrawTrill(false, -10000, 0, 15000, 15000, 0x8800800, 0);
    EXPECT_GT(wave.canvas.InkCount(), 0);
    EXPECT_LE(wave.canvas.InkBounds().left(), 3);
}

TEST(ScoreDCMarks, HairpinSplitOverTwoLines)
{
    // A crescendo from x 0 to 200 with its open end 40 pixels wide around y 60; the first line
    // shows 0..100, the second 100..200 of the same wedge.
    MarkCanvas first;
    first.dc.DrawHarpin(0, 0, 10000, 20000, true, 0x8800400 + 0x400, 0x8800400 - 0x400);
    MarkCanvas second;
    second.dc.DrawHarpin(0, 10000, 20000, 20000, true, 0x8800400 + 0x400, 0x8800400 - 0x400);
    const QRect a = first.canvas.InkBounds();
    const QRect b = second.canvas.InkBounds();
    EXPECT_LE(a.right(), 100);
    EXPECT_GE(b.left(), 100);
    EXPECT_LT(a.height(), b.height());
    EXPECT_EQ(first.Column(2, 55, 65), ".....#.....");
    EXPECT_TRUE(second.canvas.IsInk(199, 40));
    EXPECT_TRUE(second.canvas.IsInk(199, 80));
    EXPECT_FALSE(second.canvas.IsInk(199, 60));
}

TEST(ScoreDCMarks, AHairpinWhoseEndsLieAtTheIntRangeEndsRecordsAnOpeningInsideItsWedge)
{
    // A damaged hairpin's lengths before and after its piece reach the ends of the int range;
    // its piece, near the middle, is about half open either way.
    struct Case
    {
        bool bCrescendo;
        const char* pszWedge;
    };
    const Case cases[] = {
        {true, "  wedge 1641038..2000000 axis 0x8800400 opening 512..512"},
        {false, "  wedge 1641038..2000000 axis 0x8800400 opening 511..511"},
    };
    for (const Case& c : cases) {
        CScoreDC::Recorder log;
        CScoreDC dc;
        dc.SetRecorder(&log);
        dc.DrawHarpin(INT32_MIN, 1641038, 2000000, INT32_MAX, c.bCrescendo, 0x8800400 + 0x400, 0x8800400 - 0x400);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1], c.pszWedge) << c.bCrescendo;
    }
}

TEST(ScoreDCMarks, PedalLines)
{
    // Line at y 80 (the bottom line), hooks up to y 70.
    MarkCanvas plain;
    plain.dc.DrawLongPedalMultiV(0, 0, 20000, 20000, 0x8800000, 0x8800200, {});
    EXPECT_EQ(plain.Column(0, 68, 82), "..###########..");
    EXPECT_EQ(plain.Column(200, 68, 82), "..###########..");
    EXPECT_EQ(plain.FirstInk(80), 0);
    EXPECT_EQ(plain.LastInk(80), 200);
    EXPECT_EQ(plain.FirstInk(75), 0);

    // A change at 100: a notch two spaces wide and half the hook deep.
    MarkCanvas notch;
    notch.dc.DrawLongPedalMultiV(0, 0, 20000, 20000, 0x8800000, 0x8800200, {10000});
    EXPECT_TRUE(notch.canvas.IsInk(100, 75));
    EXPECT_FALSE(notch.canvas.IsInk(100, 80));
    EXPECT_TRUE(notch.canvas.IsInk(89, 80));
    EXPECT_FALSE(notch.canvas.IsInk(100, 74));

    // The slanted form: from the line at the start to the hook level at the end.
    MarkCanvas slanted;
    slanted.dc.DrawLongPedalN(0, 0, 20000, 20000, 0x8800000, 0x8800200);
    EXPECT_TRUE(slanted.canvas.IsInk(100, 75));
    EXPECT_FALSE(slanted.canvas.IsInk(100, 80));
}

} // namespace
} // namespace vq
