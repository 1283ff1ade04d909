// The window class's message dispatch: the maps, reflection, the lookup cache and the messages
// the dispatch treats before the maps.

#include "Mac/MacMFC/Window/Wnd.h"

#include "Mac/MacMFC/Window/WndInternal.h"

namespace vq {

using namespace wnd_impl;

namespace {

AFX_MSG_CACHE _afxMsgCache[kMsgCacheSize];

} // namespace

void AfxResetMsgCache()
{
    std::memset(static_cast<void*>(_afxMsgCache), 0, sizeof(_afxMsgCache));
}

int64_t AfxCallWndProc(CWnd* pWnd, QWidget*, uint32_t nMsg, uint64_t wParam, int64_t lParam)
{
    if (pWnd == nullptr)
        return 0;
    return pWnd->WindowProc(nMsg, wParam, lParam);
}

// Messages.

int64_t CWnd::WindowProc(uint32_t message, uint64_t wParam, int64_t lParam)
{
    int64_t lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

int64_t CWnd::DefWindowProc(uint32_t, uint64_t, int64_t)
{
    return 0;
}

int64_t CWnd::Default()
{
    SetHandlerResult(false);
    return 0;
}

VQ_MSG_DISPATCH bool CWnd::OnWndMsg(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    switch (message) {
    case kMsgActivate:
        _AfxHandleActivate(this, wParam, WindowOf(static_cast<uint64_t>(lParam)));
        break;
    case kMsgSetCursor:
        if (_AfxHandleSetCursor(this, SignedLo(static_cast<uint64_t>(lParam)), Hi(static_cast<uint64_t>(lParam)))) {
            if (pResult != nullptr)
                *pResult = 1;
            return true;
        }
        break;
    case kMsgNotify: {
        const auto* pHeader = PointerOf<const tagNMHDR*>(static_cast<uint64_t>(lParam));
        if (pHeader == nullptr || pHeader->hwndFrom == nullptr)
            return false;
        int64_t lResult = 0;
        if (!OnNotify(wParam, lParam, &lResult))
            return false;
        if (pResult != nullptr)
            *pResult = lResult;
        return true;
    }
    case kMsgCommand:
        if (!OnCommand(wParam, lParam))
            return false;
        if (pResult != nullptr)
            *pResult = 1;
        return true;
    default:
        break;
    }

    const AFX_MSGMAP* pMessageMap = GetMessageMap();
    AfxLockGlobals(kLockTypeMsgCache);
    AFX_MSG_CACHE& cache = _afxMsgCache[CacheSlot(message, pMessageMap)];
    const AFX_MSGMAP_ENTRY* lpEntry = nullptr;
    if (cache.nMsg == message && cache.pMessageMap == pMessageMap) {
        lpEntry = cache.lpEntry;
    } else {
        cache.nMsg = message;
        cache.pMessageMap = pMessageMap;
        for (const AFX_MSGMAP* pMap = pMessageMap; pMap != nullptr && lpEntry == nullptr; pMap = pMap->pBaseMap) {
            lpEntry = message < kMsgRegisteredFirst ? AfxFindMessageEntry(pMap->lpEntries, message, 0, 0)
                                                    : FindRegisteredEntry(pMap->lpEntries, message);
        }
        cache.lpEntry = lpEntry;
    }
    AfxUnlockGlobals(kLockTypeMsgCache);
    if (lpEntry == nullptr)
        return false;

    if (lpEntry->nMessage == kMsgRegisteredFirst && message >= kMsgRegisteredFirst) {
        auto pfn = AfxFromMsgHandler<int64_t (CCmdTarget::*)(uint64_t, int64_t)>(lpEntry->pfn);
        const int64_t lResult = (this->*pfn)(wParam, lParam);
        if (pResult != nullptr)
            *pResult = lResult;
        return true;
    }
    return DispatchEntry(lpEntry, wParam, lParam, pResult);
}

VQ_MSG_DISPATCH bool CWnd::DispatchEntry(const AFX_MSGMAP_ENTRY* pEntry, uint64_t wParam, int64_t lParam,
                                         int64_t* pResult)
{
    const uint64_t l = static_cast<uint64_t>(lParam);
    const AFX_PMSG pfn = pEntry->pfn;
    int64_t lResult = 0;

    // Calls the handler in the shape Shape with the given arguments.
#define VQ_CALL(Shape, ...) (this->*AfxFromMsgHandler<Shape>(pfn))(__VA_ARGS__)

    switch (pEntry->nSig) {
    case AfxSig_Bool_Dc:
        lResult = VQ_CALL(bool(CCmdTarget::*)(CDC*), MacDCFromHandle(wParam)) ? 1 : 0;
        break;
    case AfxSig_Bool_Bool:
        lResult = VQ_CALL(bool(CCmdTarget::*)(bool), wParam != 0) ? 1 : 0;
        break;
    case AfxSig_Bool_U:
        lResult = VQ_CALL(bool(CCmdTarget::*)(uint32_t), static_cast<uint32_t>(wParam)) ? 1 : 0;
        break;
    case AfxSig_Bool_Handle:
        lResult = VQ_CALL(bool(CCmdTarget::*)(void*), PointerOf<void*>(wParam)) ? 1 : 0;
        break;
    case AfxSig_Int_WParam:
        lResult = VQ_CALL(int(CCmdTarget::*)(uint64_t), wParam);
        break;
    case AfxSig_Bool_WndUU:
        lResult = VQ_CALL(bool(CCmdTarget::*)(CWnd*, uint32_t, uint32_t), WindowOf(wParam), Lo(l), Hi(l)) ? 1 : 0;
        break;
    case AfxSig_Int_WndUU:
        lResult = VQ_CALL(int(CCmdTarget::*)(CWnd*, uint32_t, uint32_t), WindowOf(wParam), Lo(l), Hi(l));
        break;
    case AfxSig_Bool_WndLParam:
        lResult = VQ_CALL(bool(CCmdTarget::*)(CWnd*, int64_t), WindowOf(wParam), lParam) ? 1 : 0;
        break;
    case AfxSig_Bool_HelpInfo:
        lResult = VQ_CALL(bool(CCmdTarget::*)(tagHELPINFO*), PointerOf<tagHELPINFO*>(l)) ? 1 : 0;
        break;
    case AfxSig_Int_CreateStruct:
        lResult = VQ_CALL(int(CCmdTarget::*)(tagCREATESTRUCTA*), PointerOf<tagCREATESTRUCTA*>(l));
        break;
    case AfxSig_Brush_DcWndU: {
        const auto* pCtl = PointerOf<const AFX_CTLCOLOR*>(l);
        if (pCtl == nullptr)
            break;
        MacCtlColorScope scope(pCtl->hDC, pCtl->hWnd);
        lResult = reinterpret_cast<int64_t>(
            VQ_CALL(CBrush * (CCmdTarget::*)(CDC*, CWnd*, uint32_t), scope.GetDC(), scope.GetWindow(), pCtl->nCtlType));
        break;
    }
    case AfxSig_Brush_DcU: {
        const auto* pCtl = PointerOf<const AFX_CTLCOLOR*>(l);
        if (pCtl == nullptr)
            break;
        MacCtlColorScope scope(pCtl->hDC, nullptr);
        lResult =
            reinterpret_cast<int64_t>(VQ_CALL(CBrush * (CCmdTarget::*)(CDC*, uint32_t), scope.GetDC(), pCtl->nCtlType));
        break;
    }
    case AfxSig_Int_UListBoxU:
        // A list box is a window through single inheritance, so its address is the window's.
        lResult = VQ_CALL(int(CCmdTarget::*)(uint32_t, CListBox*, uint32_t), Lo(wParam),
                          reinterpret_cast<CListBox*>(WindowOf(l)), Hi(wParam));
        break;
    case AfxSig_Int_UU:
        lResult = VQ_CALL(int(CCmdTarget::*)(uint32_t, uint32_t), Lo(wParam), Hi(wParam));
        break;
    case AfxSig_Result_WParamLParam:
        lResult = VQ_CALL(int64_t(CCmdTarget::*)(uint64_t, int64_t), wParam, lParam);
        break;
    case AfxSig_Result_UUMenu:
        lResult = VQ_CALL(int64_t(CCmdTarget::*)(uint32_t, uint32_t, CMenu*), Lo(wParam), Hi(wParam), MenuOf(l));
        break;
    case AfxSig_Void:
        VQ_CALL(void(CCmdTarget::*)());
        break;
    case AfxSig_Void_U:
        VQ_CALL(void(CCmdTarget::*)(uint64_t), wParam);
        break;
    case AfxSig_Void_BoolU:
        VQ_CALL(void(CCmdTarget::*)(bool, uint32_t), wParam != 0, static_cast<uint32_t>(l));
        break;
    case AfxSig_Void_UU:
        VQ_CALL(void(CCmdTarget::*)(uint32_t, uint32_t), Lo(wParam), Hi(wParam));
        break;
    case AfxSig_Void_IntInt:
        VQ_CALL(void(CCmdTarget::*)(int, int), SignedLo(l), SignedHi(l));
        break;
    case AfxSig_Void_UUU:
        VQ_CALL(void(CCmdTarget::*)(uint32_t, uint32_t, uint32_t), static_cast<uint32_t>(wParam), Lo(l), Hi(l));
        break;
    case AfxSig_Void_UIntInt:
        VQ_CALL(void(CCmdTarget::*)(uint32_t, int, int), static_cast<uint32_t>(wParam), static_cast<int>(Lo(l)),
                static_cast<int>(Hi(l)));
        break;
    case AfxSig_Void_UWnd:
        VQ_CALL(void(CCmdTarget::*)(uint32_t, CWnd*), static_cast<uint32_t>(wParam), WindowOf(l));
        break;
    case AfxSig_U_WParam:
        lResult = static_cast<int64_t>(VQ_CALL(uint32_t(CCmdTarget::*)(uint64_t), wParam));
        break;
    case AfxSig_Int_Void:
        lResult = VQ_CALL(int(CCmdTarget::*)());
        break;
    case AfxSig_Void_ULParam:
        VQ_CALL(void(CCmdTarget::*)(uint32_t, int64_t), static_cast<uint32_t>(wParam), lParam);
        break;
    case AfxSig_Void_BoolWndWnd:
        VQ_CALL(void(CCmdTarget::*)(bool, CWnd*, CWnd*), m_hWnd != nullptr && WidgetOf(l) == m_hWnd, WindowOf(l),
                WindowOf(wParam));
        break;
    case AfxSig_Void_Dc:
        VQ_CALL(void(CCmdTarget::*)(CDC*), MacDCFromHandle(wParam));
        break;
    case AfxSig_Void_Menu:
        VQ_CALL(void(CCmdTarget::*)(CMenu*), MenuOf(wParam));
        break;
    case AfxSig_Void_MenuUBool:
        VQ_CALL(void(CCmdTarget::*)(CMenu*, uint32_t, bool), MenuOf(wParam), Lo(l), Hi(l) != 0);
        break;
    case AfxSig_Void_Wnd:
        VQ_CALL(void(CCmdTarget::*)(CWnd*), WindowOf(wParam));
        break;
    case AfxSig_Void_WndL:
        VQ_CALL(void(CCmdTarget::*)(CWnd*), WindowOf(l));
        break;
    case AfxSig_Void_WndUU:
        VQ_CALL(void(CCmdTarget::*)(CWnd*, uint32_t, uint32_t), WindowOf(wParam), Lo(l), Hi(l));
        break;
    case AfxSig_Void_WndPoint:
        VQ_CALL(void(CCmdTarget::*)(CWnd*, CPoint), WindowOf(wParam), PointOf(lParam));
        break;
    case AfxSig_Void_WndHandle:
        VQ_CALL(void(CCmdTarget::*)(CWnd*, void*), WindowOf(wParam), PointerOf<void*>(l));
        break;
    case AfxSig_Result_Void:
        lResult = VQ_CALL(int64_t(CCmdTarget::*)());
        break;
    case AfxSig_Void_UWndBool:
        VQ_CALL(void(CCmdTarget::*)(uint32_t, CWnd*, bool), Lo(wParam), WindowOf(l), Hi(wParam) != 0);
        break;
    case AfxSig_Void_UUScrollBar:
        // A scroll bar is a window through single inheritance, so its address is the window's.
        VQ_CALL(void(CCmdTarget::*)(uint32_t, uint32_t, CScrollBar*), static_cast<uint32_t>(SignedLo(wParam)),
                static_cast<uint32_t>(SignedHi(wParam)), reinterpret_cast<CScrollBar*>(WindowOf(l)));
        break;
    case AfxSig_Void_IntIntW:
        VQ_CALL(void(CCmdTarget::*)(int, int), SignedLo(wParam), SignedHi(wParam));
        break;
    case AfxSig_Void_LParam:
        VQ_CALL(void(CCmdTarget::*)(int64_t), lParam);
        break;
    case AfxSig_Void_WindowPos:
        VQ_CALL(void(CCmdTarget::*)(tagWINDOWPOS*), PointerOf<tagWINDOWPOS*>(l));
        break;
    case AfxSig_Void_WParamLParam:
        VQ_CALL(void(CCmdTarget::*)(uint64_t, int64_t), wParam, lParam);
        break;
    case AfxSig_Void_BoolNcCalcSize:
        VQ_CALL(void(CCmdTarget::*)(bool, tagNCCALCSIZE_PARAMS*), wParam != 0, PointerOf<tagNCCALCSIZE_PARAMS*>(l));
        break;
    case AfxSig_Void_IntItem:
    case AfxSig_Void_IntItem2:
        VQ_CALL(void(CCmdTarget::*)(int, int64_t), static_cast<int>(wParam), lParam);
        lResult = 1;
        break;
    case AfxSig_Int_IntCompareItem:
        lResult = VQ_CALL(int(CCmdTarget::*)(int, tagCOMPAREITEMSTRUCT*), static_cast<int>(wParam),
                          PointerOf<tagCOMPAREITEMSTRUCT*>(l));
        break;
    case AfxSig_U_Point:
        lResult = static_cast<int64_t>(VQ_CALL(uint32_t(CCmdTarget::*)(CPoint), PointOf(lParam)));
        break;
    case AfxSig_U_Void:
        lResult = static_cast<int64_t>(VQ_CALL(uint32_t(CCmdTarget::*)()));
        break;
    case AfxSig_Void_UULParam:
        VQ_CALL(void(CCmdTarget::*)(uint32_t, uint32_t, int64_t), Lo(wParam), Hi(wParam), lParam);
        break;
    case AfxSig_Void_UPoint:
        VQ_CALL(void(CCmdTarget::*)(uint32_t, CPoint), static_cast<uint32_t>(wParam), PointOf(lParam));
        break;
    case AfxSig_Bool_UShortPoint:
        // The wheel's point is in screen pixels, which are negative left of and above the
        // main screen.
        lResult = VQ_CALL(bool(CCmdTarget::*)(uint32_t, int16_t, CPoint), Lo(wParam),
                          static_cast<int16_t>(SignedHi(wParam)), PointOf(lParam))
                      ? 1
                      : 0;
        if (lResult == 0)
            return false;
        break;
    case AfxSig_Result_VoidCheck:
        lResult = VQ_CALL(int64_t(CCmdTarget::*)());
        if (lResult != 0)
            return false;
        break;
    default:
        // Command entries and unknown kinds call nothing.
        lResult = 0;
        break;
    }
#undef VQ_CALL

    if (pResult != nullptr)
        *pResult = lResult;
    return true;
}

bool CWnd::OnCommand(uint64_t wParam, int64_t lParam)
{
    const uint32_t nID = Lo(wParam);
    QWidget* hWndCtrl = WidgetOf(static_cast<uint64_t>(lParam));
    int nCode = 0;
    if (hWndCtrl != nullptr) {
        CWnd* pControl = GetPtrFromProperty(hWndCtrl);
        if (pControl == nullptr)
            return false;
        if (pControl->OnChildNotify(kMsgCommand, wParam, lParam, nullptr))
            return true;
        if (nID == 0)
            return false;
        nCode = static_cast<int>(Hi(wParam));
    } else {
        if (nID == 0)
            return false;
        // A command whose update handler disables it is swallowed here.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, kCodeUpdateQuery, &state, nullptr);
        if (!state.m_bEnabled)
            return true;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

bool CWnd::OnNotify(uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    auto* pHeader = PointerOf<tagNMHDR*>(static_cast<uint64_t>(lParam));
    if (pHeader == nullptr)
        return false;
    const int nID = ::vq::GetDlgCtrlID(pHeader->hwndFrom);
    if (OnChildNotify(kMsgNotify, wParam, lParam, pResult))
        return true;
    AFX_NOTIFY notify{pResult, pHeader};
    const uint32_t nCode = (kMsgNotify << 16) | (pHeader->code & 0xFFFF);
    return OnCmdMsg(static_cast<uint32_t>(nID) & 0xFFFF, static_cast<int>(nCode), &notify, nullptr);
}

bool CWnd::OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

bool CWnd::ReflectChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    switch (message) {
    case 0x002B:
    case 0x002C:
    case 0x002D:
    case 0x002E:
    case 0x002F:
    case 0x0039:
    case 0x0114:
    case 0x0115:
    case 0x0210:
        return OnWndMsg(message + kMsgReflectBase, wParam, lParam, pResult);
    case kMsgNotify: {
        auto* pHeader = PointerOf<tagNMHDR*>(static_cast<uint64_t>(lParam));
        if (pHeader == nullptr)
            return false;
        AFX_NOTIFY notify{pResult, pHeader};
        return OnCmdMsg(0, static_cast<int>(kReflectedNotifyBase + (pHeader->code & 0xFFFF)), &notify, nullptr);
    }
    case kMsgCommand:
        if (!OnCmdMsg(0, static_cast<int>(kReflectedCommandBase | Hi(wParam)), nullptr, nullptr))
            return false;
        if (pResult != nullptr)
            *pResult = 1;
        return true;
    default:
        if (message >= kMsgCtlColorFirst && message <= kMsgCtlColorLast) {
            if (pResult == nullptr)
                return false;
            AFX_CTLCOLOR ctl{nullptr, PointerOf<QPainter*>(wParam), message - kMsgCtlColorFirst};
            return OnWndMsg(kMsgReflectedCtlColor, 0, reinterpret_cast<int64_t>(&ctl), pResult) && *pResult != 0;
        }
        return false;
    }
}

int64_t CWnd::ReflectLastMsg(QWidget*, int64_t*)
{
    return 0;
}

bool CWnd::SendChildNotifyLastMsg(int64_t*)
{
    return true;
}

int64_t CWnd::SendMessage(uint32_t, uint64_t, int64_t)
{
    return 0;
}

bool CWnd::SendNotifyMessage(uint32_t, uint64_t, int64_t)
{
    return false;
}

int64_t CWnd::SendDlgItemMessage(int, uint32_t, uint64_t, int64_t)
{
    return 0;
}

bool CWnd::PostMessageA(uint32_t message, uint64_t wParam, int64_t lParam)
{
    return ::vq::PostMessageA(m_hWnd, message, wParam, lParam) != 0;
}

void CWnd::SendMessageToDescendants(uint32_t message, uint64_t wParam, int64_t lParam, bool bDeep, bool bOnlyPerm)
{
    for (const auto& [nID, pChild] : m_children) {
        if (pChild == nullptr)
            continue;
        AfxCallWndProc(pChild, pChild->m_hWnd, message, wParam, lParam);
        if (bDeep)
            pChild->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

void CWnd::SendMessageToDescendants(QWidget* hWnd, uint32_t message, uint64_t wParam, int64_t lParam, bool bDeep,
                                    bool bOnlyPerm)
{
    for (QWidget* hChild = ::vq::GetTopWindow(hWnd); hChild != nullptr;
         hChild = ::vq::GetNextWindow(hChild, kGwHwndNext)) {
        if (bOnlyPerm) {
            if (CWnd* pWnd = FromHandlePermanent(hChild))
                AfxCallWndProc(pWnd, hChild, message, wParam, lParam);
        } else {
            ::vq::SendMessage(hChild, message, wParam, lParam);
        }
        if (bDeep && ::vq::GetTopWindow(hChild) != nullptr)
            SendMessageToDescendants(hChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

bool CWnd::PreTranslateMessage(tagMSG*)
{
    return false;
}

bool CWnd::PreTranslateInput(tagMSG* pMsg)
{
    if (pMsg == nullptr)
        return false;
    const bool bKey = pMsg->message >= 0x0100 && pMsg->message <= 0x0108;
    const bool bMouse = pMsg->message >= 0x0200 && pMsg->message <= 0x0209;
    if (!bKey && !bMouse)
        return false;
    return IsDialogMessageA(pMsg);
}

bool CWnd::IsDialogMessageA(tagMSG* pMsg)
{
    return ::vq::IsDialogMessageA(m_hWnd, pMsg) != 0;
}

bool CWnd::WalkPreTranslateTree(QWidget* hWndStop, tagMSG* pMsg)
{
    if (pMsg == nullptr)
        return false;
    for (QWidget* hWnd = pMsg->hwnd; !IsPseudoWindowHandle(hWnd); hWnd = hWnd->parentWidget()) {
        if (CWnd* pWnd = FromHandlePermanent(hWnd))
            if (pWnd->PreTranslateMessage(pMsg))
                return true;
        if (hWnd == hWndStop)
            break;
    }
    return false;
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, bool)
{
    for (const auto& [nID, pChild] : m_children) {
        if (pChild == nullptr)
            continue;
        CCmdUI state;
        state.m_nID = static_cast<uint32_t>(pChild->GetDlgCtrlID());
        state.m_pOther = pChild;
        if (pChild->OnCmdMsg(0, static_cast<int>(kReflectedUpdateCode), &state, nullptr))
            continue;
        if (OnCmdMsg(state.m_nID, kCodeUpdateQuery, &state, nullptr))
            continue;
        state.DoUpdate(pTarget, 0);
    }
}

// Window activation and cursor messages that the dispatch treats before the maps.

void _AfxHandleActivate(CWnd* pWnd, uint64_t nState, CWnd* pWndOther)
{
    if (pWnd == nullptr || (pWnd->GetStyle() & kWsChild) != 0)
        return;
    CWnd* pTopLevel = pWnd->GetTopLevelParent();
    if (pTopLevel == nullptr)
        return;
    if (pWndOther != nullptr && pWndOther->GetTopLevelParent() == pTopLevel)
        return;
    QWidget* pair[2] = {pWnd->m_hWnd, pWndOther != nullptr ? pWndOther->m_hWnd : nullptr};
    pTopLevel->SendMessage(kMsgActivateTopLevel, nState, reinterpret_cast<int64_t>(&pair[0]));
}

bool _AfxHandleSetCursor(CWnd* pWnd, int nHitTest, uint32_t nMsg)
{
    constexpr int kHitError = -2;
    if (pWnd == nullptr || nHitTest != kHitError || (nMsg != 0x0201 && nMsg != 0x0204 && nMsg != 0x0207))
        return false;
    CWnd* pTopLevel = pWnd->GetTopLevelParent();
    if (pTopLevel == nullptr)
        return false;
    CWnd* pPopup = pTopLevel->GetLastActivePopup();
    if (pPopup == nullptr || pPopup == CWnd::GetForegroundWindow() || !pPopup->IsWindowEnabled())
        return false;
    pPopup->SetForegroundWindow();
    return true;
}

int64_t AfxWndProc(QWidget* hWnd, uint32_t nMsg, uint64_t wParam, int64_t lParam)
{
    constexpr uint32_t kMsgQueryAfxWndProc = 0x0360;
    if (nMsg == kMsgQueryAfxWndProc)
        return 1;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr || pWnd->m_hWnd != hWnd)
        return 1;
    return pWnd->WindowProc(nMsg, wParam, lParam);
}

} // namespace vq
