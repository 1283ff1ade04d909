// The window class's default message handlers.

#include "Mac/MacMFC/Window/Wnd.h"

#include "Mac/MacMFC/Window/WndInternal.h"

namespace vq {

using namespace wnd_impl;

// Default message handlers: they let the Qt event go on unless noted.

void CWnd::OnActivate(uint32_t, CWnd*, bool)
{
    SetHandlerResult(false);
}

void CWnd::OnActivateApp(bool, uint32_t)
{
    SetHandlerResult(false);
}

int64_t CWnd::OnActivateTopLevel(uint64_t, int64_t)
{
    return 0;
}

void CWnd::OnCancelMode()
{
    SetHandlerResult(false);
}

void CWnd::OnChildActivate()
{
    SetHandlerResult(false);
}

void CWnd::OnClose()
{
    DestroyWindow();
}

void CWnd::OnContextMenu(CWnd*, CPoint)
{
    SetHandlerResult(false);
}

int CWnd::OnCreate(tagCREATESTRUCTA*)
{
    InstallHandlers();
    SetHandlerResult(false);
    return 0;
}

CBrush* CWnd::OnCtlColor(CDC*, CWnd*, uint32_t)
{
    SetHandlerResult(false);
    return nullptr;
}

void CWnd::OnDestroy()
{
    SetHandlerResult(false);
}

void CWnd::OnEnable(bool)
{
    SetHandlerResult(false);
}

void CWnd::OnEndSession(bool)
{
    SetHandlerResult(false);
}

void CWnd::OnEnterIdle(uint32_t, CWnd*) {}

bool CWnd::OnEraseBkgnd(CDC*)
{
    SetHandlerResult(false);
    return false;
}

void CWnd::OnIconEraseBkgnd(CDC*)
{
    SetHandlerResult(false);
}

void CWnd::OnKillFocus(CWnd*)
{
    SetHandlerResult(false);
}

int64_t CWnd::OnMenuChar(uint32_t, uint32_t, CMenu*)
{
    SetHandlerResult(false);
    return 0;
}

void CWnd::OnMenuSelect(uint32_t, uint32_t, QMenu*)
{
    SetHandlerResult(false);
}

void CWnd::OnMove(int, int)
{
    SetHandlerResult(false);
}

void CWnd::OnPaint() {}

void CWnd::OnParentNotify(uint32_t, int64_t)
{
    SetHandlerResult(false);
}

CCursor* CWnd::OnQueryDragIcon()
{
    SetHandlerResult(false);
    return nullptr;
}

bool CWnd::OnQueryEndSession()
{
    SetHandlerResult(false);
    return false;
}

bool CWnd::OnQueryNewPalette()
{
    SetHandlerResult(false);
    return false;
}

bool CWnd::OnQueryOpen()
{
    SetHandlerResult(false);
    return false;
}

void CWnd::OnSetFocus(CWnd*)
{
    SetHandlerResult(false);
}

void CWnd::OnShowWindow(bool, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnSize(uint32_t, int, int)
{
    SetHandlerResult(false);
}

void CWnd::OnTCard(uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnWindowPosChanging(tagWINDOWPOS*)
{
    SetHandlerResult(false);
}

void CWnd::OnWindowPosChanged(tagWINDOWPOS*)
{
    SetHandlerResult(false);
}

void CWnd::OnChangeUIState(uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnUpdateUIState(uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

uint32_t CWnd::OnQueryUIState()
{
    SetHandlerResult(false);
    return 0;
}

bool CWnd::OnNcActivate(bool)
{
    SetHandlerResult(false);
    return false;
}

bool CWnd::OnNcCreate(tagCREATESTRUCTA*)
{
    SetHandlerResult(false);
    return false;
}

void CWnd::OnNcDestroy()
{
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    if (pModuleState->m_pMainWnd == this)
        pModuleState->m_pMainWnd = nullptr;
    MacUnbindWidget();
    PostNcDestroy();
}

uint32_t CWnd::OnNcHitTest(CPoint point)
{
    if (m_hControlWidget == nullptr)
        return 0;
    CRect rect;
    GetClientRect(&rect);
    ClientToScreen(&rect);
    return rect.PtInRect(point) ? 1 : 0;
}

void CWnd::OnNcLButtonDblClk(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcLButtonDown(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcLButtonUp(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcMButtonDblClk(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcMButtonDown(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcMButtonUp(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcMouseMove(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcPaint()
{
    SetHandlerResult(false);
}

void CWnd::OnNcRButtonDblClk(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcRButtonDown(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcRButtonUp(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnChar(uint32_t, uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnDeadChar(uint32_t, uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnHScroll(uint32_t, uint32_t, CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr)
        SetHandlerResult(false);
}

void CWnd::OnVScroll(uint32_t, uint32_t, CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr)
        SetHandlerResult(false);
}

void CWnd::OnKeyDown(uint32_t, uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnKeyUp(uint32_t, uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnLButtonDblClk(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnLButtonDown(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnLButtonUp(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnMButtonDblClk(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnMButtonDown(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnMButtonUp(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

int CWnd::OnMouseActivate(CWnd*, uint32_t, uint32_t)
{
    SetHandlerResult(false);
    return 0;
}

void CWnd::OnMouseMove(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnMouseLeave()
{
    SetHandlerResult(false);
}

bool CWnd::OnMouseWheel(uint32_t, int16_t, CPoint)
{
    SetHandlerResult(false);
    return false;
}

int64_t CWnd::OnRegisteredMouseWheel(uint64_t, int64_t)
{
    SetHandlerResult(false);
    return 0;
}

void CWnd::OnRButtonDblClk(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnRButtonDown(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnRButtonUp(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

bool CWnd::OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message)
{
    if (m_pParentWnd != nullptr && m_pParentWnd->OnSetCursor(pWnd, nHitTest, message))
        return true;
    if (nHitTest == kHitBottom) {
        // The vertical sizing arrow of the bottom border (IDC_SIZENS).
        if (!IsPseudoWindowHandle(m_hWnd))
            m_hWnd->setCursor(Qt::SizeVerCursor);
        return true;
    }
    return false;
}

void CWnd::OnTimer(uint64_t)
{
    SetHandlerResult(false);
}

void CWnd::OnInitMenu(CMenu*)
{
    SetHandlerResult(false);
}

void CWnd::OnInitMenuPopup(CMenu*, uint32_t, bool)
{
    SetHandlerResult(false);
}

void CWnd::OnAskCbFormatName(uint32_t, char*)
{
    SetHandlerResult(false);
}

void CWnd::OnChangeCbChain(QWidget*, QWidget*)
{
    SetHandlerResult(false);
}

void CWnd::OnDestroyClipboard()
{
    SetHandlerResult(false);
}

void CWnd::OnDrawClipboard()
{
    SetHandlerResult(false);
}

void CWnd::OnHScrollClipboard(CWnd*, uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnPaintClipboard(CWnd*, void*)
{
    SetHandlerResult(false);
}

void CWnd::OnRenderAllFormats()
{
    SetHandlerResult(false);
}

void CWnd::OnRenderFormat(uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnSizeClipboard(CWnd*, void*)
{
    SetHandlerResult(false);
}

void CWnd::OnVScrollClipboard(CWnd*, uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

int CWnd::OnCompareItem(int, tagCOMPAREITEMSTRUCT*)
{
    SetHandlerResult(false);
    return 0;
}

void CWnd::OnDeleteItem(int, tagDELETEITEMSTRUCT*)
{
    SetHandlerResult(false);
}

void CWnd::OnDrawItem(int, tagDRAWITEMSTRUCT*) {}

uint32_t CWnd::OnGetDlgCode()
{
    SetHandlerResult(false);
    return 0;
}

void CWnd::OnMeasureItem(int, tagMEASUREITEMSTRUCT* lpMeasureItemStruct)
{
    if (lpMeasureItemStruct != nullptr && lpMeasureItemStruct->CtlType != kOwnerDrawMenu
        && GetDescendantWindow(static_cast<int>(lpMeasureItemStruct->CtlID), true) != nullptr)
        return;
    SetHandlerResult(false);
}

int CWnd::OnCharToItem(uint32_t, CListBox* pListBox, uint32_t)
{
    if (pListBox == nullptr)
        SetHandlerResult(false);
    return 0;
}

int CWnd::OnVKeyToItem(uint32_t, CListBox* pListBox, uint32_t)
{
    if (pListBox == nullptr)
        SetHandlerResult(false);
    return 0;
}

void CWnd::OnMDIActivate(bool, CWnd*, CWnd*)
{
    SetHandlerResult(false);
}

void CWnd::OnEnterMenuLoop(bool)
{
    SetHandlerResult(false);
}

void CWnd::OnExitMenuLoop(bool)
{
    SetHandlerResult(false);
}

void CWnd::OnStyleChanged(int, tagSTYLESTRUCT*)
{
    SetHandlerResult(false);
}

void CWnd::OnStyleChanging(int, tagSTYLESTRUCT*)
{
    SetHandlerResult(false);
}

void CWnd::OnSizing(uint32_t, tagRECT*)
{
    SetHandlerResult(false);
}

void CWnd::OnMoving(uint32_t, tagRECT*)
{
    SetHandlerResult(false);
}

void CWnd::OnCaptureChanged(CWnd*)
{
    SetHandlerResult(false);
}

bool CWnd::OnDeviceChange(uint32_t, uint64_t)
{
    SetHandlerResult(false);
    return false;
}

int64_t CWnd::OnNTCtlColor(uint64_t, int64_t)
{
    return 0;
}

int64_t CWnd::OnDisplayChange(uint64_t, int64_t)
{
    return 0;
}

int64_t CWnd::OnDragList(uint64_t, int64_t)
{
    return 0;
}

void CWnd::OnDraw(CDC*) {}

void CWnd::OnControlSelChanged()
{
    SetHandlerResult(false);
}

void CWnd::OnControlValueFieldChanged()
{
    SetHandlerResult(false);
}

void CWnd::OnControlSetData()
{
    SetHandlerResult(false);
}

void CWnd::OnTextFieldDidChange()
{
    SetHandlerResult(false);
}

void CWnd::OnTextFieldAccepted()
{
    SetHandlerResult(false);
}

void CWnd::_AfxMsgOnEnable(uint64_t wParam)
{
    OnEnable(wParam != 0);
}

void CWnd::_AfxMsgOnDrawItem(int nIDCtl, int64_t lParam)
{
    OnDrawItem(nIDCtl, PointerOf<tagDRAWITEMSTRUCT*>(static_cast<uint64_t>(lParam)));
}

void CWnd::_AfxMsgOnMeasureItem(int nIDCtl, int64_t lParam)
{
    OnMeasureItem(nIDCtl, PointerOf<tagMEASUREITEMSTRUCT*>(static_cast<uint64_t>(lParam)));
}

void CWnd::_AfxMsgOnDeleteItem(int nIDCtl, int64_t lParam)
{
    OnDeleteItem(nIDCtl, PointerOf<tagDELETEITEMSTRUCT*>(static_cast<uint64_t>(lParam)));
}

} // namespace vq
