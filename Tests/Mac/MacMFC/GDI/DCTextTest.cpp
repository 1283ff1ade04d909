// Text output and measuring of the device context. Notation glyphs are checked pixel by pixel
// with a generated font whose glyphs are rectangles on whole pixels; text fonts (whatever
// family the default face resolves to) are checked by shape and position against a reference
// drawing, never by exact system-font pixels.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/String.h"
#include "Support/PaintCanvas.h"
#include "Support/TestGlyphFont.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>

#include <string>

namespace vq {
namespace {

using test::PaintCanvas;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr QRgb kRedPixel = 0xFFFF0000;
constexpr int kHeight = 20; // pixels, as |lfHeight|

void MakeGlyphFont(CFont& font, int nWidth = 0)
{
    ASSERT_FALSE(test::LoadTestGlyphFont().isEmpty());
    font.CreateFont(-kHeight, nWidth, 0, 0, 0, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, test::kTestGlyphFamily);
}

void MakeTextFont(CFont& font, int nWidth = 0, int nOrientation = 0)
{
    font.CreateFont(-kHeight, nWidth, 0, nOrientation, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Geneva");
}

class GlyphCanvas : public PaintCanvas
{
public:
    explicit GlyphCanvas(int nFontWidth = 0, int nWidth = 80, int nHeight = 80) : PaintCanvas(nWidth, nHeight)
    {
        MakeGlyphFont(m_font, nFontWidth);
        DC().SelectObject(&m_font);
        DC().SetTextColor(kRed);
    }

private:
    CFont m_font;
};

// Codes 0x41 0x42 become U+F041 U+F042, drawn on the baseline at (x, y) plus the origin.
TEST(DCGlyphText, GlyphCodesDrawNotationGlyphsOnTheBaseline)
{
    GlyphCanvas canvas;
    canvas.DC().SetViewportOrg(5, 5);
    canvas.DC().SetTextAlign(TA_BASELINE);
    EXPECT_EQ(canvas.DC().TextOut(10, 30, "\x41\x42", 2), 1);

    // Glyph 0x41: columns 15..24, rows 21..34; glyph 0x42 one advance (12) further: columns
    // 29..34, rows 29..38.
    EXPECT_EQ(canvas.InkBounds(), QRect(15, 21, 20, 18)) << canvas.Row(30, 10, 40);
    EXPECT_EQ(canvas.InkCount(), 10 * 14 + 6 * 10);
    EXPECT_EQ(canvas.Pixel(15, 21), kRedPixel);
    EXPECT_EQ(canvas.Pixel(24, 34), kRedPixel);
    EXPECT_EQ(canvas.Pixel(29, 38), kRedPixel);
    EXPECT_FALSE(canvas.IsInk(25, 30));
    EXPECT_EQ(canvas.Painter().brush().color(), QColor(255, 0, 0)) << "the glyph path leaves the text brush";
    EXPECT_EQ(canvas.DC().GetTextExtent("\x41\x42", 2), CSize(22, kHeight));
}

// Alignment shifts of a 20-pixel font: top +20, bottom -5, centre half the width, right the
// whole width. lfWidth scales the shifts by lfWidth / average width, even for glyphs, which
// are never stretched themselves.
TEST(DCGlyphText, AlignmentShiftsTheGlyphOrigin)
{
    struct Case
    {
        const char* name;
        uint32_t nAlign;
        int nFontWidth;
        int nLeft; // expected first ink column of glyph 0x41 drawn at x 40
        int nTop;  // expected first ink row when drawn at y 40
    };
    const Case cases[] = {
        {"baseline", TA_BASELINE, 0, 40, 26},
        {"top", TA_TOP, 0, 40, 46},
        {"bottom", TA_BOTTOM, 0, 40, 21},
        {"centre", TA_CENTER | TA_BASELINE, 0, 34, 26},
        {"right", TA_RIGHT | TA_BASELINE, 0, 28, 26},
        {"right, stretched twice", TA_RIGHT | TA_TOP, 24, 16, 66},
        {"centre, bottom, stretched twice", TA_CENTER | TA_BOTTOM, 24, 28, 16},
    };
    for (const Case& c : cases) {
        GlyphCanvas canvas(c.nFontWidth, 100, 100);
        canvas.DC().SetTextAlign(c.nAlign);
        canvas.DC().TextOut(40, 40, "\x41", 1);
        EXPECT_EQ(canvas.InkBounds(), QRect(c.nLeft, c.nTop, 10, 14)) << c.name;
    }
}

// A text of zero width or no characters keeps the natural scale instead of dividing by zero.
TEST(DCGlyphText, ZeroWidthTextKeepsItsScale)
{
    GlyphCanvas canvas(30, 60, 60);
    canvas.DC().SetTextAlign(TA_TOP);
    EXPECT_EQ(canvas.DC().GetTextExtent("\x43", 1).cx, 0);
    EXPECT_EQ(canvas.DC().TextOut(10, 10, "\x43", 1), 1);
    EXPECT_EQ(canvas.InkBounds(), QRect(10, 26, 4, 4));
    EXPECT_EQ(canvas.DC().TextOut(10, 10, "\x41", 0), 1);
    EXPECT_EQ(canvas.InkBounds(), QRect(10, 26, 4, 4));
}

TEST(DCGlyphText, DrawTextPlacesTheTextByFormat)
{
    struct Case
    {
        const char* name;
        unsigned int nFormat;
        QRect ink; // of glyph 0x41 in the rectangle (0, 0, 60, 40) at origin (10, 10)
    };
    const Case cases[] = {
        {"top left: baseline at top + 3/4 height", DT_LEFT, QRect(10, 11, 10, 14)},
        {"centred both ways", DT_CENTER | DT_VCENTER, QRect(34, 26, 10, 14)},
        {"right and bottom: baseline half a height above the bottom", DT_RIGHT | DT_BOTTOM, QRect(58, 26, 10, 14)},
        {"calculating still draws", DT_CALCRECT | DT_CENTER | DT_VCENTER, QRect(34, 26, 10, 14)},
    };
    for (const Case& c : cases) {
        GlyphCanvas canvas;
        canvas.DC().SetViewportOrg(10, 10);
        CRect rect(0, 0, 60, 40);
        EXPECT_EQ(canvas.DC().DrawText("\x41", 1, &rect, c.nFormat), 0) << c.name;
        EXPECT_EQ(canvas.InkBounds(), c.ink) << c.name;
        EXPECT_EQ(rect, CRect(0, 0, 60, 40)) << c.name;
    }
}

TEST(DCGlyphText, DrawTextClipsToTheRectangleAndIgnoresTheCount)
{
    GlyphCanvas clipped;
    CRect rect(0, 0, 5, 12);
    clipped.DC().DrawText("\x41\x42", 1, &rect, DT_LEFT);
    EXPECT_EQ(clipped.InkBounds(), QRect(0, 1, 5, 11));
    EXPECT_FALSE(clipped.Painter().hasClipping()) << "the context's own clip is back";

    GlyphCanvas unclipped;
    unclipped.DC().DrawText("\x41\x42", 1, &rect, DT_NOCLIP);
    EXPECT_EQ(unclipped.InkBounds(), QRect(0, 1, 20, 18)) << "both glyphs, unclipped";
}

// The string form of ExtTextOut stands the text on the rectangle's top plus the font height,
// at x without the origin; the character form draws nothing.
TEST(DCGlyphText, ExtTextOutDrawsOnTheRectanglesTop)
{
    GlyphCanvas canvas;
    canvas.DC().SetViewportOrg(3, 4);
    const CRect rect(0, 10, 70, 70);
    EXPECT_EQ(canvas.DC().ExtTextOut(20, 999, 0, &rect, CString("\x41"), nullptr), 0);
    EXPECT_EQ(canvas.InkBounds(), QRect(20, 20, 10, 14));

    GlyphCanvas clipped;
    const CRect narrow(0, 10, 24, 70);
    clipped.DC().ExtTextOut(20, 0, ETO_CLIPPED, &narrow, CString("\x41"), nullptr);
    EXPECT_EQ(clipped.InkBounds(), QRect(20, 16, 4, 14));

    GlyphCanvas characters;
    EXPECT_EQ(characters.DC().ExtTextOut(20, 20, 0, &rect, "\x41", 1, nullptr), 0);
    EXPECT_EQ(characters.InkCount(), 0);
}

TEST(DCGlyphText, MeasuresGlyphsAndFontMetrics)
{
    GlyphCanvas canvas;
    tagABC abc[3] = {};
    EXPECT_EQ(canvas.DC().GetCharABCWidths(0x41, 0x43, abc), 1);
    EXPECT_EQ(abc[0].abcB, 12);
    EXPECT_EQ(abc[1].abcB, 10);
    EXPECT_EQ(abc[2].abcB, 0);
    EXPECT_EQ(abc[1].abcA, 0);
    EXPECT_EQ(abc[1].abcC, 0);

    tagTEXTMETRICA tm{};
    ASSERT_EQ(canvas.DC().GetTextMetrics(&tm), 1);
    EXPECT_EQ(tm.tmHeight, -kHeight);
    EXPECT_EQ(tm.tmAscent, 16);
    EXPECT_EQ(tm.tmDescent, 4);
    EXPECT_EQ(tm.tmInternalLeading, 16 + 4 + kHeight) << "ascent + descent - lfHeight";
    EXPECT_EQ(tm.tmCharSet, 0);
    EXPECT_EQ(canvas.DC().GetTextMetrics(nullptr), 0);

    CFont noFace;
    noFace.CreateFont(-kHeight, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
    canvas.DC().SelectObject(&noFace);
    tm.tmHeight = 77;
    EXPECT_EQ(canvas.DC().GetTextMetrics(&tm), 0);
    EXPECT_EQ(tm.tmHeight, 77);
}

// The counted form reports |lfHeight|, the string forms the signed lfHeight.
TEST(DCText, TextExtentFormsDifferInTheSignOfTheHeight)
{
    PaintCanvas canvas(10, 10);
    CFont font;
    MakeTextFont(font);
    canvas.DC().SelectObject(&font);
    const CSize counted = canvas.DC().GetTextExtent("abc", 3);
    const CSize string = canvas.DC().GetTextExtent(CString("abc"));
    EXPECT_GT(counted.cx, 0);
    EXPECT_EQ(counted.cx, string.cx);
    EXPECT_EQ(counted.cy, kHeight);
    EXPECT_EQ(string.cy, -kHeight);
    EXPECT_EQ(canvas.DC().GetOutputTextExtent("abc", 3), string);

    canvas.DC().SelectObject(static_cast<CFont*>(nullptr));
    EXPECT_EQ(canvas.DC().GetTextExtent(CString("abc")), CSize(0, 0));
    EXPECT_EQ(canvas.DC().TextOut(0, 0, "abc", 3), 0);
}

// Top and bottom alignment of a text font are shifts of the baseline; centre and right shift
// by the measured width. Each aligned drawing equals a baseline-left drawing moved by them.
TEST(DCText, AlignedTextEqualsShiftedBaselineText)
{
    CFont font;
    MakeTextFont(font);
    PaintCanvas probe(10, 10);
    probe.DC().SelectObject(&font);
    const int nWidth = probe.DC().GetTextExtent("Hxg", 3).cx;

    struct Case
    {
        const char* name;
        uint32_t nAlign;
        int dx;
        int dy;
    };
    const Case cases[] = {
        {"top", TA_TOP, 0, kHeight},
        {"bottom", TA_BOTTOM, 0, -kHeight / 4},
        {"centre", TA_CENTER | TA_BASELINE, -(nWidth / 2), 0},
        {"right top", TA_RIGHT | TA_TOP, -nWidth, kHeight},
    };
    for (const Case& c : cases) {
        PaintCanvas aligned(120, 90);
        aligned.DC().SelectObject(&font);
        aligned.DC().SetViewportOrg(2, 3);
        aligned.DC().SetTextAlign(c.nAlign);
        aligned.DC().TextOut(60, 30, "Hxg", 3);

        PaintCanvas reference(120, 90);
        reference.DC().SelectObject(&font);
        reference.DC().SetTextAlign(TA_BASELINE);
        reference.DC().TextOut(62 + c.dx, 33 + c.dy, "Hxg", 3);
        EXPECT_GT(aligned.InkCount(), 0) << c.name;
        EXPECT_EQ(aligned.Image(), reference.Image()) << c.name;
    }
}

TEST(DCText, TextOutDrawsTheCountedBytesAndLeavesThePainterUnchanged)
{
    CFont font;
    MakeTextFont(font);
    PaintCanvas counted(100, 40);
    counted.DC().SelectObject(&font);
    const QPen pen = counted.Painter().pen();
    const QFont painterFont = counted.Painter().font();
    counted.DC().SetTextColor(kRed);
    counted.DC().TextOut(2, 2, "abcdef", 3);
    EXPECT_EQ(counted.Painter().pen(), pen);
    EXPECT_EQ(counted.Painter().font(), painterFont);

    PaintCanvas whole(100, 40);
    whole.DC().SelectObject(&font);
    whole.DC().SetTextColor(kRed);
    whole.DC().TextOut(2, 2, CString("abc"));
    EXPECT_EQ(counted.Image(), whole.Image());
    EXPECT_TRUE(counted.Image().pixelColor(counted.InkBounds().center()).red() > 0);
}

// lfWidth stretches a text font to the given average character width, and its alignment
// shifts with it: the top alignment drops the stretched text twice as far.
TEST(DCText, WidthStretchesTheText)
{
    CFont natural;
    MakeTextFont(natural);
    PaintCanvas plain(200, 80);
    plain.DC().SelectObject(&natural);
    const int nWidth = plain.DC().GetTextExtent("HHHH", 4).cx;
    plain.DC().TextOut(10, 5, "HHHH", 4);

    CFont stretched;
    MakeTextFont(stretched, nWidth / 2); // twice the average width of 4 characters
    PaintCanvas wide(200, 80);
    wide.DC().SelectObject(&stretched);
    wide.DC().TextOut(10, 5, "HHHH", 4);

    const QRect plainInk = plain.InkBounds();
    const QRect wideInk = wide.InkBounds();
    // Stretched glyphs are rasterised anew: edges may move by a pixel.
    EXPECT_NEAR(wideInk.top(), plainInk.top() + kHeight, 1);
    EXPECT_NEAR(wideInk.height(), plainInk.height(), 1);
    EXPECT_NEAR(wideInk.width(), 2 * plainInk.width(), 3);
    EXPECT_NEAR(wideInk.left() - 10, 2 * (plainInk.left() - 10), 2);
}

TEST(DCText, UpwardTextStartsAtThePointAndOtherAnglesDrawNothing)
{
    CFont upwards;
    MakeTextFont(upwards, 0, 900);
    PaintCanvas canvas(60, 120);
    canvas.DC().SelectObject(&upwards);
    canvas.DC().SetTextAlign(TA_BASELINE);
    const int nWidth = canvas.DC().GetTextExtent("Hxg", 3).cx;
    EXPECT_EQ(canvas.DC().TextOut(30, 100, "Hxg", 3), 1);
    const QRect ink = canvas.InkBounds();
    EXPECT_GT(ink.height(), ink.width());
    EXPECT_LE(ink.bottom(), 100);
    EXPECT_GE(ink.top(), 100 - nWidth - 1);
    EXPECT_LE(ink.left(), 30 - kHeight / 2) << "the letters stand left of the baseline at x";
    EXPECT_LE(ink.right(), 30 + kHeight / 3);
    EXPECT_TRUE(canvas.Painter().worldTransform().isIdentity());

    CFont slanted;
    MakeTextFont(slanted, 0, 450);
    PaintCanvas none(60, 60);
    none.DC().SelectObject(&slanted);
    EXPECT_EQ(none.DC().TextOut(30, 30, "Hxg", 3), 1);
    EXPECT_EQ(none.InkCount(), 0);
}

// A text wider than its rectangle becomes its longest fitting start plus "...", clipped.
TEST(DCText, EndEllipsisShortensTheText)
{
    CFont font;
    MakeTextFont(font);
    const char* pszLong = "Allegro ma non troppo";
    CRect rect(5, 5, 85, 40);

    PaintCanvas ellipsis(120, 60);
    ellipsis.DC().SelectObject(&font);
    ellipsis.DC().DrawText(pszLong, -1, &rect, DT_END_ELLIPSIS);
    ASSERT_GT(ellipsis.InkCount(), 0);
    const QRect ink = ellipsis.InkBounds();
    EXPECT_GE(ink.left(), 5);
    EXPECT_LE(ink.right(), 84);

    const int nDots = ellipsis.DC().GetTextExtent("...", 3).cx;
    const int nFit = font.CalculateNumLettersInWidth(&ellipsis.Painter(), pszLong, 21, rect.Width() - nDots);
    ASSERT_GT(nFit, 0);
    ASSERT_LT(nFit, 21);
    const std::string strExpected = std::string(pszLong, static_cast<size_t>(nFit)) + "...";
    PaintCanvas reference(120, 60);
    reference.DC().SelectObject(&font);
    reference.DC().DrawText(strExpected.c_str(), -1, &rect, 0);
    EXPECT_EQ(ellipsis.Image(), reference.Image()) << "expected \"" << strExpected << "\"";

    PaintCanvas fits(120, 60);
    fits.DC().SelectObject(&font);
    CRect wide(5, 5, 115, 40);
    fits.DC().DrawText("Allegro", -1, &wide, DT_END_ELLIPSIS);
    PaintCanvas plain(120, 60);
    plain.DC().SelectObject(&font);
    plain.DC().DrawText("Allegro", -1, &wide, 0);
    EXPECT_EQ(fits.Image(), plain.Image());
}

} // namespace
} // namespace vq
