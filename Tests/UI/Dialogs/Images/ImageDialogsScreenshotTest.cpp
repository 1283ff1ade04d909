// Pictures for review, light above and dark below: the association dialog with a loaded
// three-page scan and its preview, the information dialog in pixels, inches and millimetres,
// and the threshold, rotate and select scanner dialogs.
//   VQ_SCREENSHOT=/tmp/image-dialogs.png build/release/Tests/vq_ui_tests
//       --gtest_filter='ImageDialogsScreenshot.*'

#include "ImageEditor/MultiPageFiles.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Support/ImageBuilder.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "UI/Dialogs/Images/AssociateDlg.h"
#include "UI/Dialogs/Images/ImageInfoDlg.h"
#include "UI/Dialogs/Images/RotateDlg.h"
#include "UI/Dialogs/Images/SelectScannerDlg.h"
#include "UI/Dialogs/Images/ThresholdDlg.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vq::test {
namespace {

// The dialog's picture after the steps; the dialog is then cancelled.
QImage ShootOne(CDialog& dialog, CTheme& theme, const std::function<void(QDialog*)>& before = {})
{
    // The picture has to be taken inside the step, while the form is on screen, and is carried out
    // of the modal call through this local.
    QImage picture;
    ModalDriver driver({[&](QDialog* pDialog) {
        if (before)
            before(pDialog);
        // Pending layout and paint events are handled first, so the grab shows the form as the
        // preceding clicks left it.
        QApplication::processEvents();
        picture = GrabInTheme(pDialog, theme);
        pDialog->close();
    }});
    dialog.DoModal();
    return picture;
}

// A score page of staves with a title block, as a scan of one looks.
ImgPtr ScannedPage(int nSeed)
{
    // 2480 by 3508 pixels is an A4 page at 300 dpi, which matches the resolution set at the end.
    ImageBuilder page(2480, 3508, kImgBlackWhite);
    page.Block(700, 180, 1080, 60, 1);
    // Staves lie 300 rows apart, and the seed moves them all by 4 rows a step: the first starts at
    // 420 for seed 0 and at 428 for seed 2.
    for (int nStaff = 0; nStaff < 10; ++nStaff)
        page.StaffLines(420 + nStaff * 300 + nSeed * 4, 24, 3, 1);
    return page.Dpi(300, 300).Build();
}

QImage Shoot(std::unique_ptr<CTheme> pTheme, const QString& scan)
{
    // The theme is in force until this function returns, so it is set up before any dialog is
    // built.
    ScopedTheme theme(std::move(pTheme));
    CAssociateDlg associate;
    for (int nPage = 0; nPage < 4; ++nPage)
        associate.m_imageList.AddItem(CString(), 0, 0, 0, nPage);
    associate.m_nParts = 1;
    const QImage associated = ShootOne(associate, *theme, [&scan](QDialog* pDialog) {
        // The chooser is answered only for the load click, and the earlier responder is put back
        // straight after it.
        const auto previous = VQQtFileDialog::SetResponder([&scan](const VQQtFileDialog::Request&) {
            return VQQtFileDialog::Answer{{scan}, QString()};
        });
        pDialog->findChild<QPushButton*>(QStringLiteral("pushButton1"))->click();
        VQQtFileDialog::SetResponder(previous);
        pDialog->findChild<QPushButton*>(QStringLiteral("pushButton2"))->click();
    });

    ImgPtr pPage = ScannedPage(0);
    // 300 dots per inch divided by 0.0254 metres per inch is about 11811 pixels per metre, the
    // unit of the bitmap header.
    pPage->info->biXPelsPerMeter = pPage->info->biYPelsPerMeter = 11811;
    QImage info;
    for (const char* pszUnit : {"radioButtonPixel", "radioButtonInch", "radioButtonMilimeter"}) {
        // A fresh dialog is made for each unit. ShootOne closes it without OK, so the chosen unit
        // is not stored. The dialog gets a bare pointer, and pPage keeps the page alive for all
        // three.
        CImageInfoDlg dialog;
        dialog.SetImg(pPage.get());
        dialog.SetInfo(CString("/Users/me/scans/Chorale.tif"), 1);
        const QImage one = ShootOne(dialog, *theme, [pszUnit](QDialog* pDialog) {
            pDialog->findChild<QRadioButton*>(QString::fromLatin1(pszUnit))->click();
        });
        // The first picture starts the strip, and each later one is joined to it.
        info = info.isNull() ? one : Joined(info, one);
    }

    CThresholdDlg threshold;
    threshold.m_nThreshold = 128;
    CRotateDlg rotate;
    CSelectScannerDlg select;
    const QImage small =
        Joined(Joined(ShootOne(threshold, *theme), ShootOne(rotate, *theme)), ShootOne(select, *theme));
    // The last argument, true, puts the second picture below the first; without it they stand side
    // by side.
    return Joined(Joined(associated, info, true), small, true);
}

TEST(ImageDialogsScreenshot, AllImageDialogs)
{
    const QString strPath = ScreenshotPath();
    // An ordinary test run gives no path and skips the test before any page is drawn.
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    QTemporaryDir dir;
    const QString scan = dir.filePath("scan.tif");
    std::vector<ImgPtr> pages;
    for (int i = 0; i < 3; ++i)
        pages.push_back(ScannedPage(i));
    ASSERT_EQ(SaveImagesAs(QFile::encodeName(scan).constData(), std::move(pages), kSaveTiffGroup4), 0);
    // Both themes load the same scan, so the temporary folder has to outlive the two calls.
    const QImage light = Shoot(std::make_unique<CLightTheme>(), scan);
    const QImage dark = Shoot(std::make_unique<CDarkTheme>(), scan);
    EXPECT_TRUE(Joined(light, dark, true).save(strPath, "PNG")) << strPath.toStdString();
}

} // namespace
} // namespace vq::test
