// The conversions and reductions against ImageMagick's own on the same raw pixels.

#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/Resizing.h"
#include "Support/ImageBuilder.h"
#include "Support/ImageMagick.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace vq;
using vq::test::ConvertRaw;
using vq::test::ImageBuilder;
using vq::test::ImgPtr;
using vq::test::RawPixels;
using vq::test::ScopedRecord;

// ImageMagick's threshold whitens what lies above its value: t - 1 in 16 bits leaves black
// exactly the levels below t.
TEST(ImageMagickAgreement, GreyToBinaryMatchesThreshold)
{
    ImgPtr pRamp = ImageBuilder(256, 3, kImgGrey).Ramp().Build();
    ImgPtr pNoise = ImageBuilder(61, 37, kImgGrey).Noise(11, 255).Build();
    for (const IMGSTRUCT* pGrey : {pRamp.get(), pNoise.get()}) {
        // The values start at 1 because the argument passed below is built from t - 1, which would
        // be negative for 0.
        for (int t : {1, 20, 128, 254, 255}) {
            SCOPED_TRACE(testing::Message() << GetWidth(pGrey) << " wide at " << t);
            ScopedRecord binary;
            ASSERT_EQ(GRAYToBINARY(&binary, pGrey, static_cast<unsigned char>(t)), kImgOk);
            // The factor 257 spreads 0 to 255 over 0 to 65535. For t = 128 the limit is 127 * 257
            // = 32639: level 127 lands exactly on it and stays black, while level 128 is 32896 and
            // turns white.
            const auto expected = ConvertRaw(RawPixels(pGrey), GetWidth(pGrey), GetHeight(pGrey), "gray",
                                             {QStringLiteral("-threshold"), QString::number((t - 1) * 257)});
            ASSERT_TRUE(expected.has_value());
            EXPECT_EQ(RawPixels(&binary), *expected);
        }
    }
}

TEST(ImageMagickAgreement, ColourToGreyMatchesTheAverage)
{
    // The fixed first pixel averages 254.67, so it tells truncating from rounding whatever the
    // noise contains.
    ImgPtr pRgb = ImageBuilder(53, 29, kImgRgb).Noise(5, 0xFFFFFF).Pixel(0, 0, 0xFFFFFE).Build();
    ScopedRecord grey;
    ASSERT_EQ(COLOR24ToGRAY(&grey, pRgb.get()), kImgOk);
    const auto expected =
        ConvertRaw(RawPixels(pRgb.get()), 53, 29, "rgb", {QStringLiteral("-grayscale"), QStringLiteral("Average")});
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(RawPixels(&grey), *expected);
}

// Box reduction by whole factors, the half size among them, within one grey level of
// ImageMagick's box filter.
TEST(ImageMagickAgreement, BoxReductionMatchesTheBoxFilter)
{
    ImgPtr pPage =
        ImageBuilder(120, 96, kImgBlackWhite).Noise(3, 1).StaffLines(10, 14, 3, 1).Block(0, 80, 120, 16, 0).Build();
    // 120 and 96 are divisible by each factor, giving 60 x 48, 40 x 32 and 30 x 24, so every
    // target pixel covers a whole square of source pixels.
    for (int nFactor : {2, 3, 4}) {
        SCOPED_TRACE(nFactor);
        const int nWidth = 120 / nFactor;
        const int nHeight = 96 / nFactor;
        ImgPtr pGrey(ShrinkImg(pPage.get(), nWidth, nHeight));
        ASSERT_NE(pGrey, nullptr);
        // The exclamation mark makes ImageMagick take the size as given instead of fitting it to
        // the aspect ratio.
        const auto expected = ConvertRaw(RawPixels(pPage.get()), 120, 96, "gray",
                                         {QStringLiteral("-filter"), QStringLiteral("Box"), QStringLiteral("-resize"),
                                          QStringLiteral("%1x%2!").arg(nWidth).arg(nHeight)});
        ASSERT_TRUE(expected.has_value());
        const std::vector<uint8_t> ours = RawPixels(pGrey.get());
        // The sizes must match before the loop, which indexes both buffers by the length of ours.
        ASSERT_EQ(ours.size(), expected->size());
        // One level of slack allows for rounding: one black pixel in a 3 x 3 box gives 8 / 9 * 255
        // = 226.67, which may become 226 or 227.
        for (size_t i = 0; i < ours.size(); ++i)
            ASSERT_LE(std::abs(ours[i] - (*expected)[i]), 1) << "pixel " << i % nWidth << ", " << i / nWidth;
    }
}

} // namespace
