#include "Mac/MacMFC/Bars/ControlBar.h"

#include "Mac/MacMFC/Bars/DockBar.h"
#include "Mac/MacMFC/Bars/DockContext.h"
#include "Mac/MacMFC/Bars/DockState.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <cstdlib>

namespace vq {

namespace {

constexpr uint32_t kWsClipSiblings = 0x04000000;
constexpr uint32_t kSwpNoActivate = 0x0010;
constexpr int kMaNoActivate = 3;
constexpr uint64_t kTimerWait = 8;
constexpr uint64_t kTimerCheck = 9;
constexpr int kTtnGetDispInfo = -530;
constexpr int kTtnGetDispInfoOld = -520;
constexpr int64_t kHelpHitToolBase = 0x10000;
constexpr int64_t kHelpHitBarBase = 0x50000;

// The record of a tool-tip text request.
struct ToolTipTextRecord
{
    tagNMHDR hdr;
    char* lpszText;
    char szText[80];
    void* hinst;
    uint32_t uFlags;
    int64_t lParam;
};

bool RoutedToOwner(uint32_t message)
{
    return message == kMsgCommand || message == kMsgNotify || (message >= 0x002B && message <= 0x002F)
           || message == 0x0039;
}

} // namespace

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_CTLCOLOR()
ON_MESSAGE(0x0363, OnIdleUpdateCmdUI)
ON_MESSAGE(0x0361, OnSizeParent)
ON_WM_WINDOWPOSCHANGING()
ON_WM_SHOWWINDOW()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEACTIVATE()
ON_WM_CANCELMODE()
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(0x0364, OnInitialUpdate)
ON_MESSAGE(0x0366, OnHelpHitTest)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    m_pInPlaceOwner = nullptr;
    CControlBar::DestroyWindow();
    if (m_pDockSite != nullptr)
        m_pDockSite->RemoveControlBar(this);
    // A dock bar that outlives this bar must not keep pointing at it. Only the entry goes:
    // without the dock context no floating frame is hidden or destroyed from a destructor.
    if (m_pDockBar != nullptr && m_pDockBar != this) {
        CDockContext* pDockContext = m_pDockContext;
        m_pDockContext = nullptr;
        m_pDockBar->RemoveControlBar(this, -1, -1);
        m_pDockContext = pDockContext;
        m_pDockBar = nullptr;
    }
    delete m_pDockContext;
    m_pDockContext = nullptr;
    std::free(m_pData);
    m_pData = nullptr;
}

void CControlBar::PostNcDestroy()
{
    if (m_bBarAutoDelete)
        delete this;
}

void CControlBar::SetInPlaceOwner(CWnd* pWnd)
{
    m_pInPlaceOwner = pWnd;
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

bool CControlBar::PreCreateWindow(tagCREATESTRUCTA& cs)
{
    cs.style = static_cast<int32_t>(static_cast<uint32_t>(cs.style) | kWsClipSiblings);
    if ((m_dwStyle & CBRS_BORDER_3D) == 0) {
        uint32_t dwNewBorders = 0;
        switch (m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) {
        case CBRS_LEFT:
        case CBRS_RIGHT:
            dwNewBorders = CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM;
            break;
        case CBRS_TOP:
            dwNewBorders = CBRS_BORDER_TOP;
            break;
        case CBRS_BOTTOM:
            dwNewBorders = CBRS_BORDER_BOTTOM;
            break;
        default:
            break;
        }
        if (dwNewBorders != 0)
            m_dwStyle = (m_dwStyle & ~CBRS_BORDER_ANY) | dwNewBorders | CBRS_BORDER_3D;
    }
    return true;
}

void CControlBar::SetBarStyle(uint32_t dwStyle)
{
    // Tool tips are switched by the tool-tips bit; the window layer has nothing to switch.
    if (m_dwStyle != dwStyle) {
        const uint32_t dwOldStyle = m_dwStyle;
        m_dwStyle = dwStyle;
        OnBarStyleChange(dwOldStyle, dwStyle);
    }
}

void CControlBar::OnBarStyleChange(uint32_t, uint32_t) {}

bool CControlBar::AllocElements(int nElements, int cbElement)
{
    void* pData = nullptr;
    if (nElements > 0) {
        if (cbElement <= 0)
            return false;
        pData = std::calloc(static_cast<size_t>(nElements), static_cast<size_t>(cbElement));
        if (pData == nullptr)
            return false;
    }
    std::free(m_pData);
    m_pData = pData;
    m_nCount = nElements;
    return true;
}

CSize CControlBar::CalcFixedLayout(bool bStretch, bool bHorz)
{
    if (!bStretch)
        return CSize(0, 0);
    return bHorz ? CSize(kStretchExtent, 0) : CSize(0, kStretchExtent);
}

CSize CControlBar::CalcDynamicLayout(int, uint32_t nMode)
{
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

bool CControlBar::IsDockBar() const
{
    return false;
}

uint64_t CControlBar::ResetTimer(uint64_t nEvent, uint32_t nTime)
{
    KillTimer(kTimerWait);
    KillTimer(kTimerCheck);
    return SetTimer(nEvent, nTime, nullptr);
}

void CControlBar::OnTimer(uint64_t) {}
void CControlBar::OnPaint() {}
void CControlBar::EraseNonClient() {}
void CControlBar::OnDestroy() {}
void CControlBar::OnWindowPosChanging(tagWINDOWPOS*) {}
void CControlBar::DrawBorders(CDC*, CRect&) {}
void CControlBar::DrawGripper(CDC*, const CRect&) {}
void CControlBar::CalcInsideRect(CRect&, bool) const {}

CBrush* CControlBar::OnCtlColor(CDC*, CWnd*, uint32_t)
{
    return nullptr;
}

int CControlBar::SetStatusText(int)
{
    return 0;
}

bool CControlBar::PreTranslateMessage(tagMSG*)
{
    return false;
}

uint32_t CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS*)
{
    return 0;
}

void CControlBar::DoPaint(CDC* pDC)
{
    CRect rect(0, 0, 0, 0);
    GetClientRect(&rect);
    DrawBorders(pDC, rect);
    DrawGripper(pDC, rect);
}

int64_t CControlBar::WindowProc(uint32_t message, uint64_t wParam, int64_t lParam)
{
    if (!RoutedToOwner(message))
        return CWnd::WindowProc(message, wParam, lParam);

    int64_t lResult = 0;
    if (OnWndMsg(message, wParam, lParam, &lResult))
        return lResult;

    if (message == kMsgCommand && m_pInPlaceOwner != nullptr) {
        lResult = m_pInPlaceOwner->SendMessage(message, wParam, lParam);
    } else {
        CWnd* pOwner = GetOwner();
        lResult = pOwner != nullptr ? pOwner->SendMessage(message, wParam, lParam) : 0;
        if (message == kMsgNotify && lParam != 0) {
            const auto* pRecord = reinterpret_cast<const ToolTipTextRecord*>(lParam);
            const int nCode = static_cast<int>(static_cast<int32_t>(pRecord->hdr.code));
            if ((nCode == kTtnGetDispInfo || nCode == kTtnGetDispInfoOld) && pRecord->szText[0] == '\0'
                && pRecord->lpszText == nullptr)
                return CWnd::WindowProc(message, wParam, lParam);
        }
    }
    return lResult;
}

int64_t CControlBar::OnHelpHitTest(uint64_t, int64_t lParam)
{
    const int64_t nHit = OnToolHitTest(CPoint(lParam), nullptr);
    if (nHit != -1)
        return kHelpHitToolBase + nHit;
    const int nID = GetDlgCtrlID();
    return nID != 0 ? kHelpHitBarBase + nID : 0;
}

int CControlBar::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The tool-tips bit would switch tool tips on here; the window layer has none to switch.
    CWnd* pParent = GetParent();
    if (pParent != nullptr && pParent->IsFrameWnd()) {
        m_pDockSite = static_cast<CFrameWnd*>(pParent);
        m_pDockSite->AddControlBar(this);
    }
    return 0;
}

bool CControlBar::DestroyWindow()
{
    if (m_hWnd != nullptr && IsFloating()) {
        CFrameWnd* pFrame = GetDockingFrame();
        if (pFrame != nullptr && pFrame != static_cast<CWnd*>(this))
            return pFrame->DestroyWindow();
    }
    return CWnd::DestroyWindow();
}

bool CControlBar::IsFloating() const
{
    if (IsDockBar())
        return static_cast<const CDockBar*>(this)->m_bFloating;
    return m_pDockBar != nullptr && m_pDockBar->m_bFloating;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    CFrameWnd* pFrame = GetParentFrame();
    return pFrame != nullptr ? pFrame : m_pDockSite;
}

void CControlBar::EnableDocking(uint32_t dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
    if (m_pDockContext == nullptr)
        m_pDockContext = new CDockContext(this);
    if (m_hWndOwner == nullptr)
        SetOwner(GetParent());
}

int CControlBar::OnMouseActivate(CWnd* pDesktopWnd, uint32_t nHitTest, uint32_t message)
{
    const CControlBar* pRelevant = IsDockBar() ? this : m_pDockBar;
    if (pRelevant != nullptr && pRelevant->IsFloating())
        return kMaNoActivate; // the top parent would be activated; no window can be here
    return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

void CControlBar::OnLButtonDown(uint32_t, CPoint)
{
    CRect rect(0, 0, 0, 0);
    GetClientRect(&rect);
    // Qt handles the click.
    SetHandlerResult(false);
}

void CControlBar::OnLButtonDblClk(uint32_t nFlags, CPoint point)
{
    if (m_pDockBar != nullptr && OnToolHitTest(point, nullptr) == -1) {
        if (m_pDockContext != nullptr)
            m_pDockContext->ToggleDocking();
        return;
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CControlBar::DelayShow(bool bShow)
{
    m_nStateFlags &= ~(kDelayHide | kDelayShow);
    const bool bVisible = (GetStyle() & kWsVisible) != 0;
    if (bShow && !bVisible)
        m_nStateFlags |= kDelayShow;
    else if (!bShow && bVisible)
        m_nStateFlags |= kDelayHide;
}

bool CControlBar::IsVisible() const
{
    if ((m_nStateFlags & kDelayHide) != 0)
        return false;
    if ((m_nStateFlags & kDelayShow) != 0)
        return true;
    return (GetStyle() & kWsVisible) != 0;
}

int64_t CControlBar::OnIdleUpdateCmdUI(uint64_t wParam, int64_t)
{
    const uint32_t dwStyle = GetStyle();
    const uint32_t nState = m_nStateFlags;
    m_nStateFlags &= ~(kDelayHide | kDelayShow);

    constexpr uint32_t kHideFlags = 0x97; // hide, no activation, z-order, move or size
    constexpr uint32_t kShowFlags = 0x57;
    if ((dwStyle & kWsVisible) != 0 && (nState & kDelayHide) != 0)
        SetWindowPos(nullptr, 0, 0, 0, 0, kHideFlags);
    else if ((nState & kDelayShow) != 0 && (dwStyle & kWsVisible) == 0)
        SetWindowPos(nullptr, 0, 0, 0, 0, kShowFlags);

    if (!IsVisible() || (m_pDockBar != nullptr && !m_pDockBar->IsVisible()))
        return 0;

    CWnd* pOwner = GetOwner();
    CFrameWnd* pTarget =
        (pOwner != nullptr && pOwner->IsFrameWnd()) ? static_cast<CFrameWnd*>(pOwner) : GetParentFrame();
    if (pTarget == nullptr)
        return 0;
    OnUpdateCmdUI(pTarget, wParam != 0);
    return 0;
}

int64_t CControlBar::OnInitialUpdate(uint64_t, int64_t)
{
    return OnIdleUpdateCmdUI(1, 0);
}

int64_t CControlBar::OnSizeParent(uint64_t, int64_t lParam)
{
    // Only a visible aligned bar would take space, and the effective style here is always 0:
    // Qt lays the frame out, so the layout record is left alone.
    RecalcDelayShow(reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam));
    return 0;
}

void CControlBar::GetBarInfo(CControlBarInfo* pInfo)
{
    pInfo->m_nBarID = static_cast<uint32_t>(GetDlgCtrlID());
    pInfo->m_pBar = this;
    pInfo->m_bVisible = IsVisible() ? 1 : 0;
    pInfo->m_nMRUWidth = m_nMRUWidth;
    CRect rect(0, 0, 0, 0);
    GetWindowRect(&rect);
    pInfo->m_pointPos = rect.TopLeft();
    if (m_pDockContext != nullptr) {
        pInfo->m_bDocking = 1;
        pInfo->m_uMRUDockID = m_pDockContext->m_uMRUDockID;
        pInfo->m_rectMRUDockPos = m_pDockContext->m_rectMRUDockPos;
        pInfo->m_dwMRUFloatStyle = m_pDockContext->m_dwMRUFloatStyle;
        pInfo->m_ptMRUFloatPos = m_pDockContext->m_ptMRUFloatPos;
    }
    if (!IsDockBar())
        return;

    const auto* pDockBar = static_cast<const CDockBar*>(this);
    pInfo->m_bDockBar = 1;
    pInfo->m_bFloating = pDockBar->m_bFloating ? 1 : 0;
    if (pDockBar->m_bFloating) {
        GetWindowRect(&rect);
        pInfo->m_pointPos = rect.TopLeft();
    }
    pInfo->m_bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 ? 1 : 0;
    for (int i = 0; i < pDockBar->m_arrBars.GetSize(); ++i) {
        void* pEntry = pDockBar->m_arrBars[i];
        const auto nEntry = reinterpret_cast<uintptr_t>(pEntry);
        uintptr_t nID = 0;
        if (nEntry >= CDockBar::kFirstPointer)
            nID = static_cast<uintptr_t>(static_cast<CControlBar*>(pEntry)->GetDlgCtrlID()) & 0xFFFF;
        else if (nEntry != 0)
            nID = nEntry | CControlBarInfo::kPlaceHolderFlag;
        pInfo->m_arrBarID.Add(reinterpret_cast<void*>(nID));
    }
}

void CControlBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd*)
{
    if (IsDockBar())
        return;
    m_nMRUWidth = pInfo->m_nMRUWidth;
    CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
    if (pInfo->m_bDocking && m_pDockContext != nullptr) {
        m_pDockContext->m_uMRUDockID = pInfo->m_uMRUDockID;
        m_pDockContext->m_rectMRUDockPos = pInfo->m_rectMRUDockPos;
        m_pDockContext->m_dwMRUFloatStyle = pInfo->m_dwMRUFloatStyle;
        m_pDockContext->m_ptMRUFloatPos = pInfo->m_ptMRUFloatPos;
    }
    uint32_t nFlags = kSwpNoSize | kSwpNoActivate | kSwpNoZOrder;
    if (m_pDockBar == nullptr)
        nFlags |= kSwpNoMove;
    nFlags |= pInfo->m_bVisible ? kSwpShowWindow : kSwpHideWindow;
    SetWindowPos(nullptr, pInfo->m_pointPos.x, pInfo->m_pointPos.y, 0, 0, nFlags);
}

} // namespace vq
