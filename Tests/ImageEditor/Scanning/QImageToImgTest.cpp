// A QImage turned into a raster image record: bytes taken over as they are with the rows
// turned round, black-and-white images whose table puts the darker colour first inverted, and
// the caller's image left upside down.

#include "ImageEditor/Scanning/QImageToImg.h"
#include "ImageEditor/ImgStruct.h"
#include "Support/ImageBuilder.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace vq {
namespace {

// A picture whose top row differs from the others, so that a flip shows.
QImage MarkedImage(QImage::Format format, int nWidth, int nHeight)
{
    QImage image(nWidth, nHeight, format);
    image.fill(0);
    for (int y = 0; y < nHeight; ++y)
        for (int b = 0; b < image.bytesPerLine(); ++b)
            image.scanLine(y)[b] = static_cast<uchar>(y == 0 ? 0xA5 : (0x10 + y * 7 + b) & 0x7F);
    return image;
}

TEST(QImageToImgTest, BytesAreCopiedUnconvertedAndRowsKeepTheirOrder)
{
    struct Case
    {
        QImage::Format format;
        int nBits;
    };
    const Case cases[] = {{QImage::Format_MonoLSB, 1}, {QImage::Format_Grayscale8, 8}, {QImage::Format_Grayscale16, 16},
                          {QImage::Format_RGB888, 24}, {QImage::Format_RGB32, 32},     {QImage::Format_ARGB32, 32}};
    for (const Case& c : cases) {
        QImage image = MarkedImage(c.format, 13, 5);
        // Qt starts 1-bit images with black first, which would invert them.
        if (c.nBits == 1)
            image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        const QImage original = image;
        // The pixels' bytes; the mirror does not carry the padding over.
        const auto nBytes = static_cast<size_t>((13 * c.nBits + 7) / 8);
        test::ImgPtr pImg(QImageToIMG(image));
        ASSERT_NE(pImg, nullptr) << c.format;
        EXPECT_EQ(GetBitCount(pImg.get()), c.nBits) << c.format;
        EXPECT_EQ(GetRowSize(pImg.get()), original.bytesPerLine()) << c.format;
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(std::memcmp(GetLine(pImg.get(), y), original.constScanLine(y), nBytes), 0)
                << c.format << " row " << y;
        // The caller's image is left as its mirror.
        EXPECT_EQ(image, original.mirrored(false, true)) << c.format;
    }
}

TEST(QImageToImgTest, MonoIsInvertedOnlyWhenItsTableStartsDarker)
{
    for (const bool bBlackFirst : {true, false}) {
        QImage image(16, 2, QImage::Format_Mono);
        image.setColorTable(bBlackFirst ? QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}
                                        : QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)});
        image.fill(0);
        image.scanLine(0)[0] = 0xF0;
        test::ImgPtr pImg(QImageToIMG(image));
        ASSERT_NE(pImg, nullptr);
        const uint8_t nTop = GetLine(pImg.get(), 0)[0];
        const uint8_t nBottom = GetLine(pImg.get(), 1)[0];
        EXPECT_EQ(nTop, bBlackFirst ? 0x0F : 0xF0) << bBlackFirst;
        EXPECT_EQ(nBottom, bBlackFirst ? 0xFF : 0x00) << bBlackFirst;
    }
}

TEST(QImageToImgTest, EightBitsKeepTheirValuesUnderTheGreyPaletteWhateverTheTable)
{
    QImage image(4, 1, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(1);
    test::ImgPtr pImg(QImageToIMG(image));
    ASSERT_NE(pImg, nullptr);
    EXPECT_EQ(GetLine(pImg.get(), 0)[0], 1);
    EXPECT_EQ(GetRed(GetImgPalette(pImg.get()), 200), 200);
}

TEST(QImageToImgTest, ResolutionIsCopiedAndRefusedDepthsGiveNull)
{
    QImage image(8, 8, QImage::Format_Grayscale8);
    image.fill(7);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(5000);
    test::ImgPtr pImg(QImageToIMG(image));
    ASSERT_NE(pImg, nullptr);
    EXPECT_EQ(GetBitmapInfo(pImg.get())->biXPelsPerMeter, 11811);
    EXPECT_EQ(GetBitmapInfo(pImg.get())->biYPelsPerMeter, 5000);

    QImage null;
    EXPECT_EQ(QImageToIMG(null), nullptr);
    QImage wide(4, 4, QImage::Format_RGBA64);
    wide.fill(Qt::white);
    IMGSTRUCT record{};
    EXPECT_EQ(QImageToIMGSTRUCT(wide, &record), -1);
    EXPECT_EQ(record.info, nullptr);
}

TEST(QImageToImgTest, AnImageOverACallersBufferIsCopiedRowByRow)
{
    // Rows 9 bytes apart, not the 8 of the record: each row is copied within its own bytes.
    std::vector<uchar> buffer(9 * 3 + 1, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            buffer[static_cast<size_t>(y * 9 + x)] = static_cast<uchar>(10 * y + x + 1);
    QImage image(buffer.data(), 6, 3, 9, QImage::Format_Grayscale8);
    test::ImgPtr pImg(QImageToIMG(image));
    ASSERT_NE(pImg, nullptr);
    for (int y = 0; y < 3; ++y) {
        const uint8_t* pRow = GetLine(pImg.get(), y);
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(pRow[x], 10 * y + x + 1) << x << "," << y;
        EXPECT_EQ(pRow[6], 0);
        EXPECT_EQ(pRow[7], 0);
    }
}

} // namespace
} // namespace vq
