#include "Mac/MacMFC/Print/PreviewView.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/App/PrintInfo.h"
#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/Bars/DialogBar.h"
#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/Cursor/Cursor.h"
#include "Mac/MacMFC/Cursor/CursorCalls.h"
#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/WinApi/WinApi.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Mac/MacMFC/Window/WndMessageMap.h"

#include <QtGui/QCursor>
#include <QtPrintSupport/QPrintDialog>

#include <algorithm>

namespace vq {

namespace {

constexpr int kSbHorz = 0;
constexpr int kSbVert = 1;
constexpr uint32_t kUnknownMaxPage = 0xFFFF;

CCursor* ArrowCursor()
{
    return LoadCursorA(nullptr, reinterpret_cast<const char*>(static_cast<uintptr_t>(CPreviewView::kIdcArrow)));
}

} // namespace

IMPLEMENT_DYNAMIC(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
ON_WM_SIZE()
ON_WM_CREATE()
ON_COMMAND(kIdClose, OnPreviewClose)
ON_COMMAND(kIdNumPage, OnNumPageChange)
ON_COMMAND(kIdNext, OnNextPage)
ON_COMMAND(kIdPrev, OnPrevPage)
ON_COMMAND(kIdPrint, OnPreviewPrint)
ON_COMMAND(kIdZoomIn, OnZoomIn)
ON_COMMAND(kIdZoomOut, OnZoomOut)
ON_UPDATE_COMMAND_UI(kIdNumPage, OnUpdateNumPageChange)
ON_UPDATE_COMMAND_UI(kIdNext, OnUpdateNextPage)
ON_UPDATE_COMMAND_UI(kIdPrev, OnUpdatePrevPage)
ON_UPDATE_COMMAND_UI(kIdZoomIn, OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(kIdZoomOut, OnUpdateZoomOut)
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CPreviewView::CPreviewView() : m_pPageInfo(m_pageInfoArray), m_pageInfoArray{}
{
    m_bCenter = true;
    m_nMapMode = kMmText;
}

CPreviewView::~CPreviewView()
{
    m_dcPrint.Detach();
    delete m_pPreviewInfo;
    if (m_pPageInfo != m_pageInfoArray)
        delete[] m_pPageInfo;
    delete m_pToolBar;
    if (m_hMagnifyCursor != nullptr) {
        // The magnify cursor must not stay on screen once it is gone.
        ::vq::SetCursor(ArrowCursor(), m_hWnd);
        DestroyCursor(m_hMagnifyCursor);
    }
}

int CPreviewView::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    const int nResult = CScrollView::OnCreate(lpCreateStruct);
    if (nResult == -1)
        return -1;
    const auto* pContext =
        lpCreateStruct != nullptr ? static_cast<const CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
    if (pContext != nullptr)
        m_pOrigView = pContext->m_pLastView;
    return nResult;
}

void CPreviewView::SetPrintView(CView*) {}
void CPreviewView::OnPreviewClose() {}
void CPreviewView::OnPreviewPrint() {}
void CPreviewView::PositionPage(uint32_t) {}
void CPreviewView::OnDisplayPageNumber(uint32_t, uint32_t) {}
void CPreviewView::OnDraw(CDC*) {}

bool CPreviewView::OnEraseBkgnd(CDC*)
{
    return false;
}

bool CPreviewView::PageRange(uint32_t& nMin, uint32_t& nMax) const
{
    if (m_pPreviewInfo == nullptr || m_pPreviewInfo->m_pPD == nullptr)
        return false;
    nMin = static_cast<uint32_t>(m_pPreviewInfo->m_pPD->minPage());
    nMax = static_cast<uint32_t>(m_pPreviewInfo->m_pPD->maxPage());
    return true;
}

void CPreviewView::ClearRatios()
{
    for (uint32_t i = 0; i < m_nMaxPages; ++i)
        m_pPageInfo[i].sizeScaleRatio.cx = 0;
}

void CPreviewView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_nZoomState == kZoomOut)
        CView::OnPrepareDC(pDC, pInfo);
    else if (m_pPageInfo[0].sizeScaleRatio.cx != 0)
        CScrollView::OnPrepareDC(pDC, pInfo);
}

void CPreviewView::CalcScaleRatio(CSize screenSize, CSize actualSize, CSize& ratio)
{
    if (screenSize.cx < MulDiv(actualSize.cx, screenSize.cy, actualSize.cy))
        ratio = CSize(screenSize.cx, actualSize.cx);
    else
        ratio = CSize(screenSize.cy, actualSize.cy);
}

CSize CPreviewView::CalcPageDisplaySize()
{
    CSize windowSize;
    CSize scrollSize;
    GetTrueClientSize(windowSize, scrollSize);
    uint32_t nMin = 0;
    uint32_t nMax = 0;
    if (m_nZoomState == kZoomOut && PageRange(nMin, nMax) && nMax != kUnknownMaxPage && nMax != nMin)
        windowSize.cx -= scrollSize.cx;
    m_nSecondPageOffset = (windowSize.cx - kMargin) / 2;
    windowSize.cx = m_nPages == 2 ? (windowSize.cx - 3 * kMargin) / 2 : windowSize.cx - 2 * kMargin;
    windowSize.cy -= 2 * kMargin;
    return windowSize;
}

void CPreviewView::SetScaledSize(uint32_t nPage)
{
    if (nPage >= m_nMaxPages)
        return;
    PAGE_INFO& page = m_pPageInfo[nPage];
    const CSize z = page.sizeZoomOutRatio;
    const CSize windowSize = CalcPageDisplaySize();
    switch (m_nZoomState) {
    case kZoomOut:
        page.sizeScaleRatio = z;
        break;
    case kZoomMiddle:
        page.sizeScaleRatio = z.cx < z.cy ? CSize((z.cx + z.cy) / 2, z.cy) : CSize((3 * z.cx - z.cy) / 2, z.cy);
        break;
    default:
        page.sizeScaleRatio = z.cx < z.cy ? CSize(1, 1) : CSize(2 * z.cx - z.cy, z.cy);
        break;
    }
    const CSize& ratio = page.sizeScaleRatio;
    const CSize scaled(MulDiv(page.sizeUnscaled.cx, ratio.cx, ratio.cy),
                       MulDiv(page.sizeUnscaled.cy, ratio.cx, ratio.cy));
    page.rectScreen = CRect(kMargin, kMargin, scaled.cx + kMargin + 3, scaled.cy + kMargin + 3);
    if (m_nZoomState == kZoomOut) {
        page.rectScreen.OffsetRect((windowSize.cx - page.rectScreen.Width()) / 2 - 1,
                                   (windowSize.cy - page.rectScreen.Height()) / 2 - 1);
        if (nPage == 1)
            page.rectScreen.OffsetRect(m_nSecondPageOffset, 0);
    } else {
        const CSize total(page.rectScreen.Width() + 2 * kMargin, page.rectScreen.Height() + 2 * kMargin);
        SetScrollSizes(kMmText, total, windowSize);
    }
}

void CPreviewView::SetZoomState(uint32_t nNewState, uint32_t nPage, CPoint point)
{
    if (m_nZoomState == nNewState)
        return;
    m_nZoomState = nNewState;
    DoZoom(nPage, point);
}

void CPreviewView::DoZoom(uint32_t nPage, CPoint point)
{
    if (m_nZoomState != kZoomOut) {
        if (nPage >= m_nMaxPages)
            nPage = 0;
        m_nPages = 1;
        m_pPageInfo[0].sizeZoomOutRatio = m_pPageInfo[nPage].sizeZoomOutRatio;
        m_pPageInfo[0].sizeUnscaled = m_pPageInfo[nPage].sizeUnscaled;
        SetCurrentPage(m_nCurrentPage + nPage, false);
        SetScaledSize(0);
        const CSize& ratio = m_pPageInfo[nPage].sizeScaleRatio;
        point.x = MulDiv(point.x, ratio.cx, ratio.cy);
        point.y = MulDiv(point.y, ratio.cx, ratio.cy);
        point.x += m_pPageInfo[0].rectScreen.left;
        point.y += m_pPageInfo[0].rectScreen.top;
        CenterOnPoint(point);
        return;
    }

    m_nPages = m_nZoomOutPages;
    ShowScrollBar(kSbHorz, false);
    uint32_t nMin = 0;
    uint32_t nMax = 0;
    const bool bShowBar = PageRange(nMin, nMax) && nMax <= 0x7FFF && nMax - nMin < 0x8000;
    ShowScrollBar(kSbVert, bShowBar);
    if (bShowBar) {
        tagSCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = kSifPage | kSifRange;
        info.nMin = static_cast<int>(nMin);
        info.nMax = static_cast<int>(nMax);
        info.nPage = 1;
        if (!SetScrollInfo(kSbVert, &info, false))
            SetScrollRange(kSbVert, static_cast<int>(nMin), static_cast<int>(nMax), false);
    }
    SetCurrentPage(m_nCurrentPage, true);
}

void CPreviewView::OnZoomIn()
{
    if (m_nZoomState != kZoomIn)
        SetZoomState(m_nZoomState + 1, 0, CPoint(0, 0));
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState != kZoomOut)
        SetZoomState(m_nZoomState - 1, 0, CPoint(0, 0));
}

void CPreviewView::OnLButtonDown(uint32_t, CPoint point)
{
    uint32_t nPage = 0;
    if (!FindPageRect(point, nPage))
        return;
    SetZoomState(m_nZoomState == kZoomIn ? kZoomOut : m_nZoomState + 1, nPage, point);
}

bool CPreviewView::FindPageRect(CPoint& point, uint32_t& nPage)
{
    if (m_nZoomState != kZoomOut) {
        const CPoint ptScroll = GetDeviceScrollPosition();
        point.x += ptScroll.x;
        point.y += ptScroll.y;
    }
    for (uint32_t i = 0; i < m_nPages && i < m_nMaxPages; ++i) {
        const PAGE_INFO& page = m_pPageInfo[i];
        if (!page.rectScreen.PtInRect(point))
            continue;
        point.x -= page.rectScreen.left;
        point.y -= page.rectScreen.top;
        point.x = MulDiv(point.x, page.sizeScaleRatio.cy, page.sizeScaleRatio.cx);
        point.y = MulDiv(point.y, page.sizeScaleRatio.cy, page.sizeScaleRatio.cx);
        nPage = i;
        return true;
    }
    return false;
}

void CPreviewView::SetCurrentPage(uint32_t nPage, bool bClearRatios)
{
    uint32_t nMin = 0;
    uint32_t nMax = 0;
    if (PageRange(nMin, nMax)) {
        m_nCurrentPage = std::max(std::min(nPage, nMax), nMin);
        if (m_nZoomState == kZoomOut)
            MacSetBarPos(kSbVert, static_cast<int>(m_nCurrentPage));
    }
    if (bClearRatios)
        ClearRatios();
    Invalidate(true);
}

void CPreviewView::OnNextPage()
{
    SetCurrentPage(m_nCurrentPage + 1, true);
}

void CPreviewView::OnPrevPage()
{
    SetCurrentPage(m_nCurrentPage - 1, true);
}

void CPreviewView::OnNumPageChange()
{
    m_nPages = m_nPages == 1 ? 2 : 1;
    m_nZoomOutPages = m_nPages;
    if (CWinApp* pApp = AfxGetApp())
        pApp->m_nNumPreviewPages = static_cast<int>(m_nPages);
    SetCurrentPage(m_nCurrentPage, true);
}

void CPreviewView::OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    if (m_nZoomState != kZoomOut) {
        CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    uint32_t nMin = 0;
    uint32_t nMax = 0;
    if (!PageRange(nMin, nMax))
        return;
    const int64_t nStep = (static_cast<int64_t>(nMax) - nMin + 9) / 10;
    int64_t nPage = m_nCurrentPage;
    switch (nSBCode) {
    case kSbLineUp:
        --nPage;
        break;
    case kSbLineDown:
        ++nPage;
        break;
    case kSbPageUp:
        nPage -= nStep;
        break;
    case kSbPageDown:
        nPage += nStep;
        break;
    case kSbThumbPosition:
        nPage = nPos;
        break;
    case kSbTop:
        nPage = nMin;
        break;
    case kSbBottom:
        nPage = nMax;
        break;
    default:
        return;
    }
    // Paging up past the first page stops there; it must not wrap round to the last.
    nPage = std::clamp<int64_t>(nPage, nMin, std::max(nMin, nMax));
    SetCurrentPage(static_cast<uint32_t>(nPage), true);
}

void CPreviewView::OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    if (m_nZoomState != kZoomOut)
        CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CPreviewView::OnSize(uint32_t nType, int cx, int cy)
{
    if (m_nZoomState != kZoomOut) {
        m_pageDev = CSize(cx, cy);
        m_lineDev = CSize(cx / 10, cy / 10);
        CScrollView::OnSize(nType, cx, cy);
        return;
    }
    ClearRatios();
    CWnd::OnSize(nType, cx, cy);
}

void CPreviewView::OnActivateView(bool bActivate, CView*, CView*)
{
    if (!bActivate)
        return;
    // Without a tool bar there is no button to give the focus to.
    if (m_pToolBar == nullptr || m_pToolBar->m_hWnd == nullptr)
        return;
    CWnd* pFocus = GetFocus();
    if (pFocus != nullptr && (pFocus == m_pToolBar || m_pToolBar->IsChild(pFocus)))
        return;
    if (CWnd* pButton = m_pToolBar->GetDlgItem(static_cast<int>(kIdPrint)))
        pButton->SetFocus();
}

bool CPreviewView::OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message)
{
    if (nHitTest != kHtClient)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);

    CCursor* pCursor = nullptr;
    if (m_nZoomState != kZoomIn) {
        const QPoint ptGlobal = QCursor::pos();
        tagPOINT pt{ptGlobal.x(), ptGlobal.y()};
        ScreenToClient(&pt);
        CPoint point(pt.x, pt.y);
        uint32_t nPage = 0;
        if (FindPageRect(point, nPage)) {
            if (m_hMagnifyCursor == nullptr)
                m_hMagnifyCursor =
                    LoadCursorA(nullptr, reinterpret_cast<const char*>(static_cast<uintptr_t>(kIdcMagnify)));
            pCursor = m_hMagnifyCursor;
        }
    }
    if (pCursor == nullptr)
        pCursor = ArrowCursor();
    ::vq::SetCursor(pCursor, m_hWnd);
    return true;
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    const uint32_t nPages = m_nZoomState == kZoomOut ? m_nPages : m_nZoomOutPages;
    CString strText;
    strText.LoadStringA(nPages == 1 ? kIdsOnePage : kIdsTwoPage);
    pCmdUI->SetText(strText.GetString());
    uint32_t nMin = 0;
    uint32_t nMax = 0;
    const bool bRange = PageRange(nMin, nMax);
    pCmdUI->Enable(m_nZoomState == kZoomOut && m_nMaxPages != 1 && ((bRange && nMax > 1) || m_nPages > 1));
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    uint32_t nMin = 0;
    uint32_t nMax = 0;
    pCmdUI->Enable(PageRange(nMin, nMax) && m_nCurrentPage + m_nPages - 1 < nMax);
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    uint32_t nMin = 0;
    uint32_t nMax = 0;
    pCmdUI->Enable(PageRange(nMin, nMax) && m_nCurrentPage > nMin);
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != kZoomIn);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != kZoomOut);
}

void _AfxPreviewCloseProc(CFrameWnd* pFrameWnd)
{
    if (pFrameWnd == nullptr)
        return;
    if (auto* pView = dynamic_cast<CPreviewView*>(pFrameWnd->GetDlgItem(static_cast<int>(CPreviewView::kPaneId))))
        pView->OnPreviewClose();
}

} // namespace vq
