// The settings functions of CProfile that place windows and keep bar states.

#include "Mac/MacMFC/Profile.h"

#include "Mac/MacMFC/Bars/ControlBar.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace vq {

int CProfile::GetProfileWindowRect(unsigned int nID, CWnd* pWnd)
{
    if (pWnd == nullptr)
        return 0;
    CRect rect;
    // When GetProfileRect returns 0 the window isn't moved, so the 0 returned here tells the
    // caller that the window still has its earlier position.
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
    // A maximised or minimised window doesn't have its normal rectangle, so nothing is written and
    // the return is 0; a rectangle stored earlier stays as it was.
    if (pWnd == nullptr || pWnd->IsZoomed() || pWnd->IsIconic())
        return 0;
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return WriteProfileRect(nID, rect);
}

void CProfile::LoadBarState(unsigned int nID, CFrameWnd* pFrame)
{
    if (pFrame == nullptr)
        return;
    CString strName;
    // The state is filed under the text of string resource nID, not under the number, so
    // SaveBarState and LoadBarState must be given an id that yields the same text.
    strName.LoadStringA(nID);
    pFrame->LoadBarState(strName.GetString());
}

void CProfile::SaveBarState(unsigned int nID, CFrameWnd* pFrame)
{
    if (pFrame == nullptr)
        return;
    CString strName;
    strName.LoadStringA(nID);
    pFrame->SaveBarState(strName.GetString());
}

void CProfile::LoadStandardBarState(unsigned int nID, CFrameWnd* pFrame)
{
    if (pFrame == nullptr)
        return;
    // The bits mean hidden, not visible, so a value of 0 shows both bars. A bar that the frame
    // doesn't have is skipped.
    const int nState = GetProfileInt(nID);
    if (CControlBar* pToolBar = pFrame->GetControlBar(kToolBarId))
        pFrame->ShowControlBar(pToolBar, (nState & kToolBarHidden) == 0, false);
    if (CControlBar* pStatusBar = pFrame->GetControlBar(kStatusBarId))
        pFrame->ShowControlBar(pStatusBar, (nState & kStatusBarHidden) == 0, false);
}

void CProfile::SaveStandardBarState(unsigned int nID, CFrameWnd* pFrame)
{
    if (pFrame == nullptr)
        return;
    const CControlBar* pToolBar = pFrame->GetControlBar(kToolBarId);
    const CControlBar* pStatusBar = pFrame->GetControlBar(kStatusBarId);
    int nState = 0;
    // A missing bar is stored as hidden: a visible toolbar without a status bar writes
    // kStatusBarHidden alone.
    if (pToolBar == nullptr || !pToolBar->IsVisible())
        nState |= kToolBarHidden;
    if (pStatusBar == nullptr || !pStatusBar->IsVisible())
        nState |= kStatusBarHidden;
    WriteProfileInt(nID, nState);
}

void GetDesktopRect(CRect& rect)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Without a screen the result is an empty rectangle, never an unset one.
    if (screens.isEmpty() || screens.first() == nullptr) {
        rect.SetRect(0, 0, 0, 0);
        return;
    }
    rect = CRect(screens.first()->availableGeometry());
}

} // namespace vq
