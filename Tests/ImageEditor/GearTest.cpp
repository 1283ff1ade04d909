/*
 * Exercises the CGear facade from loading a page through zooming, mapping, turning and merging to
 * saving it, with pages read from a corpus, written as BMP files or built in memory. Built pages
 * mostly enter through one helper that stores the record in the facade's handle and corrects it,
 * so that paper is in the set bits. Calls are checked both on an empty facade and on one holding a
 * page; failures mostly give -1, but some calls use other answers. Widget sizes and scroll
 * positions come from a global query that a scoped object installs and clears.
 */
#include "ImageEditor/Gear.h"
#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImageSets.h"
#include "ImageEditor/MultiPageFiles.h"
#include "Support/BmpBuilder.h"
#include "Support/ImageBuilder.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using namespace vq;

std::string GearCorpusFile(const char* pszName)
{
    // The directory macro has to be a string literal, since it is joined to the next literal at
    // compile time. Callers use the returned string's characters only within the same expression.
    return std::string(VQ_TESTS_DIR "/ImageEditor/Corpus/Tiff/") + pszName;
}

bool GearBit(const uint8_t* pRow, int x)
{
    // The leftmost pixel is the highest bit of its byte: x = 10 tests byte 1 with the mask 0x20.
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
        bool imageAfter;
    };
    const Case cases[] = {
        {"bilevel-16x8-300dpi.tif", 1, 0, true}, {"missing.tif", 1, -1, true},       {"two-pages.tif", 3, -2006, false},
        {"two-pages.tif", 2, 0, true},           {"not-tiff.tif", 1, -2010, false},  {"two-pages.tif", 1, 0, true},
        {"strip-outside.tif", 1, -2010, false},  {"two-pages.tif", 0, -2006, false},
    };
    // One facade serves all rows, so their order matters: the missing file in the second row keeps
    // an image only because the first row loaded one. Pages count from 1.
    CGear gear;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(gear.LoadImage(GearCorpusFile(c.file).c_str(), c.page, 0), c.result);
        EXPECT_EQ(gear.GetStatus(), c.result);
        EXPECT_EQ(gear.HasPixels(), c.imageAfter);
    }
    EXPECT_EQ(gear.LoadImage(nullptr, 1, 0), -1);
    // The last row of the table asked for page 0 and dropped the image, so the failed load above
    // has none to keep.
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
    // Entry 0 is white although the clear bits hold the ink, so the palette alone does not tell
    // ink from paper here.
    EXPECT_EQ(pPalette[0].rgbRed + pPalette[0].rgbGreen + pPalette[0].rgbBlue, 3 * 255);
    EXPECT_EQ(pPalette[1].rgbRed + pPalette[1].rgbGreen + pPalette[1].rgbBlue, 0);
    // The facade hands out the record's own header and rows, not copies of them.
    EXPECT_EQ(gear.GetDIBPtr(), pImage->info);
    EXPECT_EQ(gear.GetDIBBitmapPtr(), pImage->bitmap);

    // A grey page is cut at its optimal threshold; its black stays the set bits, being the
    // majority.
    ASSERT_EQ(gear.LoadImage(GearCorpusFile("grey-8x4.tif").c_str(), 1, 0), 0);
    uint16_t nCompression = 0;
    // The same page is loaded without the facade and cut by hand to make the expected picture, so
    // no threshold value has to be written into the test.
    vq::test::SetPtr pGrey(LoadMultipleImgComp(GearCorpusFile("grey-8x4.tif").c_str(), &nCompression));
    ASSERT_NE(pGrey, nullptr);
    vq::test::ScopedRecord binary;
    ASSERT_EQ(GRAYToBINARY(&binary, vq::GetImage(pGrey.get(), 0), OptimalThreshold(vq::GetImage(pGrey.get(), 0))),
              kImgOk);
    // Each pixel gives 0 or 1, so a sum above 1 means that both are set.
    EXPECT_GT(vq::test::PixelOf(&binary, 0, 0) + vq::test::PixelOf(&binary, 4, 0), 1u);
    EXPECT_EQ(vq::test::RawPixels(gear.GetImage()), vq::test::RawPixels(&binary));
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
    // The ink of 4 x 2 pixels shrinks to 2 x 1, which is the top two bits of the first row, 0xC0;
    // the lowest of the four rows stays empty.
    EXPECT_EQ(pDisplay->bitmap[3 * GetRowSize(pDisplay)], 0x00);
    // The same zoom again keeps the copy.
    ASSERT_EQ(gear.ZoomDisplay(nullptr, 50), 0);
    // The same pointer as before shows that the copy was not built anew.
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
    // The point is added to the rectangle: left is 0 + 5, bottom is 16 + 7 = 23.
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
    // 0xC0FFFF splits into 0xFF, 0xFF and, in the third byte, 0xC0, which is 192.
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
    // A failed count overwrites the 2 left by the call before with 0, so the caller's variable
    // does not keep an old number.
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(CGear::NumberOfPages(GearCorpusFile("two-pages.tif").c_str(), nullptr), -1);
}

// A page held as the facade holds it: paper in the set bits, entry 0 white and entry 1 black.
void HoldPage(CGear& gear, vq::test::ImgPtr pPage)
{
    // The facade must hold no image yet: the pointer stored below replaces the old one without
    // freeing it. The release there gives up the smart pointer's ownership, so the record does not
    // end with this function.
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
    // Here the handle exists but belongs to a facade without a page; it fails just as the null
    // handle does.
    EXPECT_EQ(CGear::RotateAnyAngle(gear.GetHandle(), 30, 1), -1);
    EXPECT_EQ(CGear::RotateMultiple90(gear.GetHandle(), 0), -1);

    HoldPage(gear,
             vq::test::ImageBuilder(60, 40, kImgBlackWhite).Noise(8, 1).Block(0, 0, 10, 1, 1).Dpi(300, 200).Build());
    // Two unusual colours, red in the low byte, so that a palette lost or reset to black and white
    // during a turn would be noticed.
    ASSERT_EQ(gear.PaletteEntrySet(0, 0x102030), 0);
    ASSERT_EQ(gear.PaletteEntrySet(1, 0x405060), 0);
    // The zoom is set before the turns so that the device rectangle and the display copy can be
    // checked afterwards.
    ASSERT_EQ(gear.ZoomDisplay(nullptr, 50), 0);
    const std::vector<uint8_t> upright = vq::test::RawPixels(gear.GetImage());
    // Only the indices 0 to 3 name a turn; 4 and -1 are refused and the page stays as it was.
    EXPECT_EQ(gear.RotateMultiple90(4), -1);
    EXPECT_EQ(gear.RotateMultiple90(-1), -1);
    // Index 0 is 360 degrees through the library: the same page.
    ASSERT_EQ(gear.RotateMultiple90(0), 0);
    EXPECT_EQ(vq::test::RawPixels(gear.GetImage()), upright);
    // Index 3 is 90 degrees counter-clockwise: the top row's left end goes to the left column's
    // bottom; the resolutions trade places and the rectangles follow.
    ASSERT_EQ(gear.RotateMultiple90(3), 0);
    // The loop below reads up to row 59, so the new size has to be right before it runs. It pairs
    // x = 0 of the old top row with row 59 of the left column, and x = 59 with row 0.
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
    // The device rectangle is the turned page at the zoom of 50: 40 becomes 20 and 60 becomes 30.
    EXPECT_EQ(rect.right - rect.left, 20);
    EXPECT_EQ(rect.bottom - rect.top, 30);
    ASSERT_NE(gear.GetDisplayImage(), nullptr);
    EXPECT_EQ(GetHeight(gear.GetDisplayImage()), 30);
    // Index 1 is 270 degrees, an exact -90: back upright, the resolutions kept.
    ASSERT_EQ(gear.RotateMultiple90(1), 0);
    EXPECT_EQ(vq::test::RawPixels(gear.GetImage()), upright);
    EXPECT_EQ(GetXres(gear.GetImage()), 200);
    // A turn gives the image a new header, so its palette is asked for again.
    EXPECT_EQ(GetImgPalette(gear.GetImage())[0].rgbRed, 0x30);
}

// Whether the 3 x 3 block about (x, y) holds ink, which the facade keeps in the clear bits.
bool GearInkNear(const IMGSTRUCT* pImage, int x, int y)
{
    // One pixel either way absorbs the rounding of a rotation. The coordinates are not checked, so
    // the point must lie at least one pixel inside the image.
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
    // The pixels and sizes are kept outside the loop because each mode has its own facade, which
    // ends with its pass.
    std::vector<uint8_t> turned[2];
    CSize sizes[2];
    for (const int nMode : {0, 1}) {
        SCOPED_TRACE(nMode);
        CGear gear;
        vq::test::ImageBuilder page(400, 550, kImgBlackWhite);
        // The bar starts at the middle of the width, 400 / 2 = 200, and its five rows 273 to 277
        // surround the middle of the height, 275, so it turns about its left end.
        page.ScorePage(2, 0, 1).Block(200, 273, 150, 5, 1);
        HoldPage(gear, page.Build());
        ASSERT_EQ(gear.RotateAnyAngle(30.6, nMode), 0);
        const IMGSTRUCT* pImage = gear.GetImage();
        sizes[nMode] = gear.GetImageSize();
        turned[nMode] = vq::test::RawPixels(pImage);
        // The bar from the centre to the right now falls to the right.
        const int nAlong = GetWidth(pImage) / 2 + static_cast<int>(std::lround(60 * std::cos(dTheta)));
        // A point 60 pixels along the bar moves to 52 right and 30 down of the centre. In the 400
        // x 550 frame that is (252, 305); the mirrored point (252, 245), where a counter-clockwise
        // turn would put the bar, must be empty.
        const int nDrop = static_cast<int>(std::lround(60 * std::sin(dTheta)));
        EXPECT_TRUE(GearInkNear(pImage, nAlong, GetHeight(pImage) / 2 + nDrop));
        EXPECT_FALSE(GearInkNear(pImage, nAlong, GetHeight(pImage) / 2 - nDrop));
    }
    // The shears keep the size of the page, so corners that turn out of the frame are lost.
    EXPECT_EQ(sizes[0], CSize(400, 550));
    // The frame grows to hold the turned page: 400 * cos 30 + 550 * sin 30 is 621.4 and 400 * sin
    // 30 + 550 * cos 30 is 676.3. With the full 30.6 degrees the width would be about 624, so the
    // fraction of the angle is dropped.
    EXPECT_EQ(sizes[1], CSize(621, 676));
    // RawPixels gives ink as 0 here, the facade's clear bits.
    const int nOffsetX = (sizes[1].cx - sizes[0].cx) / 2;
    // The smaller frame is centred in the larger one, shifted by (621 - 400) / 2 = 110 across and
    // (676 - 550) / 2 = 63 down.
    const int nOffsetY = (sizes[1].cy - sizes[0].cy) / 2;
    int nInk = 0;
    int nShared = 0;
    for (int y = 1; y < sizes[0].cy - 1; ++y)
        for (int x = 1; x < sizes[0].cx - 1; ++x) {
            if (turned[0][static_cast<size_t>(y * sizes[0].cx + x)] != 0)
                continue;
            ++nInk;
            bool bNear = false;
            // Both loops end at the first match, so a pixel counts at most once.
            for (int dy = -1; dy <= 1 && !bNear; ++dy)
                for (int dx = -1; dx <= 1 && !bNear; ++dx)
                    bNear = turned[1][static_cast<size_t>((y + nOffsetY + dy) * sizes[1].cx + x + nOffsetX + dx)] == 0;
            nShared += bNear;
        }
    // Without a lower bound the ratio below would also hold for an empty comparison, 0 against 0.
    EXPECT_GT(nInk, 5000);
    EXPECT_GE(nShared, nInk * 9 / 10);
}

// Client areas by widget: the widget is a pointer to its rectangle.
bool FakeClientRect(GearWidget hWidget, tagRECT* pRect)
{
    // A null widget has no client area, which lets a test check the failure without a real window.
    if (!hWidget)
        return false;
    *pRect = *static_cast<const tagRECT*>(hWidget);
    return true;
}

int FakeScrollPos(GearWidget, int nBar)
{
    // Bar 0 is the horizontal one. The two different positions show up swapped axes, and the
    // widget is ignored, so tests may pass null.
    return nBar == 0 ? 30 : 7;
}

// Installs the fake widget functions for a scope. The query is shared by all facades, so leaving
// it set would reach into later tests. The destructor clears it instead of restoring an earlier
// one, so these objects must not be nested.
class ScopedWidgetQuery
{
public:
    ScopedWidgetQuery() { SetGearWidgetQuery({&FakeClientRect, &FakeScrollPos}); }
    ~ScopedWidgetQuery() { SetGearWidgetQuery({}); }
    ScopedWidgetQuery(const ScopedWidgetQuery&) = delete;
    ScopedWidgetQuery& operator=(const ScopedWidgetQuery&) = delete;
};

TEST(GearTest, FitImageMethodCentresTheImage)
{
    struct Case
    {
        int width;
        int height;
        tagRECT client;
        tagAT_RECT device;
        unsigned zoom;
    };
    // In the first row the height decides: 500 / 2000 is 25 %, the width becomes 250 and the left
    // margin (500 - 250) / 2 = 125. In the second the image is 270 wide, and (400 - 270) / 2 = 65
    // is left above and below.
    const Case cases[] = {
        {1000, 2000, {0, 0, 500, 500}, {125, 0, 375, 500}, 25},
        // The width decides at 0.3375: 33 % plus 1 for the thousandths digit 7.
        {800, 800, {0, 0, 270, 400}, {0, 65, 270, 335}, 34},
    };
    ScopedWidgetQuery query;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CGear gear;
        HoldPage(gear, vq::test::ImageBuilder(c.width, c.height, kImgBlackWhite).Build());
        tagAT_RECT device{};
        unsigned nZoom = 0;
        ASSERT_EQ(gear.FitImageMethod(&c.client, &device, &nZoom, 0), 0);
        EXPECT_EQ(device.left, c.device.left);
        EXPECT_EQ(device.top, c.device.top);
        EXPECT_EQ(device.right, c.device.right);
        EXPECT_EQ(device.bottom, c.device.bottom);
        EXPECT_EQ(nZoom, c.zoom);
        EXPECT_EQ(gear.GetZoom(), static_cast<int>(c.zoom));
        ASSERT_NE(gear.GetDisplayImage(), nullptr);
        // The copy takes its width from the device rectangle, not from the rounded zoom: 34 % of
        // 800 would be 272, but 270 is expected.
        EXPECT_EQ(GetWidth(gear.GetDisplayImage()), c.device.right - c.device.left);
    }
    CGear gear;
    const tagRECT empty{0, 0, 0, 10};
    EXPECT_EQ(gear.FitImageMethod(&empty, nullptr, nullptr, 0), -1);
    HoldPage(gear, vq::test::ImageBuilder(10, 10, kImgBlackWhite).Build());
    // The same empty client area fails with a page too, so the result above does not come only
    // from the missing page.
    EXPECT_EQ(gear.FitImageMethod(&empty, nullptr, nullptr, 0), -1);
    EXPECT_EQ(gear.FitImageMethod(nullptr, nullptr, nullptr, 0), -1);
    // With the query cleared there is no way to ask for the client area, so even a usable
    // rectangle fails. The scoped object clears it once more at the end, which changes nothing.
    SetGearWidgetQuery({});
    const tagRECT client{0, 0, 50, 50};
    EXPECT_EQ(gear.FitImageMethod(&client, nullptr, nullptr, 0), -1);
}

TEST(GearTest, RectanglesMappingsAndPattern)
{
    CGear gear;
    const tagAT_RECT whole{-5, -5, 10000, 10000};
    EXPECT_EQ(gear.SetImageRect(&whole), -1);
    EXPECT_EQ(gear.SetDesktopPattern(0, ~0u, ~0u, nullptr), -1);
    HoldPage(gear, vq::test::ImageBuilder(100, 50, kImgBlackWhite).Build());
    tagAT_RECT rect{};
    // The rectangle is cut to the image, so the -5 becomes 0 and the 10000 becomes 100 and 50.
    ASSERT_EQ(gear.SetImageRect(&whole), 0);
    ASSERT_EQ(gear.GetImageRect(&rect), 0);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 100);
    EXPECT_EQ(rect.bottom, 50);
    // Left equal to right is empty; one pixel wide is not.
    const tagAT_RECT none{10, 0, 10, 20};
    EXPECT_EQ(gear.SetDeviceRect(&none, CPoint(0, 0)), -1);
    EXPECT_EQ(gear.GetStatus(), -1);
    const tagAT_RECT narrow{9, 0, 10, 20};
    EXPECT_EQ(gear.SetDeviceRect(&narrow, CPoint(0, 0)), 0);
    // One device pixel for an image 100 pixels wide gives a zoom of 1 %.
    EXPECT_EQ(gear.GetZoom(), 1);

    ASSERT_EQ(gear.SetDesktopPattern(0, ~0u, ~0u, nullptr), 0);
    // The value ~0u is not simply cut to three bytes, or the foreground would read 0xFFFFFF here
    // and not 0.
    EXPECT_EQ(gear.GetForeground(), 0u);
    EXPECT_EQ(gear.GetBackground(), 0xFFFFFFu);
    ASSERT_EQ(gear.SetDesktopPattern(3, 0x12345678, 0xFF00FF00, nullptr), 0);
    // The third argument becomes the foreground and the second the background, each without its
    // top byte: 0x12345678 is kept as 0x345678.
    EXPECT_EQ(gear.GetForeground(), 0x00FF00u);
    EXPECT_EQ(gear.GetBackground(), 0x345678u);
    const tagAT_RGB red{0xFF, 0, 0};
    // The cast picks the overload that sets the pattern; the call further down, with the address
    // of a pointer, reads it back.
    ASSERT_EQ(gear.DeskTopPattern(static_cast<CBitmap*>(nullptr), &red, nullptr, 5), 0);
    tagAT_RGB foreground{};
    tagAT_RGB background{};
    int nPattern = 0;
    // Any pointer that is not null will do here. It is never followed, and the null found
    // afterwards proves that the call wrote to it.
    CBitmap* pBitmap = reinterpret_cast<CBitmap*>(&nPattern);
    ASSERT_EQ(gear.DeskTopPattern(&pBitmap, &foreground, &background, &nPattern), 0);
    EXPECT_EQ(pBitmap, nullptr);
    EXPECT_EQ(foreground.first, 0xFF);
    // A null background does not keep the earlier 0x345678: the third byte comes back as 0xFF.
    EXPECT_EQ(background.third, 0xFF);
    EXPECT_EQ(nPattern, 5);

    // Device (40, 27) at zoom 50 from a device rectangle at (10, 4), scrolled by (30, 7).
    ScopedWidgetQuery query;
    const tagAT_RECT device{10, 4, 60, 29};
    ASSERT_EQ(gear.SetDeviceRect(&device, CPoint(0, 0)), 0);
    ASSERT_EQ(gear.GetZoom(), 50);
    tagAT_POINT point{40, 27};
    ASSERT_EQ(gear.IG10DsplDeviceToImage(nullptr, &point), 0);
    // The scroll position is added and the origin of the device rectangle taken away before
    // scaling: 60 at zoom 50 gives 120. The second axis gives 30 and so 60.
    EXPECT_EQ(point.x, (30 + 40 - 10) * 100 / 50);
    EXPECT_EQ(point.y, (7 + 27 - 4) * 100 / 50);
    ASSERT_EQ(gear.IG10DsplImageToDevice(nullptr, &point), 0);
    EXPECT_EQ(point.x, 40);
    EXPECT_EQ(point.y, 27);
    tagAT_RECT area{0, 0, 100, 50};
    ASSERT_EQ(gear.IG10DsplImageToDevice(nullptr, &area), 0);
    // The way back scales first, then takes off the scroll position and adds the origin: 0 - 30 +
    // 10 = -20. A result outside the window is not cut off.
    EXPECT_EQ(area.left, -20);
    EXPECT_EQ(area.bottom, 25 - 7 + 4);
    EXPECT_EQ(gear.IG10DsplDeviceToImage(nullptr, static_cast<tagAT_POINT*>(nullptr)), -1);
    // At zoom 0 the mappings do not divide: -1 and the point left.
    const tagAT_RECT tiny{0, 0, 0 + 1, 1};
    CGear wide;
    HoldPage(wide, vq::test::ImageBuilder(500, 10, kImgBlackWhite).Build());
    ASSERT_EQ(wide.SetDeviceRect(&tiny, CPoint(0, 0)), 0);
    // One device pixel for 500 image pixels is 1 * 100 / 500, which is 0 in whole numbers.
    ASSERT_EQ(wide.GetZoom(), 0);
    point = {3, 4};
    EXPECT_EQ(wide.IG10DsplDeviceToImage(nullptr, &point), -1);
    EXPECT_EQ(point.x, 3);

    // Printing draws nothing; it leaves the zoom of the device rectangle.
    const tagRECT page{0, 0, 300, 200};
    EXPECT_EQ(gear.PagePrint(nullptr, &page), 0);
    EXPECT_EQ(gear.GetZoom(), 50);
    // This is the red set through the pattern call: its first member ends in the highest of the
    // three bytes, while the palette call takes red from the lowest.
    EXPECT_EQ(gear.GetForeground(), 0xFF0000u);
}

// Copies, empty pages, handles and the image-handle operations.
TEST(GearTest, ImagesThroughCopiesAndHandles)
{
    vq::test::ImgPtr pPage = vq::test::ImageBuilder(40, 30, kImgBlackWhite).Noise(4, 1).Build();
    PALETTE* pEntries = GetImgPalette(pPage.get());
    // The members run blue, green, red, reserved, so the red value checked below is the third
    // number, 6.
    pEntries[0] = {1, 2, 3, 0};
    pEntries[1] = {4, 5, 6, 7};
    CGear gear;
    EXPECT_EQ(gear.Copy(static_cast<IMGSTRUCT*>(nullptr)), -1);
    EXPECT_EQ(gear.Copy(static_cast<IMGSTRUCT**>(nullptr)), -1);
    ASSERT_EQ(gear.Copy(pPage.get()), 0);
    EXPECT_EQ(vq::test::RawPixels(gear.GetImage()), vq::test::RawPixels(pPage.get()));
    EXPECT_EQ(GetImgPalette(gear.GetImage())[1].rgbRed, 6);
    EXPECT_EQ(GetImgPalette(gear.GetImage())[1].rgbReserved, 7);
    // The facade holds a record of its own, so the page built here keeps its owner and is used
    // again below.
    EXPECT_NE(gear.GetImage(), pPage.get());
    ASSERT_EQ(gear.ZoomDisplay(nullptr, 50), 0);
    CGear other;
    ASSERT_EQ(other.Copy(gear), 0);
    EXPECT_EQ(other.GetZoom(), 50);
    CGear empty;
    EXPECT_EQ(other.Copy(empty), -1);
    // A failed copy does not leave the target alone: the zoom of 50 taken over from the first copy
    // falls back to 100.
    EXPECT_EQ(other.GetZoom(), 100);

    // An empty page is white, which is set bits here, with entry 0 black and entry 1 white.
    ASSERT_EQ(gear.CreateEmpty(13, 5, 1), 0);
    EXPECT_EQ(vq::test::RawPixels(gear.GetImage()), std::vector<uint8_t>(13 * 5, 0));
    EXPECT_EQ(GetImgPalette(gear.GetImage())[0].rgbRed, 0);
    EXPECT_EQ(GetImgPalette(gear.GetImage())[1].rgbRed, 255);
    tagAT_RECT rect{};
    ASSERT_EQ(gear.GetDeviceRect(&rect), 0);
    EXPECT_EQ(rect.right, 13);
    EXPECT_EQ(gear.CreateEmpty(13, 5, 8), -1);
    // A refused depth also drops the page that was held before the call.
    EXPECT_FALSE(gear.HasPixels());

    IMGSTRUCT** ppImage = nullptr;
    ASSERT_EQ(CGear::ImageLoad(nullptr, 1, &ppImage), 0);
    EXPECT_EQ(CGear::ImageIsValid(ppImage), 0);
    // Deleting a handle without an image fails and leaves the handle allocated, so the test frees
    // it itself.
    EXPECT_EQ(CGear::ImageDelete(ppImage), -1);
    delete ppImage;
    ASSERT_EQ(CGear::ImageLoad(GearCorpusFile("two-pages.tif").c_str(), 3, &ppImage), -2006);
    EXPECT_EQ(CGear::ImageIsValid(ppImage), 0);
    // A load that fails still hands out a handle, and the next load overwrites the pointer, so it
    // has to be freed first.
    delete ppImage;
    ASSERT_EQ(CGear::ImageLoad(GearCorpusFile("missing.tif").c_str(), 1, &ppImage), -1);
    delete ppImage;
    ASSERT_EQ(CGear::ImageLoad(GearCorpusFile("two-pages.tif").c_str(), 2, &ppImage), 0);
    EXPECT_EQ(CGear::ImageIsValid(ppImage), 1);
    IMGSTRUCT* pNoise = pPage.get();
    EXPECT_EQ(CGear::ImageIsBlank(&pNoise), 0);
    const tagAT_RECT cut{-3, 1, 5, 1000};
    ASSERT_EQ(CGear::Crop(ppImage, &cut), 0);
    int nWidth = 0;
    int nHeight = 0;
    unsigned nBits = 0;
    ASSERT_EQ(CGear::GetImageDimensions(ppImage, &nWidth, &nHeight, &nBits), 0);
    // The left edge -3 is cut to 0, so the width is 5 and not 8.
    EXPECT_EQ(nWidth, 5);
    EXPECT_EQ(nBits, 1u);
    const unsigned char nBlack = 1;
    const tagAT_RECT all{0, 0, nWidth, nHeight};
    EXPECT_EQ(CGear::ClearRectangle(ppImage, &all, &nBlack), 0);
    EXPECT_EQ(CGear::ImageIsBlank(ppImage), 1);
    ASSERT_EQ(CGear::ImageDelete(ppImage), 0);
    // A successful delete also clears the caller's pointer, so here no delete follows.
    EXPECT_EQ(ppImage, nullptr);

    // The correction rule: 30 % set is inverted, 50 % is not.
    for (const int nSetRows : {3, 5}) {
        SCOPED_TRACE(nSetRows);
        // The calls below take the address of a raw pointer, so the record leaves its smart
        // pointer and is freed by hand at the end of the pass.
        IMGSTRUCT* pImage =
            vq::test::ImageBuilder(16, 10, kImgBlackWhite).Block(0, 0, 16, nSetRows, 1).Build().release();
        CGear::CorrectImage(&pImage, nullptr);
        // Row 9 lies outside the block and starts clear. With 3 rows, 48 of 160 pixels are set and
        // the inversion sets this one; with 5 rows, 80 of 160, it stays clear.
        EXPECT_EQ(vq::test::PixelOf(pImage, 0, 9), nSetRows == 3 ? 1u : 0u);
        EXPECT_EQ(GetImgPalette(pImage)[0].rgbRed, 255);
        FreeImg(pImage);
    }
    // A grey page reduced at the threshold, then corrected.
    IMGSTRUCT* pGrey = vq::test::ImageBuilder(8, 4, kImgGrey).Block(0, 0, 2, 4, 10).Build().release();
    ASSERT_EQ(CGear::ReduceToBitonal(&pGrey, 128), 0);
    EXPECT_EQ(GetBitCount(pGrey), 1);
    // The block of level 10 is below 128 and covers 2 of the 8 columns. It ends in the clear bits,
    // and the other columns, the majority, in the set ones.
    EXPECT_EQ(vq::test::PixelOf(pGrey, 0, 0), 0u);
    EXPECT_EQ(vq::test::PixelOf(pGrey, 7, 0), 1u);
    FreeImg(pGrey);
    EXPECT_EQ(CGear::ReduceToBitonal(static_cast<IMGSTRUCT**>(nullptr), 128), -1);
}

TEST(GearTest, PixelRowsResolutionAndMerging)
{
    CGear gear;
    EXPECT_EQ(gear.Mac_SwapLines(1, 2), nullptr);
    tagSIZE size{7, 7};
    // This call answers 1 for success and 0 for failure, unlike its neighbours, and on failure
    // leaves the caller's size untouched.
    EXPECT_EQ(gear.ImageDimensions(&size), 0);
    EXPECT_EQ(gear.GetStatus(), -1);
    EXPECT_EQ(size.cx, 7);
    HoldPage(gear, vq::test::ImageBuilder(24, 9, kImgBlackWhite).Noise(6, 1).Dpi(300, 150).Build());
    EXPECT_EQ(gear.ImageDimensions(&size), 1);
    EXPECT_EQ(size.cx, 24);
    const std::vector<uint8_t> before = vq::test::RawPixels(gear.GetImage());
    ASSERT_NE(gear.Mac_SwapLines(2, 7), nullptr);
    EXPECT_NE(vq::test::RawPixels(gear.GetImage()), before);
    // No rows are named here: the facade remembers which two it exchanged.
    gear.Mac_SwapLinesRestore();
    EXPECT_EQ(vq::test::RawPixels(gear.GetImage()), before);

    unsigned nxNum = 0;
    unsigned nyNum = 0;
    unsigned nDen = 0;
    unsigned nUnit = 0;
    IMGSTRUCT* pImage = *gear.GetHandle();
    // The denominator for y is passed as null, so an output that is not wanted may be left out.
    ASSERT_EQ(CGear::ImageResolutionGet(pImage, &nxNum, &nDen, &nyNum, nullptr, &nUnit), 0);
    EXPECT_EQ(nxNum, 300u);
    EXPECT_EQ(nyNum, 150u);
    EXPECT_EQ(nDen, 1u);
    EXPECT_EQ(nUnit, 3u);
    ASSERT_EQ(CGear::ImageResolutionSet(pImage, 600, 2, 400, 1, 3), 0);
    // The resolution is stored as a quotient: 600 / 2 is 300 and 400 / 1 is 400.
    EXPECT_EQ(GetXres(pImage), 300);
    EXPECT_EQ(GetYres(pImage), 400);
    EXPECT_EQ(gear.GetImageResolution(), 300.0);
    EXPECT_EQ(CGear::ConvertDPItoPPM(300), 11811);
    // 11811 dots per metre are 299.9994 dpi, so the conversion has to round; cutting off would
    // give 299.
    EXPECT_EQ(CGear::ConvertPPMtoDPI(11811), 300);
    // A zero denominator is answered with 0 like a success, not with an error.
    EXPECT_EQ(CGear::ImageResolutionSet(pImage, 1, 0, 1, 0, 3), 0);
    EXPECT_EQ(CGear::ImageResolutionGet(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), -1);

    // The rows: the buffer ends complemented; a row outside the image or bytes past the row's
    // end write nothing.
    unsigned char row[4] = {0x0F, 0xF0, 0x00, 0xFF};
    ASSERT_EQ(CGear::DIBRasterSet(gear.GetHandle(), 2, row), 0);
    // The call complements the caller's own buffer, so the buffer cannot be passed again for the
    // same picture.
    EXPECT_EQ(row[0], 0xF0);
    EXPECT_EQ(GetLine(pImage, 2)[0], 0xF0);
    EXPECT_EQ(GetLine(pImage, 2)[1], 0x0F);
    unsigned char part[2] = {0xAA, 0x55};
    ASSERT_EQ(CGear::DIBRasterSet(gear.GetHandle(), 8, 3, 16, part), 0);
    // Starting at pixel 8 and 16 pixels long, the part covers bytes 1 and 2 of row 3.
    EXPECT_EQ(part[0], 0x55);
    EXPECT_EQ(GetLine(pImage, 3)[1], 0x55);
    EXPECT_EQ(GetLine(pImage, 3)[2], 0xAA);
    unsigned char untouched[4] = {1, 2, 3, 4};
    EXPECT_EQ(CGear::DIBRasterSet(gear.GetHandle(), 9, untouched), -1);
    EXPECT_EQ(CGear::DIBRasterSet(gear.GetHandle(), -1, untouched), -1);
    // Pixel 24 is byte 3, and 16 pixels from there need bytes 3 and 4, but a row has only 4 bytes,
    // 0 to 3.
    EXPECT_EQ(CGear::DIBRasterSet(gear.GetHandle(), 24, 0, 16, untouched), -1);
    EXPECT_EQ(untouched[0], 1);
    EXPECT_EQ(GetRowSize(pImage), 4);

    // Merging: mode 10 copies the bits, another mode keeps what both hold set.
    CGear ink;
    ASSERT_EQ(ink.CreateEmpty(8, 1, 1), 0);
    *GetLine(*ink.GetHandle(), 0) = 0x0F;
    for (const int nMode : {10, 0}) {
        SCOPED_TRACE(nMode);
        *GetLine(pImage, 0) = 0x3C;
        ASSERT_EQ(gear.MergeImage(ink, CPoint(0, 0), nMode), 0);
        // 0x3C and 0x0F have only 0x0C in common. The row is set again in each pass because the
        // merge before it changed it.
        EXPECT_EQ(*GetLine(pImage, 0), nMode == 10 ? 0x0F : 0x0C);
    }
    CGear none;
    EXPECT_EQ(gear.MergeImage(none, CPoint(0, 0), 10), -1);
    EXPECT_EQ(none.GetStatus(), -1);
}

TEST(GearTest, FixedAnswersOfTheToolkitCalls)
{
    CGear gear;
    EXPECT_EQ(gear.IG10DsplImageDraw(nullptr, nullptr), 0);
    // The call above answered 0 although there is no page; only the status tells of the failure.
    EXPECT_EQ(gear.GetStatus(), -1);
    EXPECT_EQ(gear.IG10DsplScrollSet(nullptr, 0), 0);
    EXPECT_EQ(gear.GetStatus(), 0);
    EXPECT_EQ(gear.IG10DsplScrollTo(nullptr, 1, 2), -1);
    EXPECT_EQ(gear.IG10DsplImagePrint(nullptr, CRect(0, 0, 1, 1)), -1);
    EXPECT_EQ(gear.ScrollImage(nullptr), -1);
    EXPECT_EQ(gear.AdjustAspect(nullptr, 0), 0);
    EXPECT_EQ(CGear::ConvertRunsToDIB(), 1);
    EXPECT_EQ(gear.ConvertDIBToRuns(), -1);
    EXPECT_EQ(CGear::GearError(3, 0), 1);
    EXPECT_EQ(CGear::GearError(0, 0), 0);
    EXPECT_EQ(CGear::ImageRectGet(nullptr, nullptr), -1);
    EXPECT_EQ(gear.ImageInfo("page.tif", 0), 0);
    // The variables start with values that the calls are not expected to give, so the checks prove
    // that they were written.
    int nLevel = 5;
    int nA = 5;
    CGear::GetErrorDescription(1, &nLevel, nullptr, 0, &nA, nullptr, nullptr);
    EXPECT_EQ(nLevel, -1);
    EXPECT_EQ(nA, 0);
    unsigned nWidth = 9;
    EXPECT_EQ(CGear::ImageFileInfo("page.tif", 1, 0, &nWidth, nullptr, nullptr), 0);
    EXPECT_EQ(nWidth, 0u);
    HoldPage(gear, vq::test::ImageBuilder(8, 8, kImgBlackWhite).Build());
    EXPECT_EQ(gear.IG10DsplImagePrint(nullptr, CRect(0, 0, 1, 1)), 0);
    EXPECT_EQ(gear.ConvertDIBToRuns(), 1);
    // The answer follows the page that is held, not the file name: the same call gave 0 while the
    // facade was empty.
    EXPECT_EQ(gear.ImageInfo("page.tif", 0), 1);
}

std::string WriteFile(const QTemporaryDir& dir, const char* pszName, const std::vector<uint8_t>& bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(pszName)));
    // A fatal assertion cannot be used in a function that returns a value, so a failure to open is
    // only recorded and the function goes on.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // The name is copied out before the file object ends; its destructor then writes out what is
    // buffered and closes the file before a test opens it.
    return file.fileName().toStdString();
}

TEST(GearTest, PagesOfFilesCountedLoadedAndSaved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    vq::test::BmpBuilder rle;
    rle.bits = 8;
    rle.compression = 1;
    rle.palette.assign(256, 0);
    // In a run-length coded bitmap the pair 0, 1 marks the end of the picture, so this one holds
    // no pixel runs.
    rle.pixels = {0, 1};
    int nCount = -1;
    EXPECT_EQ(CGear::NumberOfPages(WriteFile(dir, "rle.bmp", rle.Build()).c_str(), &nCount), -2040);
    EXPECT_EQ(nCount, 0);
    vq::test::BmpBuilder plain;
    plain.pixels = {0xF0, 0, 0, 0, 0x0F, 0, 0, 0};
    const std::string strBmp = WriteFile(dir, "plain.bmp", plain.Build());
    ASSERT_EQ(CGear::NumberOfPages(strBmp.c_str(), &nCount), 0);
    EXPECT_EQ(nCount, 1);
    CGear bmp;
    ASSERT_EQ(bmp.LoadImage(strBmp.c_str(), 1, 0), 0);
    EXPECT_EQ(bmp.GetImageSize(), CSize(8, 2));

    // Colour and 4-bit pages count as the one page they are.
    struct Depth
    {
        uint16_t bits;
        std::vector<uint32_t> palette;
        std::vector<uint8_t> pixels;
    };
    // Both pages are 8 x 2 pixels: a row takes 8 * 3 = 24 bytes at 24 bits and 4 bytes at 4 bits.
    const Depth depths[] = {
        {24, {}, std::vector<uint8_t>(2 * 24, 0x80)},
        {4, std::vector<uint32_t>(16, 0x808080), std::vector<uint8_t>(2 * 4, 0x12)},
    };
    for (const Depth& d : depths) {
        vq::test::BmpBuilder page;
        page.bits = d.bits;
        page.palette = d.palette;
        page.pixels = d.pixels;
        // Reset in each pass, so that the 1 from an earlier count cannot pass for this one.
        nCount = -1;
        EXPECT_EQ(CGear::NumberOfPages(WriteFile(dir, "depth.bmp", page.Build()).c_str(), &nCount), 0) << d.bits;
        EXPECT_EQ(nCount, 1) << d.bits;
    }

    // Three pages, then the facade's page appended as the fourth.
    std::vector<vq::test::ImgPtr> pages;
    // The bar starts one column further right on each page, so no two pages are alike.
    for (int i = 0; i < 3; ++i)
        pages.push_back(vq::test::ImageBuilder(32, 16, kImgBlackWhite).Block(i, 0, 3, 16, 1).Build());
    const std::string strTiff = dir.filePath(QStringLiteral("three.tif")).toStdString();
    ASSERT_EQ(vq::test::SaveImagesAs(strTiff.c_str(), std::move(pages), 4), 0);
    CGear gear;
    HoldPage(gear, vq::test::ImageBuilder(32, 16, kImgBlackWhite).Block(20, 4, 5, 5, 1).Build());
    const std::vector<uint8_t> page = vq::test::RawPixels(gear.GetImage());
    // The last argument is 1, yet the page does not replace the first one: it goes behind the
    // three already there.
    ASSERT_EQ(gear.SaveImage(strTiff.c_str(), 4, 1), 0);
    // Saving must leave the held page as it was, including which bits stand for paper.
    EXPECT_EQ(vq::test::RawPixels(gear.GetImage()), page);
    ASSERT_EQ(CGear::NumberOfPages(strTiff.c_str(), &nCount), 0);
    EXPECT_EQ(nCount, 4);
    CGear reread;
    ASSERT_EQ(reread.LoadImage(strTiff.c_str(), 4, 0), 0);
    EXPECT_EQ(vq::test::RawPixels(reread.GetImage()), page);
    // Page 0 writes the page alone.
    const std::string strAlone = dir.filePath(QStringLiteral("alone.tif")).toStdString();
    ASSERT_EQ(gear.SaveImage(strAlone.c_str(), 4, 0), 0);
    ASSERT_EQ(CGear::NumberOfPages(strAlone.c_str(), &nCount), 0);
    EXPECT_EQ(nCount, 1);
    CGear nothing;
    EXPECT_EQ(nothing.SaveImage(strAlone.c_str(), 4, 0), -1);
}

} // namespace
