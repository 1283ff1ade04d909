/*
 * Checks how a score keeps its scanned pages: entries are stored as a path and a page number,
 * loaded from image files, and drawn at a zoom. Most tests write small images into a temporary
 * folder, bind them through SetAssociation or a hand-made block for Load, and look at the page's
 * validity, size, resolution and bits. An entry whose image cannot be loaded keeps its path and
 * page number, which the error text, the file list and a later search use. Zoomed bitmaps come
 * from the page's bits, with ink opaque and paper transparent.
 */
#include "Score/Page/AssociatedImage.h"

#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImageSets.h"
#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/MultiPageFiles.h"
#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/File/ZAZSaver.h"
#include "Support/BmpBuilder.h"
#include "Support/ImageBuilder.h"
#include "Support/ImageMagick.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ZAZStreamBuilder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace vq;

// 40 x 20 pixels, white with the top half black.
void WriteImage(const QString& path, int nDotsPerMetre = 11811 /* 300 dpi */)
{
    QImage image(40, 20, QImage::Format_Mono);
    // Index 0 is white and index 1 black, so fill(0) makes white paper and setPixel with 1 makes
    // ink.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, 1);
    // The file stores dots per metre: 11811 x 0.0254 gives 299.9994 dpi, not quite 300, so the
    // resolution is later compared with a tolerance.
    image.setDotsPerMeterX(nDotsPerMetre);
    ASSERT_TRUE(image.save(path, "BMP"));
}

// The block of one entry naming the path, read as the part of a score at scorePath.
std::unique_ptr<CAssociatedImage> LoadEntry(const std::string& path, const QString& scorePath)
{
    CAssociatedImage stored;
    CZAZSaver saver(CString(""));
    // The order is the one that Load reads: the number of entries in 16 bits, then for each entry
    // its path and its page, counted from 0.
    saver.AddNumber(static_cast<uint16_t>(1));
    saver.AddString(path, CEncodingConversion::kUtf8);
    saver.AddNumber(static_cast<uint16_t>(0));
    auto loader = test::MakeLoader(saver.CopyBuffer());
    // Load looks beside this path when the stored one leads nowhere, so it has to be set before
    // the call.
    loader->SetPath(CString(scorePath.toStdString()));
    auto images = std::make_unique<CAssociatedImage>();
    images->Load(*loader);
    return images;
}

TEST(AssociatedImage, MovedOrRenamedImagesAreFoundBesideTheScore)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    WriteImage(folder + "scan.bmp");
    // The extension differs from the stored .tif and is in capitals: neither keeps the file from
    // being found by the score's name.
    WriteImage(folder + "song.BMP");
    // Differs from the score's name "other" in the case of one letter, which is enough for no
    // match.
    WriteImage(folder + "Other.bmp");
    struct Case
    {
        const char* name;
        std::string stored;
        QString score;
        bool valid;
        // The path that the page holds after loading. When nothing is found, it is the stored one,
        // so the reference is not lost.
        QString found;
    };
    const Case cases[] = {
        {"where it was", (folder + "scan.bmp").toStdString(), folder + "x.zaz", true, folder + "scan.bmp"},
        {"moved with the score", "/elsewhere/scan.bmp", folder + "x.zaz", true, folder + "scan.bmp"},
        {"renamed like the score", "/elsewhere/lost.tif", folder + "song.zaz", true, folder + "song.BMP"},
        {"stems compare exactly", "/elsewhere/lost.tif", folder + "other.zaz", false, "/elsewhere/lost.tif"},
    };
    for (const Case& c : cases) {
        const auto images = LoadEntry(c.stored, c.score);
        // The entry counts even when its image was not found.
        ASSERT_EQ(images->GetCount(), 1u) << c.name;
        const CAssociatedImagePage* page = images->GetPage(0);
        ASSERT_NE(page, nullptr) << c.name;
        EXPECT_EQ(page->IsValid(), c.valid) << c.name;
        EXPECT_EQ(QString::fromStdString(page->GetPath()), c.found) << c.name;
        if (c.valid) {
            EXPECT_EQ(page->GetSize().cx, 40) << c.name;
            EXPECT_NEAR(page->GetResolution(), 300.0, 0.1) << c.name;
        }
    }
}

TEST(AssociatedImage, OnlyRegularFilesAreOpened)
{
    QTemporaryDir dir;
    const QString fifo = dir.path() + "/pipe.bmp";
    const QByteArray pipePath = fifo.toUtf8();
    // A pipe with an image's extension: the name alone must not lead to an open.
    ASSERT_EQ(mkfifo(pipePath.constData(), 0600), 0);
    // Whoever opens the pipe gets a whole BMP page from this writer: a load that opened it would
    // read a valid page.
    test::BmpBuilder bmp;
    bmp.pixels.assign(8, 0xF0);
    const std::vector<uint8_t> page = bmp.Build();
    // Opening a pipe for writing waits until someone opens it for reading, so this has to run in a
    // thread of its own.
    std::thread writer([&pipePath, &page] {
        const int fd = open(pipePath.constData(), O_WRONLY);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t nWritten = write(fd, page.data(), page.size());
            close(fd);
        }
    });
    const auto images = LoadEntry(fifo.toStdString(), QString());
    // The load left the pipe alone: a reader that does not wait lets the writer finish.
    const int fd = open(pipePath.constData(), O_RDONLY | O_NONBLOCK);
    // Joined while fd is still open: with no reader left, the writer would get SIGPIPE or stay
    // waiting in its open. The page is small enough for the pipe's buffer, so the write ends
    // without being read.
    writer.join();
    if (fd >= 0)
        close(fd);
    ASSERT_NE(images->GetPage(0), nullptr);
    EXPECT_FALSE(images->GetPage(0)->IsValid());
    EXPECT_EQ(images->GetPage(0)->GetPagesInFile(), -1) << "no read of the pipe was tried";
    EXPECT_FALSE(images->ValidateImages());
}

TEST(AssociatedImage, EntriesWithoutImageAreWrittenEmptyAndReadAsNone)
{
    CAssociatedImage images;
    // Setting entry 2 of an empty list creates entries 0 and 1 as well, without an image.
    images.SetAssociation(2, "/nowhere/a.tif", 3, CString(), CString());
    CZAZSaver saver(CString(""));
    images.Save(saver);
    const test::Bytes bytes = saver.CopyBuffer();
    // The pairs give a value and its width in bytes. A count of 3 comes first, then two empty
    // entries, with length 0 in the string header and page 0, and then the real one: 0x0E is 14,
    // the length of "/nowhere/a.tif", and its page 3 follows.
    EXPECT_EQ(bytes,
              test::Join(test::Fields({{3, 2}, {0x030000, 3}, {0, 2}, {0x030000, 3}, {0, 2}, {0x03000E, 3}}),
                         test::Join(test::Bytes({'/', 'n', 'o', 'w', 'h', 'e', 'r', 'e', '/', 'a', '.', 't', 'i', 'f'}),
                                    test::Fields({{3, 2}}))));
    auto loader = test::MakeLoader(bytes);
    CAssociatedImage read;
    read.Load(*loader);
    // An empty entry comes back as no page at all, not as a page with an empty path.
    EXPECT_EQ(read.GetPage(0), nullptr);
    CString path;
    int page = 0;
    // Path and page number of the third entry can be read although its file does not exist.
    EXPECT_TRUE(read.GetImageData(2, path, page));
    EXPECT_EQ(page, 3);
    // 9144 units by 300 dots give 30.48 units a pixel. Ten pixels take about 305 of the page's
    // 9144 units, so nothing has to be fitted.
    EXPECT_EQ(CAssociatedImagePage::GetScale(CSize(10, 10), CSize(9144, 9144), 300.0), 9144.0 / 300.0);
}

TEST(AssociatedImage, PagesAreZoomedToTheirPhysicalSizeOrFittedBelow200Dpi)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* name;
        int dotsPerMetre;
        double zoom;
        CSize page;
        CSize expected;
    };
    // At 300 dpi, 40 x 30.48 gives 1219.2 and 20 x 30.48 gives 609.6, and half of that at 50 %. At
    // 150 dpi the physical width would be about 2438, but the page is fitted: 4000 / 40 is 100 a
    // pixel, so the 20 rows become 2000.
    const Case cases[] = {
        {"300 dpi at 100 %", 11811, 100.0, CSize(9144, 9144), CSize(1219, 609)}, // 30.48 units a pixel
        {"300 dpi at 50 %", 11811, 50.0, CSize(9144, 9144), CSize(609, 304)},
        {"150 dpi fitted to the page width", 5906, 100.0, CSize(4000, 9144), CSize(4000, 2000)},
    };
    for (const Case& c : cases) {
        // The same name is written again for each case, so the size and resolution must come from
        // the file as it is now.
        const QString path = dir.path() + "/scan.bmp";
        WriteImage(path, c.dotsPerMetre);
        CAssociatedImage images;
        ASSERT_TRUE(images.SetAssociation(1, path.toStdString(), 0, CString(), CString())) << c.name;
        // A preset text shows whether a call wrote to the error or left it alone.
        CString error("untouched");
        std::unique_ptr<CBitmap> bitmap(images.CreateZoomed(1, c.zoom, c.page.cx, c.page.cy, error));
        ASSERT_NE(bitmap, nullptr) << c.name;
        const int width = bitmap->Mac_GetBitsWidth();
        const int height = bitmap->Mac_GetBitsHeight();
        // One pixel of tolerance, as a size such as 609.6 may be cut or rounded.
        EXPECT_NEAR(width, c.expected.cx, 1) << c.name;
        EXPECT_NEAR(height, c.expected.cy, 1) << c.name;
        // The top half is ink, the rest transparent.
        const uint32_t* pBits = bitmap->Mac_GetBits();
        // The highest byte is the alpha value. The two samples are the first pixel of the top row
        // and, at width x (height - 1), the first of the bottom row.
        EXPECT_EQ(pBits[0] >> 24, 255u) << c.name;
        EXPECT_EQ(pBits[static_cast<size_t>(width) * static_cast<size_t>(height - 1)] >> 24, 0u) << c.name;
        // Entry 0 is empty and entry 2 lies past the end. Both give null without an error text,
        // unlike an entry whose file is missing.
        EXPECT_EQ(images.CreateZoomed(0, c.zoom, c.page.cx, c.page.cy, error), nullptr) << c.name;
        EXPECT_EQ(images.CreateZoomed(2, c.zoom, c.page.cx, c.page.cy, error), nullptr) << c.name;
        EXPECT_STREQ(error.GetString(), "untouched") << c.name;
    }

    CAssociatedImage missing;
    missing.SetAssociation(0, "/nowhere/a.tif", 2, CString(), CString());
    CString error;
    EXPECT_EQ(missing.CreateZoomed(0, 100.0, 9144, 9144, error), nullptr);
    // The text counts pages from 1, so the stored page 2 is shown as 3.
    EXPECT_STREQ(error.GetString(), "\n Image not found.\n\n File: /nowhere/a.tif\n page: 3");
}

TEST(AssociatedImage, AnEditedImageGivesThePageItsSizeAndACopyOfItsBits)
{
    // A page of 16 x 2 white pixels, drawn at one page unit a pixel.
    QTemporaryDir dir;
    const QString path = dir.path() + "/scan.tif";
    // 9144 dpi on a page of 9144 units makes the scale exactly 1, so the zoomed bitmap has the
    // image's own pixel size and single pixels can be checked.
    ASSERT_EQ(test::SaveImageAs(path.toUtf8().constData(),
                                test::ImageBuilder(16, 2, kImgBlackWhite).Dpi(9144, 9144).Build(), kSaveTiffGroup4),
              kImgOk);
    CAssociatedImagePage page(path.toStdString(), 0);
    ASSERT_TRUE(page.Load(CString(), CString()));
    ASSERT_EQ(page.GetSize(), CSize(16, 2));
    ASSERT_EQ(page.GetResolution(), 9144.0);

    // The edit: 8 x 3 pixels, the top row black.
    IMGSTRUCT* pEdited = NewImgBW(3, 8);
    ASSERT_NE(pEdited, nullptr);
    // Zero bits are paper and set bits ink, so the 0xFF in the next line turns the eight pixels of
    // the top row black.
    std::memset(GetBitmap(pEdited), 0, static_cast<size_t>(GetImgBitmapSize(pEdited)));
    GetLine(pEdited, 0)[0] = 0xFF;
    ASSERT_TRUE(page.UpdateBitmap(pEdited));
    EXPECT_EQ(page.GetSize(), CSize(8, 3));
    EXPECT_TRUE(page.IsValid());
    // Later changes of the image, and its end, leave the page as it was given.
    GetLine(pEdited, 0)[0] = 0;
    GetLine(pEdited, 2)[0] = 0xFF;
    FreeImg(pEdited);
    const auto expectTopRowInk = [&page](const char* when) {
        CString error;
        std::unique_ptr<CBitmap> bitmap(page.GetZoomed(100.0, 9144, 9144, error));
        ASSERT_NE(bitmap, nullptr) << when;
        ASSERT_EQ(bitmap->Mac_GetBitsWidth(), 8) << when;
        ASSERT_EQ(bitmap->Mac_GetBitsHeight(), 3) << when;
        const uint32_t* pBits = bitmap->Mac_GetBits();
        EXPECT_EQ(pBits[0] >> 24, 255u) << when;
        // Index 16 is 2 x 8, the first pixel of the third row.
        EXPECT_EQ(pBits[16] >> 24, 0u) << when;
    };
    expectTopRowInk("after the edit");

    IMGSTRUCT empty;
    EXPECT_FALSE(page.UpdateBitmap(nullptr));
    EXPECT_FALSE(page.UpdateBitmap(&empty));
    IMGSTRUCT noBits;
    ASSERT_EQ(AllocImgstruct(&noBits, 5, 5, kImgBlackWhite), kImgOk);
    // The bits are taken out for the call and put back after it, so that FreeImgstruct still
    // releases them at the end.
    uint8_t* pBits = noBits.bitmap;
    noBits.bitmap = nullptr;
    EXPECT_FALSE(page.UpdateBitmap(&noBits));
    noBits.bitmap = pBits;
    EXPECT_EQ(page.GetSize(), CSize(8, 3));
    expectTopRowInk("after the refusals");
    // A header that claims more bytes than the rows hold: only the rows are taken.
    std::memset(GetBitmap(&noBits), 0, static_cast<size_t>(GetImgBitmapSize(&noBits)));
    // Five rows of 5 pixels at one bit, padded to 4 bytes each, hold 20 bytes. A copy of the
    // claimed 4096 would read far past them.
    noBits.info->biSizeImage = 4096;
    ASSERT_TRUE(page.UpdateBitmap(&noBits));
    EXPECT_EQ(page.GetSize(), CSize(5, 5));
    FreeImgstruct(&noBits);
}

// The rows of the image list, as the association dialog collects them.
struct ImageRows
{
    // EnumerateImageFiles calls this once per entry; the row is kept as "name page/pages
    // group:index" so that whole lists can be compared as text.
    void AddItem(const CString& name, int nPage, int nPages, int nGroup, int nIndex)
    {
        rows.push_back(std::string(name.GetString()) + " " + std::to_string(nPage) + "/" + std::to_string(nPages) + " "
                       + std::to_string(nGroup) + ":" + std::to_string(nIndex));
    }
    std::vector<std::string> rows;
};

TEST(AssociatedImage, EntriesAreListedAndGetEmptyZoomSlots)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/scan.bmp";
    WriteImage(path);
    CAssociatedImage images;
    images.SetAssociation(0, path.toStdString(), 0, CString(), CString());
    images.SetAssociation(2, "/nowhere/a.tif", 1, CString(), CString());
    ImageRows list;
    images.EnumerateImageFiles(&list, 4);
    // Pages are shown from 1, so stored page 0 reads 1 and page 1 reads 2. An entry without an
    // image has no name and 0/0, and -1 stands for a file whose pages could not be counted. The 4
    // is the group passed in.
    const std::vector<std::string> expected = {path.toStdString() + " 1/1 4:0", " 0/0 4:1", "/nowhere/a.tif 2/-1 4:2"};
    EXPECT_EQ(list.rows, expected);

    CBitmap kept;
    // Two slots for three entries: the list has to grow by one, and both old slots point to the
    // same bitmap so that a cleared slot can be told from a kept one.
    std::vector<CBitmap*> zoomed = {&kept, &kept};
    images.CreateEmptyZoomed(zoomed);
    // Slot 0 belongs to the loaded page and is cleared, slot 1 to the empty entry and stays as it
    // was, and slot 2 is new. The cleared pointer is not deleted, as it leads to a bitmap on the
    // stack.
    EXPECT_EQ(zoomed, (std::vector<CBitmap*>{nullptr, &kept, nullptr}));
}

TEST(AssociatedImage, SearchFindsFilesOfTheSameBaseNameUnderTheHomeFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("a/b"));
    // It shares the base name "scan" with the image that is looked for, so the search meets it but
    // must reject it by its content.
    QFile notAnImage(home.path() + "/a/scan.txt");
    ASSERT_TRUE(notAnImage.open(QIODevice::WriteOnly));
    notAnImage.write("no image");
    notAnImage.close();
    // Points the home folder at the temporary one while the test runs, so the search does not walk
    // through the user's files or find an image there.
    const test::ScopedEnvironment env("HOME", home.path().toUtf8().constData());

    CAssociatedImage images;
    images.SetAssociation(0, "/gone/scan.bmp", 0, CString(), CString());
    images.SetAssociation(1, "/gone/other.bmp", 0, CString(), CString());
    // Only a same-named file that is no image: the stored path stays.
    EXPECT_FALSE(images.SearchAssociation(nullptr));
    EXPECT_EQ(images.GetPage(0)->GetPath(), "/gone/scan.bmp");

    WriteImage(home.path() + "/a/b/scan.bmp");
    CProgressInterface cancelled([](CProgressInterface*) { return true; }, false);
    // Cancelled before the search starts, with the right file already in place: an invalid page
    // afterwards shows that the search gave up and not that it had nothing to find.
    cancelled.Cancel();
    EXPECT_FALSE(images.SearchAssociation(&cancelled));
    EXPECT_FALSE(images.GetPage(0)->IsValid());

    EXPECT_FALSE(images.SearchAssociation(nullptr)); // other.bmp is nowhere
    // A result of false does not mean that nothing changed: the page that was found is kept and
    // loaded, with its new path two folders down, while the other stays invalid.
    EXPECT_TRUE(images.GetPage(0)->IsValid());
    EXPECT_EQ(QString::fromStdString(images.GetPage(0)->GetPath()), home.path() + "/a/b/scan.bmp");
    EXPECT_FALSE(images.GetPage(1)->IsValid());
}

// Pages written by the library load as their ink: ImageMagick's decode of the file, made grey
// by the average of the channels and cut at the page's threshold (an 8-bit page's optimal
// threshold, 128 otherwise).
TEST(AssociatedImage, PagesOfBmpAndTiffFilesLoadAsTheirInk)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    struct Case
    {
        const char* name;
        int pageInFile;
        int dpi;
        // For the grey files the value depends on the picture and is worked out below, when the
        // image is built.
        int threshold; // 0: the grey page's optimal threshold
    };
    const Case cases[] = {
        {"grey.tif", 0, 150, 0},
        {"three.tif", 1, 300, 128},
        {"grey.bmp", 0, 300, 0},
        {"colour.bmp", 0, 200, 128},
    };
    // Light paper with darker content, the same for both files apart from the resolution.
    const auto grey = [](int nDpi) {
        return test::ImageBuilder(90, 60, kImgGrey)
            .Bimodal(3, 40, 220, 25, 0.1)
            .Block(5, 5, 30, 8, 20)
            .Dpi(nDpi, nDpi)
            .Build();
    };
    const auto save = [&folder](const char* pszName, std::vector<test::ImgPtr> images, int nFormat) {
        ASSERT_EQ(test::SaveImagesAs(QFile::encodeName(folder + pszName).constData(), std::move(images), nFormat), 0);
    };
    const auto one = [](test::ImgPtr pImage) {
        // An initializer list would copy its elements, so the owning pointer is moved in with
        // push_back.
        std::vector<test::ImgPtr> images;
        images.push_back(std::move(pImage));
        return images;
    };
    test::ImgPtr pGreyTiff = grey(150);
    // Has to be worked out before the next line moves the image away.
    const unsigned char nGreyTiffThreshold = OptimalThreshold(pGreyTiff.get());
    save("grey.tif", one(std::move(pGreyTiff)), kSaveTiffLzw);
    std::vector<test::ImgPtr> threePages;
    for (int i = 0; i < 3; ++i)
        threePages.push_back(
            test::ImageBuilder(64, 40, kImgBlackWhite).Noise(7 + i, 1).Block(0, 0, 64, 30, 0).Dpi(300, 300).Build());
    save("three.tif", std::move(threePages), 4);
    test::ImgPtr pGreyBmp = grey(300);
    const unsigned char nGreyBmpThreshold = OptimalThreshold(pGreyBmp.get());
    save("grey.bmp", one(std::move(pGreyBmp)), kSaveBmp);
    save(
        "colour.bmp",
        one(test::ImageBuilder(50, 30, kImgRgb).Noise(5, 0xFFFFFF).Block(0, 0, 50, 20, 0xE0F0FF).Dpi(200, 200).Build()),
        kSaveBmp);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder + c.name;
        CAssociatedImagePage page(path.toStdString(), c.pageInFile);
        ASSERT_TRUE(page.Load(CString(), CString()));
        EXPECT_EQ(page.GetResolution(), c.dpi);
        // ImageMagick takes the page in brackets after the name, counted from 0 like pageInFile.
        const auto decoded = test::DecodeWithConvert(QStringLiteral("%1[%2]").arg(path).arg(c.pageInFile), "gray",
                                                     {QStringLiteral("-grayscale"), QStringLiteral("Average")});
        ASSERT_TRUE(decoded.has_value());
        const int nWidth = page.GetSize().cx;
        const int nHeight = page.GetSize().cy;
        ASSERT_EQ(decoded->size(), static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight));
        const int nThreshold = c.threshold != 0                    ? c.threshold
                               : std::string(c.name) == "grey.tif" ? nGreyTiffThreshold
                                                                   : nGreyBmpThreshold;
        std::vector<uint8_t> ours;
        std::vector<uint8_t> theirs;
        // Rows of one-bit pixels are padded to 4 bytes: a width of 90 gives (90 + 31) / 32 = 3
        // words, or 12 bytes.
        const size_t nRowSize = (static_cast<size_t>(nWidth) + 31) / 32 * 4;
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x) {
                // The page stores its bottom row first, so row 0 of the picture is the last one in
                // memory: with 60 rows of 12 bytes it begins at byte 708.
                const uint8_t* pRow = page.GetBits().data() + static_cast<size_t>(nHeight - 1 - y) * nRowSize;
                // The leftmost pixel is the highest bit of its byte; x = 10 is in byte 1, shifted
                // down by 5.
                ours.push_back((pRow[x / 8] >> (7 - x % 8)) & 1);
                // A value below the threshold is ink and one equal to it is paper: at 128, 127
                // counts and 128 does not.
                theirs.push_back((*decoded)[static_cast<size_t>(y) * nWidth + x] < nThreshold ? 1 : 0);
            }
        // Two blank pages would compare equal, so the page must hold more ink than one full row.
        EXPECT_GT(std::count(ours.begin(), ours.end(), 1), nWidth);
        EXPECT_EQ(ours, theirs);
    }

    // A damaged file, a page past the end and a PDF leave the page invalid.
    QFile truncated(folder + "three.tif");
    ASSERT_TRUE(truncated.open(QIODevice::ReadOnly));
    // The first 300 bytes keep the beginning of a TIFF file but lose most of its data.
    const QByteArray head = truncated.read(300);
    QFile damaged(folder + "damaged.tif");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(head);
    damaged.close();
    QFile pdf(folder + "score.pdf");
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n");
    pdf.close();
    // A BMP whose pixels start inside its header, so that the palette's length between them
    // wraps, a 2 GiB sparse BMP and a FIFO.
    test::BmpBuilder wrapped;
    wrapped.pixels.assign(8, 0);
    wrapped.offBitsShift = -20;
    const std::vector<uint8_t> wrappedBytes = wrapped.Build();
    QFile palette(folder + "palette.bmp");
    ASSERT_TRUE(palette.open(QIODevice::WriteOnly));
    palette.write(reinterpret_cast<const char*>(wrappedBytes.data()), static_cast<qint64>(wrappedBytes.size()));
    palette.close();
    QFile sparse(folder + "sparse.bmp");
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // 54 bytes are the two headers of a BMP file, 14 and 40. The rest is a hole made by resize, so
    // the file claims 2 GiB without filling the disk.
    sparse.write(reinterpret_cast<const char*>(wrappedBytes.data()), 54);
    // The 64-bit type is needed, as 2 << 30 does not fit into a 32-bit int.
    ASSERT_TRUE(sparse.resize(qint64{2} << 30));
    sparse.close();
    // Nobody writes to this pipe: a loader that opened it for reading in the usual way would wait
    // for ever, and the test with it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "fifo.tif").constData(), 0600), 0);
    struct Bad
    {
        const char* name;
        int pageInFile;
    };
    // Page 3 of three.tif is the first past the end, as its pages are 0 to 2.
    for (const Bad& bad : {Bad{"damaged.tif", 0}, Bad{"three.tif", 3}, Bad{"score.pdf", 0}, Bad{"palette.bmp", 0},
                           Bad{"sparse.bmp", 0}, Bad{"fifo.tif", 0}}) {
        SCOPED_TRACE(bad.name);
        const std::string path = (folder + bad.name).toStdString();
        CAssociatedImage images;
        // The result is false, but the entry keeps its path and page, from which CreateZoomed
        // builds the message that is compared below.
        EXPECT_FALSE(images.SetAssociation(0, path, bad.pageInFile, CString(), CString()));
        CString error;
        EXPECT_EQ(images.CreateZoomed(0, 100.0, 9144, 9144, error), nullptr);
        EXPECT_EQ(std::string(error.GetString()),
                  "\n Image not found.\n\n File: " + path + "\n page: " + std::to_string(bad.pageInFile + 1));
    }
}

} // namespace
