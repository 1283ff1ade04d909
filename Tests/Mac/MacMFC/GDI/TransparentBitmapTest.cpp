// Drawing a bitmap with a transparent colour: the destination shows through where the bitmap
// has that colour, and the caller's bitmap keeps its pixels.

#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/GDI/GdiTools.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Support/PaintCanvas.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <string>
#include <vector>

namespace vq {
namespace {

constexpr QRgb kCyan = 0xFF00FFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kMagenta = 0xFFFF00FF;
// COLORREF keeps red in the low byte and QRgb keeps blue there. Magenta has equal red and blue, so
// it reads the same in both orders.
constexpr COLORREF kTransparent = RGB(255, 0, 255);

// Rows of letters: c cyan, R red, B blue, g grey, M magenta.
QRgb ColourOf(char ch)
{
    switch (ch) {
    case 'R':
        return kRed;
    case 'B':
        return kBlue;
    case 'g':
        return kGrey;
    case 'M':
        return kMagenta;
    default:
        return kCyan;
    }
}

// The inverse of ColourOf. Alpha is masked off, so only red, green and blue decide, and a colour
// outside the five gives '?', which makes a blended or wrong pixel visible in the comparison.
char LetterOf(QRgb rgb)
{
    for (char ch : std::string("RBgMc"))
        if ((ColourOf(ch) & 0xFFFFFF) == (rgb & 0xFFFFFF))
            return ch;
    return '?';
}

// The first row sets the width, so there must be at least one row and no later row may be shorter.
QImage ImageOf(const std::vector<std::string>& rows)
{
    QImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ColourOf(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]));
    return image;
}

std::vector<std::string> RowsOf(const QImage& image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x)
            row += LetterOf(image.pixel(x, y));
        rows.push_back(row);
    }
    return rows;
}

// Magenta is the transparent colour, so only R, B and g of this 3 by 2 bitmap should reach the
// canvas.
const std::vector<std::string> kBitmapRows = {"RMB", "MgM"};

TEST(TransparentBitmapTest, TransparentColourLeavesTheDestination)
{
    struct Case
    {
        const char* pszName;
        int xDest, yDest, nWidth, nHeight, xSrc, ySrc;
        std::vector<std::string> expected;
    };
    // In the source offset case the copy starts at column 1 and reads "MB" over "gM". Drawn at (0,
    // 2) this gives "cBccc" and "gcccc", with the canvas cyan where M was. In the case beyond the
    // edges only g lands, at column 3: M is transparent and the third column lies outside both
    // bitmap and canvas.
    const Case cases[] = {
        {"whole bitmap", 1, 1, 3, 2, 0, 0, {"ccccc", "cRcBc", "ccgcc", "ccccc"}},
        {"source offset", 0, 2, 2, 2, 1, 0, {"ccccc", "ccccc", "cBccc", "gcccc"}},
        {"area beyond the bitmap and the canvas", 3, 0, 3, 1, 1, 1, {"cccgc", "ccccc", "ccccc", "ccccc"}},
        {"empty area", 0, 0, 0, 2, 0, 0, {"ccccc", "ccccc", "ccccc", "ccccc"}},
    };
    for (const Case& c : cases) {
        CBitmap bitmap;
        bitmap.Mac_CreateBitmap(new QPixmap(QPixmap::fromImage(ImageOf(kBitmapRows))));
        test::PaintCanvas canvas(5, 4);
        // The canvas starts all cyan, a colour the bitmap lacks, so each c in the result is a
        // pixel that was left alone.
        canvas.Painter().fillRect(0, 0, 5, 4, QColor::fromRgb(kCyan));

        DrawTransparentBitmap(&canvas.DC(), &bitmap, c.xDest, c.yDest, c.nWidth, c.nHeight, kTransparent, c.xSrc,
                              c.ySrc);

        EXPECT_EQ(RowsOf(canvas.Image()), c.expected) << c.pszName;
        // The bitmap converts to its own pixmap, which is read after drawing to show that the
        // transparent pixels were not altered in the source.
        const QPixmap& pixmap = bitmap;
        EXPECT_EQ(RowsOf(pixmap.toImage()), kBitmapRows) << c.pszName << ": the bitmap changed";
    }
}

TEST(TransparentBitmapTest, MissingContextOrBitmapDrawsNothing)
{
    test::PaintCanvas canvas(3, 2);
    // A CBitmap without a pixmap is a different case from a null pointer, and both must leave the
    // canvas untouched.
    CBitmap empty;
    DrawTransparentBitmap(&canvas.DC(), &empty, 0, 0, 3, 2, kTransparent, 0, 0);
    DrawTransparentBitmap(&canvas.DC(), nullptr, 0, 0, 3, 2, kTransparent, 0, 0);
    CBitmap bitmap;
    bitmap.Mac_CreateBitmap(new QPixmap(QPixmap::fromImage(ImageOf(kBitmapRows))));
    // Here the bitmap is valid and only the context is null, so the call has to return before it
    // draws.
    DrawTransparentBitmap(nullptr, &bitmap, 0, 0, 3, 2, kTransparent, 0, 0);
    EXPECT_EQ(canvas.InkCount(), 0);
}

} // namespace
} // namespace vq
