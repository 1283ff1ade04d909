#include "UI/MenuListBox.h"

#include "Mac/MacMFC/Window/WndMessageMap.h"
#include "UI/Dialogs/General/DialogUndoRedo.h"

#include <QtCore/QEvent>
#include <QtWidgets/QListWidget>

namespace vq {

BEGIN_MESSAGE_MAP(CMenuListBox, CWnd)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CMenuListBox::CMenuListBox() = default;

CMenuListBox::~CMenuListBox() = default;

void CMenuListBox::RegisterQtEvents()
{
    auto* pList = qobject_cast<QListWidget*>(m_hWnd);
    if (pList == nullptr)
        return;
    RegisterForQtEvents({QEvent::MouseButtonPress, QEvent::MouseButtonRelease}, pList->viewport());
}

int CMenuListBox::RowAt(const CPoint& point) const
{
    const int nLast = GetCount() - 1;
    const int nHeight = GetItemHeight(0);
    // An empty list has rows of no height; there is no row to divide into.
    if (nLast < 0 || nHeight <= 0)
        return kNoRow;
    const int nTop = GetTopIndex();
    const int nRow = point.y / nHeight + (nTop > 0 ? nTop : 0);
    return nRow >= nLast ? nLast : nRow;
}

void CMenuListBox::HighlightTo(int nRow)
{
    const int nLast = GetCount() - 1;
    if (nLast < 0)
        return;
    if (nRow >= 0)
        SelItemRange(true, 0, nRow);
    if (nRow < nLast)
        SelItemRange(false, nRow + 1, nLast);
}

void CMenuListBox::OnMouseMove(uint32_t nFlags, CPoint point)
{
    if (point.y < 0) {
        HighlightTo(kNoRow);
        if (m_pOwner != nullptr)
            m_pOwner->OnMouseMove(0, CPoint(0, 0));
    } else {
        m_nSelected = RowAt(point);
        HighlightTo(m_nSelected);
        if (m_pOwner != nullptr)
            m_pOwner->OnMouseMove(nFlags, CPoint(-1, m_nSelected));
    }
    SetHandlerResult(false);
    CWnd::OnMouseMove(nFlags, point);
}

void CMenuListBox::OnLButtonDown(uint32_t, CPoint)
{
    // The highlight follows the pointer only: a press must not select or move the current row.
    SetHandlerResult(true);
}

void CMenuListBox::OnLButtonUp(uint32_t nFlags, CPoint point)
{
    if (point.y >= 0) {
        m_nSelected = RowAt(point);
        HighlightTo(m_nSelected);
    } else {
        // Letting go above the list backs out of the menu: no step is taken.
        HighlightTo(kNoRow);
        m_nSelected = kNoRow;
    }
    if (m_pOwner != nullptr)
        m_pOwner->OnLbnSelchangeListUndoredo();
    CWnd::OnLButtonUp(nFlags, point);
}

} // namespace vq
