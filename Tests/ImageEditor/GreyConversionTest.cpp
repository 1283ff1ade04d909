/*
 * Checks the grey and black-and-white conversions on small synthetic images whose expected pixels
 * can be worked out by hand. Each test builds its input with ImageBuilder, converts it into a
 * fresh record, in place or to a new image, and reads single pixels back with PixelOf.
 * OptimalThreshold is checked twice, against fixed answers and against ReferenceThreshold, a slow
 * independent calculation run over seeded pages. The remaining tests cover the black share of a
 * page, the exchange of red and blue, and the composing of placements. Headers altered to a height
 * of zero are put back before their images are released.
 */
#include "ImageEditor/GreyConversion.h"

#include "Support/ImageBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace vq;
using vq::test::ImageBuilder;
using vq::test::ImgPtr;
using vq::test::PixelOf;
using vq::test::ScopedRecord;

TEST(GreyConversion, GreyToBinaryBlackensWhatLiesBelowTheThreshold)
{
    struct Case
    {
        uint32_t level;
        unsigned char threshold;
        uint32_t bit;
    };
    // The comparison is strict: a level equal to the threshold stays white. So 127 at 128 gives
    // bit 1 and 128 at 128 gives 0, while threshold 0 blackens nothing, not even level 0.
    const Case cases[] = {
        {127, 128, 1}, {128, 128, 0}, {0, 0, 0}, {0, 1, 1}, {254, 255, 1}, {255, 255, 0}, {255, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " at " << int{c.threshold});
        // 11 pixels: the last byte of each row is partly padding, which stays clear.
        ImgPtr pGrey = ImageBuilder(11, 3, kImgGrey).Block(0, 0, 11, 3, c.level).Build();
        // Only the horizontal resolution is set, so the two axes can be told apart afterwards: the
        // horizontal one comes back as 7839, which is 201 times 39, and the vertical one keeps the
        // default.
        SetXres_DPM(pGrey.get(), 7874);
        ScopedRecord binary;
        ASSERT_EQ(GRAYToBINARY(&binary, pGrey.get(), c.threshold), kImgOk);
        EXPECT_EQ(GetType(&binary), kImgBlackWhite);
        EXPECT_EQ(PixelOf(&binary, 0, 0), c.bit);
        EXPECT_EQ(PixelOf(&binary, 10, 2), c.bit);
        EXPECT_EQ(GetLine(&binary, 1)[1] & 0x1F, 0);
        // The resolution passes through dots per inch: 7874 dots per metre are 201 dpi.
        EXPECT_EQ(binary.info->biXPelsPerMeter, 7839);
        EXPECT_EQ(binary.info->biYPelsPerMeter, kDefaultDotsPerMetre);
    }
}

TEST(GreyConversion, OptimalThresholdFixtures)
{
    struct Case
    {
        const char* name;
        int ink;
        int paper;
        int expected;
    };
    // Two levels: every split from the lower up to below the upper scores the same, so the
    // lowest, the lower level itself, wins.
    const Case cases[] = {
        {"levels 10 and 200", 10, 200, 30}, {"levels 0 and 255", 0, 255, 20},  {"levels 100 and 101", 100, 101, 120},
        {"best split 240", 240, 250, 254},  {"best split 233", 233, 250, 253}, {"one level", 77, 77, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImgPtr pGrey = ImageBuilder(40, 30, kImgGrey)
                           .Block(0, 0, 40, 30, static_cast<uint32_t>(c.paper))
                           .StaffLines(5, 5, 1, static_cast<uint32_t>(c.ink))
                           .Build();
        // The answer is the winning split plus 20, with the split capped at 234: ink 10 gives 30,
        // ink 233 gives 253, and ink 240 is cut to 234 and gives 254. With the single level 77 no
        // split scores above the first, so split 0 gives 20.
        EXPECT_EQ(OptimalThreshold(pGrey.get()), c.expected);
    }
    // No pixels: every score is not a number and none replaces the first split.
    ImgPtr pEmpty = ImageBuilder(8, 1, kImgGrey).Build();
    pEmpty->info->biHeight = 0;
    EXPECT_EQ(OptimalThreshold(pEmpty.get()), 20);
    // The height goes back to the one row that was built, so the header describes its own block
    // again when pEmpty releases it.
    pEmpty->info->biHeight = 1;
    // Another bit count is not read at all.
    ImgPtr pBinary = ImageBuilder(8, 8, kImgBlackWhite).Build();
    EXPECT_EQ(OptimalThreshold(pBinary.get()), kUnreadableThreshold);
    EXPECT_EQ(OptimalThreshold(nullptr), kUnreadableThreshold);
}

// The correlation of the grey values with their two-level version at every split, computed
// apart in long double; the first maximum plus 20, capped at 254.
int ReferenceThreshold(const IMGSTRUCT* pGrey)
{
    // A histogram of shares rather than counts: each pixel adds 1 / (width * height), so the
    // entries sum to 1 and the sums below are means without further division.
    long double p[256] = {};
    const int nWidth = GetWidth(pGrey);
    const int nHeight = GetHeight(pGrey);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            p[PixelOf(pGrey, x, y)] += 1.0L / (static_cast<long double>(nWidth) * nHeight);
    long double mean = 0;
    long double squares = 0;
    for (int g = 0; g < 256; ++g) {
        mean += g * p[g];
        squares += static_cast<long double>(g) * g * p[g];
    }
    const long double variance = squares - mean * mean;
    int nBest = 0;
    // A correlation lies between -1 and 1, so -2 is below every possible score.
    long double best = -2;
    for (int t = 0; t < 256; ++t) {
        long double lowMass = 0, lowMoment = 0, highMass = 0, highMoment = 0;
        for (int g = 0; g < 256; ++g) {
            (g <= t ? lowMass : highMass) += p[g];
            (g <= t ? lowMoment : highMoment) += g * p[g];
        }
        // An empty class has no mean, and the fixed 0 or 255 avoids dividing zero by zero. The
        // choice cannot affect the score, because every level in that class has a share of zero.
        const long double low = lowMass > 0 ? lowMoment / lowMass : 0;
        const long double high = highMass > 0 ? highMoment / highMass : 255;
        // Over the two-level image, a becomes the mean, c the mean square and f the mean of its
        // product with the grey value. The covariance is then f - mean * a, and the variance of
        // the two-level image is c - a * a.
        long double a = 0, c = 0, f = 0;
        for (int g = 0; g < 256; ++g) {
            const long double b = g <= t ? low : high;
            a += p[g] * b;
            c += p[g] * b * b;
            f += p[g] * g * b;
        }
        const long double d = (c - a * a) * variance;
        // When either image is constant, d is zero and the quotient undefined, so the split scores
        // 0. For levels 10 and 200, split 10 reproduces the page exactly and scores 1, up to
        // rounding.
        const long double score = d > 0 ? (f - mean * a) / std::sqrt(d) : 0;
        // The strict comparison keeps the lowest of equally good splits, which is the tie rule the
        // fixtures above expect as well.
        if (t == 0 || score > best) {
            best = score;
            nBest = t;
        }
    }
    return std::min(nBest, 234) + 20;
}

TEST(GreyConversion, OptimalThresholdFollowsTheBestCorrelationOnSeededPages)
{
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(seed);
        // Ink stays within 0 to 89 and paper within 150 to 249, so the two never meet; seed 1
        // gives 7 and 163. The other two arguments vary with the seed too, from 4 to 33 and from
        // 0.05 to 0.41.
        const int nInk = static_cast<int>(seed * 7 % 90);
        const int nPaper = 150 + static_cast<int>(seed * 13 % 100);
        ImgPtr pGrey = ImageBuilder(64, 48, kImgGrey)
                           .Bimodal(seed, nInk, nPaper, 4 + static_cast<int>(seed % 30), 0.05 + (seed % 10) * 0.04)
                           .Build();
        EXPECT_EQ(OptimalThreshold(pGrey.get()), ReferenceThreshold(pGrey.get()));
    }
}

TEST(GreyConversion, ToGreyFromEachKind)
{
    // Set bits are black whatever the palette says.
    ImgPtr pBinary = ImageBuilder(10, 2, kImgBlackWhite).Pixel(3, 1, 1).Build();
    // The palette is reversed on purpose, entry 0 black and entry 1 white. A conversion that
    // looked colours up in it would swap the two results expected below.
    SetImgColor(GetImgPalette(pBinary.get()), 0, 0, 0, 0);
    SetImgColor(GetImgPalette(pBinary.get()), 1, 255, 255, 255);
    ScopedRecord fromBinary;
    ASSERT_EQ(BINARYToGRAY(&fromBinary, pBinary.get()), kImgOk);
    EXPECT_EQ(GetType(&fromBinary), kImgGrey);
    EXPECT_EQ(PixelOf(&fromBinary, 3, 1), 0u);
    EXPECT_EQ(PixelOf(&fromBinary, 3, 0), 255u);

    // Equal weights, truncated; the fourth byte of 32 bits is ignored; 16 bits keep the byte at
    // the lower address.
    ImgPtr pRgb = ImageBuilder(3, 1, kImgRgb).Pixel(0, 0, 0xFFFFFE).Pixel(1, 0, 0x0000FF).Pixel(2, 0, 0x010203).Build();
    ScopedRecord from24;
    ASSERT_EQ(COLOR24ToGRAY(&from24, pRgb.get()), kImgOk);
    // The channels sum to 255 + 255 + 254 = 764, and a third of that is 254.67, so rounding would
    // give 255 here. The next pixel gives 255 / 3 = 85 and the last 6 / 3 = 2.
    EXPECT_EQ(PixelOf(&from24, 0, 0), 254u);
    EXPECT_EQ(PixelOf(&from24, 1, 0), 85u);
    EXPECT_EQ(PixelOf(&from24, 2, 0), 2u);
    ImgPtr pRgb32 = ImageBuilder(2, 1, kImgRgb32).Pixel(0, 0, 0xFF0000FFu).Pixel(1, 0, 0x00FFFFFF).Build();
    ScopedRecord from32;
    ASSERT_EQ(COLOR32ToGRAY(&from32, pRgb32.get()), kImgOk);
    // The top byte of this pixel is 0xFF as well; had it been added in, the result would be 510 /
    // 3 = 170 instead of 85.
    EXPECT_EQ(PixelOf(&from32, 0, 0), 85u);
    EXPECT_EQ(PixelOf(&from32, 1, 0), 255u);
    ImgPtr p16 = ImageBuilder(2, 1, kImg16).Pixel(0, 0, 0x12AB).Pixel(1, 0, 0xFF00).Build();
    ScopedRecord from16;
    ASSERT_EQ(GRAY16ToGRAY(&from16, p16.get()), kImgOk);
    EXPECT_EQ(PixelOf(&from16, 0, 0), 0xABu);
    // 0xFF00 is nearly white as a 16-bit value, yet it turns black because its low byte is 0.
    EXPECT_EQ(PixelOf(&from16, 1, 0), 0u);
}

TEST(GreyConversion, BackgroundShareCountsWholeBytes)
{
    struct Case
    {
        const char* name;
        int width;
        int x; // the black block's columns
        int blockWidth;
        double share;
    };
    // The share is a fraction from 0 to 1, not a percentage. At width 20 only 20 / 8 = 2 bytes
    // count, so black in columns 16 to 19 goes unseen. At width 4 the single byte holds 4 black
    // bits and 4 clear padding bits, hence 0.5.
    const Case cases[] = {
        {"all white", 32, 0, 0, 0.0},
        {"all black", 32, 0, 32, 1.0},
        {"left half", 32, 0, 16, 0.5},
        // The partial last byte is not counted.
        {"black in the partial byte", 20, 16, 4, 0.0},
        // Widths below 16 count one byte, below 8 with its padding bits.
        {"width 12, first byte", 12, 0, 8, 1.0},
        {"width 4, all black", 4, 0, 4, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImgPtr pImg = ImageBuilder(c.width, 3, kImgBlackWhite).Block(c.x, 0, c.blockWidth, 3, 1).Build();
        EXPECT_DOUBLE_EQ(ComputeBackgroundPercent(pImg.get()), c.share);
    }
    ImgPtr pImg = ImageBuilder(8, 1, kImgBlackWhite).Build();
    pImg->info->biHeight = 0;
    // With no rows there is nothing to divide by, and the answer is not a number rather than 0; a
    // caller comparing it with a limit gets false either way.
    EXPECT_TRUE(std::isnan(ComputeBackgroundPercent(pImg.get())));
    pImg->info->biHeight = 1;
}

// The in-place reductions: the record takes the new image (placement from zero) or stays as it
// was.
TEST(GreyConversion, InPlaceReductionsByKind)
{
    struct Case
    {
        int kind;
        uint32_t ink;
        int toBW;   // ReduceToBW's result
        int toGrey; // ConvertImageToGray's result
    };
    // The inks are chosen so that each accepted colour or 16-bit kind turns into grey 10, which is
    // below the threshold 128 and so becomes black. The 4-bit grey and 8-bit colour kinds are
    // refused by both reductions.
    const Case cases[] = {
        {kImgBlackWhite, 1, 0, 0}, {kImgGrey, 10, 0, 0},   {kImgRgb, 0x0A0A0A, 0, 0}, {kImgRgb32, 0x0A0A0A, 0, 0},
        {kImg16, 0x000A, 0, 0},    {kImgGrey4, 1, -1, -1}, {kImgColour8, 10, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (bool bToGrey : {false, true}) {
            ImgPtr pImg = ImageBuilder(9, 4, c.kind).Pixel(2, 1, c.ink).Dpi(300, 150).Build();
            // Unequal channels in one entry keep this palette from being a grey ramp.
            if (c.kind == kImgColour8)
                SetImgColor(GetImgPalette(pImg.get()), 7, 200, 10, 10);
            pImg->placementX = 4.0;
            pImg->placementWord = 9;
            // Kept for comparing addresses only. It must not be read through after a reduction,
            // since the record may then hold another block.
            const tagBITMAPINFOHEADER* pBefore = pImg->info;
            const int nResult = bToGrey ? ConvertImageToGray(pImg.get()) : ReduceToBW(pImg.get(), 128);
            ASSERT_EQ(nResult, bToGrey ? c.toGrey : c.toBW);
            // An image already of the wanted kind counts as success but is left alone, so it keeps
            // its block and placement just like a refused one.
            const bool bUnchanged = nResult != 0 || c.kind == (bToGrey ? kImgGrey : kImgBlackWhite);
            if (bUnchanged) {
                EXPECT_EQ(pImg->info, pBefore);
                EXPECT_EQ(pImg->placementX, 4.0);
                continue;
            }
            EXPECT_EQ(GetType(pImg.get()), bToGrey ? kImgGrey : kImgBlackWhite);
            EXPECT_EQ(GetWidth(pImg.get()), 9);
            EXPECT_EQ(GetXres(pImg.get()), 300);
            EXPECT_EQ(GetYres(pImg.get()), 150);
            EXPECT_EQ(pImg->placementX, 0.0);
            EXPECT_EQ(pImg->placementWord, 0u);
            EXPECT_EQ(PixelOf(pImg.get(), 2, 1), bToGrey ? (c.kind == kImgBlackWhite ? 0u : 10u) : 1u);
            EXPECT_EQ(PixelOf(pImg.get(), 3, 1), bToGrey ? 255u : 0u);
        }
    }
    EXPECT_EQ(ConvertImageToGray(nullptr), -1);
    EXPECT_EQ(ReduceToBW(nullptr, 128), -1);
}

TEST(GreyConversion, Color24ToGrayAlwaysConsumesItsInput)
{
    // The image is released from its smart pointer because Color24ToGray frees what it is given;
    // keeping the owner would free it twice.
    IMGSTRUCT* pRgb = ImageBuilder(5, 2, kImgRgb).Pixel(1, 1, 0x030303).Build().release();
    ImgPtr pGrey(Color24ToGray(pRgb));
    ASSERT_NE(pGrey, nullptr);
    EXPECT_EQ(PixelOf(pGrey.get(), 1, 1), 3u);
    // Refused, and still freed: the leak check of the sanitised build sees to it.
    EXPECT_EQ(Color24ToGray(ImageBuilder(5, 2, kImgGrey).Build().release()), nullptr);
}

TEST(GreyConversion, RedAndBlueExchangeOnlyIn24Bits)
{
    ImgPtr pRgb = ImageBuilder(3, 2, kImgRgb).Pixel(2, 1, 0x112233).Build();
    EXPECT_EQ(RGBToBGR(pRgb.get()), 2);
    EXPECT_EQ(PixelOf(pRgb.get(), 2, 1), 0x332211u);
    // White reads the same in both channel orders, so this checks that the exchange does not spill
    // into other pixels.
    EXPECT_EQ(PixelOf(pRgb.get(), 0, 0), 0xFFFFFFu);
    ImgPtr pRgb32 = ImageBuilder(3, 2, kImgRgb32).Pixel(2, 1, 0x112233).Build();
    EXPECT_EQ(RGBToBGR(pRgb32.get()), kImgNotHandled);
    EXPECT_EQ(PixelOf(pRgb32.get(), 2, 1), 0x112233u);
}

TEST(GreyConversion, PlacementsCompose)
{
    IMGSTRUCT source{};
    source.placementX = 3.0;
    source.placementY = 4.0;
    source.placementAngle = 0.25;
    source.placementWord = 0xBEEF;
    IMGSTRUCT target{};
    // The move is added to the source's place, (3 - 1, 4 + 2) = (2, 6), and the source's word is
    // the return value.
    EXPECT_EQ(MultLinear(&source, &target, -1.0, 2.0, 0.0), 0xBEEFu);
    EXPECT_DOUBLE_EQ(target.placementX, 2.0);
    EXPECT_DOUBLE_EQ(target.placementY, 6.0);
    EXPECT_DOUBLE_EQ(target.placementAngle, 0.25);
    // A quarter turn: x' = y, y' = -x, then the move.
    MultLinear(&source, &target, 10.0, 0.0, std::numbers::pi / 2);
    // The result is computed from the source alone and replaces what the first call left in
    // target: (4 + 10, -3 + 0). The tolerance is there because the cosine of a rounded quarter
    // turn is not exactly zero.
    EXPECT_NEAR(target.placementX, 14.0, 1e-12);
    EXPECT_NEAR(target.placementY, -3.0, 1e-12);
    EXPECT_DOUBLE_EQ(target.placementAngle, 0.25 + std::numbers::pi / 2);
}

} // namespace
