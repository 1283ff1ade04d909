#pragma once
// The System Manager's form, found by its names and ids, and the presses a person makes on it:
// what its tests and its benchmark share.

#include "Mac/MacMFC/Window/WinWindows.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace vq::test {

// The form's controls and the presses a person makes on them.
struct SystemManagerForm
{
    static QListWidget* List(QDialog* pDialog) { return pDialog->findChild<QListWidget*>("listWidget"); }
    static QWidget* Item(QDialog* pDialog, int nID) { return ::vq::GetDlgItem(pDialog, nID); }
    static void ClickCheck(QDialog* pDialog, int nRow)
    {
        QListWidget* pList = List(pDialog);
        const QRect row = pList->visualItemRect(pList->item(nRow));
        const int nBox = pList->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 3 + nBox / 2, row.center().y()));
        QCoreApplication::processEvents();
    }
    // A press on the cell under the header, through the window as a real press comes.
    static void ClickCell(QDialog* pDialog, int nRow, const char* pszHeader)
    {
        QListWidget* pList = List(pDialog);
        const QRect row = pList->visualItemRect(pList->item(nRow));
        const QPoint inList = pList->viewport()->mapTo(pDialog, row.center());
        const int x = pDialog->findChild<QLabel*>(pszHeader)->mapTo(pDialog, QPoint(8, 0)).x();
        QTest::mouseClick(pDialog->windowHandle(), Qt::LeftButton, {}, QPoint(x, inList.y()));
        QCoreApplication::processEvents();
    }
    static void Box(QDialog* pDialog, int nID)
    {
        auto* pBox = qobject_cast<QCheckBox*>(Item(pDialog, nID));
        QTest::mouseClick(pBox, Qt::LeftButton, {}, QPoint(8, pBox->height() / 2));
    }
    static void Choose(QDialog* pDialog, int nID, int nIndex)
    {
        qobject_cast<QComboBox*>(Item(pDialog, nID))->setCurrentIndex(nIndex);
    }
    static void Press(QDialog* pDialog, int nID) { QTest::mouseClick(Item(pDialog, nID), Qt::LeftButton); }
    static void Ok(QDialog* pDialog)
    {
        QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    static void Cancel(QDialog* pDialog)
    {
        QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    }
    static bool Enabled(QDialog* pDialog, int nID) { return Item(pDialog, nID)->isEnabled(); }
};

} // namespace vq::test
