/*
 * Supports editing list cells in place by laying a separate control over the selected row's cell.
 * GetListCell works out the column and its rectangle in dialog coordinates, BeginListEdit puts the
 * editor there, and EndListEdit replaces the row with text from FormatItemString and hides the
 * editor. Which control ids count as editors is decided by the id ranges in the class.
 */
#include "UI/SystemDialogs/EMFDialog.h"

#include "Mac/MacMFC/Controls/ListBox.h"
#include "UI/SystemDialogs/ScrollListBox.h"

#include <QtGui/QCursor>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

#include <vector>

namespace vq {

namespace {

bool InRange(int nID, int nFirst, int nLast)
{
    return nID >= nFirst && nID <= nLast;
}

// The widget whose coordinates a list's rows are in.
QWidget* RowSurface(const CListBox* pList)
{
    auto* pWidget = qobject_cast<QListWidget*>(pList->m_hWnd);
    return pWidget != nullptr ? pWidget->viewport() : nullptr;
}

} // namespace

CEMFDialog::CEMFDialog(uint32_t nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CEMFDialog::~CEMFDialog() = default;

// The base gives an empty text, so a derived dialog must override this for EndListEdit to put
// anything into the row.
CString CEMFDialog::FormatItemString(int)
{
    return CString();
}

int CEMFDialog::DialogToScreenUnitX(int x) const
{
    // MapDialogRect converts a rectangle in place, so x travels in its right edge.
    tagRECT rect{0, 0, x, 0};
    MapDialogRect(&rect);
    return rect.right;
}

int CEMFDialog::GetListCell(CListBox* pList, int*, CPoint& cell, CRect* pRect, bool bHitTest)
{
    if (pList == nullptr)
        return -1;
    const int nRow = pList->GetCurSel();
    const int nTabs = pList->GetNumTabStops();
    std::vector<int> tabs(static_cast<size_t>(nTabs));
    if (nTabs > 0)
        pList->GetTabStops(nTabs, tabs.data());
    CRect item(0, 0, 0, 0);
    pList->GetItemRect(nRow, &item);
    // Each tab stop is the right edge of one column and the left edge of the next; the last column
    // runs to the item's edge. Stops 50 and 120 in an item 300 wide give 0 to 50, 50 to 120 and
    // 120 to 300.
    const auto columnRect = [&](int nColumn) {
        const int nLeft = nColumn == 0 ? 0 : tabs[static_cast<size_t>(nColumn - 1)];
        const int nRight = nColumn < nTabs ? tabs[static_cast<size_t>(nColumn)] : item.right;
        return CRect(nLeft, item.top, nRight, item.bottom);
    };
    // The last column is the default, so the loops test only the columns before it. A pointer
    // outside those, or the (-1, -1) used without a list widget, also ends up here.
    int nColumn = nTabs;
    if (bHitTest) {
        QWidget* pSurface = RowSurface(pList);
        const QPoint mouse = pSurface != nullptr ? pSurface->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
        for (int c = 0; c < nTabs; ++c) {
            const CRect rect = columnRect(c);
            if (rect.PtInRect(CPoint(mouse.x(), mouse.y()))) {
                nColumn = c;
                break;
            }
        }
        cell = CPoint(nColumn, nRow);
    } else {
        for (int c = 0; c < nTabs; ++c) {
            if (c == cell.x) {
                nColumn = c;
                break;
            }
        }
    }
    if (pRect != nullptr) {
        const CRect rect = columnRect(nColumn);
        QWidget* pSurface = RowSurface(pList);
        QPoint topLeft(rect.left, rect.top);
        if (pSurface != nullptr && m_hWnd != nullptr)
            topLeft = pSurface->mapTo(m_hWnd, topLeft);
        *pRect = CRect(topLeft.x(), topLeft.y(), topLeft.x() + rect.Width(), topLeft.y() + rect.Height());
    }
    return bHitTest ? nColumn : cell.x;
}

void CEMFDialog::BeginListEdit(CListBox* pList, int nID, const CRect& cell)
{
    const bool bEdit = InRange(nID, kFirstEdit, kLastEdit);
    const bool bCombo = InRange(nID, kFirstCombo, kLastCombo);
    const bool bSpin = InRange(nID, kFirstSpin, kLastSpin);
    const bool bWindow = InRange(nID, kFirstWindow, kLastWindow);
    if (pList == nullptr || !(bEdit || bCombo || bSpin || bWindow))
        return;
    CWnd* pEditor = GetDlgItem(nID);
    QWidget* pWidget = pEditor != nullptr ? pEditor->m_hWnd : nullptr;
    if (pWidget == nullptr || m_hWnd == nullptr)
        return;
    // The editor sits in the list's parent; the cell's corner comes from the dialog's side.
    QWidget* pParent = pWidget->parentWidget() != nullptr ? pWidget->parentWidget() : m_hWnd;
    // mapFrom needs the dialog to be an ancestor of the editor's parent, or that parent itself.
    const QPoint topLeft = pParent->mapFrom(m_hWnd, QPoint(cell.left, cell.top));
    pWidget->setGeometry(topLeft.x(), topLeft.y(), cell.Width(), cell.Height() + kEditorGrowth);
    pWidget->show();
    // Siblings can overlap, so the editor is raised above the list it has to cover.
    pWidget->raise();
    if (bEdit) {
        if (auto* pLine = qobject_cast<QLineEdit*>(pWidget))
            pLine->selectAll();
    }
    pWidget->setFocus();
    if (!bWindow)
        pWidget->update();
}

void CEMFDialog::EndListEdit(CListBox* pList, int nID, const CPoint& cell)
{
    if (pList == nullptr)
        return;
    pList->DeleteString(static_cast<unsigned int>(cell.y));
    // The old row is already gone, so an override has to build the text from its own data; reading
    // this index from the list would give the row that followed.
    const CString strRow = FormatItemString(cell.y);
    pList->InsertString(cell.y, strRow.GetString());
    if (auto* pScrollList = dynamic_cast<CScrollListBox*>(pList))
        pScrollList->m_rcExclude.SetRectEmpty();
    if (InRange(nID, kFirstCombo, kLastCombo) || InRange(nID, kFirstEdit, kLastEdit)
        || InRange(nID, kFirstWindow, kLastWindow)) {
        if (CWnd* pEditor = GetDlgItem(nID))
            pEditor->ShowWindow(0);
    }
}

} // namespace vq
