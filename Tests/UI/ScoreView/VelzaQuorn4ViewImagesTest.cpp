// The score view's page-image commands in a score window: tying a scan to a page through the
// association dialog, the image information of the current page, and a page image readied for
// a window.

#include "Support/ScoreViewHitFixture.h"

#include "ImageEditor/Gear.h"
#include "ImageEditor/ImageSets.h"
#include "ImageEditor/MultiPageFiles.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Score/Model/Part/Part.h"
#include "Support/ImageBuilder.h"
#include "Support/ModalDriver.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/Dialogs/Images/AssociateDlg.h"
#include "UI/Dialogs/Images/ImageInfoDlg.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace vq::test {
namespace {

class ImagesEnableProbe : public CCmdUI
{
public:
    void Enable(int bOn) override { m_nEnabled = bOn; }
    int m_nEnabled = -1;
};

// A white page of 400 x 300 at 300 dpi with an ink square in its top left quarter.
QString WriteImagesScan(const QString& path)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    QPainter painter(&image);
    painter.fillRect(20, 20, 40, 40, Qt::black);
    painter.end();
    EXPECT_TRUE(image.save(path, "TIFF")) << path.toStdString();
    return path;
}

QString ImagesFieldText(QDialog* pDialog, const char* pszName)
{
    auto* pLabel = pDialog->findChild<QLabel*>(QString::fromLatin1(pszName));
    return pLabel != nullptr ? pLabel->text() : QStringLiteral("<none>");
}

void PressImagesButton(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
}

class ScoreViewImages : public ScoreViewHitTest
{
protected:
    void BuildScore(WholeScoreBuilder& builder) override
    {
        auto& grid = builder.AddPart(1, 2, "Scanned");
        grid.Width(0, 15000).Width(1, 15000);
        grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4).Key(0, 0, 0);
        builder.PageTemplate(0, 77724, 100584);
    }

    // Loads the file into the association dialog, ties its first page to the first row and
    // ends the dialog with the button; without a file it clears every tie instead.
    static ModalDriver::Step Associate(const QString& file,
                                       QDialogButtonBox::StandardButton button = QDialogButtonBox::Ok)
    {
        return [=](QDialog* pDialog) {
            if (file.isEmpty())
                pDialog->findChild<QPushButton*>(QStringLiteral("pushButton3"))->click();
            else {
                const auto previous = VQQtFileDialog::SetResponder([file](const VQQtFileDialog::Request&) {
                    return VQQtFileDialog::Answer{{file}, QString()};
                });
                pDialog->findChild<QPushButton*>(QStringLiteral("pushButton1"))->click();
                VQQtFileDialog::SetResponder(previous);
                pDialog->findChild<QPushButton*>(QStringLiteral("pushButton2"))->click();
            }
            PressImagesButton(pDialog, button);
        };
    }
    void RunAssociate(ModalDriver::Step step)
    {
        ModalDriver driver({std::move(step)});
        m_pView->OnImageAssociate();
        EXPECT_EQ(driver.StepsRun(), 1);
    }
    CString TiedFile(int& nPage) const
    {
        CString file;
        nPage = -1;
        m_pDocument->GetScore()->GetParts()[0]->GetImageData(0, file, nPage);
        return file;
    }
    int InfoEnabled()
    {
        ImagesEnableProbe probe;
        m_pView->OnUpdateImageInfo(&probe);
        return probe.m_nEnabled;
    }

    QTemporaryDir m_dir;
};

TEST_F(ScoreViewImages, AssociatingAScanTiesItToThePageAndShowsTheImagePane)
{
    const QString scan = WriteImagesScan(m_dir.filePath("Chorale.tif"));
    EXPECT_EQ(InfoEnabled(), 0);

    // Cancel ties nothing.
    RunAssociate(Associate(scan, QDialogButtonBox::Cancel));
    int nPage = 0;
    EXPECT_TRUE(TiedFile(nPage).IsEmpty());
    EXPECT_FALSE(m_pDocument->IsModified());

    RunAssociate(Associate(scan));
    EXPECT_EQ(QString(TiedFile(nPage)), scan);
    EXPECT_EQ(nPage, 0);
    EXPECT_TRUE(m_pDocument->IsModified());
    EXPECT_EQ(m_pFrame->GetSplitter()->GetSplitType(), CEMFSplitter::kBothPanes);
    EXPECT_EQ(InfoEnabled(), 1);

    // The information of the current page's scan; OK closes it.
    QStringList shown;
    {
        ModalDriver driver({[&shown](QDialog* pDialog) {
            for (const char* pszName : {"labelTitle", "labelPage", "labelType", "labelFolder", "labelBitsPerPixel",
                                        "labelWidth", "labelHeight", "labelHorizontalResolution"})
                shown << ImagesFieldText(pDialog, pszName);
            PressImagesButton(pDialog, QDialogButtonBox::Ok);
        }});
        m_pView->OnImageInfo();
        EXPECT_EQ(driver.StepsRun(), 1);
    }
    // The scan is a colour TIFF: the dialog gives the file page's own depth.
    EXPECT_EQ(shown, (QStringList{"Chorale", "1", "TIF", m_dir.path(), "24", "400", "300", "300"}));

    // Clearing the ties unties the page.
    RunAssociate(Associate(QString()));
    EXPECT_TRUE(TiedFile(nPage).IsEmpty());
    EXPECT_EQ(InfoEnabled(), 0);
}

TEST_F(ScoreViewImages, AFileThatIsNoScanTiesNothing)
{
    QFile text(m_dir.filePath("notes.tif"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an image");
    text.close();
    // The refused file is named to the user, not left out without a word.
    ScriptedMessageBoxResponder boxes;
    RunAssociate(Associate(text.fileName()));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Image loading error.");
    int nPage = 0;
    EXPECT_TRUE(TiedFile(nPage).IsEmpty());
    EXPECT_FALSE(m_pDocument->IsModified());
}

TEST(ImageInfoDlgTest, ThePathGivesTitleTypeAndFolder)
{
    struct Case
    {
        const char* path;
        const char* title;
        const char* type;
        const char* folder;
    };
    const Case cases[] = {
        {"/Users/me/scans/Chorale.tif", "Chorale", "TIF", "/Users/me/scans"},
        {"Chorale.tif", "Chorale", "TIF", ""},
        {"/Chorale.tif", "/Chorale", "TIF", ""},
        {"/scans/.hidden", ".hidden", "", "/scans"},
        {"/scans/plain", "plain", "", "/scans"},
        {"/a.b/page.2.tiff", "page.2", "TIFF", "/a.b"},
    };
    for (const Case& c : cases) {
        CImageInfoDlg dialog;
        dialog.SetInfo(CString(c.path), 3);
        EXPECT_STREQ(dialog.m_strTitle.GetString(), c.title) << c.path;
        EXPECT_STREQ(dialog.m_strType.GetString(), c.type) << c.path;
        EXPECT_STREQ(dialog.m_strFolder.GetString(), c.folder) << c.path;
        EXPECT_EQ(dialog.m_nPage, 3);
    }
}

TEST(ImageInfoDlgTest, NothingIsShownForAPageThatDoesNotRead)
{
    QTemporaryDir dir;
    const QString scan = WriteImagesScan(dir.filePath("one.tif"));
    for (const QString& path : {QString(), dir.filePath("missing.tif"), scan}) {
        ModalDriver driver({[](QDialog* pDialog) { pDialog->close(); }}, 200);
        // Page index 1 is past the last page of the one-page scan.
        CImageInfoDlg::ShowImageInfo(CString(path), 1);
        EXPECT_EQ(driver.StepsRun(), 0) << path.toStdString();
    }
}

// A deeper page shows its own bits per pixel, and its resolution whichever way the file's writer
// counted dots per metre: 300 dpi as the imaging library keeps it (11,700) and as a BMP of
// another program (11,811).
TEST(ImageInfoDlgTest, DeeperPagesShowTheirOwnDepthAndResolution)
{
    QTemporaryDir dir;
    const QString grey = dir.filePath("grey.tif");
    ASSERT_EQ(SaveImageAs(QFile::encodeName(grey).constData(),
                          ImageBuilder(60, 40, kImgGrey).Block(5, 5, 20, 10, 30).Dpi(300, 300).Build(), kSaveTiffLzw),
              0);
    QImage colour(50, 30, QImage::Format_RGB888);
    colour.fill(Qt::white);
    colour.setDotsPerMeterX(11811);
    colour.setDotsPerMeterY(11811);
    const QString bmp = dir.filePath("colour.bmp");
    ASSERT_TRUE(colour.save(bmp, "BMP"));
    struct Case
    {
        QString path;
        QStringList shown;
    };
    const Case cases[] = {
        {grey, {"8", "60", "40", "300"}},
        {bmp, {"24", "50", "30", "300"}},
    };
    for (const Case& c : cases) {
        QStringList shown;
        ModalDriver driver({[&shown](QDialog* pDialog) {
            for (const char* pszName : {"labelBitsPerPixel", "labelWidth", "labelHeight", "labelHorizontalResolution"})
                shown << ImagesFieldText(pDialog, pszName);
            pDialog->close();
        }});
        CImageInfoDlg::ShowImageInfo(CString(c.path), 0);
        EXPECT_EQ(driver.StepsRun(), 1) << c.path.toStdString();
        EXPECT_EQ(shown, c.shown) << c.path.toStdString();
    }
}

// Ink black on light yellow, the display copy at the zoom from the window's corner.
TEST_F(ScoreViewImages, PrepareImageReadiesTheDisplay)
{
    const QString scan = WriteImagesScan(m_dir.filePath("page.tif"));
    CGear gear;
    ASSERT_EQ(gear.LoadImage(scan.toUtf8().constData(), 1, 0), 0);
    const tagAT_RECT moved{30, 40, 430, 340};
    ASSERT_EQ(gear.SetDeviceRect(&moved, CPoint(0, 0)), 0);
    EXPECT_TRUE(CVelzaQuorn4View::PrepareImage(gear, *m_pView, 50));
    tagAT_RECT rect{};
    ASSERT_EQ(gear.GetDeviceRect(&rect), 0);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 200);
    EXPECT_EQ(rect.bottom, 150);
    EXPECT_EQ(gear.GetZoom(), 50);
    ASSERT_NE(gear.GetDisplayImage(), nullptr);
    EXPECT_EQ(GetWidth(gear.GetDisplayImage()), 200);
    const PALETTE* pPalette = GetImgPalette(gear.GetImage());
    EXPECT_EQ(pPalette[0].rgbRed + pPalette[0].rgbGreen + pPalette[0].rgbBlue, 0);
    EXPECT_EQ(pPalette[1].rgbRed, 255);
    EXPECT_EQ(pPalette[1].rgbGreen, 255);
    EXPECT_EQ(pPalette[1].rgbBlue, 192);
    EXPECT_TRUE(m_pView->m_hWnd->updatesEnabled());
}

} // namespace
} // namespace vq::test
