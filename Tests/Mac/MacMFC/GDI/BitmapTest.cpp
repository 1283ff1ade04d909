// Bitmaps: loading by resource id and the conversion of black-and-white and grey page rows.

#include "Mac/MacMFC/GDI/Bitmap.h"
#include "ResourceTables/BitmapList.h"
#include "Support/MessageCapture.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vq {
namespace {

// One-bit rows in the layout of a device-independent bitmap, from rows written top first as
// strings of '#' (set bit) and '.'.
std::vector<uint8_t> BitRows(std::initializer_list<const char*> rowsTopFirst)
{
    const std::vector<std::string> rows(rowsTopFirst.begin(), rowsTopFirst.end());
    // The first string sets the width for all rows, so the list must not be empty and its strings
    // must be equally long.
    const int nWidth = static_cast<int>(rows.front().size());
    // The row size comes from CBitmap itself, so the test data has the same padding that the
    // conversion expects.
    const int nRowSize = CBitmap::Mac_GetBitmap1RowSize(nWidth);
    std::vector<uint8_t> bytes(static_cast<size_t>(nRowSize) * rows.size(), 0);
    for (size_t r = 0; r < rows.size(); ++r) {
        // The bitmap layout starts with the bottom row. With four rows, the top one (r = 0) goes
        // to slot 3 and the last one to slot 0.
        uint8_t* pRow = bytes.data() + (rows.size() - 1 - r) * nRowSize;
        // The leftmost pixel is the highest bit of its byte: x = 9 sets 0x80 >> 1 = 0x40 in byte
        // 1.
        for (int x = 0; x < nWidth; ++x)
            if (rows[r][x] == '#')
                pRow[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    return bytes;
}

// Reads the raw 32-bit pixel with row 0 at the top. It needs a bitmap made from rows, because
// Mac_GetBits is null for one that only took over a pixmap.
uint32_t PixelAt(const CBitmap& bitmap, int x, int y)
{
    return bitmap.Mac_GetBits()[y * bitmap.Mac_GetBitsWidth() + x];
}

// Halving 4 x 4: target (0, 0) averages source rows and columns 0..1, target (1, 1) rows and
// columns 1..3. Three ink bits among those nine pixels give grey 6 * 255 / 9 = 170 and, when
// transparent, alpha 3 * 255 / 9 = 85.
TEST(BitmapBW, HalvingAveragesTheBoxOfEachPixel)
{
    const auto rows = BitRows({"....", ".#..", "..#.", "...#"});
    struct Case
    {
        const char* name;
        bool bTransparent;
        bool bInvert;
        uint32_t topLeft;
        uint32_t bottomRight;
    };
    // The top left box holds one ink bit among four pixels: grey 3 * 255 / 4 = 191, or alpha 255 /
    // 4 = 63 when transparent, both truncated. Inverting exchanges the two shares, so 191 and 63
    // change places, as do 170 and 85.
    const Case cases[] = {
        {"opaque", false, false, 0xFF000000u + 191u * 0x010101u, 0xFF000000u + 170u * 0x010101u},
        {"transparent", true, false, 63u << 24, 85u << 24},
        {"opaque, inverted", false, true, 0xFF000000u + 63u * 0x010101u, 0xFF000000u + 85u * 0x010101u},
        {"transparent, inverted", true, true, 191u << 24, 170u << 24},
    };
    for (const Case& c : cases) {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.Mac_CreateBWBitmap(2, 2, 4, 4, rows.data(), rows.size(), c.bTransparent, c.bInvert))
            << c.name;
        EXPECT_EQ(bitmap.GetSize(), CSize(2, 2)) << c.name;
        EXPECT_EQ(PixelAt(bitmap, 0, 0), c.topLeft) << c.name;
        EXPECT_EQ(PixelAt(bitmap, 1, 1), c.bottomRight) << c.name;
        EXPECT_EQ(bitmap.Mac_IsTransparent(), c.bTransparent) << c.name;
        // A bitmap made from rows is its own handle, while one that takes over a pixmap has none,
        // as PixmapsAreTakenOver shows.
        EXPECT_EQ(bitmap.GetSafeHandle(), &bitmap) << c.name;
        // The pixmap side must show the same picture as the raw bits. Wrapping the bits in a
        // QImage of the premultiplied format lets Qt convert both sides alike before they are
        // compared.
        EXPECT_EQ(
            static_cast<QPixmap&>(bitmap).toImage().pixel(1, 1),
            QImage(reinterpret_cast<const uchar*>(bitmap.Mac_GetBits()), 2, 2, QImage::Format_ARGB32_Premultiplied)
                .pixel(1, 1))
            << c.name;
    }
}

// At equal sizes the rows convert without averaging: pure black on white or on nothing.
TEST(BitmapBW, EqualSizesGivePureBlackAndWhite)
{
    // Ten columns reach into a second byte, and the two set bits lie in opposite corners. A row
    // order turned upside down would put ink at (9, 0), which is checked as background below.
    const auto rows = BitRows({"#.........", "..........", ".........#"});
    struct Case
    {
        bool bTransparent;
        bool bInvert;
        uint32_t ink;
        uint32_t background;
    };
    // Inverting exchanges the roles of set and clear bits. In the transparent form the white part
    // becomes 0, so in the last case the set bits vanish and the background is black.
    const Case cases[] = {
        {false, false, 0xFF000000u, 0xFFFFFFFFu},
        {true, false, 0xFF000000u, 0u},
        {false, true, 0xFFFFFFFFu, 0xFF000000u},
        {true, true, 0u, 0xFF000000u},
    };
    for (const Case& c : cases) {
        CBitmap scaled;
        ASSERT_TRUE(scaled.Mac_CreateBWBitmap(10, 3, 10, 3, rows.data(), rows.size(), c.bTransparent, c.bInvert));
        CBitmap unscaled;
        ASSERT_TRUE(unscaled.Mac_CreateBWBitmapNoScale(10, 3, rows.data(), rows.size(), c.bTransparent, c.bInvert));
        // Both ways of creation must agree at equal sizes, so one set of expectations serves the
        // scaled and the unscaled bitmap.
        for (const CBitmap* pBitmap : {&scaled, &unscaled}) {
            EXPECT_EQ(PixelAt(*pBitmap, 0, 0), c.ink) << c.bTransparent << c.bInvert;
            EXPECT_EQ(PixelAt(*pBitmap, 9, 2), c.ink) << c.bTransparent << c.bInvert;
            EXPECT_EQ(PixelAt(*pBitmap, 5, 1), c.background) << c.bTransparent << c.bInvert;
            EXPECT_EQ(PixelAt(*pBitmap, 9, 0), c.background) << c.bTransparent << c.bInvert;
        }
    }
}

// Enlarging 2 x 2 to 4 x 4 gives boxes of one and the next source row and column.
TEST(BitmapBW, EnlargingAveragesEachPixelWithTheNext)
{
    const auto rows = BitRows({"#.", ".."});
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Mac_CreateBWBitmap(4, 4, 2, 2, rows.data(), rows.size(), false, false));
    // Target pixels 0 and 1 both map to source pixel 0, since 1 * 2 / 4 = 0. Their box holds the
    // single ink bit among four pixels: 3 * 255 / 4 = 191.
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0xFF000000u + 191u * 0x010101u);
    EXPECT_EQ(PixelAt(bitmap, 1, 1), 0xFF000000u + 191u * 0x010101u);
    // From target column or row 2 on, the box starts at source index 1 and no longer reaches the
    // ink at (0, 0).
    EXPECT_EQ(PixelAt(bitmap, 2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(bitmap, 3, 0), 0xFFFFFFFFu);
}

// Sizes and buffers come from page files: what does not fit leaves the bitmap unchanged.
TEST(BitmapBW, RejectsSizesAndBuffersThatDoNotFit)
{
    const auto rows = BitRows({"#...", "....", "....", "...."});
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Mac_CreateBWBitmap(2, 2, 4, 4, rows.data(), rows.size(), false, false));
    // Comparing the address of the bits as well as the size shows that a refused call did not even
    // replace the buffer.
    const uint32_t* pBefore = bitmap.Mac_GetBits();
    struct Case
    {
        const char* name;
        int tw, th, sw, sh;
        size_t nBytes;
        const uint8_t* pRows;
    };
    // Every case must fail for one-bit and for grey rows alike. The 4 x 4 source takes 16 bytes in
    // either form, as rows are padded to 4 bytes, so one byte less is too short for both. A 40
    // pixel wide source needs at least 8 bytes a row, 32 in all.
    const Case cases[] = {
        {"zero target width", 0, 2, 4, 4, rows.size(), rows.data()},
        {"zero target height", 2, 0, 4, 4, rows.size(), rows.data()},
        {"empty source", 2, 2, 0, 0, rows.size(), rows.data()},
        {"negative source", 2, 2, -4, 4, rows.size(), rows.data()},
        {"short buffer", 2, 2, 4, 4, rows.size() - 1, rows.data()},
        {"source larger than the buffer", 2, 2, 40, 4, rows.size(), rows.data()},
        {"no rows", 2, 2, 4, 4, rows.size(), nullptr},
    };
    test::ScopedMessageCapture capture;
    for (const Case& c : cases) {
        EXPECT_FALSE(bitmap.Mac_CreateBWBitmap(c.tw, c.th, c.sw, c.sh, c.pRows, c.nBytes, true, false)) << c.name;
        EXPECT_FALSE(bitmap.Mac_CreateGrayBitmap(c.tw, c.th, c.sw, c.sh, c.pRows, c.nBytes, true)) << c.name;
        EXPECT_EQ(bitmap.Mac_GetBits(), pBefore) << c.name;
        EXPECT_EQ(bitmap.GetSize(), CSize(2, 2)) << c.name;
    }
    EXPECT_FALSE(bitmap.Mac_CreateBWBitmapNoScale(4, 4, rows.data(), rows.size() - 1, false, false));
    // This overload takes no source size: 4 x 4 grey pixels need 16 bytes, and 15 are offered.
    EXPECT_FALSE(bitmap.Mac_CreateGrayBitmap(4, 4, rows.data(), 15));
    EXPECT_TRUE(capture.Contains("the bitmap is unchanged"));
}

TEST(BitmapGray, GreyRowsBecomeOpaqueGreyOrBlackWithAlpha)
{
    // Without a source size the rows are unpadded and the top one comes first: plain[1] = 51 =
    // 0x33 lands at (1, 0) and plain[5] = 30 = 0x1E at (2, 1).
    const uint8_t plain[6] = {0, 51, 255, 10, 20, 30};
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Mac_CreateGrayBitmap(3, 2, plain, sizeof(plain)));
    EXPECT_EQ(PixelAt(bitmap, 1, 0), 0xFF333333u);
    EXPECT_EQ(PixelAt(bitmap, 2, 1), 0xFF1E1E1Eu);
    EXPECT_FALSE(bitmap.Mac_IsTransparent());

    // Padded rows of 4 bytes, bottom row first. Halving: (0, 0) averages rows and columns
    // 0..1, (1, 1) rows and columns 1..3; the averages are truncated.
    const uint8_t rows[16] = {
        0,   0,   0,  0,  // row 3
        0,   90,  90, 90, // row 2
        0,   90,  90, 90, // row 1
        200, 100, 0,  0,  // row 0 (top)
    };
    CBitmap scaled;
    ASSERT_TRUE(scaled.Mac_CreateGrayBitmap(2, 2, 4, 4, rows, sizeof(rows), false));
    // The sum 390 / 4 is 97.5, which shows that the average is cut off and not rounded.
    EXPECT_EQ(PixelAt(scaled, 0, 0), 0xFF000000u + 97u * 0x010101u); // (200 + 100 + 0 + 90) / 4
    CBitmap transparent;
    ASSERT_TRUE(transparent.Mac_CreateGrayBitmap(2, 2, 4, 4, rows, sizeof(rows), true));
    // In the transparent form darkness becomes alpha and the colour stays black: the average is
    // 540 / 9 = 60, so alpha is 255 - 60 = 195.
    EXPECT_EQ(PixelAt(transparent, 1, 1), (255u - 60u) << 24); // 6 x 90 / 9
}

TEST(BitmapGray, GreyBitsTurnTransparentAndBack)
{
    const uint8_t plain[2] = {0, 200};
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Mac_CreateGrayBitmap(2, 1, plain, sizeof(plain)));
    // Converts the pixels in place: grey g becomes black with alpha 255 - g, so 0 turns fully
    // opaque and 200 gets alpha 55.
    bitmap.Mac_MakeGrayTransparent();
    EXPECT_TRUE(bitmap.Mac_IsTransparent());
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(bitmap, 1, 0), 55u << 24);
    // The pixmap has to follow the changed bits, or drawing would still show the opaque picture.
    EXPECT_EQ(static_cast<QPixmap&>(bitmap).toImage().pixel(1, 0) >> 24, 55u);
    bitmap.Mac_MakeGrayOpaque();
    // The way back loses nothing: alpha 55 gives grey 255 - 55 = 200 = 0xC8.
    EXPECT_EQ(PixelAt(bitmap, 1, 0), 0xFFC8C8C8u);

    uint8_t dib[4] = {};
    EXPECT_EQ(bitmap.Mac_GetDIBits(1, dib, sizeof(dib)), 1);
    // The light pixel is the second from the left, hence 0x80 >> 1 = 0x40; the black one leaves
    // the highest bit clear.
    EXPECT_EQ(dib[0], 0x40) << "the light pixel is a set bit";
    EXPECT_EQ(bitmap.Mac_GetDIBits(8, dib, sizeof(dib)), 0);
    EXPECT_EQ(bitmap.Mac_GetDIBits(24, dib, sizeof(dib)), 0) << "two 3-byte pixels need 8 bytes";
}

TEST(BitmapLoad, MissingResourcesAreReportedAndLeaveTheBitmapEmpty)
{
    constexpr uint32_t kAbsent = 987654;
    // The resource tables are shared by all tests of the process, so the id is removed first and
    // its entry cleared again at the end.
    BitmapList().m_bitmaps.erase(static_cast<int32_t>(kAbsent));
    test::ScopedMessageCapture capture;
    CBitmap bitmap;
    EXPECT_EQ(bitmap.LoadBitmapA(kAbsent, CBitmap::Bitmap), 0);
    EXPECT_TRUE(capture.Contains("Bitmap resource 987654 doesn't exist"));
    // The failed lookup leaves a null entry behind, so the presence of an id in the map does not
    // mean that it has an image.
    EXPECT_EQ(BitmapList().m_bitmaps.count(static_cast<int32_t>(kAbsent)), 1u);
    EXPECT_EQ(BitmapList().m_bitmaps[static_cast<int32_t>(kAbsent)], nullptr);
    EXPECT_FALSE(bitmap.IsValid());
    EXPECT_EQ(bitmap.LoadBitmapA(kAbsent, static_cast<CBitmap::Type>(5)), 0);

    // Here the table has a row but the file behind it is missing. The load also returns 0, yet the
    // bitmap counts as valid afterwards, unlike after an unknown id: callers must test the return
    // value, not IsValid.
    constexpr int32_t kBroken = 987655;
    BitmapList().m_cursors[kBroken] = ":/cursors/palettes/none.cur";
    EXPECT_EQ(bitmap.LoadBitmapA(kBroken, CBitmap::Cursor), 0);
    EXPECT_TRUE(capture.Contains("Bitmap :/cursors/palettes/none.cur was not loaded."));
    EXPECT_TRUE(bitmap.IsValid()) << "the bitmap holds the null pixmap";
    BitmapList().m_cursors.erase(kBroken);
    BitmapList().m_bitmaps.erase(static_cast<int32_t>(kAbsent));
}

// The table's own ids: one it lacks gains a single null entry however often it is loaded, a
// type outside the two maps looks nothing up, and a row without a file fails by its path.
TEST(BitmapLoad, TableIdsWithoutImagesFailAndAddAtMostOneEntry)
{
    BitmapList().m_bitmaps.erase(1);
    // Both sizes are taken after the erase, so they count the tables without id 1.
    const size_t nBitmaps = BitmapList().m_bitmaps.size();
    const size_t nCursors = BitmapList().m_cursors.size();
    CBitmap bitmap;
    {
        test::ScopedMessageCapture capture;
        EXPECT_EQ(bitmap.LoadBitmapA(1, CBitmap::Bitmap), 0);
        EXPECT_TRUE(capture.Contains("Bitmap resource 1 doesn't exist"));
    }
    EXPECT_EQ(BitmapList().m_bitmaps.size(), nBitmaps + 1);
    {
        // The second load meets the null entry left by the first and must still report the id.
        // Each load has a capture of its own, so an earlier message cannot satisfy the check.
        test::ScopedMessageCapture capture;
        EXPECT_EQ(bitmap.LoadBitmapA(1, CBitmap::Bitmap), 0);
        EXPECT_TRUE(capture.Contains("Bitmap resource 1 doesn't exist"));
    }
    EXPECT_EQ(BitmapList().m_bitmaps.size(), nBitmaps + 1);
    {
        test::ScopedMessageCapture capture;
        // With type 2 neither map is searched, so the id is reported as missing and both maps keep
        // their size.
        EXPECT_EQ(bitmap.LoadBitmapA(41229, static_cast<CBitmap::Type>(2)), 0);
        EXPECT_TRUE(capture.Contains("Bitmap resource 41229 doesn't exist"));
    }
    EXPECT_EQ(BitmapList().m_bitmaps.size(), nBitmaps + 1);
    EXPECT_EQ(BitmapList().m_cursors.size(), nCursors);
    {
        test::ScopedMessageCapture capture;
        EXPECT_EQ(bitmap.LoadBitmapA(504, CBitmap::Bitmap), 0);
        EXPECT_TRUE(capture.Contains("Bitmap :/icons/toolbars/Copy_white.svg was not loaded."));
    }
    BitmapList().m_bitmaps.erase(1);
}

TEST(BitmapLoad, PixmapsAreTakenOver)
{
    CBitmap bitmap;
    tagBITMAP info{};
    EXPECT_FALSE(bitmap.GetBitmap(&info));
    EXPECT_EQ(bitmap.GetSize(), CSize(0, 0));
    EXPECT_TRUE(static_cast<QPixmap&>(bitmap).isNull());
    // The pixmap is handed over by raw pointer; the test keeps no pointer to delete it with.
    bitmap.Mac_CreateBitmap(new QPixmap(7, 5));
    EXPECT_EQ(bitmap.GetSize(), CSize(7, 5));
    EXPECT_EQ(bitmap.GetSafeHandle(), nullptr) << "taking a pixmap over does not attach";
    // A pixmap taken over brings no raw pixel buffer, which is why bmBits below is null as well.
    EXPECT_EQ(bitmap.Mac_GetBits(), nullptr);
    ASSERT_TRUE(bitmap.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 7);
    EXPECT_EQ(info.bmHeight, 5);
    EXPECT_EQ(info.bmPlanes, 1);
    EXPECT_EQ(info.bmBits, nullptr);
    EXPECT_EQ(bitmap.CreateCompatibleBitmap(nullptr, 3, 3), 0);
}

} // namespace
} // namespace vq
