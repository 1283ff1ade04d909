// Pictures for review, the light theme above and the dark one below: the staff properties form,
// the tuning dialog at ten strings, and the percussion map on one and on two lines, each in the
// middle of a drag from "Cowbell" onto a staff position:
//   VQ_SCREENSHOT=/tmp/staff.png build/release/Tests/vq_ui_tests --gtest_filter='StaffDialogsScreenshot.*'

#include "Support/ModalDriver.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "UI/Dialogs/Setup/CustTabDlg.h"
#include "UI/Dialogs/Setup/DrumSetDlg.h"
#include "UI/Dialogs/Symbols/StaffPropDlg.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vq::test {
namespace {

// SetColors fills in a copy of the widget's palette, so the copy has to be set back on the widget
// before the picture is taken.
QImage Grab(QWidget* pWidget, CTheme& theme)
{
    QPalette palette = pWidget->palette();
    theme.SetColors(palette);
    pWidget->setPalette(palette);
    // Handles the events the new palette and the opening dialog have queued, so that the picture
    // does not show a state from before them.
    QCoreApplication::processEvents();
    return pWidget->grab().toImage();
}

// Joins the pictures in their order with a white gap between neighbours; the first is taken as it
// is, so no gap leads the row. No pictures give a null image.
QImage Row(const std::vector<QImage>& images)
{
    QImage gap(8, 1, QImage::Format_RGB32);
    gap.fill(Qt::white);
    QImage row;
    for (const QImage& image : images)
        row = row.isNull() ? image : Joined(Joined(row, gap), image);
    return row;
}

// Delivers a mouse event straight to the widget, at a point in the widget's own coordinates.
// "button" is the one that changed and "buttons" those held after the event: a press has left and
// left, a drag move none and left, a release left and none.
void Mouse(QWidget* pWidget, QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(point), pWidget->mapToGlobal(QPointF(point)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

// Opens four dialogs one after the other under the given theme and answers their pictures in one
// row. DoModal blocks, so each driver is made before it; the driver's step takes the picture while
// the dialog is up and then rejects it, which lets DoModal return.
QImage Shoot(std::unique_ptr<CTheme> pTheme)
{
    ScopedTheme theme(std::move(pTheme));
    std::vector<QImage> images;
    {
        CStaffPropDlg dlg;
        dlg.strPartName = "Guitar";
        dlg.bApplyStaffType = true;
        dlg.nStaffType = StaffDialogFields::kCustomTab;
        ModalDriver driver({[&](QDialog* pDialog) {
            images.push_back(Grab(pDialog, *theme));
            pDialog->reject();
        }});
        dlg.DoModal();
    }
    {
        CCustTabDlg dlg;
        dlg.m_data.nStrings = 10;
        ModalDriver driver({[&](QDialog* pDialog) {
            images.push_back(Grab(pDialog, *theme));
            pDialog->reject();
        }});
        dlg.DoModal();
    }
    for (int nLines : {1, 2}) {
        CDrumSetDlg dlg;
        dlg.m_nLines = nLines;
        ModalDriver driver({[&](QDialog* pDialog) {
            QWidget* pFrame = pDialog->findChild<QWidget*>("drumStatic");
            // The height works out as 379 - 15 * 21 = 64: each number above 35 lies 15 pixels
            // higher.
            const QPoint cowbell(408, 379 - 15 * (56 - 35));
            Mouse(pFrame, QEvent::MouseButtonPress, cowbell, Qt::LeftButton, Qt::LeftButton);
            Mouse(pFrame, QEvent::MouseMove, QPoint(250, 230), Qt::NoButton, Qt::LeftButton);
            // Taken between the move and the release, while the left button still counts as held,
            // so the drag is in the picture.
            images.push_back(Grab(pDialog, *theme));
            Mouse(pFrame, QEvent::MouseButtonRelease, QPoint(250, 230), Qt::LeftButton, Qt::NoButton);
            pDialog->reject();
        }});
        dlg.DoModal();
    }
    return Row(images);
}

TEST(StaffDialogsScreenshot, StaffTuningAndPercussionMap)
{
    const QString strPath = ScreenshotPath();
    // The skip leaves the test here, so an ordinary run of the suite opens none of these dialogs.
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    // The light row is finished and its ScopedTheme gone before the dark one begins, so the two
    // themes do not overlap.
    const QImage light = Shoot(std::make_unique<CLightTheme>());
    const QImage dark = Shoot(std::make_unique<CDarkTheme>());
    EXPECT_TRUE(Joined(light, dark, true).save(strPath, "PNG")) << strPath.toStdString();
}

} // namespace
} // namespace vq::test
