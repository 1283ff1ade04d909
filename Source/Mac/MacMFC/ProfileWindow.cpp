// The settings functions of CProfile that place windows.

#include "Mac/MacMFC/Profile.h"

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Wnd.h"

namespace vq {

int CProfile::GetProfileWindowRect(unsigned int nID, CWnd* pWnd)
{
    if (pWnd == nullptr)
        return 0;
    CRect rect;
    if (GetProfileRect(nID, rect) == 0)
        return 0;
    if (pWnd->GetParent() != nullptr)
        pWnd->GetParent()->ScreenToClient(&rect);
    CRect rectDesktop;
    GetDesktopRect(rectDesktop);
    CRect rectPlaced;
    rectPlaced.IntersectRect(&rect, &rectDesktop);
    pWnd->MoveWindow(&rectPlaced, false);
    return 1;
}

int CProfile::WriteProfileWindowRect(unsigned int nID, CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->IsZoomed() || pWnd->IsIconic())
        return 0;
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return WriteProfileRect(nID, rect);
}

} // namespace vq
