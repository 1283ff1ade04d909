/*
 * Checks the routines that work directly on the bytes of device-independent bitmaps: colour
 * counts, shifts of rows and columns, and the rotation built from those shifts. Shifts are held
 * against bytes written out by hand or a copy taken beforehand. The rotation is judged by where a
 * black bar ends up and, at 32 bits, by repeating its row shifts. The last tests cover transfer
 * calls that do nothing and the order of fixed-point numbers.
 */
#include "ImageEditor/RawBitmaps.h"

#include "ImageEditor/DibConversion.h"

#include "Support/ImageBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace vq;
using vq::test::ImageBuilder;
using vq::test::ImgPtr;
using vq::test::PixelOf;

using Bytes = std::vector<uint8_t>;

TEST(RawBitmaps, PaletteLengths)
{
    struct Case
    {
        uint32_t clrUsed;
        uint16_t bits;
        int colours;
    };
    // A count of zero means the full palette up to 8 bits and none above. Only the low 16 bits of
    // the count matter: 0x10007 gives 7, and 0x10000 counts as zero, so 4 bits give 16.
    const Case cases[] = {{0, 1, 2}, {0, 4, 16}, {0, 8, 256},     {0, 24, 0},      {0, 16, 0},
                          {5, 8, 5}, {3, 24, 3}, {0x10007, 8, 7}, {0x10000, 4, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clrUsed << " / " << c.bits);
        tagBITMAPINFOHEADER header{};
        header.biSize = 40;
        header.biBitCount = c.bits;
        header.biClrUsed = c.clrUsed;
        EXPECT_EQ(DibNumColors(&header), c.colours);
        // The untyped overload is given no header type, so the leading size field, 40 here and 12
        // below, is what sets the two layouts apart.
        EXPECT_EQ(DibNumColors(static_cast<const void*>(&header)), c.colours);
    }
    // A core header: its bit count at offset 10 and no colour count.
    const uint8_t core[12] = {12, 0, 0, 0, 8, 0, 8, 0, 1, 0, 4, 0};
    // Read as little-endian fields the bytes say size 12, width 8, height 8, one plane and 4 bits,
    // hence 2^4 = 16 colours.
    EXPECT_EQ(DibNumColors(static_cast<const void*>(core)), 16);
}

TEST(RawBitmaps, RowShifts)
{
    struct Case
    {
        const char* name;
        Bytes row;
        // Counted in pixels, not bits or bytes; positive moves right, negative left.
        long shift;
        long bits;
        // Marks the padding within the last four bytes of the row, read as a little-endian number:
        // 0xFF000000 is the very last byte.
        unsigned long mask;
        Bytes expected;
    };
    // From 8 bits up the padding is cleared before the shift: {1, 2, 3, 4} with the last byte as
    // padding becomes {1, 2, 3, 0}, and two pixels left gives {3, 0, 0, 0}. Uncovered pixels are
    // zero there but set below 8 bits. A shift of zero leaves the row alone, even under a full
    // mask.
    const Case cases[] = {
        {"1 bit right by 4", {0xF0, 0x0F, 0x00, 0x00}, 4, 1, 0, {0xFF, 0x00, 0xF0, 0x00}},
        {"1 bit left by 4", {0xF0, 0x0F, 0x00, 0x00}, -4, 1, 0, {0x00, 0xF0, 0x00, 0x0F}},
        {"1 bit right by 12", {0xF0, 0x0F, 0x00, 0x00}, 12, 1, 0, {0xFF, 0xFF, 0x00, 0xF0}},
        // Below 8 bits the padding bits (the last 8 here) are set first, so a left shift brings
        // in a set pixel, and end set.
        {"1 bit left by 1, padded", {0x81, 0x00, 0x00, 0x00}, -1, 1, 0xFF000000, {0x02, 0x00, 0x01, 0xFF}},
        {"4 bits right by a nibble", {0x12, 0x34, 0x56, 0x78}, 1, 4, 0, {0xF1, 0x23, 0x45, 0x67}},
        {"4 bits left by a nibble", {0x12, 0x34, 0x56, 0x78}, -1, 4, 0, {0x23, 0x45, 0x67, 0x8F}},
        {"8 bits right by 1", {1, 2, 3, 4}, 1, 8, 0, {0, 1, 2, 3}},
        {"8 bits left by 2, padded", {1, 2, 3, 4}, -2, 8, 0xFF000000, {3, 0, 0, 0}},
        {"24 bits right by 1", {1, 2, 3, 4, 5, 6, 7, 8}, 1, 24, 0xFFFF0000, {0, 0, 0, 1, 2, 3, 0, 0}},
        {"beyond the row", {1, 2, 3, 4}, 9, 8, 0, {0, 0, 0, 0}},
        {"beyond the row below 8 bits", {1, 2, 3, 4}, -40, 1, 0, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"no shift", {1, 2, 3, 4}, 0, 8, 0xFFFFFFFF, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes row = c.row;
        CopyBitsHorizontal(row.data(), c.shift, c.bits, static_cast<long>(row.size()), c.mask);
        EXPECT_EQ(row, c.expected);
    }
}

// A column of a bitmap of 8 stored rows, moved by 3 rows either way; the rest of each row stays.
TEST(RawBitmaps, ColumnShifts)
{
    struct Case
    {
        long bits;
        long shift;
    };
    for (const Case& c :
         {Case{1, 3}, Case{1, -3}, Case{4, 3}, Case{8, -3}, Case{16, 3}, Case{24, -3}, Case{24, 8}, Case{32, 3}}) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits by " << c.shift);
        const int nKind = ImgKindOfBitCount(static_cast<int>(c.bits));
        ImgPtr pImg = ImageBuilder(5, 8, nKind).Noise(static_cast<uint32_t>(c.bits), 0xFFFFFFFFu).Build();
        ImgPtr pBefore(CreateImg());
        // The column is moved in place, so the expected values need a copy taken before the call.
        ASSERT_EQ(CopyImgstruct(pBefore.get(), pImg.get()), kImgOk);
        // Column 2 shares its byte with neighbours at 1 and 4 bits, so the check of the other
        // columns shows that only its own bits change.
        CopyBitsVertical(pImg->bitmap, 2, c.shift, c.bits, 8, GetRowSize(pImg.get()));
        // Picture rows count from the top, stored rows from the bottom: a positive shift moves up.
        const uint32_t nFill = c.bits < 8 ? (1u << c.bits) - 1 : 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 5; ++x) {
                uint32_t nExpected = PixelOf(pBefore.get(), x, y);
                if (x == 2 && c.bits != 32) {
                    // With a shift of 3, row 0 takes the pixel of row 3, while row 5 would need
                    // row 8 and gets the fill. A shift of 8 fills the whole column.
                    const int nFrom = y + static_cast<int>(c.shift);
                    nExpected = nFrom >= 0 && nFrom < 8 ? PixelOf(pBefore.get(), x, nFrom) : nFill;
                }
                EXPECT_EQ(PixelOf(pImg.get(), x, y), nExpected) << x << ", " << y;
            }
        }
    }
}

// A packed bitmap of the record's block.
struct PackedBitmap
{
    // Copies everything from the header to the end of the pixels in one piece, which requires that
    // the record keeps its pixels behind the header in the same block.
    explicit PackedBitmap(const IMGSTRUCT* pImg)
    {
        const auto* pStart = reinterpret_cast<const uint8_t*>(pImg->info);
        bytes.assign(pStart, static_cast<const uint8_t*>(pImg->bitmap) + GetImgBitmapSize(pImg));
        nPixelsAt = static_cast<size_t>(pImg->bitmap - pStart);
    }
    // Points into the vector, so it holds only while this object lives and its bytes are not
    // resized.
    tagBITMAPINFO* Info() { return reinterpret_cast<tagBITMAPINFO*>(bytes.data()); }
    Bytes Pixels() const { return Bytes(bytes.begin() + static_cast<long>(nPixelsAt), bytes.end()); }
    Bytes bytes;
    size_t nPixelsAt;
};

TEST(RawBitmaps, ThreeShearRotation)
{
    ImgPtr pBar = ImageBuilder(32, 32, kImgBlackWhite).Block(0, 0, 32, 4, 1).Build();
    PackedBitmap still(pBar.get());
    tagBITMAPINFO* pInfo = still.Info();
    // With 0 as the third argument the call reports 0 and changes nothing; an angle of zero below
    // reports 1, also without a change.
    EXPECT_EQ(RotateByAngle(&pInfo, 90.0, 0, nullptr), 0);
    EXPECT_EQ(still.Pixels(), PackedBitmap(pBar.get()).Pixels());
    EXPECT_EQ(RotateByAngle(&pInfo, 0.0, 1, nullptr), 1);
    EXPECT_EQ(still.Pixels(), PackedBitmap(pBar.get()).Pixels());

    // A positive angle turns clockwise on screen: the bar along the top ends along the right.
    PackedBitmap turned(pBar.get());
    pInfo = turned.Info();
    ASSERT_EQ(RotateByAngle(&pInfo, 90.0, 1, nullptr), 1);
    ImgPtr pTurned(DibToImgC(&pInfo->bmiHeader, nullptr, turned.Pixels().data()));
    ASSERT_NE(pTurned, nullptr);
    // The corners the shears uncover fill with set bits; the middle row crosses white to the bar.
    int nRightBlack = 0;
    for (int y = 0; y < 32; ++y)
        nRightBlack += static_cast<int>(PixelOf(pTurned.get(), 30, y));
    // A black pixel has the value 1, so the sum counts them. The bar was 4 rows thick and now
    // covers columns 28 to 31; column 30 lies inside it.
    EXPECT_EQ(nRightBlack, 32);
    for (int x = 2; x < 28; ++x)
        EXPECT_EQ(PixelOf(pTurned.get(), x, 15), 0u) << x;
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(PixelOf(pTurned.get(), 16, y), 0u) << y;

    // The pixels may be handed apart from the header.
    PackedBitmap header(pBar.get());
    Bytes pixels = header.Pixels();
    pInfo = header.Info();
    ASSERT_EQ(RotateByAngle(&pInfo, 90.0, 1, pixels.data()), 1);
    EXPECT_EQ(pixels, turned.Pixels());
    // With separate pixels only those are turned; the ones packed behind the header stay as they
    // were.
    EXPECT_EQ(header.Pixels(), PackedBitmap(pBar.get()).Pixels());
}

// 32-bit columns are not moved: such a bitmap is sheared along its rows only, twice.
TEST(RawBitmaps, ThirtyTwoBitBitmapsAreShearedAlongTheirRowsOnly)
{
    ImgPtr pImg = ImageBuilder(6, 6, kImgRgb32).Noise(32, 0xFFFFFFFFu).Build();
    PackedBitmap rotated(pImg.get());
    tagBITMAPINFO* pInfo = rotated.Info();
    ASSERT_EQ(RotateByAngle(&pInfo, 30.0, 1, nullptr), 1);
    PackedBitmap sheared(pImg.get());
    Bytes rows = sheared.Pixels();
    // The row shear uses the tangent of half the angle, about 0.268 for 30 degrees. Of the six
    // stored rows only the last one moves: 2 * 0.268 + 0.5 truncates to 1, the others to 0. Two
    // passes therefore shift it by two pixels.
    const double dTan = std::tan(30.0 / 180.0 * 3.14159265359 / 2.0);
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 6; ++i)
            CopyBitsHorizontal(rows.data() + i * 24, static_cast<long>(std::trunc((3 - i) * -dTan + 0.5)), 32, 24, 0);
    EXPECT_EQ(rotated.Pixels(), rows);
}

TEST(RawBitmaps, TransferCallsTransferNothing)
{
    uint8_t device[8] = {};
    uint8_t bits[4] = {1, 2, 3, 4};
    // The same zero bytes pose as both objects, which works only as long as the calls never use
    // them as a real device or bitmap.
    auto& dc = *reinterpret_cast<CDC*>(device);
    auto& bitmap = *reinterpret_cast<CBitmap*>(device);
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 4, 4, bits, nullptr, 0, 0), 0);
    EXPECT_EQ(SetDIBits(dc, bitmap, 0, 1, bits, nullptr, 0), 0);
    EXPECT_EQ(SetDIBits(bitmap, 0, 1, bits, nullptr, 0), 0);
    EXPECT_EQ(GetDIBits(dc, bitmap, 0, 1, bits, nullptr, 0), 0);
    EXPECT_EQ(bits[3], 4);
    EXPECT_EQ(device[0], 0);
}

TEST(RawBitmaps, FixedPointComparison)
{
    struct Case
    {
        TW_FIX32 a;
        TW_FIX32 b;
        bool greater;
    };
    // The whole part is signed and the fraction is added to it, so {-1, 0xFFFF} lies just below
    // zero. The pair 0x8000 and 0x7FFF would come out reversed if fractions were compared as
    // signed numbers.
    const Case cases[] = {
        {{1, 0x8000}, {1, 0x7FFF}, true}, {{1, 0x7FFF}, {1, 0x8000}, false}, {{-1, 0xFFFF}, {0, 0}, false},
        {{0, 0}, {-1, 0xFFFF}, true},     {{2, 0}, {1, 0xFFFF}, true},       {{3, 5}, {3, 5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a > c.b, c.greater) << c.a.Whole << "." << c.a.Frac << " > " << c.b.Whole << "." << c.b.Frac;
}

} // namespace
