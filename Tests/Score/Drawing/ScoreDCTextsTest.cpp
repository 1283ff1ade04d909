// Texts drawn by the score drawing context in the score's text styles: the text-block drawer's
// lines, frames and caret, staff names, titles and composers, lyric syllables and extenders,
// lyric widths measured off the UI thread, and guitar chords in the real context.

#include "Mac/MacMFC/GDI/DC.h"
#include "Score/Drawing/GuitarChordChunkDrawer.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Drawing/TextDataDrawer.h"
#include "Score/Setup/ETextStyleMgr.h"
#include "Score/Symbols/Guitar/GuitarChunkData.h"
#include "Score/Symbols/Texts/TextData.h"
#include "Support/DravikFace.h"
#include "Support/PaintCanvas.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <thread>

namespace vq {
namespace {

using test::PaintCanvas;

CZAZStaff* TextStaffKey()
{
    return reinterpret_cast<CZAZStaff*>(static_cast<uintptr_t>(0x6000));
}

// Whether some pixel is clearly blue (the default lyric colour), antialiased edges aside.
bool HasBlue(const PaintCanvas& canvas)
{
    for (int y = 0; y < canvas.Image().height(); ++y)
        for (int x = 0; x < canvas.Image().width(); ++x)
            if (qBlue(canvas.Pixel(x, y)) > 0xC0 && qRed(canvas.Pixel(x, y)) < 0x60)
                return true;
    return false;
}

// A page of 400 x 300 pixels at zoom z (margins 20 pixels at zoom 1), one staff with its top
// line at y 100 and line distance 10, in the default text styles.
struct TextCanvas
{
    explicit TextCanvas(double fZoom = 1.0, bool bMonochrome = false) : canvas(400, 300), dc(&styles)
    {
        test::LoadDravikFace();
        styles.SetupDefaults();
        dc.SetZoom(fZoom);
        dc.BeginCalculations(CScoreDC::kOnePage);
        dc.CalculatePage(0, 40000, 30000, 2000, 2000, 2000, 2000, 0, 0, false);
        dc.CalculateStaff(0, TextStaffKey(), 0, 8000, 1000, 1000, 1, true, true, true, true, false, 0, 0x8008, 0x8000);
        dc.FinishCalculations();
        dc.BeginPainting(&canvas.DC(), bMonochrome, false);
        dc.SetCurrentStaff(TextStaffKey());
        dc.SetupDrawingPositionForStaff();
    }
    ~TextCanvas() { dc.EndPainting(); }

    CETextStyleMgr styles;
    PaintCanvas canvas;
    CScoreDC dc;
};

TEST(ScoreDCTexts, ExtenderUnitsSnapToTheUnitWidth)
{
    struct Case
    {
        int l;
        int r;
        int w;
        bool snap;
        int left;
        int units;
    };
    const Case cases[] = {
        {12, 40, 5, true, 15, 6},
        {12, 40, 5, false, 12, 6},
        // The snapped end lies before the start: nothing.
        {41, 44, 5, true, 45, 0},
        // A unit without width draws nothing instead of dividing by it.
        {12, 40, 0, true, 12, 0},
        {12, 40, -3, false, 12, 0},
    };
    for (const Case& c : cases) {
        int l = c.l;
        int r = c.r;
        EXPECT_EQ(CScoreDC::ExtenderUnits(l, r, c.w, c.snap), c.units) << c.l << ".." << c.r << " w " << c.w;
        if (c.units > 0) {
            EXPECT_EQ(l, c.left) << c.l << ".." << c.r;
        }
    }
}

TEST(ScoreDCTexts, TextBlockDrawerCases)
{
    CETextStyleMgr styles;
    styles.SetupDefaults();
    // Style 0 with a frame: ellipse (kind bits clear) or rectangle.
    CTextData two(U"Ab", 0);
    two.AddLine("Cd");
    // Out-of-range style: drawn as style 0.
    {
        PaintCanvas a(300, 200);
        PaintCanvas b(300, 200);
        CTextData inRange(U"Lento", 0);
        CTextData outOfRange(U"Lento", 99);
        CTextDataDrawer(&a.DC(), inRange, &styles, 1.0, false).Draw(20, 20);
        CTextDataDrawer(&b.DC(), outOfRange, &styles, 1.0, false).Draw(20, 20);
        EXPECT_GT(a.InkCount(), 0);
        EXPECT_EQ(a.Image(), b.Image());
    }
    // Lines stack downward from y with the usual negative height; the first line's bottom lies
    // one line below y.
    {
        PaintCanvas canvas(300, 200);
        CTextDataDrawer drawer(&canvas.DC(), two, &styles, 1.0, false);
        const int h = -drawer.GetFontHeight();
        ASSERT_GT(h, 5);
        drawer.Draw(20, 20);
        const QRect ink = canvas.InkBounds();
        EXPECT_GE(ink.top(), 20);
        EXPECT_LE(ink.bottom(), 20 + 2 * h);
        EXPECT_GT(ink.bottom(), 20 + h);
        EXPECT_EQ(drawer.GetTextHeight(), 2 * h);
    }
    // No lines: nothing but the frame, 0 wide and 0 high.
    {
        CTextData none;
        none.GetLines().clear();
        PaintCanvas plain(300, 200);
        CTextDataDrawer drawer(&plain.DC(), none, &styles, 1.0, false);
        drawer.Draw(20, 20);
        EXPECT_EQ(plain.InkCount(), 0);
        EXPECT_EQ(drawer.GetTextWidth(), 0);
        EXPECT_EQ(drawer.GetTextHeight(), 0);
    }
    // The ellipse frame reaches d / 2 further left and right than the rectangle (d = 6 at
    // scale 1: 3 pixels), and the frame does not cover the text.
    {
        CETextStyleMgr framed = styles;
        framed.GetAt(0).attributes = 0x01;
        PaintCanvas ellipse(300, 200);
        CTextDataDrawer(&ellipse.DC(), two, &framed, 1.0, false).Draw(100, 50);
        framed.GetAt(0).attributes = 0x03;
        PaintCanvas rectangle(300, 200);
        CTextDataDrawer(&rectangle.DC(), two, &framed, 1.0, false).Draw(100, 50);
        PaintCanvas text(300, 200);
        CTextDataDrawer(&text.DC(), two, &styles, 1.0, false).Draw(100, 50);
        EXPECT_EQ(rectangle.InkBounds().left(), 100 - 6);
        EXPECT_EQ(ellipse.InkBounds().left(), 100 - 6 - 3);
        EXPECT_NEAR(ellipse.InkBounds().right() - rectangle.InkBounds().right(), 3, 1);
        // The frame is drawn round the text, not over it.
        int covered = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                covered += text.IsInk(x, y) && !rectangle.IsInk(x, y) ? 1 : 0;
        EXPECT_EQ(covered, 0);
    }
    // Editing centres the lines on x; the frame still starts at x.
    {
        CETextStyleMgr framed = styles;
        framed.GetAt(0).attributes = 0x03;
        PaintCanvas editing(300, 200);
        CTextDataDrawer(&editing.DC(), two, &framed, 1.0, true).Draw(100, 50);
        PaintCanvas words(300, 200);
        CTextDataDrawer(&words.DC(), two, &styles, 1.0, true).Draw(100, 50);
        EXPECT_NEAR(words.InkBounds().center().x(), 100, 2);
        EXPECT_TRUE(editing.IsInk(94, 60));
        EXPECT_FALSE(words.IsInk(94, 60));
    }
    // The caret: index -1 at x 0, the line from y / -H, the end of the line past it; a second
    // caret drawing erases the first.
    {
        PaintCanvas canvas(300, 200);
        CTextDataDrawer drawer(&canvas.DC(), two, &styles, 1.0, false);
        const int h = -drawer.GetFontHeight();
        int nChar = 0;
        int nLine = 0;
        drawer.GetCarretPosForPoint(0, 1, nChar, nLine);
        EXPECT_EQ(nChar, -1);
        EXPECT_EQ(nLine, 0);
        drawer.GetCarretPosForPoint(1000, h + 1, nChar, nLine);
        EXPECT_EQ(nChar, 2);
        EXPECT_EQ(nLine, 1);
        drawer.GetCarretPosForPoint(1, 0, nChar, nLine);
        EXPECT_EQ(nChar, 0);
        drawer.DrawCarret(50, 50, 1, 0, true);
        EXPECT_GT(canvas.InkCount(), 0);
        drawer.DrawCarret(50, 50, 1, 0, true);
        EXPECT_EQ(canvas.InkCount(), 0);
        drawer.CreateWidths();
        EXPECT_TRUE(drawer.HasWidths());
        EXPECT_GT(drawer.GetCharWidth('W'), drawer.GetCharWidth('i'));
    }
}

TEST(ScoreDCTexts, StaffNamesTitlesAndComposers)
{
    // A small name at zoom 200 is laid out as a full one at zoom 150.
    TextCanvas small(2.0);
    small.dc.DrawStaffName(CString("Vl."), 0, true);
    TextCanvas full(1.5);
    full.dc.DrawStaffName(CString("Vl."), 0, false);
    ASSERT_GT(small.canvas.InkCount(), 0);
    EXPECT_EQ(small.canvas.InkBounds().size(), full.canvas.InkBounds().size());

    // The name is centred on the staff (top 100, bottom 140 at zoom 1), left at the page's edge.
    TextCanvas name;
    name.dc.DrawStaffName(CString("Viola"), 500, false);
    EXPECT_NEAR(name.canvas.InkBounds().center().y(), 120, 4);
    EXPECT_NEAR(name.canvas.InkBounds().left(), 5, 2);

    // The title centred on the page, the composer ending on the right margin, both above y
    // (60 pixels below the top margin).
    TextCanvas page;
    page.dc.PageRectangle(0, false);
    PaintCanvas& blank = page.canvas;
    blank.Painter().fillRect(0, 0, 400, 300, Qt::white);
    page.dc.DrawTitle(CString("Sonata"), 6000);
    const QRect title = page.canvas.InkBounds();
    EXPECT_NEAR(title.center().x(), 200, 3);
    EXPECT_LE(title.bottom(), 80);
    EXPECT_GT(title.bottom(), 60);
    blank.Painter().fillRect(0, 0, 400, 300, Qt::white);
    page.dc.DrawComposer(CString("Anon."), 6000);
    const QRect composer = page.canvas.InkBounds();
    EXPECT_NEAR(composer.right(), 380, 3);
    EXPECT_LE(composer.bottom(), 80);
}

TEST(ScoreDCTexts, LyricsInTheirStyleOrBlackWhenMonochrome)
{
    // The lyric style is blue by default.
    TextCanvas colour;
    colour.dc.DrawLyricSyllabe(10000, 0x8800000, 0, 1, CString("la"));
    EXPECT_TRUE(HasBlue(colour.canvas));
    // Centred on x 100 from the staff's x (the left margin, 20), its baseline on the bottom
    // line (y 140).
    EXPECT_NEAR(colour.canvas.InkBounds().center().x(), 120, 2);
    EXPECT_LE(colour.canvas.InkBounds().bottom(), 141);
    TextCanvas mono(1.0, true);
    mono.dc.DrawLyricSyllabe(10000, 0x8800000, 0, 1, CString("la"));
    EXPECT_GT(mono.canvas.InkCount(), 0);
    EXPECT_FALSE(HasBlue(mono.canvas));
    // The second verse lies one line of the style lower.
    TextCanvas second;
    second.dc.DrawLyricSyllabe(10000, 0x8800000, 1, 2, CString("la"));
    EXPECT_GT(second.canvas.InkBounds().top(), colour.canvas.InkBounds().bottom() - 2);

    // An extender of underscores from x 50 to 250 (70 to 270 on the page); the last unit
    // starts at or before the end.
    TextCanvas extender;
    extender.dc.DrawLyricUnderline(5000, 25000, 0x8800000, 0, 1, CString("_"), false);
    EXPECT_NEAR(extender.canvas.InkBounds().left(), 70, 2);
    EXPECT_GE(extender.canvas.InkBounds().right(), 262);
    EXPECT_LE(extender.canvas.InkBounds().right(), 270 + 10);
    TextCanvas backwards;
    backwards.dc.DrawLyricUnderline(25000, 5000, 0x8800000, 0, 1, CString("_"), true);
    EXPECT_EQ(backwards.canvas.InkCount(), 0);
}

TEST(ScoreDCTexts, LyricWidthsAreMeasuredOnAnImageOnAnyThread)
{
    CETextStyleMgr styles;
    styles.SetupDefaults();
    CScoreDC withStyles(&styles);
    CScoreDC without;
    EXPECT_EQ(without.GetTextWidthFast(CString("Hallelujah")), 0);
    const int width = withStyles.GetTextWidthFast(CString("Hallelujah"));
    PaintCanvas canvas(10, 10);
    CTextData text(U"Hallelujah", 1);
    EXPECT_EQ(width, CTextDataDrawer(&canvas.DC(), text, &styles, 100.0, false).GetTextWidthFast());
    EXPECT_GT(width, withStyles.GetTextWidthFast(CString("Ha")));
    int offThread = -1;
    std::thread worker([&] { offThread = withStyles.GetTextWidthFast(CString("Hallelujah")); });
    worker.join();
    EXPECT_EQ(offThread, width);
}

TEST(ScoreDCTexts, GuitarChordDrawnWithoutChangingItsRecord)
{
    CGuitarChunkData data;
    // Unset counts; a muted string 0 and a dot in fret 3 of string 1.
    data.layout = 0;
    data.strings[0] = 0x20;
    data.strings[1] = 0x13;
    const CGuitarChunkData before = data;
    tagLOGFONTA font{};
    font.lfHeight = -12;
    std::strcpy(font.lfFaceName, "Liberation Sans");
    CGuitarChordChunkDrawer drawer(&data, CString("C"), font, 0);
    drawer.SetUnit(CGuitarChordChunkDrawer::kUnitDevice);
    // Zoom 100: a score unit is a pixel. The staff's bottom line at y 140.
    PaintCanvas canvas(400, 300);
    CScoreDC dc;
    dc.SetZoom(100.0);
    dc.BeginCalculations(CScoreDC::kOnePage);
    dc.CalculatePage(0, 400, 300, 0, 0, 0, 0, 0, 0, false);
    dc.CalculateStaff(0, TextStaffKey(), 0, 100, 10, 10, 1, true, true, true, true, false, 0, 0x8008, 0x8000);
    dc.FinishCalculations();
    dc.BeginPainting(&canvas.DC(), false, false);
    dc.SetCurrentStaff(TextStaffKey());
    dc.SetupDrawingPositionForStaff();
    dc.DrawGuitarChord(200, 0x8800000, 100, &drawer, CScoreDC::kColorCurrentStaff, 1);
    dc.EndPainting();
    EXPECT_EQ(data.layout, before.layout);
    EXPECT_TRUE(std::equal(std::begin(data.strings), std::end(data.strings), std::begin(before.strings)));
    // Six strings 14 apart from x 200 - 35 and five lines (nut and four frets) 16 apart above y 140.
    const int left = 200 - 35;
    int strings = 0;
    for (int x = left - 2; x <= left + 5 * 14 + 2; ++x)
        strings += canvas.IsInk(x, 140 - 8) && !canvas.IsInk(x + 1, 140 - 8) ? 1 : 0;
    EXPECT_EQ(strings, 6);
    int lines = 0;
    for (int y = 140 - 4 * 16 - 5; y <= 141; ++y)
        lines += canvas.IsInk(left + 7, y) && !canvas.IsInk(left + 7, y + 1) ? 1 : 0;
    EXPECT_EQ(lines, 5);
    // The muted X above the nut, the dot in the third fret space.
    EXPECT_GT(canvas.InkCount(), 0);
    EXPECT_TRUE(canvas.IsInk(left + 16, 76 + 16 * 2 + 8));
    EXPECT_FALSE(canvas.IsInk(left + 16, 76 + 16 * 1 + 8));
    EXPECT_TRUE(canvas.IsInk(left, 76 - 10));
}

} // namespace
} // namespace vq
