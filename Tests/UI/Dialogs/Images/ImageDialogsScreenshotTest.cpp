// Pictures for review: the rotate dialog beside the select scanner dialog, light above and dark
// below.
//   VQ_SCREENSHOT=/tmp/image-dialogs.png build/release/Tests/vq_ui_tests
//       --gtest_filter='ImageDialogsScreenshot.*'

#include "Support/ModalDriver.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "UI/Dialogs/Images/RotateDlg.h"
#include "UI/Dialogs/Images/SelectScannerDlg.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

#include <memory>

namespace vq::test {
namespace {

QImage ShootOne(CDialog& dialog, CTheme& theme)
{
    QImage picture;
    ModalDriver driver({[&](QDialog* pDialog) {
        picture = GrabInTheme(pDialog, theme);
        pDialog->done(CDialog::kIdCancel);
    }});
    dialog.DoModal();
    return picture;
}

QImage Shoot(std::unique_ptr<CTheme> pTheme)
{
    ScopedTheme theme(std::move(pTheme));
    CRotateDlg rotate;
    CSelectScannerDlg select;
    return Joined(ShootOne(rotate, *theme), ShootOne(select, *theme));
}

TEST(ImageDialogsScreenshot, RotateAndSelectScanner)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    const QImage light = Shoot(std::make_unique<CLightTheme>());
    const QImage dark = Shoot(std::make_unique<CDarkTheme>());
    EXPECT_TRUE(Joined(light, dark, true).save(strPath, "PNG")) << strPath.toStdString();
}

} // namespace
} // namespace vq::test
