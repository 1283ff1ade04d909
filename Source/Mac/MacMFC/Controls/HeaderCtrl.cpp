/*
 * Passes creation on to CWnd under the header's window class name and turns draw messages into
 * calls of the virtual DrawItem.
 */
#include "Mac/MacMFC/Controls/HeaderCtrl.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"

namespace vq {

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

namespace {} // namespace

CHeaderCtrl::~CHeaderCtrl()
{
    DestroyWindow();
}

bool CHeaderCtrl::Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    return CWnd::Create("SysHeader32", nullptr, dwStyle, rect, pParentWnd, nID);
}

bool CHeaderCtrl::CreateEx(uint32_t dwExStyle, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    const bool bCreated = Create(dwStyle, rect, pParentWnd, nID);
    // The extended style is applied only after a successful Create, as it needs a window to act
    // on.
    if (bCreated)
        ModifyStyleEx(0, dwExStyle);
    return bCreated;
}

void CHeaderCtrl::DrawItem(tagDRAWITEMSTRUCT*) {}

bool CHeaderCtrl::OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    // The record travels in lParam. DrawItem has no result, so pResult stays untouched; other
    // messages go on to CWnd.
    if (message == kMsgDrawItem) {
        DrawItem(reinterpret_cast<tagDRAWITEMSTRUCT*>(static_cast<intptr_t>(lParam)));
        return true;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

} // namespace vq
