// The program's colour picker driven by keys: it opens on the colour without its top byte,
// a colour typed into the HTML field and confirmed with Return is the result, Escape gives 2.

#include "UI/Dialogs/General/VQColorDlg.h"

#include "Support/ModalDriver.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace vq::test {
namespace {

// The dialog's HTML colour field: the line edit whose text is the colour as #rrggbb.
QLineEdit* HtmlField(QDialog* pDialog)
{
    for (QLineEdit* pEdit : pDialog->findChildren<QLineEdit*>()) {
        if (pEdit->text().startsWith(QLatin1Char('#')))
            return pEdit;
    }
    return nullptr;
}

TEST(VQColorDlgTest, OpensOnTheColourAndGivesTheConfirmedOne)
{
    struct Case
    {
        const char* pszName;
        const char* pszTyped; // null: Escape
        int nResult;
        COLORREF clrResult;
    };
    const Case cases[] = {
        {"typed blue, Return", "#0000ff", 1, 0xFF0000},
        {"typed orange, Return", "#ff8000", 1, 0x0080FF},
        {"Escape", nullptr, 2, 0x563412},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CVQColorDlg dialog(0x7F563412);
        QString strShown;
        ModalDriver driver({[&](QDialog* pDialog) {
            QLineEdit* pField = HtmlField(pDialog);
            ASSERT_NE(pField, nullptr);
            strShown = pField->text();
            if (c.pszTyped == nullptr) {
                QTest::keyClick(pDialog, Qt::Key_Escape);
                return;
            }
            pField->setFocus();
            pField->selectAll();
            QTest::keyClicks(pField, c.pszTyped);
            QTest::keyClick(pField, Qt::Key_Return);
        }});
        EXPECT_EQ(dialog.DoModal(), c.nResult);
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_EQ(strShown.toLower(), QStringLiteral("#123456")) << "the low 24 bits as red, green, blue";
        if (c.nResult == 1) {
            EXPECT_EQ(dialog.GetColor(), c.clrResult);
        }
    }
}

} // namespace
} // namespace vq::test
