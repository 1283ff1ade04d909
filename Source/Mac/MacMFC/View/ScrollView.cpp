#include "Mac/MacMFC/View/ScrollView.h"

#include "Mac/MacMFC/App/PrintInfo.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/Cursor/Cursor.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/View/VQQtScrollArea.h"
#include "Mac/MacMFC/WinApi/NotImplemented.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QMdiSubWindow>

#include <algorithm>
#include <climits>

namespace vq {

namespace {

constexpr int kSbHorz = 0;
constexpr int kSbVert = 1;
constexpr uint32_t kMkShift = 0x0004;
constexpr uint32_t kMkControl = 0x0008;
constexpr uint32_t kWheelHorizontal = 0x8000;

// The Qt events a scroll view takes from its viewport: button press and release, mouse move,
// leave, resize, wheel and the set-cursor event.
const std::vector<int> kViewportEvents{2, 3, 5, 11, 14, 31, 1001};

CFrameWnd* ParentFrameOf(const CWnd* pWnd)
{
    for (CWnd* pParent = pWnd->GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
        if (pParent->IsFrameWnd())
            return dynamic_cast<CFrameWnd*>(pParent);
    }
    return nullptr;
}

} // namespace

IMPLEMENT_DYNAMIC(CScrollView, CView)

const CSize CScrollView::sizeDefault(0, 0);

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(0x0207, HandleMButtonDown)
END_MESSAGE_MAP()

CScrollView::CScrollView() = default;

CScrollView::~CScrollView()
{
    if (m_pAnchorWindow != nullptr)
        m_pAnchorWindow->DestroyWindow();
    m_pAnchorWindow.reset();
}

// The scroll-bar controls stand for the window's scroll bars.

int CScrollView::MacGetBarPos(int nBar) const
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    return pBar != nullptr ? pBar->GetScrollPos() : 0;
}

void CScrollView::MacSetBarPos(int nBar, int nPos)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        pBar->SetScrollPos(nPos, true);
}

int CScrollView::MacGetBarLimit(int nBar) const
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar == nullptr)
        return 0;
    int nMin = 0;
    int nMax = 0;
    pBar->GetScrollRange(&nMin, &nMax);
    return nMax;
}

void CScrollView::MacEnableBar(int nBar, bool bEnable)
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar == nullptr)
        return;
    if (!bEnable)
        pBar->SetScrollRange(0, 0, true);
    pBar->EnableWindow(bEnable);
}

void CScrollView::MacScrollWindow(int dx, int dy)
{
    // The content is drawn at the scroll position, so moving it means painting it again.
    if ((dx != 0 || dy != 0) && m_hWnd != nullptr)
        Update();
}

void CScrollView::GetClientRect(tagRECT* lpRect) const
{
    auto* pArea = qobject_cast<VQQtScrollArea*>(m_hWnd);
    if (lpRect != nullptr && pArea != nullptr && pArea->viewport() != nullptr) {
        *lpRect = tagRECT{0, 0, pArea->viewport()->width(), pArea->viewport()->height()};
        return;
    }
    CView::GetClientRect(lpRect);
}

int CScrollView::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    CWnd* pParent = GetParent();
    CFrameWnd* pFrame = ParentFrameOf(this);
    if (pFrame != nullptr) {
        CScrollBar* pHorz = pFrame->MacCreateScroll(kWsHScroll);
        CScrollBar* pVert = pFrame->MacCreateScroll(kWsVScroll);
        if (pHorz != nullptr)
            pHorz->SetOwner(this);
        if (pVert != nullptr)
            pVert->SetOwner(this);
    }

    QWidget* hParent = pParent != nullptr ? pParent->m_hWnd : nullptr;
    auto* pArea = new VQQtScrollArea(hParent, this);
    m_hWnd = pArea;
    m_hWindowWidget = pArea;
    m_bOwnsWidget = true;
    if (auto* pSubWindow = qobject_cast<QMdiSubWindow*>(hParent)) {
        if (pSubWindow->widget() != nullptr && pSubWindow->widget()->layout() != nullptr)
            pSubWindow->widget()->layout()->addWidget(pArea);
    }

    RegisterForQtEvents(kViewportEvents, pArea->viewport());
    RememberPtrToProperty();
    const int nID = pParent != nullptr ? pParent->MacGetChildId(this) : 0;
    ::vq::SetControlID(pArea, ControlID{nID, kControlKindView});
    pArea->SetupScrollBars(nullptr);

    // A view whose own creation failed must not pass for a made one.
    if (CView::OnCreate(lpCreateStruct) != 0)
        return -1;
    return 0;
}

void CScrollView::OnDestroy()
{
    if (auto* pArea = qobject_cast<VQQtScrollArea*>(m_hWnd))
        pArea->Cleanup();
    CView::OnDestroy();
}

void CScrollView::SetScrollSizes(int nMapMode, tagSIZE sizeTotal, const tagSIZE& sizePage, const tagSIZE& sizeLine)
{
    const int nOldMapMode = m_nMapMode;
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = sizeTotal;
    m_pageDev = sizePage;
    m_lineDev = sizeLine;
    if (m_totalDev.cy < 0)
        m_totalDev.cy = -m_totalDev.cy;
    if (m_pageDev.cy < 0)
        m_pageDev.cy = -m_pageDev.cy;
    if (m_lineDev.cy < 0)
        m_lineDev.cy = -m_lineDev.cy;
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    if (m_hWnd != nullptr) {
        UpdateBars();
        if (nOldMapMode != m_nMapMode)
            Invalidate(true);
    }
}

void CScrollView::SetScaleToFitSize(tagSIZE sizeTotal)
{
    m_nMapMode = kMmScaleToFit;
    m_totalLog = sizeTotal;
    if (m_hWnd != nullptr && (GetStyle() & (kWsHScroll | kWsVScroll)) != 0) {
        MacSetBarPos(kSbHorz, 0);
        MacSetBarPos(kSbVert, 0);
        MacEnableBar(kSbHorz, false);
        MacEnableBar(kSbVert, false);
    }
    CRect rectClient;
    GetClientRect(&rectClient);
    m_totalDev = CSize(rectClient.right, rectClient.bottom);
    if (m_hWnd != nullptr) {
        UpdateBars();
        Invalidate(true);
    }
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, tagSIZE& sizeTotal, tagSIZE& sizePage, tagSIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    return CPoint(MacGetBarPos(kSbHorz), MacGetBarPos(kSbVert));
}

CPoint CScrollView::GetScrollPosition() const
{
    if (m_nMapMode == kMmScaleToFit)
        return CPoint(0, 0);
    CPoint pt = GetDeviceScrollPosition();
    if (m_bCenter) {
        CRect rect;
        GetClientRect(&rect);
        if (m_totalDev.cx < rect.Width())
            pt.x = -((rect.Width() - m_totalDev.cx) / 2);
        if (m_totalDev.cy < rect.Height())
            pt.y = -((rect.Height() - m_totalDev.cy) / 2);
    }
    return pt;
}

void CScrollView::ScrollToPosition(tagPOINT pt)
{
    pt.x = std::clamp<int>(pt.x, 0, std::max(0, MacGetBarLimit(kSbHorz)));
    pt.y = std::clamp<int>(pt.y, 0, std::max(0, MacGetBarLimit(kSbVert)));
    ScrollToDevicePosition(pt);
}

void CScrollView::ScrollToDevicePosition(tagPOINT ptDev)
{
    const int xOrig = MacGetBarPos(kSbHorz);
    MacSetBarPos(kSbHorz, ptDev.x);
    const int yOrig = MacGetBarPos(kSbVert);
    MacSetBarPos(kSbVert, ptDev.y);
    MacScrollWindow(xOrig - ptDev.x, yOrig - ptDev.y);
}

void CScrollView::CenterOnPoint(CPoint ptCenter)
{
    CRect rect;
    GetClientRect(&rect);
    bool bHorz = false;
    bool bVert = false;
    CheckScrollBars(bHorz, bVert);
    int xDesired = ptCenter.x - rect.Width() / 2;
    int yDesired = ptCenter.y - rect.Height() / 2;
    if (!bHorz || xDesired < 0)
        xDesired = 0;
    else
        xDesired = std::min(xDesired, MacGetBarLimit(kSbHorz));
    if (!bVert || yDesired < 0)
        yDesired = 0;
    else
        yDesired = std::min(yDesired, MacGetBarLimit(kSbVert));
    MacSetBarPos(kSbHorz, xDesired);
    MacSetBarPos(kSbVert, yDesired);
    Update();
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr)
        return;
    if (m_nMapMode == kMmScaleToFit) {
        pDC->SetMapMode(kMmAnisotropic);
        pDC->SetWindowExt(m_totalLog);
        pDC->SetViewportExt(m_totalDev);
    } else {
        pDC->SetMapMode(m_nMapMode);
    }
    CPoint ptVpOrg(0, 0);
    if (!pDC->IsPrinting()) {
        ptVpOrg = CPoint(-MacGetBarPos(kSbHorz), -MacGetBarPos(kSbVert));
        if (m_bCenter) {
            CRect rect;
            GetClientRect(&rect);
            if (m_totalDev.cx < rect.Width())
                ptVpOrg.x = (rect.Width() - m_totalDev.cx) / 2;
            if (m_totalDev.cy < rect.Height())
                ptVpOrg.y = (rect.Height() - m_totalDev.cy) / 2;
        }
    }
    pDC->SetViewportOrg(ptVpOrg);
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::OnSize(uint32_t nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_nMapMode == kMmScaleToFit)
        SetScaleToFitSize(m_totalLog);
    else
        UpdateBars();
}

void CScrollView::GetScrollBarSizes(CSize& sizeSb)
{
    sizeSb = CSize(0, 0);
    if (GetScrollBarCtrl(kSbVert) == nullptr)
        sizeSb.cx = kScrollBarExtent;
    if (GetScrollBarCtrl(kSbHorz) == nullptr)
        sizeSb.cy = kScrollBarExtent;
}

bool CScrollView::GetTrueClientSize(CSize& size, CSize& sizeSb)
{
    CRect rect;
    GetClientRect(&rect);
    size = CSize(rect.right, rect.bottom);
    GetScrollBarSizes(sizeSb);
    const uint32_t dwStyle = GetStyle();
    if (sizeSb.cx != 0 && (dwStyle & kWsVScroll) != 0)
        size.cx += sizeSb.cx;
    if (sizeSb.cy != 0 && (dwStyle & kWsHScroll) != 0)
        size.cy += sizeSb.cy;
    return size.cx > sizeSb.cx && size.cy > sizeSb.cy;
}

void CScrollView::GetScrollBarState(CSize sizeClient, CSize& needSb, CSize& sizeRange, CPoint& ptMove,
                                    bool bInsideClient)
{
    CSize sizeSb;
    GetScrollBarSizes(sizeSb);
    sizeRange = CSize(m_totalDev.cx - sizeClient.cx, m_totalDev.cy - sizeClient.cy);
    ptMove = GetDeviceScrollPosition();

    needSb = CSize(0, 0);
    needSb.cx = sizeRange.cx > 0 ? 1 : 0;
    if (needSb.cx == 0)
        ptMove.x = 0;
    else if (bInsideClient)
        sizeRange.cy += sizeSb.cy;

    needSb.cy = sizeRange.cy > 0 ? 1 : 0;
    if (needSb.cy == 0)
        ptMove.y = 0;
    else if (bInsideClient)
        sizeRange.cx += sizeSb.cx;

    if (needSb.cy != 0 && needSb.cx == 0 && sizeRange.cx > 0) {
        needSb.cx = 1;
        sizeRange.cy += sizeSb.cy;
    }

    if (sizeRange.cx > 0 && ptMove.x >= sizeRange.cx)
        ptMove.x = sizeRange.cx;
    if (sizeRange.cy > 0 && ptMove.y >= sizeRange.cy)
        ptMove.y = sizeRange.cy;
}

void CScrollView::UpdateBars()
{
    if (m_bInsideUpdate)
        return;
    m_bInsideUpdate = true;

    CRect rectClient;
    CSize sizeClient;
    CSize sizeSb;
    GetClientRect(&rectClient);
    if (!GetTrueClientSize(sizeClient, sizeSb)) {
        if (rectClient.Width() > 0 && rectClient.Height() > 0) {
            MacEnableBar(kSbHorz, false);
            MacEnableBar(kSbVert, false);
        }
        m_bInsideUpdate = false;
        return;
    }

    CSize needSb;
    CSize sizeRange;
    CPoint ptMove;
    GetScrollBarState(sizeClient, needSb, sizeRange, ptMove, true);
    if (needSb.cx != 0)
        sizeClient.cy -= sizeSb.cy;
    if (needSb.cy != 0)
        sizeClient.cx -= sizeSb.cx;

    ScrollToDevicePosition(ptMove);

    const struct
    {
        int nBar;
        bool bNeeded;
        int nTotal;
        int nClient;
        int nRange;
    } axes[] = {
        {kSbHorz, needSb.cx != 0, m_totalDev.cx, sizeClient.cx, sizeRange.cx},
        {kSbVert, needSb.cy != 0, m_totalDev.cy, sizeClient.cy, sizeRange.cy},
    };
    for (const auto& axis : axes) {
        MacEnableBar(axis.nBar, axis.bNeeded);
        if (!axis.bNeeded)
            continue;
        CScrollBar* pBar = GetScrollBarCtrl(axis.nBar);
        if (pBar == nullptr)
            continue;
        tagSCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = kSifPage | kSifRange;
        info.nMin = 0;
        info.nMax = axis.nTotal - 1;
        info.nPage = static_cast<uint32_t>(axis.nClient);
        if (pBar->SetScrollInfo(&info, true) == 0)
            pBar->SetScrollRange(0, axis.nRange, true);
    }
    m_bInsideUpdate = false;
}

void CScrollView::OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    NOT_IMPLEMENTED_WARN();
    if (pScrollBar != nullptr && pScrollBar == GetScrollBarCtrl(kSbHorz))
        OnScroll((nSBCode & 0xFF) | 0xFF00, nPos, true);
}

void CScrollView::OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && pScrollBar == GetScrollBarCtrl(kSbVert))
        OnScroll(0x00FF | ((nSBCode & 0xFF) << 8), nPos, true);
}

bool CScrollView::OnScroll(uint32_t nScrollCode, uint32_t nPos, bool bDoScroll)
{
    struct Axis
    {
        uint32_t nCode;
        int nLine;
        int nPage;
        int nOrig;
    };
    const Axis axes[2] = {
        {nScrollCode & 0xFF, m_lineDev.cx, m_pageDev.cx, MacGetBarPos(kSbHorz)},
        {(nScrollCode >> 8) & 0xFF, m_lineDev.cy, m_pageDev.cy, MacGetBarPos(kSbVert)},
    };
    int64_t moved[2] = {axes[0].nOrig, axes[1].nOrig};
    for (int i = 0; i < 2; ++i) {
        const Axis& axis = axes[i];
        switch (axis.nCode) {
        case kSbTop:
            moved[i] = 0;
            break;
        case kSbBottom:
            moved[i] = INT_MAX;
            break;
        case kSbLineUp:
            moved[i] -= axis.nLine;
            break;
        case kSbLineDown:
            moved[i] += axis.nLine;
            break;
        case kSbPageUp:
            moved[i] -= axis.nPage;
            break;
        case kSbPageDown:
            moved[i] += axis.nPage;
            break;
        case kSbThumbTrack:
            moved[i] = static_cast<int>(nPos);
            break;
        default:
            break;
        }
    }
    // The bars are moved once, by OnScrollBy; moving them here as well would scroll twice.
    const CSize delta(static_cast<int>(std::clamp<int64_t>(moved[0] - axes[0].nOrig, INT_MIN, INT_MAX)),
                      static_cast<int>(std::clamp<int64_t>(moved[1] - axes[1].nOrig, INT_MIN, INT_MAX)));
    const bool bResult = OnScrollBy(delta, bDoScroll);
    if (bResult && bDoScroll)
        UpdateWindow();
    return bResult;
}

bool CScrollView::OnScrollBy(CSize sizeScroll, bool bDoScroll)
{
    const uint32_t dwStyle = GetStyle();
    CScrollBar* pBar = GetScrollBarCtrl(kSbVert);
    if ((pBar != nullptr && !pBar->IsWindowEnabled()) || (pBar == nullptr && (dwStyle & kWsVScroll) == 0))
        sizeScroll.cy = 0;
    pBar = GetScrollBarCtrl(kSbHorz);
    if ((pBar != nullptr && !pBar->IsWindowEnabled()) || (pBar == nullptr && (dwStyle & kWsHScroll) == 0))
        sizeScroll.cx = 0;

    const int xOrig = MacGetBarPos(kSbHorz);
    const int xMax = std::max(0, MacGetBarLimit(kSbHorz));
    const int x = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(xOrig) + sizeScroll.cx, 0, xMax));
    const int yOrig = MacGetBarPos(kSbVert);
    const int yMax = std::max(0, MacGetBarLimit(kSbVert));
    const int y = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(yOrig) + sizeScroll.cy, 0, yMax));
    if (x == xOrig && y == yOrig)
        return false;
    if (bDoScroll) {
        if (x != xOrig)
            MacSetBarPos(kSbHorz, x);
        if (y != yOrig)
            MacSetBarPos(kSbVert, y);
        MacScrollWindow(xOrig - x, yOrig - y);
    }
    return true;
}

bool CScrollView::OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt)
{
    if ((nFlags & (kMkControl | kMkShift)) != 0 || GetParentSplitter(this, true) != nullptr)
        return false;
    return DoMouseWheel(nFlags, zDelta, pt);
}

bool CScrollView::DoMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint)
{
    const bool bHorz = (nFlags & kWheelHorizontal) != 0;
    const uint32_t nCode = zDelta > 0 ? kSbLineUp : kSbLineDown;
    if (bHorz) {
        const int nSaved = m_lineDev.cx;
        m_lineDev.cx *= 2;
        OnHScroll(nCode, 0, GetScrollBarCtrl(kSbHorz));
        m_lineDev.cx = nSaved;
    } else {
        const int nSaved = m_lineDev.cy;
        m_lineDev.cy *= 2;
        OnVScroll(nCode, 0, GetScrollBarCtrl(kSbVert));
        m_lineDev.cy = nSaved;
    }
    return true;
}

CSize CScrollView::GetWheelScrollDistance(CSize sizeDistance, bool bHorz, bool bVert)
{
    return CSize(bHorz ? sizeDistance.cx / 10 : 0, bVert ? sizeDistance.cy / 10 : 0);
}

int64_t CScrollView::HandleMButtonDown(uint64_t, int64_t)
{
    return 0;
}

void CScrollView::CheckScrollBars(bool& bHasHorzBar, bool& bHasVertBar) const
{
    const uint32_t dwStyle = GetStyle();
    CScrollBar* pBar = GetScrollBarCtrl(kSbVert);
    bHasVertBar = (pBar != nullptr && pBar->IsWindowEnabled()) || (pBar == nullptr && (dwStyle & kWsVScroll) != 0);
    pBar = GetScrollBarCtrl(kSbHorz);
    bHasHorzBar = (pBar != nullptr && pBar->IsWindowEnabled()) || (pBar == nullptr && (dwStyle & kWsHScroll) != 0);
}

void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush)
{
    if (pDC == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    if (m_totalDev.cx < rect.right) {
        const CRect rectRight(m_totalDev.cx, 0, rect.right, rect.bottom);
        pDC->FillRect(&rectRight, pBrush);
    }
    if (m_totalDev.cy < rect.bottom) {
        const CRect rectBottom(0, m_totalDev.cy, m_totalDev.cx, rect.bottom);
        if (!rectBottom.IsRectEmpty())
            pDC->FillRect(&rectBottom, pBrush);
    }
}

void CScrollView::ResizeParentToFit(bool bShrinkOnly)
{
    CFrameWnd* pFrame = ParentFrameOf(this);
    if (pFrame == nullptr || pFrame->m_hWnd == nullptr || m_hWnd == nullptr)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    const int cxExtra = pFrame->m_hWnd->width() - rectClient.Width();
    const int cyExtra = pFrame->m_hWnd->height() - rectClient.Height();
    int cx = m_totalDev.cx + cxExtra;
    int cy = m_totalDev.cy + cyExtra;
    if (bShrinkOnly) {
        cx = std::min(cx, pFrame->m_hWnd->width());
        cy = std::min(cy, pFrame->m_hWnd->height());
    }
    pFrame->m_hWnd->resize(cx, cy);
}

CCursor* CScrollView::SetCursor(CCursor* pCursor)
{
    auto* pArea = qobject_cast<VQQtScrollArea*>(m_hWnd);
    if (pCursor != nullptr && pArea != nullptr)
        pCursor->SetCursor(pArea->viewport());
    return nullptr;
}

void CScrollView::Update()
{
    if (auto* pArea = qobject_cast<VQQtScrollArea*>(m_hWnd))
        pArea->viewport()->update();
}

void CScrollView::CalcWindowRect(tagRECT*, uint32_t) {}

} // namespace vq
