/*
 * Checks TIFF reading and writing against independent tools. Files from convert and tiffcp and
 * pages assembled byte by byte feed the reader; what the writers produce goes through tiffinfo,
 * tiffdump, tiffcmp and convert, and back through the reader. Work on several pages keeps one
 * order: open a handler, get or send a page, step with NextTIFFImage when reading, then CloseTIFF.
 * The software text is shared by the tests in the process, so the test that changes it puts the
 * usual text back.
 */
#include "ImageEditor/TiffIO.h"

#include "ImageEditor/ImagingReportCapture.h"
#include "Support/ImageBuilder.h"
#include "Support/ImageMagick.h"
#include "Support/TiffBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace vq;
using vq::test::ImageBuilder;
using vq::test::ImgPtr;
using vq::test::ScopedRecord;
using vq::test::StoredPixels;

using Bytes = std::vector<uint8_t>;

std::string Path(const QTemporaryDir& dir, const char* pszName)
{
    return dir.filePath(QString::fromLatin1(pszName)).toStdString();
}

// A file that does not open is recorded as a test failure and gives an empty vector. EXPECT is
// needed here, since googletest's ASSERT macros return without a value and so do not compile in a
// function that returns one.
Bytes FileBytes(const std::string& strPath)
{
    QFile file(QString::fromStdString(strPath));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << strPath;
    return vq::test::AsVector(file.readAll());
}

// Every page of a file through a reading handler, or the first failing result.
int ReadAllPages(const std::string& strPath, std::vector<ImgPtr>& pages)
{
    tagTIFFHANDLER* pHandler = OpenTIFFFileRead(strPath.c_str());
    if (!pHandler)
        return kImgCannotOpen;
    int nResult = kImgOk;
    // The body runs before the first NextTIFFImage because a freshly opened handler already stands
    // on the first page. Stepping first would lose that page.
    do {
        ImgPtr pPage(CreateImg());
        nResult = GetTIFF(pHandler, pPage.get());
        if (nResult != kImgOk)
            break;
        // A page joins the list only after it was read, so when a later page fails the caller
        // still holds the good ones before it, along with the failing result.
        pages.push_back(std::move(pPage));
    } while ((nResult = NextTIFFImage(pHandler)) == 1);
    // Both ways out of the loop come through here, so the handler is closed after a failed page as
    // well as after the last one.
    CloseTIFF(pHandler);
    // NextTIFFImage answers 1 when it moved to another page and 0 when there was none left. The 0
    // is the normal end and becomes kImgOk; other values are passed on as the failure.
    return nResult == 0 ? kImgOk : nResult;
}

// A page of music: staves of ink on paper with a little noise, so that every coder has work.
ImgPtr MusicPage(int nKind, int nWidth, int nHeight, uint32_t nSeed)
{
    // The seed sets the noise, so pages built with different seeds can be told apart when their
    // order is checked. Ink has opposite values in the two kinds: the staff lines are drawn with 1
    // on a 1-bit page, where a set bit is ink, and with 0, the darkest value, on a grey one.
    ImageBuilder page(nWidth, nHeight, nKind);
    if (nKind == kImgBlackWhite)
        page.Noise(nSeed, 1).Block(0, 0, nWidth, nHeight / 3, 0).StaffLines(nHeight / 2, 5, 1, 1);
    else
        page.Bimodal(nSeed, 30, 220, 25, 0.1).StaffLines(nHeight / 2, 5, 1, 0);
    return page.Build();
}

// Files convert writes from a picture, read back and compared with convert's own decoding.
TEST(TiffIO, ReadsWhatImageMagickWrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char* name;
        int kind; // of the picture given to convert
        QStringList options;
        int readKind;
        const char* decodeFormat;
        QStringList decodeOptions;
    };
    const QStringList bilevel{QStringLiteral("-type"), QStringLiteral("Bilevel"), QStringLiteral("-depth"),
                              QStringLiteral("1")};
    const auto with = [](QStringList base, std::initializer_list<const char*> more) {
        for (const char* p : more)
            base << QString::fromLatin1(p);
        return base;
    };
    // The two photometric cases store opposite bits for the same picture and must read back alike.
    // The bottom-left files hold their rows in reverse order; the reader turns them upright by
    // itself, while convert does so only with -auto-orient, hence the extra decoding option there.
    const Case cases[] = {
        {"1 bit min-is-white",
         kImgBlackWhite,
         with(bilevel, {"-define", "tiff:photometric=min-is-white", "-compress", "None"}),
         kImgBlackWhite,
         "gray",
         {}},
        {"1 bit min-is-black",
         kImgBlackWhite,
         with(bilevel, {"-define", "tiff:photometric=min-is-black", "-compress", "None"}),
         kImgBlackWhite,
         "gray",
         {}},
        {"Group 3", kImgBlackWhite, with(bilevel, {"-compress", "Fax"}), kImgBlackWhite, "gray", {}},
        {"Group 4", kImgBlackWhite, with(bilevel, {"-compress", "Group4"}), kImgBlackWhite, "gray", {}},
        {"LZW 1 bit", kImgBlackWhite, with(bilevel, {"-compress", "LZW"}), kImgBlackWhite, "gray", {}},
        {"PackBits", kImgBlackWhite, with(bilevel, {"-compress", "RLE"}), kImgBlackWhite, "gray", {}},
        {"Deflate", kImgBlackWhite, with(bilevel, {"-compress", "Zip"}), kImgBlackWhite, "gray", {}},
        {"8-bit grey", kImgGrey, with({}, {"-compress", "LZW"}), kImgGrey, "gray", {}},
        {"RGB contiguous", kImgRgb, with({}, {"-compress", "None"}), kImgRgb, "rgb", {}},
        {"RGB planar", kImgRgb, with({}, {"-interlace", "plane", "-compress", "LZW"}), kImgRgb, "rgb", {}},
        {"bottom-left grey", kImgGrey, with({}, {"-orient", "BottomLeft"}), kImgGrey, "gray", {"-auto-orient"}},
        {"bottom-left RGB planar",
         kImgRgb,
         with({}, {"-orient", "BottomLeft", "-interlace", "plane"}),
         kImgRgb,
         "rgb",
         {"-auto-orient"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A width of 37 is no multiple of 8, so a 1-bit row takes 5 bytes and leaves 3 spare bits
        // at its end. Reading or comparing those as pixels would show up here.
        ImgPtr pPicture =
            c.kind == kImgRgb ? ImageBuilder(37, 23, kImgRgb).Noise(9, 0xFFFFFF).Build() : MusicPage(c.kind, 37, 23, 4);
        const QString strPath = dir.filePath(QStringLiteral("in.tif"));
        // The path is used again for each case. Without the removal, a convert run that wrote
        // nothing could leave the previous case's file to be read in its place.
        QFile::remove(strPath);
        ASSERT_TRUE(vq::test::WriteWithConvert(vq::test::RawPixels(pPicture.get()), 37, 23,
                                               c.kind == kImgRgb ? "rgb" : "gray", c.options, strPath));
        ScopedRecord page;
        // LoadTIFFG4 is given files of many compressions, not just Group 4: the coder is taken
        // from the file, and the function must read whatever it finds there.
        ASSERT_EQ(LoadTIFFG4(strPath.toStdString().c_str(), &page), kImgOk);
        EXPECT_EQ(GetType(&page), c.readKind);
        // The reference is convert's decoding of the written file, not the picture that was handed
        // to it, so a change convert makes while writing does not count against the reader.
        const auto expected = vq::test::DecodeWithConvert(strPath, c.decodeFormat, c.decodeOptions);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(StoredPixels(&page), *expected);
    }
}

TEST(TiffIO, PagesResolutionsAndRefusedLayouts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("pages.tif"));
    ImgPtr pGrey = MusicPage(kImgGrey, 30, 20, 8);
    const Bytes raw = vq::test::RawPixels(pGrey.get());
    // Three pages: the picture, its negative and the picture again.
    const QString strRaw = dir.filePath(QStringLiteral("page.gray"));
    {
        // The inner block closes the file when rawFile goes out of scope. The bytes are then
        // flushed to disk before convert, a separate process, opens the same path.
        QFile rawFile(strRaw);
        ASSERT_TRUE(rawFile.open(QIODevice::WriteOnly));
        rawFile.write(vq::test::AsBytes(raw));
    }
    const QString strGray = QStringLiteral("gray:") + strRaw;
    // The parentheses confine -negate to the second copy; without them it would also invert the
    // copy loaded before it. The differing middle page makes a reader that returns the same page
    // twice fail.
    ASSERT_TRUE(vq::test::RunConvert({QStringLiteral("-size"), QStringLiteral("30x20"), QStringLiteral("-depth"),
                                      QStringLiteral("8"), strGray, QStringLiteral("("), strGray,
                                      QStringLiteral("-negate"), QStringLiteral(")"), strGray, strPath})
                    .has_value());
    std::vector<ImgPtr> pages;
    ASSERT_EQ(ReadAllPages(strPath.toStdString(), pages), kImgOk);
    ASSERT_EQ(pages.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        // The suffix [n] makes convert decode a single page, counted from 0, so it lines up with
        // the index in the vector.
        const auto expected = vq::test::DecodeWithConvert(strPath + QStringLiteral("[%1]").arg(n), "gray", {});
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(StoredPixels(pages[static_cast<size_t>(n)].get()), *expected) << "page " << n;
    }

    struct Case
    {
        const char* name;
        QStringList options;
        int result;
        int xdpi;
        int ydpi;
    };
    // Resolutions are cut to whole numbers, not rounded: 118.11 per centimetre times 2.54 is
    // 299.9994 per inch and reads as 299. The 200 of the tiled case is what a page without any
    // resolution gets. The zeros of the refused cases are fillers, as the loop leaves before
    // comparing them.
    const Case cases[] = {
        {"pixels per centimetre",
         {QStringLiteral("-units"), QStringLiteral("PixelsPerCentimeter"), QStringLiteral("-density"),
          QStringLiteral("118.11")},
         kImgOk,
         299,
         299},
        {"per inch",
         {QStringLiteral("-units"), QStringLiteral("PixelsPerInch"), QStringLiteral("-density"),
          QStringLiteral("300x150")},
         kImgOk,
         300,
         150},
        // Without a density convert writes 72 x 72 with no absolute unit: the vertical value is
        // then a quarter of the width (30 >> 2), the horizontal one keeps the ratio.
        {"no absolute unit", {QStringLiteral("+density")}, kImgOk, 7, 7},
        {"16 bits a sample", {QStringLiteral("-depth"), QStringLiteral("16")}, kImgNotHandled, 0, 0},
        {"4-bit palette",
         {QStringLiteral("-colors"), QStringLiteral("16"), QStringLiteral("-type"), QStringLiteral("Palette"),
          QStringLiteral("-depth"), QStringLiteral("4")},
         kImgNotHandled,
         0,
         0},
        // Tiles read too; convert writes no resolution with them.
        {"tiled", {QStringLiteral("-define"), QStringLiteral("tiff:tile-geometry=64x64")}, kImgOk, 200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString strFile = dir.filePath(QStringLiteral("case.tif"));
        QFile::remove(strFile);
        ASSERT_TRUE(vq::test::WriteWithConvert(raw, 30, 20, "gray", c.options, strFile));
        ScopedRecord page;
        EXPECT_EQ(LoadTIFFG4(strFile.toStdString().c_str(), &page), c.result);
        if (c.result != kImgOk) {
            // A refused page must leave the record without an image, so that a caller has nothing
            // to free or to mistake for a page.
            EXPECT_EQ(page.info, nullptr);
            continue;
        }
        EXPECT_EQ(GetXres(&page), c.xdpi);
        EXPECT_EQ(GetYres(&page), c.ydpi);
    }
}

// Pages as scanners write them, made by libtiff's own tiffcp: tiled, and JPEG in YCbCr. Each
// reads with the pixels ImageMagick decodes from the same file (JPEG within a few steps).
TEST(TiffIO, ReadsTiledAndYCbCrJpegPages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Neither side is a multiple of the tile sizes used below, so the last tiles reach past the
    // page: 70 is 4 * 16 + 6 and 45 is 2 * 16 + 13. The reader has to cut that surplus off.
    const int nWidth = 70;
    const int nHeight = 45;
    std::vector<uint8_t> rgb;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            // A checkerboard of 10 x 9 fields whose three samples all differ: v = 30 gives 30,
            // 225, 75 and v = 220 gives 220, 35, 170. Swapped channels or misplaced tiles
            // therefore change the values by far more than the JPEG tolerance of 24.
            const uint8_t v = (x / 10 + y / 9) % 2 == 0 ? 30 : 220;
            rgb.insert(rgb.end(), {v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v / 2 + 60)});
        }
    struct Case
    {
        const char* name;
        QStringList convert; // how the source page is written
        QStringList tiffcp;  // how tiffcp rewrites it; empty: the source itself
        const char* raw;     // ImageMagick's decoding to compare with
        int kind;
        int tolerance;
    };
    const Case cases[] = {
        {"RGB strips", {"-compress", "none"}, {}, "rgb", kImgRgb, 0},
        {"RGB tiles", {"-compress", "none"}, {"-t", "-w", "16", "-l", "16"}, "rgb", kImgRgb, 0},
        {"grey tiles",
         {"-type", "grayscale", "-compress", "none"},
         {"-t", "-w", "32", "-l", "16"},
         "gray",
         kImgGrey,
         0},
        {"RGBA tiles", {"-alpha", "on", "-compress", "none"}, {"-t", "-w", "16", "-l", "16"}, "rgba", kImgRgb32, 0},
        {"1-bit tiles",
         {"-threshold", "50%", "-depth", "1", "-type", "bilevel", "-compress", "none"},
         {"-t", "-w", "16", "-l", "16"},
         "gray",
         kImgBlackWhite,
         0},
        {"YCbCr JPEG", {"-compress", "none"}, {"-c", "jpeg", "-r", "16"}, "rgb", kImgRgb, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = dir.filePath(QStringLiteral("source.tif"));
        QFile::remove(source);
        ASSERT_TRUE(vq::test::WriteWithConvert(rgb, nWidth, nHeight, "rgb", c.convert, source));
        QString page = source;
        // An empty option list skips tiffcp, and the strips convert wrote are read directly.
        if (!c.tiffcp.isEmpty()) {
            page = dir.filePath(QStringLiteral("page.tif"));
            QFile::remove(page);
            ASSERT_TRUE(vq::test::RunTool(QStringLiteral(VQ_TIFFCP), QStringList(c.tiffcp) << source << page));
        }
        const auto decoded = vq::test::DecodeWithConvert(page, c.raw);
        ASSERT_TRUE(decoded);
        ScopedRecord record;
        ASSERT_EQ(LoadTIFF(page.toStdString().c_str(), &record), kImgOk);
        // Kind and size stop the test when they are wrong, because the loops below use them to
        // index the rows and the decoded bytes.
        ASSERT_EQ(GetType(&record), c.kind);
        ASSERT_EQ(GetWidth(&record), nWidth);
        ASSERT_EQ(GetHeight(&record), nHeight);
        const int nSamples = c.kind == kImgRgb ? 3 : c.kind == kImgRgb32 ? 4 : 1;
        int nWorst = 0;
        for (int y = 0; y < nHeight; ++y) {
            const uint8_t* pRow = GetLine(&record, y);
            for (int x = 0; x < nWidth; ++x)
                for (int s = 0; s < nSamples; ++s) {
                    const int expected = (*decoded)[static_cast<size_t>((y * nWidth + x) * nSamples + s)];
                    // Ink is a set bit; ImageMagick decodes it as black.
                    const int got = c.kind == kImgBlackWhite ? ((pRow[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255)
                                                             : pRow[x * nSamples + s];
                    // Keeping just the largest difference gives one assertion per case instead of
                    // one per sample, and the same check serves the exact cases, whose tolerance
                    // is 0.
                    nWorst = std::max(nWorst, std::abs(got - expected));
                }
        }
        EXPECT_LE(nWorst, c.tolerance);
    }
}

// Pages built byte by byte for the tags no ordinary writer leaves out or sets so.
TEST(TiffIO, HandMadePages)
{
    using vq::test::TiffBuilder;
    // Two rows of 16 pixels, F0 0F and 00 FF. Their first bytes differ from each other and from
    // their own inverses, so the first byte read shows whether the rows were flipped or the bits
    // inverted.
    const Bytes twoRows{0xF0, 0x0F, 0x00, 0xFF};
    struct Case
    {
        const char* name;
        TiffBuilder tiff;
        int result;
        uint8_t firstByte;
        int xdpi;
        int ydpi;
    };
    // A new builder comes from each call, so a tag set or removed for one case does not carry over
    // to the next.
    const auto page = [&] { return TiffBuilder(16, 2, 1, 1, twoRows); };
    const auto wide = [] { return TiffBuilder(2480, 1, 1, 1, Bytes(310, 0)); };
    // Tag 262 set to 1 inverts F0 to 0F. Orientation 4 puts the second row first, giving 00, while
    // orientation 3 is left unapplied and keeps F0. Without a unit, equal values on a 2480 wide
    // page give 2480 >> 2 = 620; a vertical value of 0 gives 200 for both. With XResolution 0 only
    // the horizontal value falls back to 200. The truncated strip claims 64 * 64 = 4096 bytes but
    // holds 100.
    const Case cases[] = {
        {"no BitsPerSample", page().Remove(258), kImgOk, 0xF0, 200, 200},
        {"min-is-black inverted", page().Set(262, TiffBuilder::kShort, {1}), kImgOk, 0x0F, 200, 200},
        {"Orientation 4", page().Set(274, TiffBuilder::kShort, {4}), kImgOk, 0x00, 200, 200},
        {"Orientation 3 read top-down", page().Set(274, TiffBuilder::kShort, {3}), kImgOk, 0xF0, 200, 200},
        {"no unit, 2480 wide",
         wide()
             .Set(282, TiffBuilder::kRational, {300, 1})
             .Set(283, TiffBuilder::kRational, {300, 1})
             .Set(296, TiffBuilder::kShort, {1}),
         kImgOk, 0x00, 620, 620},
        {"no unit, no vertical value",
         wide()
             .Set(282, TiffBuilder::kRational, {300, 1})
             .Set(283, TiffBuilder::kRational, {0, 1})
             .Set(296, TiffBuilder::kShort, {1}),
         kImgOk, 0x00, 200, 200},
        {"XResolution 0", page().Set(282, TiffBuilder::kRational, {0, 1}).Set(283, TiffBuilder::kRational, {300, 1}),
         kImgOk, 0xF0, 200, 300},
        // libtiff itself refuses these directories: the bytes cannot be opened.
        {"palette page as indices",
         TiffBuilder(2, 1, 8, 1, {5, 200})
             .Set(262, TiffBuilder::kShort, {3})
             .Set(320, TiffBuilder::kShort, std::vector<uint32_t>(768, 0x8000)),
         kImgOk, 5, 200, 200},
        {"planar configuration 3", page().Set(284, TiffBuilder::kShort, {3}), kImgCannotOpen, 0, 0, 0},
        {"1 bit with 3 samples", TiffBuilder(16, 2, 1, 3, twoRows), kImgNotHandled, 0, 0, 0},
        {"16 bits", TiffBuilder(2, 1, 16, 1, Bytes(4, 0)), kImgNotHandled, 0, 0, 0},
        {"width 0", page().Set(256, TiffBuilder::kLong, {0}), kImgCannotOpen, 0, 0, 0},
        {"40,000 wide", page().Set(256, TiffBuilder::kLong, {40000}), kImgNotHandled, 0, 0, 0},
        {"40,000 high", page().Set(257, TiffBuilder::kLong, {40000}).Set(278, TiffBuilder::kLong, {40000}),
         kImgNotHandled, 0, 0, 0},
        {"truncated strip", TiffBuilder(64, 64, 8, 1, Bytes(100, 7)).ClaimMore(4096 - 100), kImgNotHandled, 0, 0, 0},
    };
    vq::test::ScopedImagingReportCapture capture;
    // The orientation report looked for after the loop carries level 2, so the mode is set to 2
    // before any page is read.
    VerboseMode(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.tiff.Build();
        ScopedRecord record;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(ReadTIFF(bytes.data(), static_cast<int>(bytes.size()), &record), c.result);
        // The time limit covers pages whose tags claim far more than the bytes hold, such as
        // 40,000 rows over a four-byte strip: the claim must not turn into long work.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        if (c.result != kImgOk) {
            EXPECT_EQ(record.info, nullptr);
            continue;
        }
        EXPECT_EQ(GetLine(&record, 0)[0], c.firstByte);
        EXPECT_EQ(GetXres(&record), c.xdpi);
        EXPECT_EQ(GetYres(&record), c.ydpi);
    }
    const auto& reports = vq::test::ScopedImagingReportCapture::Reports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "LoadTiff|2|Orientation non geree: 3"), reports.end());
}

// What tiffdump shows of a page: the tags the writer sets and none it leaves out.
void ExpectWrittenTags(const QString& strDump, int nCompression, int nPhotometric, int nHeight, const char* pszSoftware)
{
    // Each search is met by a single match anywhere in the dump, so for a file of several pages it
    // shows that some page carries the tag. The page count is checked by the caller.
    EXPECT_TRUE(strDump.contains(QStringLiteral("Compression (259) SHORT (3) 1<%1>").arg(nCompression)))
        << qPrintable(strDump);
    EXPECT_TRUE(strDump.contains(QStringLiteral("Photometric (262) SHORT (3) 1<%1>").arg(nPhotometric)));
    // The field may be stored as SHORT or LONG, so the pattern takes either. A value equal to the
    // height means the whole page lies in one strip.
    EXPECT_TRUE(strDump.contains(
        QRegularExpression(QStringLiteral("RowsPerStrip \\(278\\) (SHORT \\(3\\)|LONG \\(4\\)) 1<%1>").arg(nHeight))));
    // The field type and the text are looked for separately, because the length printed between
    // them depends on the text.
    EXPECT_TRUE(strDump.contains(QStringLiteral("Software (305) ASCII (2)"))
                && strDump.contains(QString::fromLatin1(pszSoftware)));
    // The count of 20 is the 19 characters of a date and time plus the closing zero byte, which
    // tiffdump prints as \0.
    EXPECT_TRUE(strDump.contains(QRegularExpression(
        QStringLiteral("DateTime \\(306\\) ASCII \\(2\\) 20<\\d{4}:\\d\\d:\\d\\d \\d\\d:\\d\\d:\\d\\d\\\\0>"))));
    EXPECT_TRUE(strDump.contains(QStringLiteral("XResolution (282)")));
    EXPECT_TRUE(strDump.contains(QStringLiteral("YResolution (283)")));
    // This absence check holds for the whole dump, so no page may carry the tag. TIFF takes inches
    // as the unit when it is left out.
    EXPECT_FALSE(strDump.contains(QStringLiteral("ResolutionUnit")));
}

TEST(TiffIO, WrittenPagesReadByLibtiffToolsAndImageMagick)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Compression
    {
        const char* name;
        int (*send)(tagTIFFHANDLER*, const IMGSTRUCT*);
        int value;
    };
    // The value is the number of the Compression tag that must appear in the dump. The
    // uncompressed writer stands first so that its file becomes the reference for the tiffcmp
    // runs.
    const Compression compressions[] = {{"none", SendTIFFNONE, 1},
                                        {"LZW", SendTIFFLZW, 5},
                                        {"PackBits", SendTIFFPACKBITS, 32773},
                                        {"Group 4", SendTIFFG4, 4}};
    for (int nKind : {kImgBlackWhite, kImgGrey}) {
        for (int nPages : {1, 3}) {
            std::vector<ImgPtr> pages;
            for (int n = 0; n < nPages; ++n) {
                // The pages of one file differ in seed, in width (45, 46, 47) and in vertical
                // resolution (150, 151, 152), so a page written twice, or with its neighbour's
                // tags, is noticed.
                pages.push_back(MusicPage(nKind, 45 + n, 30, static_cast<uint32_t>(n + 1)));
                SetXres(pages.back().get(), 300);
                SetYres(pages.back().get(), 150 + n);
            }
            QString strFirst;
            for (const Compression& c : compressions) {
                SCOPED_TRACE(testing::Message() << c.name << ", kind " << nKind << ", " << nPages << " pages");
                const QString strPath =
                    dir.filePath(QStringLiteral("out-%1-%2-%3.tif").arg(c.value).arg(nKind).arg(nPages));
                tagTIFFHANDLER* pHandler = OpenTIFFFileWrite(strPath.toStdString().c_str());
                ASSERT_NE(pHandler, nullptr);
                if (c.value == 4 && nKind == kImgGrey) {
                    // Group 4 codes 1-bit pages only: refused before anything is written.
                    EXPECT_EQ(c.send(pHandler, pages[0].get()), kImgNotHandled);
                    // The handler is closed although nothing was sent; its result is not checked,
                    // as no complete TIFF is expected from it.
                    CloseTIFF(pHandler);
                    continue;
                }
                for (const ImgPtr& pPage : pages)
                    ASSERT_EQ(c.send(pHandler, pPage.get()), kImgOk);
                // Closing completes the file, so it has to succeed before the external tools open
                // the path.
                ASSERT_EQ(CloseTIFF(pHandler), kImgOk);
                // With -D, tiffinfo also decodes the image data instead of just listing tags, so
                // damaged strips can surface here too.
                const auto info = vq::test::RunTool(QStringLiteral(VQ_TIFFINFO), {QStringLiteral("-D"), strPath});
                ASSERT_TRUE(info.has_value());
                EXPECT_EQ(QString::fromLatin1(*info).count(QStringLiteral("TIFF Directory")), nPages);
                const auto dump = vq::test::RunTool(QStringLiteral(VQ_TIFFDUMP), {strPath});
                ASSERT_TRUE(dump.has_value());
                const QString strDump = QString::fromLatin1(*dump);
                EXPECT_EQ(strDump.count(QStringLiteral("Directory ")), nPages);
                // A 1-bit page is written as min-is-white (0), which suits ink as a set bit, and a
                // grey page as min-is-black (1).
                ExpectWrittenTags(strDump, c.value, nKind == kImgBlackWhite ? 0 : 1, 30, " TIFFCOMMENT ");
                for (int n = 0; n < nPages; ++n) {
                    const auto decoded = vq::test::DecodeWithConvert(strPath + QStringLiteral("[%1]").arg(n), "gray");
                    ASSERT_TRUE(decoded.has_value());
                    EXPECT_EQ(*decoded, StoredPixels(pages[static_cast<size_t>(n)].get())) << "page " << n;
                }
                std::vector<ImgPtr> back;
                ASSERT_EQ(ReadAllPages(strPath.toStdString(), back), kImgOk);
                ASSERT_EQ(back.size(), pages.size());
                // The last page must carry its own resolution: 150 for one page, 152 for three.
                EXPECT_EQ(GetYres(back.back().get()), 150 + nPages - 1);
                if (strFirst.isEmpty())
                    strFirst = strPath;
                else
                    EXPECT_TRUE(vq::test::RunTool(QStringLiteral(VQ_TIFFCMP), {strFirst, strPath}).has_value());
            }
        }
    }
}

TEST(TiffIO, OnePageWritersAndMemory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Above the buffer's first 64 KiB, the memory TIFF is exactly as long as the file.
    ImgPtr pLarge = ImageBuilder(400, 300, kImgGrey).Noise(21, 255).Build();
    const std::string strPath = Path(dir, "large.tif");
    ASSERT_EQ(SaveTIFFNONE(strPath.c_str(), pLarge.get()), kImgOk);
    int nLength = 0;
    uint8_t* pBytes = WriteTIFFNONE(&nLength, pLarge.get());
    ASSERT_NE(pBytes, nullptr);
    EXPECT_GT(nLength, 65536);
    // Lengths are compared rather than contents: the two writes may fall in different seconds and
    // differ in DateTime, but that field has the same size in both.
    EXPECT_EQ(static_cast<size_t>(nLength), FileBytes(strPath).size());
    ScopedRecord back;
    ASSERT_EQ(ReadTIFF(pBytes, nLength, &back), kImgOk);
    EXPECT_EQ(StoredPixels(&back), StoredPixels(pLarge.get()));
    // The memory returned by a WriteTIFF function belongs to the caller and goes back through
    // FreeTIFFBuffer.
    FreeTIFFBuffer(pBytes);

    // Every writer on both kinds; Group 4 of grey and any other kind are refused and leave no file.
    struct Case
    {
        const char* name;
        int (*save)(const char*, const IMGSTRUCT*);
        uint8_t* (*write)(int*, const IMGSTRUCT*);
        int kind;
        int result;
    };
    const Case cases[] = {
        {"G4 1 bit", SaveTIFFG4, WriteTIFFG4, kImgBlackWhite, kImgOk},
        {"G4 grey", SaveTIFFG4, WriteTIFFG4, kImgGrey, kImgNotHandled},
        {"LZW grey", SaveTIFFLZW, WriteTIFFLZW, kImgGrey, kImgOk},
        {"PackBits 1 bit", SaveTIFFPACKBITS, WriteTIFFPACKBITS, kImgBlackWhite, kImgOk},
        {"none 24 bits", SaveTIFFNONE, WriteTIFFNONE, kImgRgb, kImgNotHandled},
        {"LZW 4 bits", SaveTIFFLZW, WriteTIFFLZW, kImgGrey4, kImgNotHandled},
    };
    vq::test::ScopedImagingReportCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImgPtr pImg = ImageBuilder(20, 10, c.kind).Noise(3, 0xFFFFFF).Build();
        const std::string strFile = Path(dir, "one.tif");
        EXPECT_EQ(c.save(strFile.c_str(), pImg.get()), c.result);
        // A refused kind must be turned down before a file appears on disk, or the caller would be
        // left with an empty or partial one.
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(strFile)), c.result == kImgOk);
        int nBytes = -1;
        uint8_t* pWritten = c.write(&nBytes, pImg.get());
        EXPECT_EQ(pWritten != nullptr, c.result == kImgOk);
        if (pWritten) {
            ScopedRecord read;
            ASSERT_EQ(ReadTIFF(pWritten, nBytes, &read), kImgOk);
            EXPECT_EQ(StoredPixels(&read), StoredPixels(pImg.get()));
            FreeTIFFBuffer(pWritten);
        }
        // The next case uses the same name. If the file of the accepted Group 4 page stayed, the
        // refused grey case after it would find a file and fail.
        QFile::remove(QString::fromStdString(strFile));
    }
    const auto& reports = vq::test::ScopedImagingReportCapture::Reports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "CompressTIFF|1|Ne gere pas ce type d'image"), reports.end());
    // The folder in this path does not exist, so a page that is itself valid fails with
    // kImgCannotOpen, distinct from kImgNotHandled for a refused kind.
    EXPECT_EQ(SaveTIFFG4(Path(dir, "missing/x.tif").c_str(), pLarge.get()), kImgCannotOpen);
}

TEST(TiffIO, HandlersAndTheSoftwareText)
{
    vq::test::ScopedImagingReportCapture capture;
    tagTIFFHANDLER* pWriter = OpenTIFFBufferWrite();
    ASSERT_NE(pWriter, nullptr);
    // Stepping between pages belongs to reading. On a writer it returns an error and is reported,
    // but the handler stays usable: both sends below still succeed.
    EXPECT_EQ(NextTIFFImage(pWriter), kImgNotHandled);
    ImgPtr pPage = MusicPage(kImgBlackWhite, 64, 40, 2);
    SetTIFFComment(std::string(300, 'x').c_str());
    // The text is cut to 256 characters: of the 300 given, the last 44 are dropped.
    EXPECT_EQ(std::string(GetTIFFComment()), std::string(256, 'x'));
    // The text has to be set before the pages are sent, since it goes into the file along with
    // them.
    SetTIFFComment("NEVRA");
    ASSERT_EQ(SendTIFFG4(pWriter, pPage.get()), kImgOk);
    ASSERT_EQ(SendTIFFG4(pWriter, pPage.get()), kImgOk);
    ASSERT_EQ(CloseTIFF(pWriter), kImgOk);
    int nLength = 0;
    // The buffer is fetched after CloseTIFF, which completes the TIFF in memory; the handler is
    // still valid for this one call.
    uint8_t* pBytes = GetTIFFBuffer(pWriter, &nLength);
    // The usual text comes back ahead of the next assertion, so a missing buffer cannot leave the
    // changed text to tests that look for the usual one in their dumps.
    SetTIFFComment(" TIFFCOMMENT ");
    ASSERT_NE(pBytes, nullptr);
    const QByteArray tiff(reinterpret_cast<const char*>(pBytes), nLength);
    EXPECT_TRUE(tiff.contains("NEVRA"));

    tagTIFFHANDLER* pReader = OpenTIFFBufferRead(pBytes, nLength);
    ASSERT_NE(pReader, nullptr);
    uint16_t nCompression = 0;
    EXPECT_EQ(TIFFGetCompression(pReader, &nCompression), 1);
    EXPECT_EQ(nCompression, 4);
    ScopedRecord first;
    EXPECT_EQ(GetTIFF(pReader, &first), kImgOk);
    EXPECT_EQ(NextTIFFImage(pReader), 1);
    // Two pages were sent, so the first step succeeds and the second reports the end with 0, which
    // is not an error.
    EXPECT_EQ(NextTIFFImage(pReader), 0);
    // A reading handler has no output buffer to hand over: the call gives null and a report, and
    // the handler can still be closed normally.
    EXPECT_EQ(GetTIFFBuffer(pReader, &nLength), nullptr);
    CloseTIFF(pReader);
    EXPECT_EQ(StoredPixels(&first), StoredPixels(pPage.get()));
    // The reader was opened on this memory, so it is freed only after that reader has been closed.
    FreeTIFFBuffer(pBytes);
    const auto& reports = vq::test::ScopedImagingReportCapture::Reports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "NextTIFFImage|1|fichier TIFF pas en lecture"), reports.end());
    EXPECT_NE(std::find(reports.begin(), reports.end(), "GetTIFFBuffer|1|buffer pas en ecriture"), reports.end());
}

// Damaged and unreadable inputs: each fails within a second with nothing left allocated.
TEST(TiffIO, DamagedInputs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Bytes page = vq::test::TiffBuilder(16, 2, 1, 1, {0xF0, 0x0F, 0x00, 0xFF}).Build();
    Bytes pastTheEnd = page;
    // Bytes 4 to 7 of a TIFF header hold the offset of the first directory. In little-endian order
    // F0 FF makes it at least 65520, and in big-endian order far more; the data is much shorter
    // either way.
    pastTheEnd[4] = 0xF0; // the first directory's offset far past the data
    pastTheEnd[5] = 0xFF;
    // Twelve bytes hold the 8-byte header and 4 more, too few for even a directory with a single
    // entry, which takes 2 + 12 + 4 bytes.
    Bytes cut(page.begin(), page.begin() + 12);
    vq::test::ScopedImagingReportCapture capture;
    struct Case
    {
        const char* name;
        Bytes bytes;
        int result;
    };
    // A strip that starts past the data: the seek there fails and the page with it.
    const Bytes stripPastTheEnd = vq::test::TiffBuilder(16, 2, 1, 1, {0xF0, 0x0F, 0x00, 0xFF}).StripAt(900000).Build();
    const Case cases[] = {
        {"strip past the end", stripPastTheEnd, kImgNotHandled},
        {"directory past the end", pastTheEnd, kImgCannotOpen},
        {"cut in the header", cut, kImgCannotOpen},
        {"not a TIFF", Bytes(64, 'B'), kImgCannotOpen},
        {"empty", Bytes{}, kImgCannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedRecord record;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(ReadTIFF(c.bytes.data(), static_cast<int>(c.bytes.size()), &record), c.result);
        EXPECT_EQ(record.info, nullptr);
        // Opening alone must already fail for these inputs. The strip past the end is left out
        // because its header and directory are intact: it opens, and fails when the pixels are
        // read.
        if (c.result == kImgCannotOpen) {
            EXPECT_EQ(OpenTIFFBufferRead(c.bytes.data(), static_cast<int>(c.bytes.size())), nullptr);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    }
    // libtiff's errors reach the warning handler at level 1.
    EXPECT_FALSE(vq::test::ScopedImagingReportCapture::Reports().empty());

    // A FIFO and a directory are no files to read.
    const std::string strFifo = Path(dir, "pipe.tif");
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here. A
    // reader that opened it without checking the kind of file would hang the test instead of
    // failing it.
    ASSERT_EQ(::mkfifo(strFifo.c_str(), 0600), 0);
    ScopedRecord none;
    EXPECT_EQ(LoadTIFFG4(strFifo.c_str(), &none), kImgCannotOpen);
    EXPECT_EQ(OpenTIFFFileRead(strFifo.c_str()), nullptr);
    // On Linux a directory can be opened read-only without an error, so success of the open call
    // is not enough to tell that a path is a regular file.
    EXPECT_EQ(OpenTIFFFileRead(dir.path().toStdString().c_str()), nullptr);
    EXPECT_EQ(LoadTIFF(nullptr, &none), kImgCannotOpen);
}

} // namespace
