#include "ImageEditor/Gear.h"
#include "Support/ImageBuilder.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using namespace vq;

std::string GearCorpusFile(const char* pszName)
{
    return std::string(VQ_TESTS_DIR "/ImageEditor/Corpus/Tiff/") + pszName;
}

bool GearBit(const uint8_t* pRow, int x)
{
    return (pRow[x >> 3] & (0x80 >> (x & 7))) != 0;
}

// The results of loads one after another: a file that cannot be opened keeps the image, a file
// that opens but has no such page or no page drops it.
TEST(GearTest, LoadResultsAndWhatTheyLeave)
{
    struct Case
    {
        const char* file;
        int page;
        int result;
        TiffReadError reason;
        bool imageAfter;
    };
    const Case cases[] = {
        {"bilevel-16x8-300dpi.tif", 1, 0, TiffReadError::None, true},
        {"missing.tif", 1, -1, TiffReadError::CannotOpen, true},
        {"two-pages.tif", 3, -2006, TiffReadError::NoSuchPage, false},
        {"two-pages.tif", 2, 0, TiffReadError::None, true},
        {"not-tiff.tif", 1, -2010, TiffReadError::NotTiff, false},
        {"two-pages.tif", 1, 0, TiffReadError::None, true},
        {"strip-outside.tif", 1, -2010, TiffReadError::Damaged, false},
    };
    CGear gear;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(gear.LoadImage(GearCorpusFile(c.file).c_str(), c.page, 0), c.result);
        EXPECT_EQ(gear.GetStatus(), c.result);
        EXPECT_EQ(gear.GetLoadError(), c.reason);
        EXPECT_EQ(gear.HasPixels(), c.imageAfter);
    }
    EXPECT_EQ(gear.LoadImage(nullptr, 1, 0), -1);
    EXPECT_EQ(gear.GetImageSize(), CSize(0, 0));
    EXPECT_EQ(gear.GetImageResolution(), 0.0);
}

TEST(GearTest, ALoadedPageKeepsItsMajorityInTheSetBits)
{
    CGear gear;
    ASSERT_EQ(gear.LoadImage(GearCorpusFile("bilevel-16x8-300dpi.tif").c_str(), 1, 0), 0);
    EXPECT_EQ(gear.GetImageSize(), CSize(16, 8));
    EXPECT_EQ(gear.GetImageResolution(), 300.0);
    // Ink (4 x 2 of 128 pixels) was set in the file; now the paper is.
    const IMGSTRUCT* pImage = gear.GetImage();
    EXPECT_FALSE(GearBit(GetLine(pImage, 0), 0));
    EXPECT_TRUE(GearBit(GetLine(pImage, 0), 4));
    EXPECT_TRUE(GearBit(GetLine(pImage, 7), 0));
    const PALETTE* pPalette = GetImgPalette(pImage);
    EXPECT_EQ(pPalette[0].rgbRed + pPalette[0].rgbGreen + pPalette[0].rgbBlue, 3 * 255);
    EXPECT_EQ(pPalette[1].rgbRed + pPalette[1].rgbGreen + pPalette[1].rgbBlue, 0);
    EXPECT_EQ(gear.GetDIBPtr(), pImage->info);
    EXPECT_EQ(gear.GetDIBBitmapPtr(), pImage->bitmap);

    // Exactly half set is no minority: the grey page keeps its black as set bits.
    ASSERT_EQ(gear.LoadImage(GearCorpusFile("grey-8x4.tif").c_str(), 1, 0), 0);
    EXPECT_EQ(GetLine(gear.GetImage(), 0)[0], 0xF0);
}

// The display copy at a zoom: the device rectangle from the image size, rows top first and
// every bit complemented, so ink is set; an area with any ink stays ink.
TEST(GearTest, ZoomDisplayBuildsTheDisplayCopy)
{
    CGear gear;
    EXPECT_EQ(gear.ZoomDisplay(nullptr, 50), -1);
    ASSERT_EQ(gear.LoadImage(GearCorpusFile("bilevel-16x8-300dpi.tif").c_str(), 1, 0), 0);
    tagAT_RECT rect{};
    ASSERT_EQ(gear.GetDeviceRect(&rect), 0);
    EXPECT_EQ(rect.right - rect.left, 16);
    ASSERT_EQ(gear.ZoomDisplay(nullptr, 50), 0);
    ASSERT_EQ(gear.GetDeviceRect(&rect), 0);
    EXPECT_EQ(rect.right - rect.left, 8);
    EXPECT_EQ(rect.bottom - rect.top, 4);
    const IMGSTRUCT* pDisplay = gear.GetDisplayImage();
    ASSERT_NE(pDisplay, nullptr);
    EXPECT_EQ(GetWidth(pDisplay), 8);
    EXPECT_EQ(GetHeight(pDisplay), 4);
    // Memory row 0 is the picture's top: ink over x 0..1.
    EXPECT_EQ(pDisplay->bitmap[0], 0xC0);
    EXPECT_EQ(pDisplay->bitmap[3 * GetRowSize(pDisplay)], 0x00);
    // The same zoom again keeps the copy.
    ASSERT_EQ(gear.ZoomDisplay(nullptr, 50), 0);
    EXPECT_EQ(gear.GetDisplayImage(), pDisplay);
}

TEST(GearTest, RectanglesAndPaletteNeedAnImage)
{
    CGear gear;
    tagAT_RECT rect{0, 0, 32, 16};
    EXPECT_EQ(gear.SetDeviceRect(&rect, CPoint(0, 0)), -1);
    EXPECT_EQ(gear.GetDeviceRect(&rect), -1);
    EXPECT_EQ(gear.PaletteEntrySet(0, 0), -1);
    ASSERT_EQ(gear.LoadImage(GearCorpusFile("bilevel-16x8-300dpi.tif").c_str(), 1, 0), 0);
    // The zoom follows the device width: 32 pixels for 16 is 200 %.
    ASSERT_EQ(gear.SetDeviceRect(&rect, CPoint(5, 7)), 0);
    EXPECT_EQ(gear.GetZoom(), 200);
    ASSERT_EQ(gear.GetDeviceRect(&rect), 0);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.bottom, 23);
    const tagAT_RECT empty{4, 4, 4, 8};
    EXPECT_EQ(gear.SetDeviceRect(&empty, CPoint(0, 0)), -1);
    EXPECT_EQ(gear.GetImageRect(nullptr), -1);

    // Red in the low byte, blue in the third; an index past the two entries writes nothing.
    ASSERT_EQ(gear.PaletteEntrySet(1, 0xC0FFFF), 0);
    const PALETTE& entry = GetImgPalette(gear.GetImage())[1];
    EXPECT_EQ(entry.rgbRed, 255);
    EXPECT_EQ(entry.rgbGreen, 255);
    EXPECT_EQ(entry.rgbBlue, 192);
    EXPECT_EQ(gear.PaletteEntrySet(2, 0), -1);
    EXPECT_EQ(gear.PaletteEntrySet(-1, 0), -1);
}

TEST(GearTest, NumberOfPagesCountsOrFails)
{
    int nCount = -1;
    EXPECT_EQ(CGear::NumberOfPages(GearCorpusFile("two-pages.tif").c_str(), &nCount), 0);
    EXPECT_EQ(nCount, 2);
    EXPECT_EQ(CGear::NumberOfPages(GearCorpusFile("not-tiff.tif").c_str(), &nCount), -1);
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(CGear::NumberOfPages(GearCorpusFile("two-pages.tif").c_str(), nullptr), -1);
}

// A page held as the facade holds it: paper in the set bits, entry 0 white and entry 1 black.
void HoldPage(CGear& gear, vq::test::ImgPtr pPage)
{
    CGear::ApplyCorrectionRule(pPage.get());
    *gear.GetHandle() = pPage.release();
    gear.CorrectImage();
}

TEST(GearTest, RotationRows)
{
    CGear gear;
    EXPECT_EQ(gear.RotateMultiple90(1), -1);
    EXPECT_EQ(gear.RotateAnyAngle(30, 1), -1);
    EXPECT_EQ(CGear::RotateAnyAngle(static_cast<IMGSTRUCT**>(nullptr), 30, 1), -1);
    EXPECT_EQ(CGear::RotateAnyAngle(gear.GetHandle(), 30, 1), -1);
    EXPECT_EQ(CGear::RotateMultiple90(gear.GetHandle(), 0), -1);

    HoldPage(gear,
             vq::test::ImageBuilder(60, 40, kImgBlackWhite).Noise(8, 1).Block(0, 0, 10, 1, 1).Dpi(300, 200).Build());
    ASSERT_EQ(gear.PaletteEntrySet(0, 0x102030), 0);
    ASSERT_EQ(gear.PaletteEntrySet(1, 0x405060), 0);
    ASSERT_EQ(gear.ZoomDisplay(nullptr, 50), 0);
    const std::vector<uint8_t> upright = vq::test::RawPixels(gear.GetImage());
    EXPECT_EQ(gear.RotateMultiple90(4), -1);
    EXPECT_EQ(gear.RotateMultiple90(-1), -1);
    // Index 0 is 360 degrees through the library: the same page.
    ASSERT_EQ(gear.RotateMultiple90(0), 0);
    EXPECT_EQ(vq::test::RawPixels(gear.GetImage()), upright);
    // Index 3 is 90 degrees counter-clockwise: the top row's left end goes to the left column's
    // bottom; the resolutions trade places and the rectangles follow.
    ASSERT_EQ(gear.RotateMultiple90(3), 0);
    ASSERT_EQ(gear.GetImageSize(), CSize(40, 60));
    for (int x = 0; x < 60; ++x)
        ASSERT_EQ(vq::test::PixelOf(gear.GetImage(), 0, 59 - x), upright[static_cast<size_t>(x)] == 0 ? 1u : 0u) << x;
    EXPECT_EQ(GetXres(gear.GetImage()), 200);
    const PALETTE* pPalette = GetImgPalette(gear.GetImage());
    EXPECT_EQ(pPalette[0].rgbRed, 0x30);
    EXPECT_EQ(pPalette[0].rgbBlue, 0x10);
    EXPECT_EQ(pPalette[1].rgbGreen, 0x50);
    tagAT_RECT rect{};
    ASSERT_EQ(gear.GetImageRect(&rect), 0);
    EXPECT_EQ(rect.right - rect.left, 40);
    EXPECT_EQ(rect.bottom - rect.top, 60);
    ASSERT_EQ(gear.GetDeviceRect(&rect), 0);
    EXPECT_EQ(rect.right - rect.left, 20);
    EXPECT_EQ(rect.bottom - rect.top, 30);
    ASSERT_NE(gear.GetDisplayImage(), nullptr);
    EXPECT_EQ(GetHeight(gear.GetDisplayImage()), 30);
    // Index 1 is 270 degrees, an exact -90: back upright, the resolutions kept.
    ASSERT_EQ(gear.RotateMultiple90(1), 0);
    EXPECT_EQ(vq::test::RawPixels(gear.GetImage()), upright);
    EXPECT_EQ(GetXres(gear.GetImage()), 200);
    EXPECT_EQ(pPalette[0].rgbRed, 0x30);
}

// Whether the 3 x 3 block about (x, y) holds ink, which the facade keeps in the clear bits.
bool GearInkNear(const IMGSTRUCT* pImage, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (!GearBit(GetLine(pImage, y + dy), x + dx))
                return true;
    return false;
}

// Both modes turn clockwise on screen: three shears in the page's frame, or the library by 330
// degrees into a larger frame; centred on each other they show the same page.
TEST(GearTest, RotateAnyAngleTurnsClockwiseInBothModes)
{
    const double dTheta = 30 * std::numbers::pi / 180;
    std::vector<uint8_t> turned[2];
    CSize sizes[2];
    for (const int nMode : {0, 1}) {
        SCOPED_TRACE(nMode);
        CGear gear;
        vq::test::ImageBuilder page(400, 550, kImgBlackWhite);
        page.ScorePage(2, 0, 1).Block(200, 273, 150, 5, 1);
        HoldPage(gear, page.Build());
        ASSERT_EQ(gear.RotateAnyAngle(30.6, nMode), 0);
        const IMGSTRUCT* pImage = gear.GetImage();
        sizes[nMode] = gear.GetImageSize();
        turned[nMode] = vq::test::RawPixels(pImage);
        // The bar from the centre to the right now falls to the right.
        const int nAlong = GetWidth(pImage) / 2 + static_cast<int>(std::lround(60 * std::cos(dTheta)));
        const int nDrop = static_cast<int>(std::lround(60 * std::sin(dTheta)));
        EXPECT_TRUE(GearInkNear(pImage, nAlong, GetHeight(pImage) / 2 + nDrop));
        EXPECT_FALSE(GearInkNear(pImage, nAlong, GetHeight(pImage) / 2 - nDrop));
    }
    EXPECT_EQ(sizes[0], CSize(400, 550));
    EXPECT_EQ(sizes[1], CSize(621, 676));
    // RawPixels gives ink as 0 here, the facade's clear bits.
    const int nOffsetX = (sizes[1].cx - sizes[0].cx) / 2;
    const int nOffsetY = (sizes[1].cy - sizes[0].cy) / 2;
    int nInk = 0;
    int nShared = 0;
    for (int y = 1; y < sizes[0].cy - 1; ++y)
        for (int x = 1; x < sizes[0].cx - 1; ++x) {
            if (turned[0][static_cast<size_t>(y * sizes[0].cx + x)] != 0)
                continue;
            ++nInk;
            bool bNear = false;
            for (int dy = -1; dy <= 1 && !bNear; ++dy)
                for (int dx = -1; dx <= 1 && !bNear; ++dx)
                    bNear = turned[1][static_cast<size_t>((y + nOffsetY + dy) * sizes[1].cx + x + nOffsetX + dx)] == 0;
            nShared += bNear;
        }
    EXPECT_GT(nInk, 5000);
    EXPECT_GE(nShared, nInk * 9 / 10);
}

} // namespace
