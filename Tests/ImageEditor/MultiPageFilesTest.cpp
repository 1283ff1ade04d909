/*
 * Saves sets of pages to TIFF and BMP files or to memory, loads them again through the different
 * loaders, and compares pixels, kinds and reported compression. Pages are built with fixed seeds,
 * and external tools dump, compare and create files, so the library isn't checked against itself
 * alone. Tests that provoke failures install a report capture first, because the default error
 * handler ends the process. The threshold asker is a global hook that has to be put back after
 * use.
 */
#include "ImageEditor/MultiPageFiles.h"

#include "ImageEditor/BmpMgr.h"
#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImageSets.h"
#include "ImageEditor/ImagingReportCapture.h"
#include "ImageEditor/TiffIO.h"
#include "Support/BmpBuilder.h"
#include "Support/FullDisk.h"
#include "Support/ImageBuilder.h"
#include "Support/ImageMagick.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <vector>

namespace {

using namespace vq;
using vq::test::ImageBuilder;
using vq::test::ImgPtr;
using vq::test::RawPixels;
using vq::test::SetPtr;
using vq::test::StoredPixels;

// Builds a set with one 40 x 24 page for each kind given, in that order.
SetPtr SetOf(std::initializer_list<int> kinds)
{
    SetPtr pSet(AllocSetofimgstruct());
    uint32_t nSeed = 1;
    for (int nKind : kinds) {
        ImageBuilder page(40, 24, nKind);
        // Grey pages get two separate groups of levels, so that a computed threshold has something
        // to divide; the other kinds get plain noise.
        if (nKind == kImgGrey)
            page.Bimodal(nSeed, 25, 215, 20, 0.2);
        else
            page.Noise(nSeed, nKind == kImgBlackWhite ? 1 : 0xFFFFFF);
        // Another seed for each page, so that pages swapped or written twice would not compare
        // equal.
        ++nSeed;
        // The fields are handed over to the set and not freed here; releasing the set is what
        // frees the page.
        IMGSTRUCT fields = page.Fields();
        EXPECT_EQ(AddImage(pSet.get(), &fields), kImgOk);
    }
    return pSet;
}

// Gives an empty text if the tool couldn't be run. The counts taken from it are then 0 and the
// checks fail, so a missing tool doesn't pass unnoticed.
std::string Dump(const QString& strPath)
{
    const auto dump = vq::test::RunTool(QStringLiteral(VQ_TIFFDUMP), {strPath});
    return dump ? dump->toStdString() : std::string();
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int Count(const std::string& strText, const std::string& strPart)
{
    int n = 0;
    for (size_t at = strText.find(strPart); at != std::string::npos; at = strText.find(strPart, at + 1))
        ++n;
    return n;
}

// Every save format code: what it writes, the software text, and the codes no format has.
TEST(MultiPageFiles, SaveFormatCodes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetPtr pSet = SetOf({kImgBlackWhite, kImgBlackWhite, kImgBlackWhite});
    struct Case
    {
        int code;
        int result;
        int compression; // 0: BMP, -1: nothing written
    };
    // Two codes lead to each TIFF compression, for example 4 and 262184 to compression 4. The BMP
    // code has a single one, and 7, 2 and 0 are refused with -4.
    const Case cases[] = {
        {1, 0, 1},         {40, 0, 1},        {4, 0, 4},    {262184, 0, 4}, {5, 0, 5},   {524328, 0, 5},
        {32773, 0, 32773}, {65576, 0, 32773}, {1024, 0, 0}, {7, -4, -1},    {2, -4, -1}, {0, -4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The name has no extension, so the format can come from the code alone.
        const QString strPath = dir.filePath(QStringLiteral("saved-%1").arg(c.code));
        EXPECT_EQ(SaveMultipleImg(strPath.toStdString().c_str(), pSet.get(), c.code), c.result);
        // A refused code must not leave a file behind, not even an empty one.
        EXPECT_EQ(QFileInfo::exists(strPath), c.compression >= 0);
        if (c.compression < 0)
            continue;
        // A BMP file holds one image, so just one page of the three comes back.
        if (c.compression == 0) {
            uint16_t nReport = 0;
            SetPtr pBmp(LoadMultipleImgComp(strPath.toStdString().c_str(), &nReport));
            ASSERT_NE(pBmp, nullptr);
            EXPECT_EQ(nReport, kBmpUncompressed);
            EXPECT_EQ(GetNbImages(pBmp.get()), 1);
            continue;
        }
        // All three pages must carry the compression and the software text, not merely the first.
        const std::string strDump = Dump(strPath);
        EXPECT_EQ(Count(strDump, "Directory "), 3);
        EXPECT_EQ(Count(strDump, "Compression (259) SHORT (3) 1<" + std::to_string(c.compression) + ">"), 3);
        EXPECT_EQ(Count(strDump, "NEVRA"), 3);
        uint16_t nReport = 0;
        SetPtr pBack(LoadMultipleImgComp(strPath.toStdString().c_str(), &nReport));
        ASSERT_NE(pBack, nullptr);
        // For a TIFF the loader reports the compression tag of the file, the same number the dump
        // shows.
        EXPECT_EQ(nReport, c.compression);
        ASSERT_EQ(GetNbImages(pBack.get()), 3);
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(StoredPixels(GetImage(pBack.get(), n)), StoredPixels(GetImage(pSet.get(), n)));
    }
    // 262184 and 4 write the same file.
    EXPECT_TRUE(vq::test::RunTool(QStringLiteral(VQ_TIFFCMP), {dir.filePath(QStringLiteral("saved-4")),
                                                               dir.filePath(QStringLiteral("saved-262184"))})
                    .has_value());

    // SaveImg writes Group 4 for every code but 40.
    for (const auto& [nCode, nCompression] : {std::pair{524328, 4}, std::pair{40, 1}, std::pair{1024, 4}}) {
        const QString strPath = dir.filePath(QStringLiteral("one-%1.tif").arg(nCode));
        // Even 524328, which stands for compression 5 when a whole set is saved, gives 4 here.
        ASSERT_EQ(SaveImg(strPath.toStdString().c_str(), GetImage(pSet.get(), 0), nCode), 0);
        const std::string strDump = Dump(strPath);
        EXPECT_EQ(Count(strDump, "Compression (259) SHORT (3) 1<" + std::to_string(nCompression) + ">"), 1) << nCode;
        EXPECT_EQ(Count(strDump, "NEVRA"), 1);
    }
    SetTIFFComment(" TIFFCOMMENT ");
}

// A page the writer refuses, or a file that cannot be made, fails the whole save.
TEST(MultiPageFiles, SaveFailures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Without the capture, an error raised by one of the failing saves would reach the default
    // handler and end the test program.
    vq::test::ScopedImagingReportCapture capture;
    // The first page is black and white in both sets, so a refusal comes from the second page,
    // when there is already one acceptable page. The file must still not exist afterwards.
    SetPtr pGrey = SetOf({kImgBlackWhite, kImgGrey});
    SetPtr pColour = SetOf({kImgBlackWhite, kImgRgb});
    struct Case
    {
        const char* name;
        int (*save)(const char*, const tagSETOFIMGSTRUCT*);
        const tagSETOFIMGSTRUCT* set;
        int result;
    };
    // The grey set is refused by Group 4 but accepted by LZW, so the kind of page is judged by the
    // compression that has to store it.
    const Case cases[] = {
        {"Group 4 of a grey page", SaveSetofimgstructG4, pGrey.get(), kImgNotHandled},
        {"LZW of a grey page", SaveSetofimgstructLZW, pGrey.get(), kImgOk},
        {"none of a colour page", SaveSetofimgstructNONE, pColour.get(), kImgNotHandled},
        {"PackBits of a colour page", SaveSetofimgstructPACKBITS, pColour.get(), kImgNotHandled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString strPath = dir.filePath(QStringLiteral("refused.tif"));
        EXPECT_EQ(c.save(strPath.toStdString().c_str(), c.set), c.result);
        EXPECT_EQ(QFileInfo::exists(strPath), c.result == kImgOk);
        // The cases share one path, so the file has to go before the next existence check.
        QFile::remove(strPath);
    }
    // The folder doesn't exist, so the file can't be created. Each saver has its own code for
    // this: -1, -5 and -2.
    const std::string strNowhere = dir.filePath(QStringLiteral("no/such.tif")).toStdString();
    SetPtr pInk = SetOf({kImgBlackWhite});
    EXPECT_EQ(SaveSetofimgstructG4(strNowhere.c_str(), pInk.get()), -1);
    EXPECT_EQ(SaveSetofimgstructNONE(strNowhere.c_str(), pInk.get()), -5);
    EXPECT_EQ(SaveSetofimgstructBMPUNCOMPRESSED(strNowhere.c_str(), pInk.get()), -2);
    int nLength = 0;
    // The writer to memory signals a refused page by null, as it has no result code to return.
    EXPECT_EQ(WriteSetofimgstructLZW(pColour.get(), &nLength), nullptr);
    EXPECT_EQ(SaveMultipleImgArray(nullptr, nullptr, 0, 4), kImgNotHandled);
}

// A save that cannot be written whole (a full disk, a read-only folder) answers its failure and
// leaves the old page file as it was, whatever the format.
TEST(MultiPageFiles, AFailedSaveKeepsTheOldFile)
{
    vq::test::ScopedImagingReportCapture capture;
    // Variant 0 is a 64 x 48 page, other variants are 640 x 480. Unpacked that is 384 bytes of
    // pixels against 38400, so the two files differ widely in size, and noise compresses badly
    // enough to keep it so.
    const auto pageOf = [](int nVariant) {
        SetPtr pSet(AllocSetofimgstruct());
        ImageBuilder page(nVariant == 0 ? 64 : 640, nVariant == 0 ? 48 : 480, kImgBlackWhite);
        page.Noise(7, 1);
        IMGSTRUCT fields = page.Fields();
        EXPECT_EQ(AddImage(pSet.get(), &fields), kImgOk);
        return pSet;
    };
    struct Case
    {
        const char* name;
        int code; // -1: one page through SaveImg
        const char* file;
    };
    const Case cases[] = {
        {"TIFF LZW", kSaveTiffLzw, "pages.tif"},
        {"TIFF Group 4", kSaveTiffGroup4, "pages.tif"},
        {"TIFF none", kSaveTiffNone, "pages.tif"},
        {"TIFF PackBits", kSaveTiffPackBits, "pages.tif"},
        {"BMP", kSaveBmp, "page.bmp"},
        {"one TIFF page", -1, "page.tif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The writer is passed as a function of path and variant that tells just whether it
        // succeeded, so one check serves all formats.
        vq::test::ExpectWriterKeepsTheOldFile(
            [&](const QString& path, int nVariant) {
                // The set is built anew on every call and freed at its end, so a failed save can't
                // affect the next attempt.
                const SetPtr pSet = pageOf(nVariant);
                const std::string target = path.toStdString();
                const int nResult = c.code < 0 ? SaveImg(target.c_str(), GetImage(pSet.get(), 0), kSaveTiffGroup4)
                                               : SaveMultipleImg(target.c_str(), pSet.get(), c.code);
                return nResult == 0;
            },
            QString::fromLatin1(c.file));
    }
}

// Takes pages through an array of pointers and through a memory buffer instead of a set and a
// file. The two pages differ in size and kind, so a mix-up between them would show.
TEST(MultiPageFiles, ArraysAndMemory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ImgPtr pFirst = ImageBuilder(30, 10, kImgBlackWhite).Noise(1, 1).Build();
    ImgPtr pSecond = ImageBuilder(31, 11, kImgGrey).Noise(2, 255).Build();
    // The array just borrows the records; the two ImgPtr above keep owning them.
    IMGSTRUCT* images[] = {pFirst.get(), pSecond.get()};
    const QString strPath = dir.filePath(QStringLiteral("array.tif"));
    // The code for LZW is used because the second page is grey, which Group 4 refuses.
    ASSERT_EQ(SaveMultipleImgArray(strPath.toStdString().c_str(), images, 2, 524328), 0);
    SetPtr pBack(LoadSetofimgstruct(strPath.toStdString().c_str()));
    ASSERT_NE(pBack, nullptr);
    ASSERT_EQ(GetNbImages(pBack.get()), 2);
    EXPECT_EQ(StoredPixels(GetImage(pBack.get(), 1)), StoredPixels(pSecond.get()));
    SetTIFFComment(" TIFFCOMMENT ");

    // A set through memory and back, unchanged and in black and white.
    int nLength = 0;
    // The buffer belongs to the caller and is read twice below, so FreeTIFFBuffer may come only
    // after the second read.
    uint8_t* pBytes = WriteSetofimgstructPACKBITS(pBack.get(), &nLength);
    ASSERT_NE(pBytes, nullptr);
    SetPtr pRead(ReadSetofimgstruct(pBytes, nLength));
    ASSERT_NE(pRead, nullptr);
    ASSERT_EQ(GetNbImages(pRead.get()), 2);
    EXPECT_EQ(StoredPixels(GetImage(pRead.get(), 0)), StoredPixels(pFirst.get()));
    SetPtr pBW(ReadSetofimgstructBW(pBytes, nLength));
    ASSERT_NE(pBW, nullptr);
    EXPECT_EQ(GetType(GetImage(pBW.get(), 1)), kImgBlackWhite);
    FreeTIFFBuffer(pBytes);
    EXPECT_EQ(ReadSetofimgstruct(nullptr, 0), nullptr);
}

// The asker is a plain function and can't capture anything, so its calls are counted in a global
// that is reset before each load.
int g_nAsked = 0;
int AskerForTests(int nThreshold)
{
    ++g_nAsked;
    // Any suggestion but 0 is answered with 255, a value that leaves a visible mark on the pages,
    // so the test can tell whether the answer was used.
    return nThreshold == 0 ? 0 : 255;
}

// The black-and-white loaders by page kind, with and without asking for the threshold.
TEST(MultiPageFiles, BlackAndWhiteLoadsByKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetPtr pMixed = SetOf({kImgBlackWhite, kImgGrey, kImgGrey});
    const QString strPath = dir.filePath(QStringLiteral("mixed.tif"));
    ASSERT_EQ(SaveSetofimgstructLZW(strPath.toStdString().c_str(), pMixed.get()), 0);
    SetPtr pAuto(LoadMultipleImg(strPath.toStdString().c_str(), 0));
    ASSERT_NE(pAuto, nullptr);
    ASSERT_EQ(GetNbImages(pAuto.get()), 3);
    const IMGSTRUCT* pGrey = GetImage(pMixed.get(), 1);
    IMGSTRUCT expected{};
    // Repeats by hand what the loader should do without asking: cut the grey page at its own
    // optimal threshold. The result must match pixel by pixel.
    ASSERT_EQ(GRAYToBINARY(&expected, pGrey, OptimalThreshold(pGrey)), kImgOk);
    EXPECT_EQ(StoredPixels(GetImage(pAuto.get(), 1)), StoredPixels(&expected));
    // expected is a plain record, so the block that GRAYToBINARY gave it is freed here.
    FreeImgstruct(&expected);
    EXPECT_EQ(StoredPixels(GetImage(pAuto.get(), 0)), StoredPixels(GetImage(pMixed.get(), 0)));

    // Asked once for each grey page, not for the 1-bit one; the answer is used.
    const ThresholdAsker previous = SetThresholdAsker(AskerForTests);
    g_nAsked = 0;
    SetPtr pAsked(LoadMultipleImgCompBW(strPath.toStdString().c_str(), 1, nullptr));
    // The file has two grey pages and one black-and-white page, hence two questions.
    EXPECT_EQ(g_nAsked, 2);
    ASSERT_NE(pAsked, nullptr);
    // At 255 everything but white is black.
    EXPECT_EQ(vq::test::PixelOf(GetImage(pAsked.get(), 1), 0, 0), vq::test::PixelOf(pGrey, 0, 0) < 255 ? 1u : 0u);
    g_nAsked = 0;
    // The last argument is 0 here, which turns the question off although an asker is installed.
    SetPtr pNotAsked(LoadSetofimgstructCompBW(strPath.toStdString().c_str(), nullptr, 0));
    EXPECT_EQ(g_nAsked, 0);
    SetThresholdAsker(previous);
    // Without an asker the suggestion itself comes back, 77 for 77.
    EXPECT_EQ(RequestThreshold(77), previous ? previous(77) : 77);

    // Colour and 16-bit pages go through grey; a 4-bit palette page is refused by every loader.
    ImgPtr pColour = ImageBuilder(20, 10, kImgRgb).Noise(3, 0xFFFFFF).Build();
    const QString strColour = dir.filePath(QStringLiteral("colour.tif"));
    // The file is written by the external converter, which can produce page kinds that the savers
    // here don't offer.
    ASSERT_TRUE(vq::test::WriteWithConvert(RawPixels(pColour.get()), 20, 10, "rgb", {}, strColour));
    const QString strSixteen = dir.filePath(QStringLiteral("sixteen.tif"));
    ASSERT_TRUE(vq::test::WriteWithConvert(RawPixels(pColour.get()), 20, 10, "rgb",
                                           {QStringLiteral("-depth"), QStringLiteral("16")}, strSixteen));
    const QString strPalette4 = dir.filePath(QStringLiteral("palette4.tif"));
    ASSERT_TRUE(vq::test::WriteWithConvert(RawPixels(pColour.get()), 20, 10, "rgb",
                                           {QStringLiteral("-colors"), QStringLiteral("16"), QStringLiteral("-type"),
                                            QStringLiteral("Palette"), QStringLiteral("-depth"), QStringLiteral("4")},
                                           strPalette4));
    const QString strPalette8 = dir.filePath(QStringLiteral("palette8.tif"));
    ASSERT_TRUE(vq::test::WriteWithConvert(RawPixels(pColour.get()), 20, 10, "rgb",
                                           {QStringLiteral("-colors"), QStringLiteral("200"), QStringLiteral("-type"),
                                            QStringLiteral("Palette"), QStringLiteral("-depth"), QStringLiteral("8")},
                                           strPalette8));
    // For each file: whether it loads unchanged, which kind its page then has, and whether the
    // loaders that reduce to black and white accept it.
    struct Case
    {
        QString path;
        bool unchanged;
        int unchangedKind;
        bool blackAndWhite;
    };
    // The 16-bit and the 4-bit palette file are refused in both ways. The plain colour file and
    // the 8-bit palette file load in both, and the latter answers grey because it comes without
    // its colours.
    const Case cases[] = {
        {strColour, true, kImgRgb, true},
        {strSixteen, false, 0, false},
        {strPalette4, false, 0, false},
        // An 8-bit palette page reads as its indices, which the black-and-white loaders cut.
        {strPalette8, true, kImgGrey, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const std::string strFile = c.path.toStdString();
        SetPtr pComp(LoadMultipleImgComp(strFile.c_str(), nullptr));
        ASSERT_EQ(pComp != nullptr, c.unchanged);
        if (pComp) {
            EXPECT_EQ(GetType(GetImage(pComp.get(), 0)), c.unchangedKind);
        }
        // Three loaders that give black and white must agree on each file; the vector keeps their
        // sets until the round ends.
        std::vector<SetPtr> loaded;
        loaded.emplace_back(LoadMultipleImg(strFile.c_str(), 0));
        loaded.emplace_back(LoadMultipleImgCompBW(strFile.c_str(), 0, nullptr));
        loaded.emplace_back(LoadSetofimgstructBW(strFile.c_str(), 0));
        for (const SetPtr& pSet : loaded) {
            ASSERT_EQ(pSet != nullptr, c.blackAndWhite);
            if (pSet) {
                EXPECT_EQ(GetType(GetImage(pSet.get(), 0)), kImgBlackWhite);
            }
        }
    }

    // One unreadable page fails the file: a 16-bit page second of three.
    const QString strThree = dir.filePath(QStringLiteral("three.tif"));
    // The readable pages on both sides make sure that the failure comes from the middle page and
    // that the pages already read aren't handed out as a shorter set.
    ASSERT_TRUE(vq::test::RunConvert({strColour, strSixteen, strColour, strThree}).has_value());
    EXPECT_EQ(LoadSetofimgstruct(strThree.toStdString().c_str()), nullptr);
    EXPECT_EQ(LoadMultipleImg(strThree.toStdString().c_str(), 0), nullptr);
}

// Checks the number written through the report pointer, which is filled in even when no set comes
// back.
TEST(MultiPageFiles, CompLoadersReportWhatTheyRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    vq::test::BmpBuilder bmp;
    bmp.pixels = std::vector<uint8_t>(8, 0x0F);
    // The same page with just the compression field changed, so that field alone decides the
    // refusal.
    vq::test::BmpBuilder compressed = bmp;
    compressed.compression = 1;
    // Writes the bytes into the temporary folder and returns the path, so that a table row can
    // create its own file.
    const auto write = [&](const char* pszName, const std::vector<uint8_t>& bytes) {
        const QString strPath = dir.filePath(QString::fromLatin1(pszName));
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(vq::test::AsBytes(bytes));
        return strPath.toStdString();
    };
    SetPtr pInk = SetOf({kImgBlackWhite});
    const std::string strG4 = dir.filePath(QStringLiteral("g4.tif")).toStdString();
    ASSERT_EQ(SaveSetofimgstructG4(strG4.c_str(), pInk.get()), 0);
    struct Case
    {
        std::string path;
        bool loaded;
        uint16_t report;
    };
    // A file that is neither format reports kBmpUncompressed as well, the value of a good BMP. The
    // report therefore says nothing about success; the returned set has to be checked first.
    const Case cases[] = {
        {write("page.bmp", bmp.Build()), true, kBmpUncompressed},
        {write("rle.bmp", compressed.Build()), false, kBmpCompressed},
        {write("neither.bin", std::vector<uint8_t>(100, 'x')), false, kBmpUncompressed},
        {strG4, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Both loaders must give the same report, whether or not they reduce the page to black and
        // white.
        for (bool bBlackWhite : {false, true}) {
            uint16_t nReport = 0;
            SetPtr pSet(bBlackWhite ? LoadMultipleImgCompBW(c.path.c_str(), 0, &nReport)
                                    : LoadMultipleImgComp(c.path.c_str(), &nReport));
            EXPECT_EQ(pSet != nullptr, c.loaded);
            EXPECT_EQ(nReport, c.report);
            if (pSet) {
                EXPECT_EQ(GetNbImages(pSet.get()), 1);
            }
        }
    }
}

TEST(MultiPageFiles, LoadImgGivesTheFirstPageInBlackAndWhite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The grey page comes first, so the result is black and white only if LoadImg really converts
    // it and doesn't pick the second page's kind by luck.
    SetPtr pSet = SetOf({kImgGrey, kImgBlackWhite});
    const std::string strPath = dir.filePath(QStringLiteral("two.tif")).toStdString();
    ASSERT_EQ(SaveSetofimgstructLZW(strPath.c_str(), pSet.get()), 0);
    ImgPtr pFirst(LoadImg(strPath.c_str()));
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(GetType(pFirst.get()), kImgBlackWhite);
    EXPECT_EQ(pFirst->placementX, 0.0);
    ImgPtr pColour = ImageBuilder(20, 10, kImgRgb).Noise(3, 0xFFFFFF).Build();
    const QString strColour = dir.filePath(QStringLiteral("colour.tif"));
    ASSERT_TRUE(vq::test::WriteWithConvert(RawPixels(pColour.get()), 20, 10, "rgb", {}, strColour));
    // LoadImg is stricter than LoadMultipleImg, which accepts a colour file of this sort; here it
    // gives null, just as for a missing file.
    EXPECT_EQ(LoadImg(strColour.toStdString().c_str()), nullptr);
    EXPECT_EQ(LoadImg(dir.filePath(QStringLiteral("missing.tif")).toStdString().c_str()), nullptr);
}

} // namespace
