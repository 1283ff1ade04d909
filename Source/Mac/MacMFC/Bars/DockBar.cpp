#include "Mac/MacMFC/Bars/DockBar.h"

#include "Mac/MacMFC/Bars/DockState.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Mac/MacMFC/Window/WindowFunctions.h"

#include <cstring>

namespace vq {

namespace {

constexpr uint32_t kSwpNoActivate = 0x0010;
constexpr int kMaxTitle = 260;
constexpr int kSwHide = 0;

uintptr_t EntryValue(void* pEntry)
{
    return reinterpret_cast<uintptr_t>(pEntry);
}

} // namespace

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_WINDOWPOSCHANGING()
ON_WM_PAINT()
ON_MESSAGE(0x0361, OnSizeParent)
END_MESSAGE_MAP()

CDockBar::CDockBar(bool bFloating) : m_bFloating(bFloating)
{
    m_bBarAutoDelete = true;
    m_arrBars.Add(nullptr);
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
    m_cyTopBorder = 0;
    m_cyBottomBorder = 0;
}

CDockBar::~CDockBar()
{
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        CControlBar* pBar = GetDockedControlBar(i);
        if (pBar != nullptr && pBar->m_pDockBar == this)
            pBar->m_pDockBar = nullptr;
    }
}

bool CDockBar::Create(CWnd*, uint32_t, uint32_t)
{
    return false;
}

bool CDockBar::IsDockBar() const
{
    return true;
}

CControlBar* CDockBar::GetDockedControlBar(int nPos) const
{
    if (nPos < 0 || nPos >= m_arrBars.GetSize())
        return nullptr;
    void* pEntry = m_arrBars[nPos];
    return EntryValue(pEntry) >= kFirstPointer ? static_cast<CControlBar*>(pEntry) : nullptr;
}

int CDockBar::GetDockedCount() const
{
    int nCount = 0;
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        if (GetDockedControlBar(i) != nullptr)
            ++nCount;
    }
    return nCount;
}

int CDockBar::GetDockedVisibleCount() const
{
    int nCount = 0;
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        const CControlBar* pBar = GetDockedControlBar(i);
        if (pBar != nullptr && pBar->IsVisible())
            ++nCount;
    }
    return nCount;
}

int CDockBar::FindBar(CControlBar* pBar, int nPosExclude) const
{
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        if (i != nPosExclude && m_arrBars[i] == pBar)
            return i;
    }
    return -1;
}

void CDockBar::RemoveEntryAndSeparator(int nPos)
{
    m_arrBars.RemoveAt(nPos);
    if (nPos > 0 && nPos < m_arrBars.GetSize() && m_arrBars[nPos - 1] == nullptr && m_arrBars[nPos] == nullptr)
        m_arrBars.RemoveAt(nPos);
}

void CDockBar::DockControlBar(CControlBar* pBar, const tagRECT* lpRect)
{
    if (pBar == nullptr)
        return;
    CRect rectBar(0, 0, 0, 0);
    pBar->GetWindowRect(&rectBar);
    if (pBar->m_pDockBar == this && (lpRect == nullptr || CRect(*lpRect) == rectBar))
        return;

    if (m_bFloating && (pBar->m_dwDockStyle & CBRS_FLOAT_MULTI) != 0)
        m_dwStyle |= CBRS_FLOAT_MULTI;
    m_dwStyle &= ~(CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);
    m_dwStyle |= pBar->m_dwStyle & (CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);

    if ((m_dwStyle & CBRS_FLOAT_MULTI) == 0) {
        char szTitle[kMaxTitle + 1] = {};
        pBar->GetWindowText(szTitle, kMaxTitle + 1);
        AfxSetWindowText(m_hWnd, szTitle);
    }

    uint32_t dwStyle = pBar->GetBarStyle();
    dwStyle &= ~CBRS_ALIGN_ANY;
    dwStyle |= (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY;
    if (m_bFloating)
        dwStyle |= CBRS_FLOATING;
    else
        dwStyle &= ~CBRS_FLOATING;
    pBar->SetBarStyle(dwStyle);

    bool bShow = false;
    if (pBar->m_pDockBar != this && pBar->IsWindowVisible()) {
        pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                           kSwpNoSize | kSwpNoMove | kSwpNoZOrder | kSwpNoActivate | kSwpHideWindow);
        bShow = true;
    }

    int nPos = -1;
    if (lpRect != nullptr) {
        CRect rect(*lpRect);
        ScreenToClient(&rect);
        nPos = Insert(pBar, rect, rect.CenterPoint());
        pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), kSwpNoZOrder | kSwpNoActivate);
    } else {
        m_arrBars.Add(pBar);
        m_arrBars.Add(nullptr);
        pBar->SetWindowPos(nullptr, 0, 0, 0, 0, kSwpNoSize | kSwpNoZOrder | kSwpNoActivate);
    }

    // A dock bar has no window here, so the bar keeps its widget's parent.
    if (pBar->m_pDockBar == this)
        RemoveControlBar(pBar, nPos, 0);
    else if (pBar->m_pDockBar != nullptr)
        pBar->m_pDockBar->RemoveControlBar(pBar, -1, (m_bFloating && !pBar->m_pDockBar->m_bFloating) ? 1 : 0);
    pBar->m_pDockBar = this;

    if (bShow)
        pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                           kSwpNoSize | kSwpNoMove | kSwpNoZOrder | kSwpNoActivate | kSwpShowWindow);

    RemovePlaceHolder(pBar);
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->DelayRecalcLayout();
}

bool CDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int nAddPlaceHolder)
{
    const int nPos = FindBar(pBar, nPosExclude);
    // Index 0 is the leading separator; a bar that is not here leaves the array alone.
    if (nPos > 0) {
        if (nAddPlaceHolder == 1) {
            const auto nID = static_cast<uintptr_t>(pBar->GetDlgCtrlID()) & 0xFFFF;
            m_arrBars[nPos] = reinterpret_cast<void*>(nID);
            if (FindBar(static_cast<CControlBar*>(m_arrBars[nPos]), nPos) > 0)
                RemoveEntryAndSeparator(nPos);
        } else {
            RemoveEntryAndSeparator(nPos);
            if (nAddPlaceHolder != -1)
                RemovePlaceHolder(pBar);
        }
    }

    if (pBar->m_pDockContext == nullptr)
        return false;

    CFrameWnd* pFrame = GetDockingFrame();
    if (m_bFloating && GetDockedVisibleCount() == 0) {
        if (GetDockedCount() == 0) {
            if (pFrame != nullptr)
                pFrame->DestroyWindow();
            return true;
        }
        if (pFrame != nullptr)
            pFrame->ShowWindow(kSwHide);
    } else if (pFrame != nullptr) {
        pFrame->DelayRecalcLayout();
    }
    return false;
}

void CDockBar::RemovePlaceHolder(CControlBar* pBar)
{
    uintptr_t nID = EntryValue(pBar);
    if (nID >= kFirstPointer)
        nID = static_cast<uintptr_t>(pBar->GetDlgCtrlID()) & 0xFFFF;
    if (nID == 0)
        return;
    const int nPos = FindBar(reinterpret_cast<CControlBar*>(nID));
    if (nPos > 0)
        RemoveEntryAndSeparator(nPos);
}

int CDockBar::Insert(CControlBar*, CRect, CPoint)
{
    return 0;
}

void CDockBar::ReDockControlBar(CControlBar*, const tagRECT*) {}

void CDockBar::ShowAll(bool bShow)
{
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
        CControlBar* pBar = GetDockedControlBar(i);
        if (pBar == nullptr)
            continue;
        if (CFrameWnd* pFrame = pBar->GetDockingFrame())
            pFrame->ShowControlBar(pBar, bShow, true);
    }
}

CSize CDockBar::CalcFixedLayout(bool, bool)
{
    return CSize(0, 0);
}

int64_t CDockBar::OnSizeParent(uint64_t wParam, int64_t lParam)
{
    auto* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    const bool bOldQuery = m_bLayoutQuery;
    const CRect rectOld = m_rectLayout;
    if (lpLayout != nullptr) {
        m_bLayoutQuery = lpLayout->hDWP == nullptr;
        m_rectLayout = lpLayout->rect;
    }
    CControlBar::OnSizeParent(wParam, lParam);
    m_bLayoutQuery = bOldQuery;
    m_rectLayout = rectOld;
    return 0;
}

void CDockBar::OnNcCalcSize(bool, tagNCCALCSIZE_PARAMS* lpncsp)
{
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, (m_dwStyle & CBRS_ORIENT_HORZ) != 0);
    if (lpncsp == nullptr)
        return;
    lpncsp->rgrc[0].left += rect.left;
    lpncsp->rgrc[0].top += rect.top;
    lpncsp->rgrc[0].right += rect.right;
    lpncsp->rgrc[0].bottom += rect.bottom;
}

void CDockBar::OnWindowPosChanging(tagWINDOWPOS* lpWndPos)
{
    const uint32_t dwStyle = m_dwStyle;
    m_dwStyle &= ~CBRS_BORDER_ANY;
    CControlBar::OnWindowPosChanging(lpWndPos);
    m_dwStyle = dwStyle;
}

void CDockBar::OnNcPaint() {}
void CDockBar::OnPaint() {}
void CDockBar::DoPaint(CDC*) {}
void CDockBar::OnUpdateCmdUI(CFrameWnd*, bool) {}

} // namespace vq
