// Fonts: the Windows font record, its Qt font on a device, and measuring.

#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Support/TestGlyphFont.h"

#include <gtest/gtest.h>

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstring>

namespace vq {
namespace {

// Images of 2835 dots per metre are 72-dot devices, of 3780 dots per metre 96-dot devices.
QImage DeviceOf(int nDotsPerMetre)
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(nDotsPerMetre);
    image.setDotsPerMeterY(nDotsPerMetre);
    return image;
}

TEST(Font, WeightsRoundUpToTheNextHundred)
{
    const QImage device = DeviceOf(3780);
    struct Case
    {
        int nWeight;
        int nQtWeight;
    };
    const Case cases[] = {{1, 100}, {100, 100}, {550, 600}, {700, 700}, {801, 900}, {1000, 900}};
    for (const Case& c : cases) {
        CFont font;
        font.CreateFont(12, 0, 0, 0, c.nWeight, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        EXPECT_EQ(font.ToQFont(&device).weight(), c.nQtWeight) << c.nWeight;
    }
    CFont unset;
    unset.CreateFont(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    EXPECT_EQ(unset.ToQFont(&device).weight(), QFont().weight()) << "weight 0 keeps Qt's default";
}

TEST(Font, HeightIsInDevicePixelsWhateverItsSign)
{
    const QImage screen = DeviceOf(3780);
    const QImage print = DeviceOf(2835);
    CFont negative;
    CFont positive;
    negative.CreateFont(-12, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, "Arial");
    positive.CreateFont(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    EXPECT_DOUBLE_EQ(negative.ToQFont(&screen).pointSizeF(), 9.0);
    EXPECT_DOUBLE_EQ(positive.ToQFont(&screen).pointSizeF(), 9.0);
    EXPECT_DOUBLE_EQ(positive.ToQFont(&print).pointSizeF(), 12.0) << "built again for another device";
    EXPECT_EQ(QFontInfo(positive.ToQFont(&screen)).pixelSize(), 12);
    const QFont styled = negative.ToQFont(&screen);
    EXPECT_TRUE(styled.italic());
    EXPECT_TRUE(styled.underline());
    EXPECT_TRUE(styled.strikeOut());
    EXPECT_EQ(styled.family(), "Arial");
}

TEST(Font, RecordFromAQtFont)
{
    const QImage print = DeviceOf(2835);
    QFont qfont("Times");
    qfont.setPointSizeF(12.0);
    qfont.setWeight(static_cast<QFont::Weight>(450));
    qfont.setItalic(true);
    CFont font;
    EXPECT_EQ(font.CreateFontIndirect(qfont, &print), 1);
    const tagLOGFONTA& lf = font.GetLogFontRecord();
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfCharSet, 0);
    EXPECT_STREQ(lf.lfFaceName, "Times");
    qfont.setWeight(QFont::DemiBold);
    font.CreateFontIndirect(qfont, &print);
    EXPECT_EQ(font.GetLogFontRecord().lfWeight, 600);
    EXPECT_EQ(font.CreateFontIndirect(qfont, nullptr), 0);
}

TEST(Font, RecordCreationForms)
{
    QImage device = DeviceOf(3780);
    QPainter painter(&device);
    CDC dc;
    dc.Attach(&painter);

    CFont point;
    EXPECT_EQ(point.CreatePointFont(12, "Courier", &dc), 1);
    EXPECT_EQ(point.GetLogFontRecord().lfHeight, 16);
    EXPECT_EQ(point.GetLogFontRecord().lfCharSet, DEFAULT_CHARSET);

    tagLOGFONTA lf{};
    lf.lfHeight = 9;
    lf.lfWeight = 700;
    std::strcpy(lf.lfFaceName, "Courier");
    EXPECT_EQ(point.CreatePointFontIndirect(&lf, &dc), 1);
    EXPECT_EQ(point.GetLogFontRecord().lfHeight, 12);
    EXPECT_EQ(point.GetLogFontRecord().lfWeight, 700);
    dc.Detach();

    CFont stock;
    EXPECT_EQ(stock.CreateStockObject(DEFAULT_GUI_FONT), 1);
    EXPECT_EQ(stock.GetLogFontRecord().lfHeight, -10);
    EXPECT_STREQ(stock.GetLogFontRecord().lfFaceName, "Arial");
    CFont none;
    EXPECT_EQ(none.CreateStockObject(0), 0);
    EXPECT_EQ(none.GetSafeHandle(), nullptr);

    tagLOGFONTA copy{};
    EXPECT_EQ(stock.GetObject(0, nullptr), 284);
    EXPECT_EQ(stock.GetObject(100, &copy), 0);
    EXPECT_EQ(stock.GetObject(284, &copy), 1);
    EXPECT_EQ(copy.lfHeight, -10);
    EXPECT_EQ(stock.CreateFontIndirect(static_cast<const tagLOGFONTA*>(nullptr)), 0);

    // A face longer than the record is cut without splitting a character.
    std::string strLong(250, 'a');
    strLong += "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    CFont longFace;
    longFace.CreateFont(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, strLong.c_str());
    EXPECT_EQ(std::strlen(longFace.GetLogFontRecord().lfFaceName), 254u);
}

TEST(Font, FontNamesAreDecoratedByStyle)
{
    EXPECT_STREQ(GenerateFontName("Times", true, true), "Times Bold Italic");
    EXPECT_STREQ(GenerateFontName("Times", false, true), "Times Bold");
    EXPECT_STREQ(GenerateFontName("Times", true, false), "Times Italic");
    EXPECT_STREQ(GenerateFontName("Times", false, false), "Times");
}

// Glyph fonts measure their codes as notation glyphs; the letters that fit are counted.
TEST(Font, MeasuresAndCountsWhatFits)
{
    ASSERT_FALSE(test::LoadTestGlyphFont().isEmpty());
    QImage device = DeviceOf(2835);
    QPainter painter(&device);
    CFont glyphs;
    glyphs.CreateFont(-20, 0, 0, 0, 0, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, test::kTestGlyphFamily);
    EXPECT_EQ(glyphs.MeasureText(&painter, "\x41\x42\x41", 3), 34);
    EXPECT_EQ(glyphs.MeasureText(&painter, "\x41\x42\x41", 2), 22);
    EXPECT_EQ(glyphs.MeasureText(&painter, "\x41\x42", -1), 22);
    EXPECT_EQ(glyphs.MeasureText(&painter, nullptr, 3), 0);

    struct Case
    {
        int nWidth;
        int nFit;
    };
    const Case cases[] = {{11, 0}, {12, 1}, {33, 2}, {34, 3}, {500, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(glyphs.CalculateNumLettersInWidth(&painter, "\x41\x42\x41", 3, c.nWidth), c.nFit) << c.nWidth;

    CFont text;
    text.CreateFont(-20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Geneva");
    const int nAbc = text.MeasureText(&painter, "abcdef", 3);
    EXPECT_EQ(text.CalculateNumLettersInWidth(&painter, "abcdef", 6, nAbc), 3);
    EXPECT_EQ(text.CalculateNumLettersInWidth(&painter, "abcdef", 6, text.MeasureText(&painter, "a", 1) - 1), 0);
    EXPECT_EQ(text.CalculateNumLettersInWidth(&painter, "abcdef", 6, 10000), 6);
}

} // namespace
} // namespace vq
