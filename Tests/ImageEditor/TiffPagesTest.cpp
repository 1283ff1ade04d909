/*
 * Runs the TIFF page reader over committed corpus files and over paths it must refuse. The corpus
 * goes whole through the fuzz entry point, then file by file through ReadTiffFilePage against a
 * table of expected results. That call hands back an error, an image and a page count, and the
 * tests check all three together, on failure too. An image that comes back belongs to the caller,
 * who frees it with FreeImg.
 */
#include "ImageEditor/TiffPages.h"
#include "ImageEditor/TiffFuzzEntry.h"
#include "TestsDir.h"

#include "Support/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <filesystem>
#include <string>

namespace {

using namespace vq;

std::string TiffCorpusFile(const char* pszName)
{
    // The path is joined by literal concatenation, so VQ_TESTS_DIR has to be a string literal.
    return std::string(VQ_TESTS_DIR "/ImageEditor/Corpus/Tiff/") + pszName;
}

TEST(TiffPagesTest, CommittedInputsPassTheFuzzEntryPoint)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/ImageEditor/Corpus/Tiff", vq::test::FuzzTiffPages);
}

// Each committed file read at one page: the reason, the page count, and for a page read its
// size, resolution and the first byte of its top row (a set bit black).
TEST(TiffPagesTest, FilesReadToTheirPagesOrTheirReasons)
{
    struct Case
    {
        const char* file;
        // Counted from one: 0 and 3 are both NoSuchPage in a file of two pages.
        int page;
        TiffReadError error;
        // Expected on failure too: too-wide.tif still counts 1 page, truncated.tif 0.
        int pages;
        // 300 dots an inch is 300 / 0.0254, stored as 11811. The leftmost pixel is the highest
        // bit: black, white, red, green gives 1010, then four unused zero bits, 0xA0.
        int width, height, dotsPerMetre, topByte;
    };
    const Case cases[] = {
        {"bilevel-16x8-300dpi.tif", 1, TiffReadError::None, 1, 16, 8, 11811, 0xF0},
        // Below half brightness is black.
        {"grey-8x4.tif", 1, TiffReadError::None, 1, 8, 4, kDefaultDotsPerMetre, 0xF0},
        // Black, white, red (dark), green (light); 100 dots a centimetre.
        {"rgb-4x2-cm.tif", 1, TiffReadError::None, 1, 4, 2, 10000, 0xA0},
        {"two-pages.tif", 1, TiffReadError::None, 2, 8, 8, kDefaultDotsPerMetre, 0xFF},
        {"two-pages.tif", 2, TiffReadError::None, 2, 24, 4, kDefaultDotsPerMetre, 0x00},
        {"two-pages.tif", 3, TiffReadError::NoSuchPage, 2, 0, 0, 0, 0},
        {"two-pages.tif", 0, TiffReadError::NoSuchPage, 2, 0, 0, 0, 0},
        // libtiff stops at the repeated directory: one page.
        {"directory-loop.tif", 1, TiffReadError::None, 1, 16, 8, 11811, 0xF0},
        {"truncated.tif", 1, TiffReadError::Damaged, 0, 0, 0, 0, 0},
        {"strip-outside.tif", 1, TiffReadError::Damaged, 1, 0, 0, 0, 0},
        {"packbits-short.tif", 1, TiffReadError::Damaged, 1, 0, 0, 0, 0},
        {"not-tiff.tif", 1, TiffReadError::NotTiff, 0, 0, 0, 0, 0},
        {"empty.tif", 1, TiffReadError::NotTiff, 0, 0, 0, 0, 0},
        {"too-wide.tif", 1, TiffReadError::ImageTooLarge, 1, 0, 0, 0, 0},
        {"odd-samples.tif", 1, TiffReadError::Unsupported, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " page " + std::to_string(c.page));
        IMGSTRUCT* pImage = nullptr;
        // No row expects -1, so a call that leaves the count unwritten fails.
        int nPages = -1;
        EXPECT_EQ(ReadTiffFilePage(TiffCorpusFile(c.file).c_str(), c.page, &pImage, &nPages), c.error);
        EXPECT_EQ(nPages, c.pages);
        ASSERT_EQ(pImage != nullptr, c.error == TiffReadError::None);
        // Rows with an error end here; their zero sizes are never compared.
        if (!pImage)
            continue;
        EXPECT_EQ(GetWidth(pImage), c.width);
        EXPECT_EQ(GetHeight(pImage), c.height);
        EXPECT_EQ(GetBitCount(pImage), 1);
        EXPECT_EQ(pImage->info->biXPelsPerMeter, c.dotsPerMetre);
        EXPECT_EQ(GetLine(pImage, 0)[0], c.topByte);
        // The checks above are EXPECT, not ASSERT, so a mismatch still reaches this release.
        FreeImg(pImage);
    }
}

TEST(TiffPagesTest, OnlyRegularFilesWithinTheLimitAreRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string big = dir.filePath("big.tif").toStdString();
    {
        // Starts from a file that reads without error, so one byte over the limit is the only
        // reason to refuse it.
        std::filesystem::copy_file(TiffCorpusFile("bilevel-16x8-300dpi.tif"), big);
        // Sparse: costs no disk.
        std::filesystem::resize_file(big, kMaxTiffFileBytes + 1);
    }
    struct Case
    {
        std::string path;
        TiffReadError error;
    };
    // /dev/zero has no end, so reading it until end of file would never finish.
    const Case cases[] = {
        {dir.filePath("missing.tif").toStdString(), TiffReadError::CannotOpen},
        {dir.path().toStdString(), TiffReadError::CannotOpen},
        {"/dev/zero", TiffReadError::CannotOpen},
        {"", TiffReadError::CannotOpen},
        {big, TiffReadError::FileTooLarge},
    };
    for (const Case& c : cases) {
        // A non-null start value, never dereferenced, shows that a failed read sets the pointer to
        // null.
        IMGSTRUCT* pImage = reinterpret_cast<IMGSTRUCT*>(&dir);
        int nPages = -1;
        EXPECT_EQ(ReadTiffFilePage(c.path.c_str(), 1, &pImage, &nPages), c.error) << c.path;
        EXPECT_EQ(pImage, nullptr) << c.path;
        EXPECT_EQ(nPages, 0) << c.path;
    }
    int nPages = 0;
    EXPECT_EQ(CountTiffFilePages(TiffCorpusFile("two-pages.tif").c_str(), &nPages), TiffReadError::None);
    EXPECT_EQ(nPages, 2);
}

} // namespace
