#include "ImageEditor/Gear.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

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

} // namespace
