/*
 * Checks reductions, crops, copies and erasures of images against results worked out apart from
 * the library. The builder draws the sources or fills them with seeded noise, the library call
 * under test makes a new record or changes one in place, and PixelOf or GetLine reads the outcome
 * back. The two helpers below recount the source pixels to give the level a reduced pixel must
 * have; they round in opposite directions, so a test has to use the one that fits its reduction. A
 * set pixel is black in a 1-bit image while level 0 is black in a grey one, so expected values
 * change sides between the kinds.
 */
#include "ImageEditor/Resizing.h"
#include "ImageEditor/GreyConversion.h"

#include "Support/ImageBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using namespace vq;
using vq::test::ImageBuilder;
using vq::test::ImgPtr;
using vq::test::PixelOf;
using vq::test::ScopedRecord;

// The grey level of a box counted pixel by pixel: 255 less the black share times 255.
int BoxLevel(const IMGSTRUCT* pImg, int x0, int y0, int nWidth, int nHeight)
{
    // A 1-bit pixel reads as 1 when black, so the sum is the black count. The division cuts the
    // black share, which rounds the level up: one black pixel of 9 gives 255 - 28 = 227.
    int64_t nBlack = 0;
    for (int y = y0; y < y0 + nHeight; ++y)
        for (int x = x0; x < x0 + nWidth; ++x)
            nBlack += PixelOf(pImg, x, y);
    return static_cast<int>(255 - nBlack * 255 / (int64_t{nWidth} * nHeight));
}

// The half-size level of a 2 x 2 block: its white pixels times 255, divided by 4.
int WhiteQuarters(const IMGSTRUCT* pImg, int x0, int y0)
{
    // At most four pixels are black, so the unsigned 4 - nBlack below cannot wrap. Here the white
    // share is cut, which rounds the level down: one black pixel gives 3 * 255 / 4 = 191, where
    // BoxLevel would give 255 - 63 = 192.
    const uint32_t nBlack =
        PixelOf(pImg, x0, y0) + PixelOf(pImg, x0 + 1, y0) + PixelOf(pImg, x0, y0 + 1) + PixelOf(pImg, x0 + 1, y0 + 1);
    return static_cast<int>((4 - nBlack) * 255 / 4);
}

TEST(Resizing, HalfSizeLevelsOfTwoByTwoBlocks)
{
    // 0 to 4 white pixels in the block: 0, 63, 127, 191, 255.
    const int levels[] = {0, 63, 127, 191, 255};
    for (int nWhite = 0; nWhite <= 4; ++nWhite) {
        // Each round starts from a black block and whitens its first nWhite pixels in the order
        // (0, 0), (1, 0), (0, 1), (1, 1).
        ImageBuilder builder(2, 2, kImgBlackWhite);
        builder.Block(0, 0, 2, 2, 1);
        for (int i = 0; i < nWhite; ++i)
            builder.Pixel(i % 2, i / 2, 0);
        ImgPtr pImg = builder.Build();
        ScopedRecord half;
        ASSERT_EQ(BWHalfSizeToGrayscale(&half, pImg.get()), kImgOk);
        EXPECT_EQ(GetType(&half), kImgGrey);
        EXPECT_EQ(PixelOf(&half, 0, 0), static_cast<uint32_t>(levels[nWhite])) << nWhite;
    }
}

// Every width's whole bytes come from the table and the last up to three pixels from the byte
// after them; both agree with counting.
TEST(Resizing, HalfSizeOfSeededNoiseAgreesWithCounting)
{
    // A source byte yields four result pixels, so the widths are chosen around byte borders. Width
    // 15 gives 7 pixels, four from the first byte and three from the second; width 17 gives 8 from
    // two whole bytes, and its last column drops out.
    for (int nWidth : {2, 3, 9, 10, 14, 15, 16, 17, 30, 33, 61}) {
        SCOPED_TRACE(nWidth);
        ImgPtr pImg = ImageBuilder(nWidth, 7, kImgBlackWhite).Noise(static_cast<uint32_t>(nWidth), 1).Build();
        ImgPtr pHalf(HalfSizeImg(pImg.get()));
        ASSERT_NE(pHalf, nullptr);
        ASSERT_EQ(GetWidth(pHalf.get()), nWidth / 2);
        // Seven rows make three pairs; the seventh row has no partner and does not count.
        ASSERT_EQ(GetHeight(pHalf.get()), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < nWidth / 2; ++x)
                ASSERT_EQ(static_cast<int>(PixelOf(pHalf.get(), x, y)), WhiteQuarters(pImg.get(), 2 * x, 2 * y))
                    << x << ", " << y;
    }
}

TEST(Resizing, HalfSizeOfSizesAndResolutions)
{
    struct Case
    {
        int width;
        int height;
        bool made;
        int halfWidth;
        int halfHeight;
    };
    // One pixel wide or high has no half: the record holds no image below one pixel.
    const Case cases[] = {
        {9, 4, true, 4, 2}, {2, 2, true, 1, 1}, {3, 3, true, 1, 1}, {1, 5, false, 0, 0}, {8, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ImgPtr pImg = ImageBuilder(c.width, c.height, kImgBlackWhite).Dpi(300, 200).Build();
        ImgPtr pHalf(HalfSizeImg(pImg.get()));
        // The same source also goes straight to the reduction, because HalfSizeImg does more than
        // that: it halves 300 x 200 dpi to 150 x 100, so that the image keeps its physical size.
        ScopedRecord direct;
        EXPECT_EQ(BWHalfSizeToGrayscale(&direct, pImg.get()), c.made ? kImgOk : kImgNotHandled);
        ASSERT_EQ(pHalf != nullptr, c.made);
        if (!c.made) {
            // A refused reduction must leave the record without a header, or a caller could take
            // it for an image.
            EXPECT_EQ(direct.info, nullptr);
            continue;
        }
        EXPECT_EQ(GetWidth(pHalf.get()), c.halfWidth);
        EXPECT_EQ(GetHeight(pHalf.get()), c.halfHeight);
        EXPECT_EQ(GetXres(pHalf.get()), 150);
        EXPECT_EQ(GetYres(pHalf.get()), 100);
        // The reduction alone keeps the resolution.
        EXPECT_EQ(GetXres(&direct), 300);
    }
}

TEST(Resizing, BoxReductionCountsItsBoxes)
{
    // One black pixel of 16.
    ImgPtr pFour = ImageBuilder(4, 4, kImgBlackWhite).Pixel(1, 2, 1).Build();
    ImgPtr pOne(ShrinkImg(pFour.get(), 1, 1));
    ASSERT_NE(pOne, nullptr);
    // 255 - 1 * 255 / 16 = 255 - 15 = 240.
    EXPECT_EQ(PixelOf(pOne.get(), 0, 0), 240u);
    // 1 x 1 from 3 x 3 is the half size: only the top-left 2 x 2 block counts.
    ImgPtr pOutside = ImageBuilder(3, 3, kImgBlackWhite).Pixel(2, 2, 1).Build();
    ImgPtr pInside = ImageBuilder(3, 3, kImgBlackWhite).Pixel(1, 1, 1).Build();
    // The black pixel at (2, 2) lies in the dropped third row and column, so the level stays 255;
    // the one at (1, 1) lies inside the block and gives 191. A box over all nine pixels would give
    // 227 for both. The temporary ImgPtr lives to the end of the full expression, so the pixel is
    // read before the image is freed.
    EXPECT_EQ(PixelOf(ImgPtr(ShrinkImg(pOutside.get(), 1, 1)).get(), 0, 0), 255u);
    EXPECT_EQ(PixelOf(ImgPtr(ShrinkImg(pInside.get(), 1, 1)).get(), 0, 0), 191u);
    // Enlarging repeats pixels.
    ImgPtr pTwo = ImageBuilder(2, 2, kImgBlackWhite).Pixel(0, 0, 1).Pixel(1, 1, 1).Build();
    ImgPtr pLarge(ShrinkImg(pTwo.get(), 4, 6));
    ASSERT_NE(pLarge, nullptr);
    // Each source pixel becomes a patch 2 wide and 3 high. The black diagonal maps to equal patch
    // numbers: (3, 5) has 3 / 2 = 1 and 5 / 3 = 1 and is black, (3, 0) has 1 and 0 and is white.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelOf(pLarge.get(), x, y), (x / 2 == y / 3) ? 0u : 255u) << x << ", " << y;
}

// The box bounds: columns k x W / w, rows up to H x (j + 1) / h, at least one pixel each.
TEST(Resizing, BoxReductionOfSeededNoiseAgreesWithCounting)
{
    struct Case
    {
        int width;
        int height;
        int toWidth;
        int toHeight;
    };
    // No target is exactly half its source, so the half-size rounding does not come into play. The
    // sizes mix uneven boxes with nearly equal ones: 40 rows to 39 gives boxes one row high except
    // the last, which takes two.
    const Case cases[] = {{23, 17, 7, 5}, {64, 40, 9, 13}, {100, 30, 33, 30}, {17, 9, 16, 4}, {40, 40, 3, 39}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " to " << c.toWidth << " x " << c.toHeight);
        ImgPtr pImg = ImageBuilder(c.width, c.height, kImgBlackWhite).Noise(static_cast<uint32_t>(c.width), 1).Build();
        ImgPtr pGrey(ShrinkImg(pImg.get(), c.toWidth, c.toHeight));
        ASSERT_NE(pGrey, nullptr);
        // Each row of boxes starts where the one above it ended, so the boxes cover the height
        // without gaps. For 17 rows to 5 the lower bounds are 3, 6, 10, 13 and 17.
        int y0 = 0;
        for (int j = 0; j < c.toHeight; ++j) {
            const int y1 = std::min(c.height * (j + 1) / c.toHeight, c.height);
            for (int k = 0; k < c.toWidth; ++k) {
                // For 23 columns to 7 the boxes start at 0, 3, 6, 9, 13, 16 and 19, and the last
                // one ends at the image's edge.
                const int x0 = k * c.width / c.toWidth;
                const int x1 = k + 1 == c.toWidth ? c.width : (k + 1) * c.width / c.toWidth;
                ASSERT_EQ(static_cast<int>(PixelOf(pGrey.get(), k, j)),
                          BoxLevel(pImg.get(), x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)))
                    << k << ", " << j;
            }
            y0 = y1;
        }
    }
}

TEST(Resizing, ResizesByBitCount)
{
    // A staff on a 1-bit page stays a 1-bit staff at half its size.
    ImgPtr pPage = ImageBuilder(200, 100, kImgBlackWhite).StaffLines(20, 12, 2, 1).Build();
    ImgPtr pSmall(ResizeImg(pPage.get(), 100, 50));
    ASSERT_NE(pSmall, nullptr);
    EXPECT_EQ(GetBitCount(pSmall.get()), 1);
    // Result row 10 stands for source rows 20 and 21, which carry a staff line; row 13 stands for
    // rows 26 and 27 between two lines.
    EXPECT_EQ(PixelOf(pSmall.get(), 50, 10), 1u);
    EXPECT_EQ(PixelOf(pSmall.get(), 50, 13), 0u);
    // A grey page is cut at its own threshold, then reduced to grey.
    ImgPtr pGrey = ImageBuilder(200, 100, kImgGrey).StaffLines(20, 12, 2, 30).Build();
    ImgPtr pReduced(ResizeImg(pGrey.get(), 100, 50));
    ASSERT_NE(pReduced, nullptr);
    EXPECT_EQ(GetType(pReduced.get()), kImgGrey);
    // The level is 0 and not the 30 the staff was drawn with, because the page is cut to black and
    // white before the reduction.
    EXPECT_EQ(PixelOf(pReduced.get(), 50, 10), 0u);
    EXPECT_EQ(PixelOf(pReduced.get(), 50, 13), 255u);
    // Colour and 4-bit grey sources are refused with a null pointer.
    EXPECT_EQ(ResizeImg(ImageBuilder(20, 10, kImgRgb).Build().get(), 10, 5), nullptr);
    EXPECT_EQ(ResizeImg(ImageBuilder(20, 10, kImgGrey4).Build().get(), 10, 5), nullptr);
    // At a threshold: a 3 x 3 box with one black pixel is level 227.
    ImgPtr pDot = ImageBuilder(9, 9, kImgBlackWhite).Pixel(4, 4, 1).Build();
    // Black means strictly below the threshold: the middle box, columns and rows 3 to 5, has level
    // 227, so it stays white at 227 and turns black at 228.
    for (const auto& [threshold, bit] : {std::pair{227, 0u}, std::pair{228, 1u}}) {
        ImgPtr pCut(ResizeImgWithThreshold(pDot.get(), 3, 3, static_cast<unsigned char>(threshold)));
        ASSERT_NE(pCut, nullptr);
        EXPECT_EQ(GetBitCount(pCut.get()), 1);
        EXPECT_EQ(PixelOf(pCut.get(), 1, 1), bit) << threshold;
        EXPECT_EQ(PixelOf(pCut.get(), 0, 0), 0u);
    }
}

// At the image's own size the cut copies the rows instead of reducing to grey: the bytes of each
// row, tail bits included, equal the grey road's at every kind of threshold, though the source
// has stray bits past its width.
TEST(Resizing, SameSizeCutEqualsTheGreyRoad)
{
    struct Case
    {
        int width;
        int height;
    };
    const Case cases[] = {{1, 1}, {17, 9}, {64, 5}, {203, 31}};
    for (const Case& c : cases) {
        ImgPtr pImg = ImageBuilder(c.width, c.height, kImgBlackWhite)
                          .Noise(static_cast<uint32_t>(c.width), 1)
                          .Dpi(300, 150)
                          .Build();
        // The number of bytes that hold pixels, 3 for width 17. Whatever follows them in the row
        // is left out of the comparison.
        const auto nBytes = static_cast<size_t>(c.width + 7) / 8;
        // The leftmost pixel is the highest bit, so the low bits of the last byte are padding:
        // width 17 uses one bit there and 0xFF >> 1 = 0x7F sets the other seven. Without the test,
        // a width divisible by 8 would shift by 0 and blacken eight real pixels.
        if (c.width % 8)
            for (int y = 0; y < c.height; ++y)
                GetLine(pImg.get(), y)[nBytes - 1] |= static_cast<uint8_t>(0xFFu >> (c.width % 8));
        // At its own size a pixel's level is either 0 or 255. Nothing is below 0, so threshold 0
        // yields an all-white image, while 1, 20 and 255 all give back the source's pixels.
        for (const int threshold : {0, 1, 20, 255}) {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << threshold);
            const auto nThreshold = static_cast<unsigned char>(threshold);
            ImgPtr pCut(ResizeImgWithThreshold(pImg.get(), c.width, c.height, nThreshold));
            ImgPtr pGrey(ShrinkImg(pImg.get(), c.width, c.height));
            ScopedRecord road;
            ASSERT_NE(pCut, nullptr);
            ASSERT_NE(pGrey, nullptr);
            ASSERT_EQ(GRAYToBINARY(&road, pGrey.get(), nThreshold), kImgOk);
            ASSERT_EQ(GetBitCount(pCut.get()), 1);
            EXPECT_EQ(GetXres(pCut.get()), GetXres(&road));
            EXPECT_EQ(GetYres(pCut.get()), GetYres(&road));
            for (int y = 0; y < c.height; ++y)
                ASSERT_EQ(std::memcmp(GetLine(pCut.get(), y), GetLine(&road, y), nBytes), 0) << "row " << y;
        }
    }
}

TEST(Resizing, CropAndExtractByKind)
{
    struct Case
    {
        int kind;
        int result;
    };
    const Case cases[] = {{kImgBlackWhite, kImgOk},
                          {kImgGrey, kImgOk},
                          {kImg16, kImgOk},
                          {kImgRgb, kImgOk},
                          {kImgRgb32, kImgOk},
                          {kImgGrey4, kImgNotHandled},
                          {kImgColour8, kImgNotHandled}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ImgPtr pImg = ImageBuilder(37, 11, c.kind)
                          .Noise(static_cast<uint32_t>(c.kind + 1), c.kind == kImgBlackWhite ? 1 : 0xFFFFFFFFu)
                          .Dpi(300, 150)
                          .Build();
        if (c.kind == kImgColour8)
            SetImgColor(GetImgPalette(pImg.get()), 3, 1, 2, 3);
        // A crop's placement moves by its left and top edge: 1.0 - 13 = -12 across and 0 - 3 = -3
        // down. The word is carried over unchanged.
        pImg->placementX = 1.0;
        pImg->placementWord = 5;
        ScopedRecord area;
        // Column 13 is the sixth pixel of its byte, so a 1-bit crop cannot copy whole bytes but
        // has to shift them.
        ASSERT_EQ(Crop(&area, pImg.get(), 13, 3, 21, 6), c.result);
        if (c.result != kImgOk) {
            EXPECT_EQ(area.info, nullptr);
            continue;
        }
        EXPECT_EQ(GetType(&area), c.kind);
        EXPECT_EQ(GetWidth(&area), 21);
        EXPECT_EQ(GetHeight(&area), 6);
        EXPECT_EQ(GetXres(&area), 300);
        EXPECT_EQ(GetYres(&area), 150);
        EXPECT_EQ(area.placementX, 1.0 - 13);
        EXPECT_EQ(area.placementY, -3.0);
        EXPECT_EQ(area.placementWord, 5u);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 21; ++x)
                ASSERT_EQ(PixelOf(&area, x, y), PixelOf(pImg.get(), 13 + x, 3 + y)) << x << ", " << y;
        // A 1-bit row's padding is clear.
        if (c.kind == kImgBlackWhite) {
            // 21 pixels fill two bytes and five bits of the third, which leaves its low three bits
            // as padding.
            EXPECT_EQ(GetLine(&area, 0)[2] & 0x07, 0);
        }
    }

    // Past the edge: the crop refuses, the extraction cuts.
    ImgPtr pPage = ImageBuilder(100, 100, kImgBlackWhite).Pixel(95, 99, 1).Build();
    ScopedRecord past;
    EXPECT_EQ(Crop(&past, pPage.get(), 90, 90, 20, 20), kImgNotHandled);
    // 90 + 20 runs ten pixels past the edge on both axes, so a 10 x 10 corner remains and the
    // source's (95, 99) lands at (5, 9).
    ImgPtr pCut(ExtractImgArea(pPage.get(), 90, 90, 20, 20));
    ASSERT_NE(pCut, nullptr);
    EXPECT_EQ(GetWidth(pCut.get()), 10);
    EXPECT_EQ(GetHeight(pCut.get()), 10);
    EXPECT_EQ(PixelOf(pCut.get(), 5, 9), 1u);
    ImgPtr pWhole(ExtractImgArea(pPage.get(), 0, 0, 100, 100));
    ASSERT_NE(pWhole, nullptr);
    EXPECT_EQ(std::memcmp(pWhole->bitmap, pPage->bitmap, static_cast<size_t>(GetImgBitmapSize(pPage.get()))), 0);
    // Column 100 is the first one past the right edge, so nothing remains to extract and the
    // result is null.
    EXPECT_EQ(ExtractImgArea(pPage.get(), 100, 0, 5, 5), nullptr);
}

TEST(Resizing, CopyIntoABlackAndWhiteImage)
{
    // At x = 3 the source's first pixel is the destination's fourth, bit 4 of byte 0.
    ImgPtr pSource = ImageBuilder(2, 1, kImgBlackWhite).Pixel(0, 0, 1).Build();
    ImgPtr pDest = ImageBuilder(16, 2, kImgBlackWhite).Build();
    ASSERT_EQ(CopyImgTo(pDest.get(), pSource.get(), 3, 1, false), kImgOk);
    EXPECT_EQ(GetLine(pDest.get(), 1)[0], 0x10);
    EXPECT_EQ(GetLine(pDest.get(), 0)[0], 0x00);

    // Combining: a white source pixel whitens, a black one keeps what was there.
    struct Case
    {
        uint32_t source;
        uint32_t dest;
        bool combine;
        uint32_t result;
    };
    // With 1 for black, combining is the AND of source and destination; without it the source
    // replaces what was there.
    const Case cases[] = {
        {0, 1, false, 0}, {1, 0, false, 1}, {0, 1, true, 0}, {1, 0, true, 0}, {1, 1, true, 1}, {0, 0, true, 0},
    };
    for (const Case& c : cases) {
        ImgPtr pOne = ImageBuilder(1, 1, kImgBlackWhite).Pixel(0, 0, c.source).Build();
        ImgPtr pInto = ImageBuilder(9, 3, kImgBlackWhite).Block(0, 0, 9, 3, c.dest).Build();
        // Column 8 is the first bit of the second byte and column 7 the last bit of the first, so
        // a write that spilled over the byte border would show.
        ASSERT_EQ(CopyImgTo(pInto.get(), pOne.get(), 8, 2, c.combine), kImgOk);
        EXPECT_EQ(PixelOf(pInto.get(), 8, 2), c.result) << c.source << c.dest << c.combine;
        EXPECT_EQ(PixelOf(pInto.get(), 7, 2), c.dest);
    }

    // What falls outside the destination is not written.
    ImgPtr pBlock = ImageBuilder(6, 6, kImgBlackWhite).Block(0, 0, 6, 6, 1).Build();
    ImgPtr pSmall = ImageBuilder(4, 4, kImgBlackWhite).Build();
    // Source columns 3 to 5 land on columns 0 to 2 and source rows 0 and 1 on rows 2 and 3. A
    // partly visible source still counts as success.
    ASSERT_EQ(CopyImgTo(pSmall.get(), pBlock.get(), -3, 2, false), kImgOk);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelOf(pSmall.get(), x, y), (x < 3 && y >= 2) ? 1u : 0u) << x << ", " << y;
    // The image is four pixels wide, so the low half of the byte is padding and must stay clear.
    EXPECT_EQ(GetLine(pSmall.get(), 3)[0] & 0x0F, 0);
}

TEST(Resizing, EraseARectangle)
{
    ImgPtr pImg = ImageBuilder(20, 5, kImgBlackWhite).Build();
    // Any value other than 0 paints black, here 7. The second call then clears two pixels inside
    // this rectangle, so the order of the two matters.
    ASSERT_EQ(EraseRectWith(pImg.get(), 3, 1, 10, 2, 7), kImgOk);
    ASSERT_EQ(EraseRectWith(pImg.get(), 5, 2, 2, 1, 0), kImgOk);
    // Clipped at the edges.
    ASSERT_EQ(EraseRectWith(pImg.get(), 18, 4, 10, 10, 1), kImgOk);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool bInFirst = x >= 3 && x < 13 && y >= 1 && y < 3 && !(x >= 5 && x < 7 && y == 2);
            // The 10 x 10 rectangle at (18, 4) keeps just two pixels, columns 18 and 19 of the
            // last row.
            const bool bInCorner = x >= 18 && y == 4;
            EXPECT_EQ(PixelOf(pImg.get(), x, y), (bInFirst || bInCorner) ? 1u : 0u) << x << ", " << y;
        }
    EXPECT_EQ(GetLine(pImg.get(), 4)[2] & 0x0F, 0);
}

TEST(Resizing, BlankImagesByKind)
{
    struct Case
    {
        int kind;
        int width;
        uint32_t paper;
        uint32_t other;
    };
    // An image counts as erased when all its pixels are equal, whatever their value: a wholly
    // black 1-bit image passes. The other values differ slightly from the paper; in the 32-bit
    // case the difference lies in the fourth byte alone, so that byte has to be compared too.
    const Case cases[] = {
        {kImgBlackWhite, 1, 0, 1},
        {kImgBlackWhite, 7, 1, 0},
        {kImgBlackWhite, 33, 0, 1},
        {kImgGrey4, 5, 3, 4},
        {kImgGrey, 6, 9, 10},
        {kImg16, 3, 0x1234, 0x1235},
        {kImgRgb, 3, 0x102030, 0x102031},
        {kImgRgb32, 3, 1, 0x01000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " width " << c.width);
        ImgPtr pImg = ImageBuilder(c.width, 3, c.kind).Block(0, 0, c.width, 3, c.paper).Build();
        // Padding is not compared.
        if ((GetRowSize(pImg.get()) - 1) * 8 >= c.width * GetBitCount(pImg.get()))
            GetLine(pImg.get(), 1)[GetRowSize(pImg.get()) - 1] ^= 0x01;
        EXPECT_EQ(IsImgErased(pImg.get()), 1);
        // The differing pixel is the last one of the last row, so a comparison that stops early
        // would miss it.
        vq::test::PutPixel(pImg.get(), c.width - 1, 2, c.other);
        EXPECT_EQ(IsImgErased(pImg.get()), 0);
    }
    // Two bits a pixel is no kind the test knows.
    ImgPtr pTwoBits = ImageBuilder(8, 2, kImgBlackWhite).Build();
    // The header is changed by hand to a bit count without a case of its own. The answer is 0
    // although all the pixels are equal, and null gives 0 as well.
    pTwoBits->info->biBitCount = 2;
    EXPECT_EQ(IsImgErased(pTwoBits.get()), 0);
    EXPECT_EQ(IsImgErased(nullptr), 0);
}

} // namespace
