/*
 * Tests BMP reading and writing from several sides: files written by ImageMagick, files built by
 * hand, damaged or foreign files, and files the code saves itself. ImageMagick is the outside
 * judge in both directions, so a mistake shared by the loader and the saver would still show. The
 * small helpers at the top read, write and rewrite raw file bytes for these tests. Nothing passes
 * from one test to the next: those that need files make a temporary directory of their own. Tables
 * of cases run under SCOPED_TRACE, so that a failure names its case.
 */
#include "ImageEditor/BmpMgr.h"

#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImageSets.h"
#include "ImageEditor/ImagingReportCapture.h"
#include "Support/BmpBuilder.h"
#include "Support/FileSizeLimit.h"
#include "Support/ImageBuilder.h"
#include "Support/ImageMagick.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace {

using namespace vq;
using vq::test::BmpBuilder;
using vq::test::ImageBuilder;
using vq::test::ImgPtr;
using vq::test::RawPixels;
using vq::test::SetPtr;
using vq::test::StoredPixels;

using Bytes = std::vector<uint8_t>;

// ASSERT cannot be used in a function that returns a value, so a failed open marks the test as
// failed and the caller still goes on with the result.
Bytes ReadBytes(const QString& strPath)
{
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << strPath.toStdString();
    return vq::test::AsVector(file.readAll());
}

// A failing ASSERT leaves only this helper, not the calling test. The file is closed on return, so
// a caller can read or resize it straight away.
void WriteBytes(const QString& strPath, const Bytes& bytes)
{
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(vq::test::AsBytes(bytes));
}

// Reads a little-endian 32-bit field: 3E 00 00 00 gives 62. There is no bounds check, so nAt + 3
// must lie inside the vector.
uint32_t Field32(const Bytes& bytes, size_t nAt)
{
    return uint32_t{bytes[nAt]} | uint32_t{bytes[nAt + 1]} << 8 | uint32_t{bytes[nAt + 2]} << 16
           | uint32_t{bytes[nAt + 3]} << 24;
}

// The same picture with the palette in the other order: entries reversed, indices mirrored.
Bytes WithReversedPalette(Bytes bytes)
{
    // Offset 10 tells where the pixels begin and offset 14 the size of the info header, which the
    // palette follows. With a 40-byte header the palette starts at 54; pixels at 62 then leave 8
    // bytes, or 2 entries, and pixels at 1078 leave 256 entries.
    const uint32_t nOffBits = Field32(bytes, 10);
    const uint32_t nPaletteAt = 14 + Field32(bytes, 14);
    const int nBits = bytes[28];
    const size_t nEntries = (nOffBits - nPaletteAt) / 4;
    // Four-byte entries are swapped from both ends towards the middle; with an odd count the
    // middle one stays in place.
    for (size_t i = 0; i < nEntries / 2; ++i)
        for (int b = 0; b < 4; ++b)
            std::swap(bytes[nPaletteAt + 4 * i + static_cast<size_t>(b)],
                      bytes[nPaletteAt + 4 * (nEntries - 1 - i) + static_cast<size_t>(b)]);
    // Each index has to follow its entry: with 256 entries, index 3 becomes 252. At 1 bit,
    // inverting the byte does this for eight pixels at once; other depths are taken as one byte a
    // pixel. Row padding changes too, which does not matter because it holds no pixels.
    for (size_t i = nOffBits; i < bytes.size(); ++i)
        bytes[i] = nBits == 1 ? static_cast<uint8_t>(~bytes[i]) : static_cast<uint8_t>(nEntries - 1 - bytes[i]);
    return bytes;
}

// Files convert writes, read as the manager reads them and compared with convert's decoding.
TEST(BmpMgr, ReadsWhatImageMagickWrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two of the widths need row padding: 45 one-bit pixels fill 6 bytes, stored as 8, and 21
    // pixels of 3 bytes make 63, stored as 64. A reader that ignored the padding would shear these
    // pictures.
    ImgPtr pInk = ImageBuilder(45, 13, kImgBlackWhite).Noise(5, 1).StaffLines(2, 2, 1, 1).Build();
    ImgPtr pRamp = ImageBuilder(256, 3, kImgGrey).Ramp().Build();
    ImgPtr pColour = ImageBuilder(21, 9, kImgRgb).Noise(6, 0xFFFFFF).Build();
    struct Case
    {
        const char* name;
        const IMGSTRUCT* picture;
        const char* format;
        QStringList options;
        const char* output;
        bool reversePalette;
        int kind; // 0 .. 7, or -1 when refused
        uint16_t report;
    };
    const QStringList bilevel{QStringLiteral("-type"), QStringLiteral("Bilevel")};
    // convert picks run-length coding for a palette file when it is shorter, unless told.
    const QStringList palette{QStringLiteral("-type"), QStringLiteral("Palette"), QStringLiteral("-compress"),
                              QStringLiteral("None")};
    const QStringList alpha{QStringLiteral("-alpha"), QStringLiteral("on"), QStringLiteral("-define"),
                            QStringLiteral("bmp3:alpha=true")};
    const Case cases[] = {
        {"1 bit, black first", pInk.get(), "gray", bilevel, "BMP3:", false, kImgBlackWhite, kBmpUncompressed},
        {"1 bit, white first", pInk.get(), "gray", bilevel, "BMP3:", true, kImgBlackWhite, kBmpUncompressed},
        {"8-bit grey ramp", pRamp.get(), "gray", palette, "BMP3:", false, kImgGrey, kBmpUncompressed},
        {"8 bits, reversed palette", pRamp.get(), "gray", palette, "BMP3:", true, kImgGrey, kBmpUncompressed},
        {"24 bits", pColour.get(), "rgb", {}, "BMP3:", false, kImgRgb, kBmpUncompressed},
        {"32 bits", pColour.get(), "rgb", alpha, "BMP3:", false, kImgRgb32, kBmpUncompressed},
        {"124-byte header", pColour.get(), "rgb", {}, "BMP:", false, kImgRgb, kBmpUncompressed},
        {"run-length coded", pRamp.get(), "gray",
         QStringList{QStringLiteral("-type"), QStringLiteral("Palette"), QStringLiteral("-compress"),
                     QStringLiteral("RLE")},
         "BMP3:", false, -1, kBmpCompressed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString strPath = dir.filePath(QStringLiteral("in.bmp"));
        // All cases share one path, so the last case's file must go first: otherwise it could be
        // read in place of one that convert failed to write.
        QFile::remove(strPath);
        const int nWidth = GetWidth(c.picture);
        const int nHeight = GetHeight(c.picture);
        ASSERT_TRUE(vq::test::WriteWithConvert(RawPixels(c.picture), nWidth, nHeight, c.format, c.options,
                                               QString::fromLatin1(c.output) + strPath));
        if (c.reversePalette)
            WriteBytes(strPath, WithReversedPalette(ReadBytes(strPath)));
        uint16_t nReport = 0;
        ImgPtr pImg(LoadBmpSingleImage(strPath.toStdString().c_str(), &nReport));
        EXPECT_EQ(nReport, c.report);
        // A refused file still has to report its compression, which was checked just above.
        if (c.kind < 0) {
            EXPECT_EQ(pImg, nullptr);
            continue;
        }
        ASSERT_NE(pImg, nullptr);
        EXPECT_EQ(GetType(pImg.get()), c.kind);
        // Compared as stored, with the fourth byte of each pixel included, so convert is asked for
        // the order blue, green, red, alpha.
        if (c.kind == kImgRgb32) {
            const auto expected = vq::test::DecodeWithConvert(strPath, "bgra");
            ASSERT_TRUE(expected.has_value());
            EXPECT_EQ(StoredPixels(pImg.get()), *expected);
            continue;
        }
        const auto expected = vq::test::DecodeWithConvert(strPath, c.kind == kImgRgb ? "rgb" : "gray");
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(RawPixels(pImg.get()), *expected);
        // A palette file holds what convert's quantising left of the picture.
        if (c.kind != kImgGrey) {
            // These cases lose nothing in the file, so they must also give back the source
            // picture. With the reversed palette this holds only if the loader heeds the order of
            // the entries.
            EXPECT_EQ(RawPixels(pImg.get()), RawPixels(c.picture));
        }
    }
}

TEST(BmpMgr, HandMadeFiles)
{
    // Two rows of 8 pixels, the bottom row stored first: top 0xF0, bottom 0x0F.
    BmpBuilder bottomUp;
    // A row of 8 one-bit pixels is a single byte, padded to the multiple of 4 bytes that BMP rows
    // take.
    bottomUp.pixels = {0x0F, 0, 0, 0, 0xF0, 0, 0, 0};
    BmpBuilder topDown = bottomUp;
    // A negative height marks the top row as stored first, so the swapped bytes stand for the same
    // picture.
    topDown.height = -2;
    topDown.pixels = {0xF0, 0, 0, 0, 0x0F, 0, 0, 0};
    BmpBuilder longHeader = bottomUp;
    longHeader.infoSize = 108;
    BmpBuilder smallerSize = bottomUp;
    // A size field 6 below the real length is accepted, whereas the damaged files further down
    // include one that is 1 above it and refused.
    smallerSize.sizeShift = -6;
    // Entry 0 black: a file's black pixels are its clear bits, and become set.
    BmpBuilder blackFirst = bottomUp;
    blackFirst.palette = {0x000000, 0xFFFFFF};
    // The bottom row, stored first as 0xF0, inverts to 0x0F, and the top row 0x0F to 0xF0: the
    // same result as for the other files.
    blackFirst.pixels = {0xF0, 0, 0, 0, 0x0F, 0, 0, 0};
    struct Case
    {
        const char* name;
        BmpBuilder file;
        uint8_t top;
        uint8_t bottom;
    };
    // White first: set bits are the file's black pixels as they are.
    const Case cases[] = {
        {"bottom-up", bottomUp, 0xF0, 0x0F},         {"top-down", topDown, 0xF0, 0x0F},
        {"108-byte header", longHeader, 0xF0, 0x0F}, {"bfSize below the length", smallerSize, 0xF0, 0x0F},
        {"black first", blackFirst, 0xF0, 0x0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBmpMgr manager;
        const Bytes bytes = c.file.Build();
        ASSERT_EQ(manager.LoadFromMemory(bytes.data(), bytes.size()), 1);
        ImgPtr pImg(manager.ConvertToImgStruct());
        ASSERT_NE(pImg, nullptr);
        EXPECT_EQ(GetHeight(pImg.get()), 2);
        EXPECT_EQ(GetLine(pImg.get(), 0)[0], c.top);
        EXPECT_EQ(GetLine(pImg.get(), 1)[0], c.bottom);
        EXPECT_EQ(GetXres(pImg.get()), 302);
    }
}

// Damaged files: each is refused before a pixel is read, the report as far as the file went.
TEST(BmpMgr, DamagedFilesAreRefused)
{
    // Starts from a file with two rows of 4 bytes and applies one change to it, so that a refusal
    // can be put down to that change.
    const auto with = [](auto change) {
        BmpBuilder file;
        file.pixels = Bytes(8, 0x55);
        change(file);
        return file.Build();
    };
    struct Case
    {
        const char* name;
        Bytes bytes;
        uint16_t report;
    };
    // Several cases sit on a limit. Moving the pixel offset by 8 leaves none of the 8 pixel bytes;
    // height 3 needs 12 bytes where 8 exist; INT32_MIN has no positive counterpart in 32 bits; and
    // rounding a row of 0x7FFFFFFF pixels up to whole 4-byte units passes the signed 32-bit range.
    // The compressed file alone expects a different report.
    const Case cases[] = {
        {"bfOffBits inside the header", with([](BmpBuilder& f) { f.offBitsShift = -12; }), kBmpUncompressed},
        {"bfOffBits at the end", with([](BmpBuilder& f) { f.offBitsShift = 8; }), kBmpUncompressed},
        {"bfOffBits past the end", with([](BmpBuilder& f) { f.offBitsShift = 100000; }), kBmpUncompressed},
        {"core header of 12 bytes", with([](BmpBuilder& f) { f.infoSize = 12; }), kBmpUncompressed},
        {"height 0", with([](BmpBuilder& f) { f.height = 0; }), kBmpUncompressed},
        {"height 40,000", with([](BmpBuilder& f) { f.height = 40000; }), kBmpUncompressed},
        {"top-down 40,000", with([](BmpBuilder& f) { f.height = -40000; }), kBmpUncompressed},
        {"least height", with([](BmpBuilder& f) { f.height = INT32_MIN; }), kBmpUncompressed},
        {"width 0", with([](BmpBuilder& f) { f.width = 0; }), kBmpUncompressed},
        {"negative width", with([](BmpBuilder& f) { f.width = -8; }), kBmpUncompressed},
        {"bit count 2", with([](BmpBuilder& f) { f.bits = 2; }), kBmpUncompressed},
        {"short pixel data", with([](BmpBuilder& f) { f.height = 3; }), kBmpUncompressed},
        {"wide rows past the data", with([](BmpBuilder& f) { f.width = 0x7FFFFFFF; }), kBmpUncompressed},
        {"bfSize past the length", with([](BmpBuilder& f) { f.sizeShift = 1; }), kBmpUncompressed},
        {"compressed", with([](BmpBuilder& f) { f.compression = 1; }), kBmpCompressed},
        {"no BM", Bytes(64, 'I'), kBmpUncompressed},
        {"shorter than the headers", Bytes{'B', 'M', 0, 0}, kBmpUncompressed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBmpMgr manager;
        // A header can claim far more pixels than the file holds. The limit of one second checks
        // that a refusal costs no work in proportion to the claim.
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(manager.LoadFromMemory(c.bytes.data(), c.bytes.size()), 0);
        // After a failed load the manager must offer no image, not a partly filled one.
        EXPECT_EQ(manager.ConvertToImgStruct(), nullptr);
        EXPECT_EQ(manager.GetCompression(), c.report);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    }
}

// Refusals by the path-based loaders: foreign content, a size past the bound, a pipe, a directory,
// a missing file and a null path.
TEST(BmpMgr, FilesThatAreNoBmp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A TIFF is read as far as its signature and refused; the report says uncompressed BMP.
    const QString strTiff = dir.filePath(QStringLiteral("page.tif"));
    ImgPtr pInk = ImageBuilder(16, 4, kImgBlackWhite).Build();
    ASSERT_TRUE(vq::test::WriteWithConvert(RawPixels(pInk.get()), 16, 4, "gray", {}, strTiff));
    // Preset, so that the check below depends on the loader storing a report even when it refuses
    // the file.
    uint16_t nReport = 7;
    EXPECT_EQ(LoadBmpImage(strTiff.toStdString().c_str(), &nReport), nullptr);
    EXPECT_EQ(nReport, kBmpUncompressed);

    // 2 GiB named .bmp, sparse: a BMP signature, but past the bound, so the rest is never read.
    const std::string strLarge = dir.filePath(QStringLiteral("large.bmp")).toStdString();
    {
        BmpBuilder file;
        file.pixels = Bytes(8, 0);
        WriteBytes(QString::fromStdString(strLarge), file.Build());
        // This extends the small BMP with a hole, which takes hardly any disk space. The shift is
        // done in 64 bits because 2 << 30 is 2147483648, one more than a 32-bit int holds.
        ASSERT_EQ(::truncate(strLarge.c_str(), int64_t{2} << 30), 0);
    }
    const std::string strFifo = dir.filePath(QStringLiteral("pipe.bmp")).toStdString();
    // Nothing writes to this pipe, so an ordinary blocking open for reading would wait without end
    // and hang the test.
    ASSERT_EQ(::mkfifo(strFifo.c_str(), 0600), 0);
    for (const std::string& strPath : {strLarge, strFifo, dir.path().toStdString(), std::string("/nonexistent.bmp")}) {
        SCOPED_TRACE(strPath);
        const auto started = std::chrono::steady_clock::now();
        // The report pointer is optional, and null is passed for each of these paths.
        EXPECT_EQ(LoadBmpImage(strPath.c_str(), nullptr), nullptr);
        EXPECT_EQ(LoadBmpImageBW(strPath.c_str(), nullptr), nullptr);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    }
    EXPECT_EQ(LoadBmpImage(nullptr, nullptr), nullptr);
}

TEST(BmpMgr, BlackAndWhiteLoads)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Every level once a row, so that convert's palette is the grey ramp and the indices are
    // the levels (the file's colours themselves are not read).
    ImgPtr pGrey = ImageBuilder(256, 4, kImgGrey).Ramp().Build();
    const QString strGrey = dir.filePath(QStringLiteral("grey.bmp"));
    ASSERT_TRUE(vq::test::WriteWithConvert(
        RawPixels(pGrey.get()), 256, 4, "gray",
        {QStringLiteral("-type"), QStringLiteral("Palette"), QStringLiteral("-compress"), QStringLiteral("None")},
        QStringLiteral("BMP3:") + strGrey));
    SetPtr pSet(LoadBmpImageBW(strGrey.toStdString().c_str(), nullptr));
    ASSERT_NE(pSet, nullptr);
    ASSERT_EQ(GetNbImages(pSet.get()), 1);
    const IMGSTRUCT* pPage = GetImage(pSet.get(), 0);
    EXPECT_EQ(GetType(pPage), kImgBlackWhite);
    // The threshold is computed from the source picture, which works because the file's indices
    // equal its levels. A level below it must become a set, black pixel, and a level equal to it
    // stays clear: with a threshold of 100, levels 0 to 99 are set and 100 to 255 clear.
    const unsigned nThreshold = OptimalThreshold(pGrey.get());
    for (int x = 0; x < 256; ++x)
        EXPECT_EQ(vq::test::PixelOf(pPage, x, 2), vq::test::PixelOf(pGrey.get(), x, 2) < nThreshold ? 1u : 0u) << x;
    // A colour file has no black-and-white form.
    const QString strColour = dir.filePath(QStringLiteral("colour.bmp"));
    ImgPtr pColour = ImageBuilder(8, 8, kImgRgb).Noise(1, 0xFFFFFF).Build();
    ASSERT_TRUE(
        vq::test::WriteWithConvert(RawPixels(pColour.get()), 8, 8, "rgb", {}, QStringLiteral("BMP3:") + strColour));
    EXPECT_EQ(LoadBmpImageBW(strColour.toStdString().c_str(), nullptr), nullptr);
    // The same file loads with its colours kept, so the refusal above concerns the conversion and
    // not the file.
    SetPtr pKept(LoadBmpImage(strColour.toStdString().c_str(), nullptr));
    ASSERT_NE(pKept, nullptr);
    EXPECT_EQ(GetType(GetImage(pKept.get(), 0)), kImgRgb);
}

// Each saved file is checked in three ways: by its header fields, by ImageMagick's decoding and by
// loading it again.
TEST(BmpMgr, SavesTheFirstImage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char* name;
        int kind;
        int width;
        int height;
        size_t size;
        uint32_t offBits;
    };
    // The pixels start after 14 + 40 header bytes and the palette: 2 entries give 62, 256 give
    // 1078. Rows are padded to 4 bytes, so 100 one-bit pixels take 13 bytes, stored as 16, and the
    // file is 62 + 16 * 10 = 222 bytes. At 8 bits, 3 pixels are stored as 4 bytes: 1078 + 4 * 2 =
    // 1086.
    const Case cases[] = {
        {"1 bit 100 x 10", kImgBlackWhite, 100, 10, 222, 62},
        {"8 bits 3 x 2", kImgGrey, 3, 2, 1086, 1078},
        {"8 bits 37 x 11", kImgGrey, 37, 11, 1078 + 40 * 11, 1078},
        {"1 bit 45 x 13", kImgBlackWhite, 45, 13, 62 + 8 * 13, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPtr pSet(AllocSetofimgstruct());
        // The three pages differ in width and noise seed, so saving the wrong one shows in the
        // decoded pixels.
        for (int n = 0; n < 3; ++n) {
            IMGSTRUCT page =
                ImageBuilder(c.width + n, c.height, c.kind).Noise(static_cast<uint32_t>(n + 1), 0xFF).Fields();
            ASSERT_EQ(AddImage(pSet.get(), &page), kImgOk);
        }
        const QString strPath = dir.filePath(QStringLiteral("out.bmp"));
        // Each case saves over the file of the one before. The last is 166 bytes after one of
        // 1518, so bytes left from the longer file would show in the size.
        ASSERT_EQ(SaveBmpImage(strPath.toStdString().c_str(), pSet.get()), 0);
        const Bytes bytes = ReadBytes(strPath);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(Field32(bytes, 2), c.size);
        EXPECT_EQ(Field32(bytes, 10), c.offBits);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        // Only the first image, and ImageMagick sees it as it is.
        const auto decoded = vq::test::DecodeWithConvert(strPath, "gray");
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, RawPixels(GetImage(pSet.get(), 0)));
        // And it reads back.
        ImgPtr pBack(LoadBmpSingleImage(strPath.toStdString().c_str(), nullptr));
        ASSERT_NE(pBack, nullptr);
        EXPECT_EQ(StoredPixels(pBack.get()), StoredPixels(GetImage(pSet.get(), 0)));
    }
}

TEST(BmpMgr, SavingFailuresAnswerWithoutAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetPtr pSixteen(AllocSetofimgstruct());
    IMGSTRUCT page = ImageBuilder(4, 4, kImg16).Fields();
    ASSERT_EQ(AddImage(pSixteen.get(), &page), kImgOk);
    const QString strPath = dir.filePath(QStringLiteral("sixteen.bmp"));
    // A 16-bit picture is refused with -2 before a file appears under the name. The same answer
    // stands for an empty set, a null set and a directory that does not exist.
    EXPECT_EQ(SaveBmpImage(strPath.toStdString().c_str(), pSixteen.get()), -2);
    EXPECT_FALSE(QFileInfo::exists(strPath));
    SetPtr pEmpty(AllocSetofimgstruct());
    EXPECT_EQ(SaveBmpImage(strPath.toStdString().c_str(), pEmpty.get()), -2);
    EXPECT_EQ(SaveBmpImage(strPath.toStdString().c_str(), nullptr), -2);
    SetPtr pOne(AllocSetofimgstruct());
    IMGSTRUCT ink = ImageBuilder(100, 10, kImgBlackWhite).Fields();
    ASSERT_EQ(AddImage(pOne.get(), &ink), kImgOk);
    EXPECT_EQ(SaveBmpImage(dir.filePath(QStringLiteral("no/such/dir.bmp")).toStdString().c_str(), pOne.get()), -2);
    // A write that fails halfway (the rows pass the stream's buffer, so the file's Write sees
    // it): no exception leaves the call, and no partial file stays.
    SetPtr pLarge(AllocSetofimgstruct());
    // The rows alone are 200,000 bytes. Under the limit of 2000 the header and palette fit with
    // their 1078 bytes, but the first row of 1000 would already end at 2078.
    IMGSTRUCT grey = ImageBuilder(1000, 200, kImgGrey).Fields();
    ASSERT_EQ(AddImage(pLarge.get(), &grey), kImgOk);
    const QString strCut = dir.filePath(QStringLiteral("cut.bmp"));
    {
        // The braces confine the limit to the save, so that it is gone before the check for a
        // leftover file.
        vq::test::ScopedFileSizeLimit limit(2000);
        EXPECT_EQ(SaveBmpImage(strCut.toStdString().c_str(), pLarge.get()), -2);
    }
    EXPECT_FALSE(QFileInfo::exists(strCut));
}

} // namespace
