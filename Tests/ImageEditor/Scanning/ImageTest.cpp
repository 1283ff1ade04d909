// The owning image wrapper: 1-bit pixel access from the top left, blits clipped to the
// destination, area copies, moves, and a page saved as Group 4 that reads back alike.

#include "ImageEditor/Scanning/Image.h"
#include "ImageEditor/ImgStruct.h"
#include "Mac/MacMFC/Rect.h"
#include "Support/FullDisk.h"
#include "Support/ImageBuilder.h"
#include "Support/ImageMagick.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace vq {
namespace {

// A 1-bit page with a staff on white paper.
CImage StaffPage(int nWidth, int nHeight)
{
    // Build's smart pointer gives up the record through release(), so the returned CImage is its
    // only owner.
    test::ImageBuilder builder(nWidth, nHeight, kImgBlackWhite);
    builder.StaffLines(nHeight / 4, 6, 1, 1).Block(nWidth / 2, nHeight / 4, 5, 30, 1);
    return CImage(builder.Build().release());
}

TEST(ImageTest, PixelsCountFromTheTopLeftAndPaddingIsNotCounted)
{
    CImage image(10, 3);
    image.Erase(0);
    // With three rows, picture row 0 sits at stored row 2, and the leftmost pixel of a byte is its
    // top bit, 0x80. The next check looks at the raw byte so that a matching mistake in SetAtXY
    // and GetAtXY cannot hide itself.
    image.SetAtXY(0, 0, 1);
    EXPECT_EQ(image.GetAtXY(0, 0), 1);
    // Picture row 0 is the row stored last.
    EXPECT_EQ(image.GetBits()[2 * image.BytesPerLine()] & 0x80, 0x80);
    image.SetAtXY(0, 0, 0);
    EXPECT_EQ(image.CountBlackPixels(), 0);

    image.Erase(1);
    // Each row takes 4 bytes, so the buffer holds 96 bits, but only 10 * 3 = 30 of them are
    // pixels.
    EXPECT_EQ(image.CountBlackPixels(), 30);
    // 10 bits round up to a 4-byte row; the offset is negative because the next row down the
    // picture lies earlier in memory.
    EXPECT_EQ(image.GetRowOffset(), -4);
}

TEST(ImageTest, BlitIsClippedAtTheDestinationsEdges)
{
    CImage page(100, 100);
    page.Erase(0);
    CImage block(20, 20);
    block.Erase(1);
    page.Blit(90, 90, &block);
    // Only columns and rows 90 to 99 of the page are hit, 10 * 10 = 100 pixels.
    EXPECT_EQ(page.CountBlackPixels(), 100);
    page.Blit(-15, -15, &block);
    // From -15 to 4, just the block's last 5 columns and rows land on the page, which adds 5 * 5 =
    // 25.
    EXPECT_EQ(page.CountBlackPixels(), 125);
    // Column 100 is one past the last, so nothing is drawn and the count stays.
    page.Blit(100, 0, &block);
    EXPECT_EQ(page.CountBlackPixels(), 125);
}

TEST(ImageTest, CopyTakesTheWholeImageOrTheRectanglesArea)
{
    const CImage page = StaffPage(120, 80);
    // An empty rectangle asks for the whole image, not for an empty copy.
    const CImage whole = page.Copy(CRect(0, 0, 0, 0));
    ASSERT_FALSE(whole.IsEmpty());
    EXPECT_EQ(whole.GetWidth(), 120);
    EXPECT_EQ(whole.CountBlackPixels(), page.CountBlackPixels());

    // Right and bottom are exclusive: 20 - 10 = 10 columns and 30 - 10 = 20 rows.
    const CImage area = page.Copy(CRect(10, 10, 20, 30));
    ASSERT_FALSE(area.IsEmpty());
    EXPECT_EQ(area.GetWidth(), 10);
    EXPECT_EQ(area.GetHeight(), 20);
    // The area starts at (10, 10), so its pixel (2, 10) is the page's (12, 20).
    EXPECT_EQ(area.GetAtXY(2, 10), page.GetAtXY(12, 20));

    EXPECT_TRUE(page.Copy(CRect(500, 500, 510, 510)).IsEmpty());
}

TEST(ImageTest, MovingLeavesTheSourceEmpty)
{
    CImage source(16, 16);
    // The address is noted before the moves, so that equal pointers later prove the record was
    // handed on and not copied.
    IMGSTRUCT* pRecord = source.Get();
    CImage target(std::move(source));
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(target.Get(), pRecord);
    CImage other;
    other = std::move(target);
    EXPECT_EQ(other.Get(), pRecord);
    other.Reset(nullptr);
    EXPECT_TRUE(other.IsEmpty());
}

TEST(ImageTest, ASavedPageLoadsAgainAndImageMagickReadsItAlike)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("page.tif")).toStdString();
    const CImage page = StaffPage(200, 120);
    // Save answers 0 for success, while SaveArea answers true; a caller must not mix the two.
    ASSERT_EQ(page.Save(path), 0);

    CImage loaded;
    ASSERT_NE(loaded.Load(path), nullptr);
    ASSERT_EQ(loaded.GetWidth(), 200);
    ASSERT_EQ(loaded.GetHeight(), 120);
    CImage second;
    // Page index 0 is the first page, so this must give the same pixels as the load without an
    // index.
    second.Load(path, 0);
    ASSERT_FALSE(second.IsEmpty());

    const auto decoded = test::DecodeWithConvert(QString::fromStdString(path), "gray");
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->size(), 200u * 120u);
    int nDiffer = 0;
    // Differences are added up and checked once, since an expectation per pixel could print
    // thousands of failures.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            const int nBlack = page.GetAtXY(x, y);
            nDiffer += loaded.GetAtXY(x, y) != nBlack || second.GetAtXY(x, y) != nBlack;
            // ImageMagick gives one grey byte per pixel from the top left; below 128 counts as
            // black, which is 1 in CImage.
            nDiffer += ((*decoded)[static_cast<size_t>(y * 200 + x)] < 128 ? 1 : 0) != nBlack;
        }
    EXPECT_EQ(nDiffer, 0);

    EXPECT_TRUE(page.SaveArea(folder.filePath(QStringLiteral("area.tif")).toStdString(), CRect(0, 0, 50, 50)));
    EXPECT_FALSE(page.SaveArea(folder.filePath(QStringLiteral("none.tif")).toStdString(), CRect(300, 300, 310, 310)));
}

// A scanned page, or an area of it, saved over an older file on a full disk or into a read-only
// folder: the save answers the failure and the older file stays whole.
TEST(ImageTest, AFullDiskOrAReadOnlyFolderKeepsTheOldPage)
{
    struct Case
    {
        const char* name;
        bool bArea;
    };
    for (const Case& c : {Case{"the page", false}, Case{"an area", true}}) {
        SCOPED_TRACE(c.name);
        // The helper calls the writer with a path and a variant, and needs true only for a
        // successful save.
        test::ExpectWriterKeepsTheOldFile(
            [&](const QString& path, int nVariant) {
                // A short page first, then a long one.
                const CImage page = StaffPage(nVariant == 0 ? 200 : 1600, nVariant == 0 ? 120 : 2200);
                // The rectangle covers the page to its edges, so both cases write the same picture
                // and differ only in the function that saves it.
                if (c.bArea)
                    return page.SaveArea(path.toStdString(), CRect(0, 0, page.GetWidth(), page.GetHeight()));
                return page.Save(path.toStdString()) == kImgOk;
            },
            QStringLiteral("page.tif"));
    }
}

TEST(ImageTest, LoadingAMissingPageOrFileLeavesTheWrapperEmpty)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("page.tif")).toStdString();
    ASSERT_EQ(StaffPage(64, 64).Save(path), 0);
    // The wrapper starts with an image, so that a failed load has something to clear.
    CImage image(8, 8);
    // The file holds one page, so index 1 is past its end.
    image.Load(path, 1);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.Load(folder.filePath(QStringLiteral("missing.tif")).toStdString()), nullptr);
    EXPECT_TRUE(image.IsEmpty());
}

} // namespace
} // namespace vq
