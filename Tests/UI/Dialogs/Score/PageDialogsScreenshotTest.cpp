// Pictures for review: the page set-up on "Facing with Header Page" and A4, beside the page
// editor in the middle of dragging the top left corner, in inches above and in centimetres below.
//   VQ_SCREENSHOT=/tmp/page-dialogs.png build/release/Tests/vq_ui_tests
//       --gtest_filter='PageDialogsScreenshot.*'

#include "Support/Screenshot.h"
#include "UI/Dialogs/Score/DialogDocumentPageSetup.h"
#include "UI/Dialogs/Score/PageDialogsFixture.h"
#include "UI/Dialogs/Score/PageTemplateSettings.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

namespace vq::test {
namespace {

// Drives both dialogs through the fixture's modal steps and grabs an image of each while it is
// still open, since a dialog can only be pictured from inside a step. The two helpers return their
// images by value, and the test runs them once per unit and joins the four results into one file.
// The steps end with Cancel.
class PageDialogsScreenshot : public PageDialogsFixture
{
protected:
    QImage PageSetup()
    {
        QImage picture;
        CDialogDocumentPageSetup dialog;
        dialog.m_nParts = 2;
        Run(dialog, {[&](QDialog* pDialog) {
                Choose(pDialog, "comboBoxMargins", QStringLiteral("Facing with Header Page"));
                Choose(pDialog, "comboBoxTypes", QStringLiteral("A4 (210 x 297 mm)"));
                // Rows count from 0, so this clicks the second entry.
                SelectListRow(pDialog, 1);
                picture = pDialog->grab().toImage();
                Click(pDialog, QDialogButtonBox::Cancel);
            }});
        return picture;
    }
    QImage Editor()
    {
        QImage picture;
        CPageTemplateSettings dialog;
        dialog.m_pageInfo.LoadFromResources(1);
        Run(dialog, {[&](QDialog* pDialog) {
                // The preview paints on this frame, so the mouse events go to it and their points
                // are in its coordinates.
                QWidget* pFrame = Named(pDialog, "framePagePreview");
                CRect client;
                dialog.m_preview.GetClientRect(&client);
                CRect page;
                // CalcRatio fills page with the page's rectangle in the preview and returns the
                // pixels per page unit; both are needed to turn 6858 into a pixel.
                const double r = dialog.m_preview.CalcRatio(page, client);
                const auto send = [pFrame](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
                    QMouseEvent event(type, QPointF(at), QPointF(pFrame->mapToGlobal(at)),
                                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                                      Qt::NoModifier);
                    QApplication::sendEvent(pFrame, &event);
                    QCoreApplication::processEvents();
                };
                const QPoint corner(page.left + static_cast<int>(6858 * r), page.top + static_cast<int>(6858 * r));
                // The move without a button comes first because it picks the drag mode the press
                // then uses.
                send(QEvent::MouseMove, corner, Qt::NoButton);
                send(QEvent::MouseButtonPress, corner, Qt::LeftButton);
                send(QEvent::MouseMove, corner + QPoint(18, 30), Qt::LeftButton);
                // Grabbed before the release, so the picture shows the drag under way.
                picture = pDialog->grab().toImage();
                send(QEvent::MouseButtonRelease, corner + QPoint(18, 30), Qt::NoButton);
                Click(pDialog, QDialogButtonBox::Cancel);
            }});
        return picture;
    }
};

TEST_F(PageDialogsScreenshot, PageSetupAndEditorMidDrag)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    SetCentimetres(false);
    // C++ leaves the order of the two calls open; that does no harm, as each helper opens and
    // closes a dialog of its own.
    const QImage inches = Joined(PageSetup(), Editor());
    SetCentimetres(true);
    const QImage cm = Joined(PageSetup(), Editor());
    EXPECT_TRUE(Joined(inches, cm, true).save(strPath, "PNG")) << strPath.toStdString();
}

} // namespace
} // namespace vq::test
