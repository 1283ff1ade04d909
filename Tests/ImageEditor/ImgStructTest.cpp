/*
 * Pins down the image record: one block holding a header, a palette and rows padded to 4 bytes
 * that are stored bottom-up. The tests allocate records of several kinds, fill their rows with
 * values that name the row, and then check addressing, resolution, copying, palettes, resizing and
 * inversion. Since the fill writes value + row, a single byte tells which picture row ended up at
 * an address. Records held by OwnedImg are released when the test ends, the others by hand.
 */
#include "ImageEditor/ImgStruct.h"

#include "ImageEditor/ImagingReportCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace vq;

// A record that frees its block when the test ends.
struct OwnedImg : IMGSTRUCT
{
    OwnedImg() = default;
    // A failed allocation is reported here but doesn't stop the test, as a constructor can't use a
    // fatal assertion.
    OwnedImg(int nHeight, int nWidth, int nKind) { EXPECT_EQ(AllocImgstruct(this, nHeight, nWidth, nKind), kImgOk); }
    OwnedImg(const OwnedImg&) = delete;
    OwnedImg& operator=(const OwnedImg&) = delete;
    ~OwnedImg() { FreeImgstruct(this); }
};

// Writes value + row into every byte of each picture row, padding included.
void FillRows(const IMGSTRUCT* pImg, int nValue)
{
    // Rows are addressed through GetLine, so y counts from the top of the picture whatever the
    // order in memory.
    for (int y = 0; y < GetHeight(pImg); ++y)
        std::memset(GetLine(pImg, y), nValue + y, static_cast<size_t>(GetRowSize(pImg)));
}

// Compares every header field and the layout of the block for seven combinations of bit count and
// palette. Width 1, 3 and 33 are there for the row padding.
TEST(ImgStruct, EachKindAllocatesItsHeaderPaletteAndRows)
{
    struct Case
    {
        int kind;
        int width;
        int bits;
        int headerAndPalette;
        int rowSize;
        int type; // what GetType answers
        std::vector<int> levels;
    };
    std::vector<int> ramp256(256);
    for (int i = 0; i < 256; ++i)
        ramp256[static_cast<size_t>(i)] = i;
    // Sixteen levels spread evenly over the byte range: 17 * 15 = 255.
    std::vector<int> ramp16(16);
    for (int i = 0; i < 16; ++i)
        ramp16[static_cast<size_t>(i)] = 17 * i;
    // Rows are rounded up to whole groups of 32 bits: 33 pixels of 1 bit need two groups, 8 bytes,
    // and 10 pixels of 24 bits take 30 bytes, padded to 32. Header and palette are 40 bytes plus 4
    // for each entry: 40 + 2 * 4 = 48, 40 + 16 * 4 = 104 and 40 + 256 * 4 = 1064.
    const Case cases[] = {
        {0, 10, 1, 48, 4, 0, {255, 0}},   {0, 1, 1, 48, 4, 0, {255, 0}}, {0, 33, 1, 48, 8, 0, {255, 0}},
        {1, 10, 8, 1064, 12, 1, ramp256}, {2, 10, 24, 40, 32, 2, {}},    {2, 3, 24, 40, 12, 2, {}},
        {3, 10, 8, 1064, 12, 1, ramp256}, // the grey ramp, so it answers grey
        {4, 10, 4, 104, 8, 4, ramp16},    {6, 10, 32, 40, 40, 6, {}},    {7, 10, 16, 1064, 20, 7, ramp256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + ", width " + std::to_string(c.width));
        IMGSTRUCT img;
        // The placement is set to other values first, to show that allocating clears it.
        img.placementWord = 9;
        img.placementX = img.placementY = img.placementAngle = 1.5;
        ASSERT_EQ(AllocImgstruct(&img, 5, c.width, c.kind), kImgOk);
        const tagBITMAPINFOHEADER& h = *GetBitmapInfo(&img);
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biWidth, c.width);
        EXPECT_EQ(h.biHeight, 5);
        EXPECT_EQ(h.biPlanes, 1);
        EXPECT_EQ(h.biBitCount, c.bits);
        EXPECT_EQ(h.biCompression, 0u);
        EXPECT_EQ(h.biSizeImage, static_cast<uint32_t>(c.rowSize * 5));
        EXPECT_EQ(h.biXPelsPerMeter, 7800);
        EXPECT_EQ(h.biYPelsPerMeter, 7800);
        EXPECT_EQ(h.biClrUsed, c.levels.size());
        EXPECT_EQ(h.biClrImportant, c.levels.size());
        EXPECT_EQ(GetRowSize(&img), c.rowSize);
        EXPECT_EQ(GetImgBitmapSize(&img), c.rowSize * 5);
        EXPECT_EQ(GetBitmap(&img) - reinterpret_cast<uint8_t*>(img.info), c.headerAndPalette);
        // With five rows stored bottom-up, the top row begins after the four others.
        EXPECT_EQ(GetLine(&img, 0), GetBitmap(&img) + 4 * c.rowSize);
        EXPECT_EQ(GetType(&img), c.type);
        EXPECT_EQ(GetXres(&img), 200);
        EXPECT_EQ(GetYres(&img), 200);
        EXPECT_EQ(img.placementWord, 0u);
        EXPECT_EQ(img.placementX + img.placementY + img.placementAngle, 0.0);
        const PALETTE* pPalette = GetImgPalette(&img);
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(pPalette), reinterpret_cast<uint8_t*>(img.info) + 40);
        for (size_t i = 0; i < c.levels.size(); ++i) {
            const PALETTE& e = pPalette[i];
            ASSERT_TRUE(e.rgbBlue == c.levels[i] && e.rgbGreen == c.levels[i] && e.rgbRed == c.levels[i]
                        && e.rgbReserved == 0)
                << "entry " << i;
        }
        // This record is a plain IMGSTRUCT, so its block has to be freed in each round.
        FreeImgstruct(&img);
    }

    // The smallest block in bytes: a 10 x 5 black-and-white image.
    OwnedImg bw(5, 10, kImgBlackWhite);
    // An entry is stored as blue, green, red, reserved. Entry 0 is white and entry 1 black, so a
    // set bit is ink.
    const uint8_t expected[] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(GetImgPalette(&bw), expected, sizeof expected), 0);
}

TEST(ImgStruct, KindsAndSizesTheRecordCannotHoldAreRefusedWithoutABlock)
{
    struct Case
    {
        const char* name;
        int height;
        int width;
        int kind;
    };
    // The last two cases are about size: 0x7FFFFFFF pixels of 4 bytes make a row longer than an
    // int can count, and 100000 rows of 400000 bytes come to 40000000000 bytes, more than the
    // 32-bit biSizeImage can state.
    const Case cases[] = {
        {"kind 5", 5, 10, 5},
        {"kind 8", 5, 10, 8},
        {"kind -1", 5, 10, -1},
        {"no rows", 0, 10, 0},
        {"no columns", 5, 0, 0},
        {"negative height", -5, 10, 2},
        {"rows too long", 1, 0x7FFFFFFF, 6},
        {"too large", 100000, 100000, 6},
    };
    for (const Case& c : cases) {
        IMGSTRUCT img;
        EXPECT_EQ(AllocImgstruct(&img, c.height, c.width, c.kind), kImgNotHandled) << c.name;
        EXPECT_EQ(img.info, nullptr) << c.name;
        EXPECT_EQ(GetType(&img), kImgNotHandled) << c.name;
    }
    EXPECT_EQ(NewImgBW(0, 10), nullptr);
    EXPECT_EQ(ImgBitCount(nullptr), 0);
    // An empty record is valid to hold and to free, but it has no block to copy, so CopyImgstruct
    // refuses it and leaves the target empty.
    IMGSTRUCT* pEmpty = CreateImg();
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_EQ(pEmpty->info, nullptr);
    EXPECT_EQ(pEmpty->rowSize, 0);
    IMGSTRUCT copy;
    EXPECT_EQ(CopyImgstruct(&copy, pEmpty), kImgNotHandled);
    EXPECT_EQ(copy.info, nullptr);
    FreeImg(pEmpty);
}

TEST(ImgStruct, RowsAreAddressedFromTheTopAndStoredBottomUp)
{
    IMGSTRUCT* pImg = NewImgBW(3, 20);
    ASSERT_NE(pImg, nullptr);
    EXPECT_EQ(GetType(pImg), kImgBlackWhite);
    int width = 0;
    int height = 0;
    GetImgSize(pImg, &width, &height);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(GetBitCount(pImg), 1);
    EXPECT_EQ(GetImgBitCount(pImg), 1);
    EXPECT_EQ(ImgBitCount(pImg), 1);
    EXPECT_EQ(GetImgBitmapInfo(pImg), GetBitmapInfo(pImg));
    EXPECT_EQ(GetImgBitmap(pImg), GetBitmap(pImg));
    // The three rows hold 0xA0, 0xA1 and 0xA2 from top to bottom.
    FillRows(pImg, 0xA0);
    // The top row is stored last; each step down moves back one row.
    EXPECT_EQ(GetBitmap(pImg)[0], 0xA2);
    EXPECT_EQ(GetBitmap(pImg)[2 * GetRowSize(pImg)], 0xA0);
    // 20 pixels of 1 bit fit in 4 bytes, and the step to the next lower row is negative because
    // that row lies earlier in memory.
    EXPECT_EQ(GetLineOffset(pImg), -4);
    EXPECT_EQ(GetLine(pImg, 1), GetLine(pImg, 0) + GetLineOffset(pImg));
    EXPECT_EQ(GetImgLine(pImg, 2u), GetBitmap(pImg));
    FreeShelledImg(pImg);
}

TEST(ImgStruct, ResolutionIsStoredInDotsPerMetreAndGivenInWholeInches)
{
    OwnedImg img(2, 2, kImgGrey);
    SetXres(&img, 201);
    // The conversion uses 39 dots per metre for one dot per inch: 201 * 39 = 7839. On the way back
    // the fraction is dropped, so 7874 / 39 = 201.9 also reads as 201.
    EXPECT_EQ(img.info->biXPelsPerMeter, 7839);
    EXPECT_EQ(GetXres(&img), 201);
    SetXres_DPM(&img, 7874);
    SetYres_DPM(&img, 3900);
    EXPECT_EQ(GetXres(&img), 201);
    int x = 0;
    int y = 0;
    GetImgRes(&img, &x, &y);
    EXPECT_EQ(x, 201);
    EXPECT_EQ(y, 100);
    OwnedImg copy;
    ASSERT_EQ(CopyImgstruct(&copy, &img), kImgOk);
    // The copy must carry the stored values per metre, not values rounded to whole inches and
    // converted again.
    EXPECT_EQ(copy.info->biXPelsPerMeter, 7839);
    EXPECT_EQ(copy.info->biYPelsPerMeter, 3900);

    struct Case
    {
        int xdpi;
        int ydpi;
        int fax;
        int landscape;
    };
    // The answer depends on which direction is the finer one: 200 x 100 is a fax, 100 x 200 a
    // landscape one, and equal resolutions are neither, even at 100 x 100.
    const Case cases[] = {{200, 100, 1, 0}, {100, 200, 0, 1}, {200, 200, 0, 0}, {100, 100, 0, 0}};
    for (const Case& c : cases) {
        SetXres(&img, c.xdpi);
        SetYres(&img, c.ydpi);
        EXPECT_EQ(LowResFax(&img), c.fax) << c.xdpi << " x " << c.ydpi;
        EXPECT_EQ(LowResFaxLandscape(&img), c.landscape) << c.xdpi << " x " << c.ydpi;
    }
}

TEST(ImgStruct, ACopyIsDeepAndKeepsPalettePlacementAndRows)
{
    OwnedImg source(4, 5, kImgColour8);
    FillRows(&source, 10);
    // Changing one entry takes the palette off the grey ramp; otherwise GetType would answer grey
    // and the kind of the copy would prove nothing.
    SetImgColor(GetImgPalette(&source), 7, 200, 10, 20);
    EXPECT_EQ(GetType(&source), kImgColour8);
    source.placementWord = 3;
    source.placementX = 1.25;
    source.placementY = -2.5;
    source.placementAngle = 0.125;

    OwnedImg copy;
    ASSERT_EQ(CopyImgstruct(&copy, &source), kImgOk);
    EXPECT_NE(copy.info, source.info);
    EXPECT_EQ(GetType(&copy), kImgColour8);
    int red = 0;
    int green = 0;
    int blue = 0;
    GetImgColor(GetImgPalette(&copy), 7, &red, &green, &blue);
    // Packs the three channels into one number so that one comparison covers them: 200, 10 and 20
    // give 200010020.
    EXPECT_EQ(red * 1000000 + green * 1000 + blue, 200010020);
    EXPECT_EQ(std::memcmp(copy.bitmap, source.bitmap, static_cast<size_t>(GetImgBitmapSize(&source))), 0);
    EXPECT_EQ(copy.placementWord, 3u);
    EXPECT_EQ(copy.placementX, 1.25);
    EXPECT_EQ(copy.placementY, -2.5);
    EXPECT_EQ(copy.placementAngle, 0.125);

    // Overwrites the source after copying. If the two shared a block or a palette, the copy would
    // now show 50 and 7 instead of 10 and 200.
    FillRows(&source, 50);
    SetImgColor(GetImgPalette(&source), 7, 7, 7, 7);
    EXPECT_EQ(GetLine(&copy, 0)[0], 10);
    EXPECT_EQ(GetLine(&copy, 3)[4], 13);
    EXPECT_EQ(GetRed(GetImgPalette(&copy), 7), 200);
}

// The kind of an 8-bit image isn't stored but read from its palette, so changing an entry can
// change what GetType answers.
TEST(ImgStruct, AnEightBitImageIsGreyOnlyWhileItsPaletteIsTheRamp)
{
    OwnedImg img(1, 1, kImgColour8);
    PALETTE* pPalette = GetImgPalette(&img);
    EXPECT_EQ(GetType(&img), kImgGrey);
    pPalette[200].rgbReserved = 9; // not looked at
    EXPECT_EQ(GetType(&img), kImgGrey);
    SetGreen(pPalette, 255, 0);
    EXPECT_EQ(GetType(&img), kImgColour8);
    EXPECT_EQ(GetGreen(pPalette, 255), 0);
    // Puts green back before breaking red and blue at other entries, so the ramp fails in channels
    // that were intact before.
    SetGreen(pPalette, 255, 255);
    SetRed(pPalette, 0, 1);
    SetBlue(pPalette, 1, 0);
    EXPECT_EQ(GetRed(pPalette, 0) + GetBlue(pPalette, 1), 1);
    EXPECT_EQ(GetType(&img), kImgColour8);

    // The palette a caller hands in: its own length, or all that the bits index without one.
    PALETTE blackThenWhite[16] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    OwnedImg bw(1, 8, kImgBlackWhite);
    CopyImgPalette(&bw, blackThenWhite);
    EXPECT_EQ(GetRed(GetImgPalette(&bw), 0), 0);
    EXPECT_EQ(GetRed(GetImgPalette(&bw), 1), 255);
    OwnedImg grey4(1, 8, kImgGrey4);
    // With a count of 0 the length has to come from the bit count, 16 entries for 4 bits; entry 15
    // arriving shows that none was left out.
    grey4.info->biClrUsed = 0;
    for (int i = 0; i < 16; ++i)
        SetImgColor(blackThenWhite, i, i, i, i);
    CopyImgPalette(&grey4, blackThenWhite);
    EXPECT_EQ(GetBlue(GetImgPalette(&grey4), 15), 15);
    // Deeper images have no palette: their rows stay as they are.
    OwnedImg rgb(1, 2, kImgRgb);
    FillRows(&rgb, 0x33);
    CopyImgPalette(&rgb, blackThenWhite);
    EXPECT_EQ(GetBitmap(&rgb)[0], 0x33);
}

// Because the top row is stored last, cutting or extending the block at its end would lose or
// misplace the top of the picture. The rows have to be moved within the block as well.
TEST(ImgStruct, ChangingTheRowCountKeepsTheTopOfThePicture)
{
    OwnedImg img(10, 3, kImgGrey);
    FillRows(&img, 0);
    EXPECT_EQ(ReAllocImgstruct(&img, 10), kImgOk);
    ASSERT_EQ(ReAllocImgstruct(&img, 4), kImgOk);
    EXPECT_EQ(GetHeight(&img), 4);
    // Three 8-bit pixels are padded to 4 bytes, so 4 rows take 16 bytes and 10 rows take 40.
    EXPECT_EQ(img.info->biSizeImage, 16u);
    EXPECT_EQ(GetImgBitmapSize(&img), 16);
    EXPECT_EQ(GetType(&img), kImgGrey);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(GetLine(&img, y)[2], y) << "after shrinking, row " << y;
    ASSERT_EQ(ReAllocImgstruct(&img, 10), kImgOk);
    EXPECT_EQ(GetLine(&img, 9), GetBitmap(&img));
    EXPECT_EQ(img.info->biSizeImage, 40u);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(GetLine(&img, y)[0], y) << "after growing, row " << y;
    // A refused row count leaves the record usable at its old height.
    EXPECT_EQ(ReAllocImgstruct(&img, 0), kImgNotHandled);
    EXPECT_EQ(GetHeight(&img), 10);
}

TEST(ImgStruct, InversionHandlesBlackAndWhiteAndGreyOnly)
{
    // Installed before the first call, so that the warnings of refused kinds are collected and
    // their number can be checked at the end.
    test::ScopedImagingReportCapture capture;
    OwnedImg bw(2, 3, kImgBlackWhite);
    FillRows(&bw, 0x0F);
    ASSERT_EQ(Invert(&bw), kImgOk);
    // Row 0 holds 0x0F, which becomes 0xF0, and row 1 holds 0x10, which becomes 0xEF.
    EXPECT_EQ(GetLine(&bw, 0)[3], 0xF0); // the padding too
    EXPECT_EQ(GetLine(&bw, 1)[0], 0xEF);

    OwnedImg grey(2, 3, kImgGrey);
    FillRows(&grey, 10);
    ASSERT_EQ(InvertImg(&grey), kImgOk);
    // Grey levels are mirrored in 255: 255 - 10 = 245 in row 0 and 255 - 11 = 244 in row 1.
    EXPECT_EQ(GetLine(&grey, 0)[2], 245);
    EXPECT_EQ(GetLine(&grey, 1)[0], 244);
    EXPECT_EQ(GetLine(&grey, 1)[3], 11); // padding is no pixel
    EXPECT_TRUE(capture.Reports().empty());

    for (const int kind : {kImgGrey4, kImgRgb, kImgColour8}) {
        OwnedImg other(2, 3, kind);
        FillRows(&other, 1);
        if (kind == kImgColour8)
            SetImgColor(GetImgPalette(&other), 1, 9, 0, 0);
        // Neither call may report a kind it leaves alone as done.
        EXPECT_EQ(Invert(&other), kImgNotHandled) << kind;
        EXPECT_EQ(InvertImg(&other), kImgNotHandled) << kind;
        EXPECT_EQ(GetLine(&other, 0)[0], 1) << kind;
    }
    // Three kinds with two calls each make six warnings, all under the module name Invert, also
    // when InvertImg was called.
    const std::vector<std::string> expected(6, "Invert|1|Image type not handled");
    EXPECT_EQ(capture.Reports(), expected);
}

} // namespace
