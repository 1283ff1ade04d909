#include "Score/AssociatedImage.h"

#include "Score/ZAZSaver.h"
#include "Support/ZAZStreamBuilder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace vq;

void WriteImage(const QString& path)
{
    QImage image(40, 20, QImage::Format_Mono);
    image.fill(0);
    image.setDotsPerMeterX(11811); // 300 dpi
    ASSERT_TRUE(image.save(path, "BMP"));
}

// The block of one entry naming the path, read as the part of a score at scorePath.
std::unique_ptr<CAssociatedImage> LoadEntry(const std::string& path, const QString& scorePath)
{
    CAssociatedImage stored;
    CZAZSaver saver(CString(""));
    saver.AddNumber(static_cast<uint16_t>(1));
    saver.AddString(path, CEncodingConversion::kUtf8);
    saver.AddNumber(static_cast<uint16_t>(0));
    auto loader = test::MakeLoader(saver.CopyBuffer());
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
    WriteImage(folder + "song.BMP");
    WriteImage(folder + "Other.bmp");
    struct Case
    {
        const char* name;
        std::string stored;
        QString score;
        bool valid;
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
    ASSERT_EQ(mkfifo(fifo.toUtf8().constData(), 0600), 0);
    bool bRead = false;
    CAssociatedImagePage::SetReader([&bRead](const QString&, int, CImagePageData&) { return bRead = true; });
    const auto images = LoadEntry(fifo.toStdString(), QString());
    CAssociatedImagePage::SetReader(nullptr);
    EXPECT_FALSE(bRead);
    ASSERT_NE(images->GetPage(0), nullptr);
    EXPECT_FALSE(images->GetPage(0)->IsValid());
    EXPECT_FALSE(images->ValidateImages());
}

TEST(AssociatedImage, EntriesWithoutImageAreWrittenEmptyAndReadAsNone)
{
    CAssociatedImage images;
    images.SetAssociation(2, "/nowhere/a.tif", 3, CString(), CString());
    CZAZSaver saver(CString(""));
    images.Save(saver);
    const test::Bytes bytes = saver.CopyBuffer();
    EXPECT_EQ(bytes,
              test::Join(test::Fields({{3, 2}, {0x030000, 3}, {0, 2}, {0x030000, 3}, {0, 2}, {0x03000E, 3}}),
                         test::Join(test::Bytes({'/', 'n', 'o', 'w', 'h', 'e', 'r', 'e', '/', 'a', '.', 't', 'i', 'f'}),
                                    test::Fields({{3, 2}}))));
    auto loader = test::MakeLoader(bytes);
    CAssociatedImage read;
    read.Load(*loader);
    EXPECT_EQ(read.GetPage(0), nullptr);
    CString path;
    int page = 0;
    EXPECT_TRUE(read.GetImageData(2, path, page));
    EXPECT_EQ(page, 3);
    EXPECT_EQ(CAssociatedImagePage::GetScale(CSize(10, 10), CSize(9144, 9144), 300.0), 9144.0 / 300.0);
}

} // namespace
