// The select scanner dialog driven as a user drives it: "Select Scanner" with the box ticked
// ends it with OK and keeps the tick; closing it any other way ends it with Cancel and keeps
// nothing; the radio buttons toggle without being part of the result.

#include "UI/Dialogs/Images/SelectScannerDlg.h"

#include "Support/ModalDriver.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::ModalDriver;

TEST(SelectScannerDlgTest, SelectScannerEndsWithOkAndOtherwiseCancel)
{
    enum class End
    {
        SelectScanner,
        Escape,
        Close
    };
    struct Case
    {
        End end;
        int nResult;
        int nNeverShowAgain;
    };
    const Case cases[] = {
        {End::SelectScanner, CDialog::kIdOk, 1},
        {End::Escape, CDialog::kIdCancel, 0},
        {End::Close, CDialog::kIdCancel, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        CSelectScannerDlg dialog;
        bool bStartsClear = false;
        bool bRadiosToggle = false;
        ModalDriver driver({[&](QDialog* pDialog) {
            EXPECT_EQ(pDialog->windowTitle(), "Select Scanner");
            auto* pCheck = pDialog->findChild<QCheckBox*>(QStringLiteral("checkBoxNeverShowAgain"));
            bStartsClear = !pCheck->isChecked();
            pCheck->click();
            auto* pCapture = pDialog->findChild<QRadioButton*>(QStringLiteral("radioButtonUseImgCapture"));
            auto* pSoftware = pDialog->findChild<QRadioButton*>(QStringLiteral("radioButtonUseScannerSoftware"));
            pCapture->click();
            pSoftware->click();
            bRadiosToggle = pSoftware->isChecked() && !pCapture->isChecked();
            switch (c.end) {
            case End::SelectScanner:
                pDialog->findChild<QPushButton*>(QStringLiteral("btnSelectScanner"))->click();
                break;
            case End::Escape:
                QTest::keyClick(pDialog, Qt::Key_Escape);
                break;
            case End::Close:
                pDialog->close();
                break;
            }
        }});
        EXPECT_EQ(dialog.DoModal(), c.nResult);
        EXPECT_TRUE(bStartsClear);
        EXPECT_TRUE(bRadiosToggle);
        EXPECT_EQ(dialog.m_neverShowAgain, c.nNeverShowAgain);
    }
}

} // namespace
} // namespace vq
