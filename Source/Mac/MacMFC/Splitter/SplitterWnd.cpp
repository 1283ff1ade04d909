#include "Mac/MacMFC/Splitter/SplitterWnd.h"

#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/Splitter/VQQtSplitter.h"
#include "Mac/MacMFC/View/ScrollView.h"
#include "Mac/MacMFC/View/View.h"
#include "Mac/MacMFC/WinApi/NotImplemented.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <QtGui/QCursor>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMdiSubWindow>

#include <algorithm>

namespace vq {

namespace {

constexpr uint32_t kWsExClientEdge = 0x200;
constexpr uint32_t kSwpFrameChanged = 0x20;
constexpr uint32_t kSizeMinimized = 1;
constexpr uint32_t kHtClient = 1;
constexpr uint32_t kWheelHorizontal = 0x8000;
constexpr int kSbHorz = 0;
constexpr int kSbVert = 1;
constexpr int kBorder2 = 2;
constexpr int kKeyStep = 16;
constexpr uint32_t kVkReturn = 0x0D;
constexpr uint32_t kVkEscape = 0x1B;
constexpr uint32_t kVkLeft = 0x25;
constexpr uint32_t kVkUp = 0x26;
constexpr uint32_t kVkRight = 0x27;
constexpr uint32_t kVkDown = 0x28;
constexpr uint32_t kMkControl = 0x0008;
constexpr uint32_t kRdwAllChildrenNow = 0x0180;
constexpr int kPaneIdMask = 0xE9F0;
constexpr int kPanesPerRow = 16;
constexpr int kIntersectionsPerRow = 15;
// Where the warning of the view creation says it was raised.
constexpr const char* kViewWarningFile = "Source/Mac/MacMFC/Controls/SplitterWnd";
constexpr int kViewWarningLine = 400;

// The layout that a splitter joins: the one of the widget shown inside the parent frame's
// sub-window, else the one of the parent's own widget; made when there is none.
QLayout* HostLayout(CWnd* pParentWnd)
{
    QWidget* hHost = pParentWnd->m_hWnd;
    if (auto* pSubWindow = qobject_cast<QMdiSubWindow*>(hHost); pSubWindow != nullptr && pSubWindow->widget())
        hHost = pSubWindow->widget();
    if (IsPseudoWindowHandle(hHost))
        return nullptr;
    QLayout* pLayout = hHost->layout();
    if (pLayout == nullptr) {
        pLayout = new QVBoxLayout(hHost);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->setSpacing(0);
    }
    return pLayout;
}

// The widget of a pane as the Qt splitter holds it: the pane's widget or its ancestor that is
// a direct child of the splitter.
QWidget* SplitterChild(QSplitter* pSplitter, QWidget* hPane)
{
    QWidget* hChild = hPane;
    while (hChild != nullptr && hChild->parentWidget() != pSplitter)
        hChild = hChild->parentWidget();
    return hChild != nullptr ? hChild : hPane;
}

} // namespace

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_CANCELMODE()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(0x007E, OnDisplayChange)
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd()
{
    FreeInfo();
}

void CSplitterWnd::FreeInfo()
{
    delete[] m_pRowInfo;
    m_pRowInfo = nullptr;
    delete[] m_pColInfo;
    m_pColInfo = nullptr;
}

bool CSplitterWnd::CreateCommon(CWnd* pParentWnd, tagSIZE sizeMin, uint32_t dwStyle, uint32_t nID)
{
    if (pParentWnd == nullptr)
        return false;
    QLayout* pLayout = HostLayout(pParentWnd);
    if (pLayout == nullptr)
        return false;

    m_pSplitter = new VQQtSplitter(Qt::Vertical);
    pLayout->addWidget(m_pSplitter);

    m_hWnd = m_pSplitter;
    m_hWindowWidget = m_pSplitter;
    m_hControlWidget = m_pSplitter;
    RememberPtrToProperty();
    CWnd::SetControlID(m_pSplitter, static_cast<int>(nID), 0);
    m_pParentWnd = pParentWnd;
    pParentWnd->MacSetChild(static_cast<int>(nID), this);
    m_pSplitter->show();

    FreeInfo();
    m_pColInfo = new CRowColInfo[static_cast<size_t>(std::max(m_nMaxCols, 0))];
    for (int col = 0; col < m_nMaxCols; ++col)
        m_pColInfo[col] = CRowColInfo{sizeMin.cx, sizeMin.cx, -1};
    m_pRowInfo = new CRowColInfo[static_cast<size_t>(std::max(m_nMaxRows, 0))];
    for (int row = 0; row < m_nMaxRows; ++row)
        m_pRowInfo[row] = CRowColInfo{sizeMin.cy, sizeMin.cy, -1};

    SetScrollStyle(dwStyle);
    return true;
}

bool CSplitterWnd::Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, tagSIZE sizeMin, CCreateContext* pContext,
                          uint32_t dwStyle, uint32_t nID)
{
    if (pContext == nullptr)
        return false;
    m_nMaxRows = nMaxRows;
    m_nMaxCols = nMaxCols;
    m_nRows = 2;
    m_nCols = 1;
    if (!CreateCommon(pParentWnd, sizeMin, dwStyle, nID))
        return false;

    m_pDynamicViewClass = pContext->m_pNewViewClass;
    if (!CreateView(0, 0, m_pDynamicViewClass, sizeMin, pContext)
        || !CreateView(1, 0, m_pDynamicViewClass, sizeMin, pContext)) {
        DestroyWindow();
        return false;
    }
    CloseTopView();
    m_pColInfo[0].nIdealSize = sizeMin.cx;
    m_pRowInfo[0].nIdealSize = sizeMin.cy;
    return true;
}

bool CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, uint32_t dwStyle, uint32_t nID)
{
    m_nMaxRows = m_nRows = nRows;
    m_nMaxCols = m_nCols = nCols;
    return CreateCommon(pParentWnd, tagSIZE{0, 0}, dwStyle, nID);
}

bool CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, tagSIZE sizeInit, CCreateContext* pContext)
{
    // A pane outside the information arrays has nowhere to keep its sizes.
    if (row < 0 || row >= m_nMaxRows || col < 0 || col >= m_nMaxCols || pViewClass == nullptr || m_pRowInfo == nullptr
        || m_pColInfo == nullptr)
        return false;
    m_pColInfo[col].nIdealSize = sizeInit.cx;
    m_pRowInfo[row].nIdealSize = sizeInit.cy;

    CCreateContext contextT;
    const bool bSendInitialUpdate = pContext == nullptr;
    if (pContext == nullptr) {
        if (auto* pOldView = dynamic_cast<CView*>(GetActivePane())) {
            contextT.m_pLastView = pOldView;
            contextT.m_pCurrentDoc = pOldView->GetDocument();
        }
        pContext = &contextT;
    }

    CObject* pObject = pViewClass->CreateObject();
    auto* pWnd = dynamic_cast<CWnd*>(pObject);
    if (pWnd == nullptr) {
        delete pObject;
        return false;
    }
    const CRect rect(CPoint(0, 0), sizeInit);
    if (!pWnd->Create(nullptr, nullptr, kWsChild | kWsVisible, rect, this,
                      static_cast<uint32_t>(IdFromRowCol(row, col)), pContext)) {
        // Nothing else knows the half-made pane; left alone it would leak.
        delete pWnd;
        return false;
    }

    if (!IsPseudoWindowHandle(pWnd->m_hWnd)) {
        QWidget* hChild = SplitterChild(m_pSplitter, pWnd->m_hWnd);
        if (m_pSplitter != nullptr && m_pSplitter->indexOf(hChild) < 0)
            m_pSplitter->addWidget(hChild);
        hChild->show();
        pWnd->m_hWnd->show();
    }
    ReportNotImplemented("HIView API", kViewWarningFile, kViewWarningLine);

    if (bSendInitialUpdate) {
        if (auto* pView = dynamic_cast<CView*>(pWnd))
            pView->OnInitialUpdate();
    }
    return true;
}

int CSplitterWnd::IdFromRowCol(int row, int col) const
{
    return kFirstPaneId + row * kPanesPerRow + col;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    return GetDlgItem(IdFromRowCol(row, col));
}

bool CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    const int nID = pWnd != nullptr ? pWnd->GetDlgCtrlID() : 0;
    if (pWnd != nullptr && (nID >> 8) == 0xE9 && GetDlgItem(nID) == pWnd) {
        if (pRow != nullptr)
            *pRow = ((nID & kPaneIdMask) - kFirstPaneId) / kPanesPerRow;
        if (pCol != nullptr)
            *pCol = nID & 0xF;
        return true;
    }
    if (pRow != nullptr)
        *pRow = -1;
    if (pCol != nullptr)
        *pCol = -1;
    return false;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = m_pRowInfo[row].nCurSize;
    cyMin = m_pRowInfo[row].nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    m_pRowInfo[row].nIdealSize = cyIdeal;
    m_pRowInfo[row].nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = m_pColInfo[col].nCurSize;
    cxMin = m_pColInfo[col].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    m_pColInfo[col].nIdealSize = cxIdeal;
    m_pColInfo[col].nMinSize = cxMin;
}

uint32_t CSplitterWnd::GetScrollStyle() const
{
    uint32_t dwStyle = 0;
    if (m_bHasHScroll)
        dwStyle |= kHScrollStyle;
    if (m_bHasVScroll)
        dwStyle |= kVScrollStyle;
    return dwStyle;
}

bool CSplitterWnd::DeleteView(int row, int col)
{
    CWnd* pPane = GetPane(row, col);
    if (pPane == nullptr)
        return false;
    if (GetActivePane() == pPane)
        ActivateNext(false);
    pPane->DestroyWindow();
    return true;
}

void CSplitterWnd::MacDestroy()
{
    for (int col = 0; col < m_nCols; ++col) {
        for (int row = 0; row < m_nRows; ++row) {
            CWnd* pPane = GetPane(row, col);
            if (pPane == nullptr)
                continue;
            pPane->DestroyWindow();
            pPane->OnNcDestroy();
        }
    }
}

void CSplitterWnd::CloseTopView()
{
    if (m_pSplitter != nullptr)
        m_pSplitter->SetSplitRatio(0.0f);
}

void CSplitterWnd::ReopenTopView(int nHeight)
{
    if (m_pSplitter == nullptr)
        return;
    const int nClientHeight = m_pSplitter->height();
    // Without a height there is no share to compute; the split stays as it is.
    if (nClientHeight <= 0)
        return;
    float ratio = static_cast<float>(nHeight) / static_cast<float>(nClientHeight);
    if (ratio > kMaxTopRatio)
        ratio = kMaxTopRatio;
    m_pSplitter->SetSplitRatio(ratio);
}

int CSplitterWnd::GetTopViewHeight() const
{
    return m_pSplitter != nullptr ? m_pSplitter->sizes().value(0) : 0;
}

bool CSplitterWnd::SplitRow(int cyBefore)
{
    ReopenTopView(cyBefore);
    return true;
}

bool CSplitterWnd::SplitColumn(int cxBefore)
{
    if (m_nCols < 1 || m_nCols >= m_nMaxCols)
        return false;
    cxBefore -= m_cxBorder;
    const int colNew = m_nCols;
    if (cxBefore < m_pColInfo[colNew - 1].nMinSize)
        return false;
    const int cxNew = m_pColInfo[colNew - 1].nCurSize - cxBefore - m_cxSplitter;
    if (cxNew < m_pColInfo[colNew].nMinSize || cxNew == -1)
        return false;

    if (m_bHasHScroll && !CreateScrollBarCtrl(kHScrollStyle, static_cast<uint32_t>(kFirstHScrollId + colNew)))
        return false;

    ++m_nCols;
    for (int row = 0; row < m_nRows; ++row) {
        const tagSIZE size{cxNew, m_pRowInfo[row].nCurSize};
        if (!CreateView(row, colNew, m_pDynamicViewClass, size, nullptr)) {
            for (int rowDone = row - 1; rowDone >= 0; --rowDone)
                DeleteView(rowDone, colNew);
            if (CWnd* pScroll = GetDlgItem(kFirstHScrollId + colNew))
                pScroll->DestroyWindow();
            --m_nCols;
            return false;
        }
    }
    m_pColInfo[colNew - 1].nIdealSize = cxBefore;
    m_pColInfo[colNew].nIdealSize = cxNew;
    RecalcLayout();
    return true;
}

void CSplitterWnd::DeleteRow(int rowDelete)
{
    if (rowDelete < 0 || rowDelete >= m_nRows)
        return;
    int rowActive = -1;
    int colActive = -1;
    if (GetActivePane(&rowActive, &colActive) != nullptr && rowActive == rowDelete) {
        if (++rowActive >= m_nRows)
            rowActive = 0;
        SetActivePane(rowActive, colActive);
    }

    CWnd* pScrollDel = m_bHasVScroll ? GetDlgItem(kFirstVScrollId + rowDelete) : nullptr;
    for (int col = 0; col < m_nCols; ++col) {
        DeleteView(rowDelete, col);
        for (int row = rowDelete + 1; row < m_nRows; ++row) {
            if (CWnd* pPane = GetPane(row, col))
                pPane->SetDlgCtrlID(IdFromRowCol(row - 1, col));
            if (m_bHasVScroll && col == m_nCols - 1) {
                if (CWnd* pScroll = GetDlgItem(kFirstVScrollId + row))
                    pScroll->SetDlgCtrlID(kFirstVScrollId + row - 1);
            }
        }
    }
    --m_nRows;
    if (pScrollDel != nullptr)
        pScrollDel->DestroyWindow();
    RecalcLayout();
}

void CSplitterWnd::DeleteColumn(int colDelete)
{
    if (colDelete < 0 || colDelete >= m_nCols)
        return;
    int rowActive = -1;
    int colActive = -1;
    if (GetActivePane(&rowActive, &colActive) != nullptr && colActive == colDelete) {
        if (++colActive >= m_nCols)
            colActive = 0;
        SetActivePane(rowActive, colActive);
    }

    CWnd* pScrollDel = m_bHasHScroll ? GetDlgItem(kFirstHScrollId + colDelete) : nullptr;
    for (int row = 0; row < m_nRows; ++row) {
        DeleteView(row, colDelete);
        for (int col = colDelete + 1; col < m_nCols; ++col) {
            if (CWnd* pPane = GetPane(row, col))
                pPane->SetDlgCtrlID(IdFromRowCol(row, col - 1));
            if (m_bHasHScroll && row == m_nRows - 1) {
                if (CWnd* pScroll = GetDlgItem(kFirstHScrollId + col))
                    pScroll->SetDlgCtrlID(kFirstHScrollId + col - 1);
            }
        }
    }
    --m_nCols;
    if (pScrollDel != nullptr)
        pScrollDel->DestroyWindow();
    RecalcLayout();
}

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CWnd* pView = nullptr;
    if (CFrameWnd* pFrame = GetParentFrame())
        pView = pFrame->GetActiveView();
    if (pView == nullptr)
        pView = GetFocus();
    if (!IsChildPane(pView, pRow, pCol))
        return nullptr;
    return pView;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    CWnd* pPane = pWnd != nullptr ? pWnd : GetPane(row, col);
    if (pPane == nullptr)
        return;
    if (auto* pView = dynamic_cast<CView*>(pPane)) {
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->SetActiveView(pView, true);
        return;
    }
    pPane->SetFocus();
}

bool CSplitterWnd::CanActivateNext(bool)
{
    return GetActivePane() != nullptr && (m_nRows > 1 || m_nCols > 1);
}

void CSplitterWnd::NextPane(int& row, int& col, bool bPrev) const
{
    if (bPrev) {
        if (--col < 0) {
            col = m_nCols - 1;
            if (--row < 0)
                row = m_nRows - 1;
        }
    } else if (++col >= m_nCols) {
        col = 0;
        if (++row >= m_nRows)
            row = 0;
    }
}

void CSplitterWnd::ActivateNext(bool bPrev)
{
    int row = -1;
    int col = -1;
    if (GetActivePane(&row, &col) == nullptr)
        return;
    NextPane(row, col, bPrev);
    SetActivePane(row, col);
}

bool CSplitterWnd::DoScroll(CView* pViewFrom, uint32_t nScrollCode, bool bDoScroll)
{
    int rowFrom = -1;
    int colFrom = -1;
    if (!IsChildPane(pViewFrom, &rowFrom, &colFrom))
        return false;

    CScrollBar* pScrollVert = pViewFrom->GetScrollBarCtrl(kSbVert);
    CScrollBar* pScrollHorz = pViewFrom->GetScrollBarCtrl(kSbHorz);
    const int nOldVert = pScrollVert != nullptr ? pScrollVert->GetScrollPos() : 0;
    const int nOldHorz = pScrollHorz != nullptr ? pScrollHorz->GetScrollPos() : 0;

    bool bResult = pViewFrom->OnScroll(nScrollCode, 0, bDoScroll);

    if (pScrollVert != nullptr) {
        for (int col = 0; col < m_nCols; ++col) {
            auto* pPane = dynamic_cast<CView*>(GetPane(rowFrom, col));
            if (col == colFrom || pPane == nullptr)
                continue;
            const int nNewVert = pScrollVert->GetScrollPos();
            pScrollVert->SetScrollPos(nOldVert, false);
            if (pPane->OnScroll((nScrollCode & 0xFF00) | 0x00FF, 0, bDoScroll))
                bResult = true;
            pScrollVert->SetScrollPos(nNewVert, false);
        }
    }
    if (pScrollHorz != nullptr) {
        for (int row = 0; row < m_nRows; ++row) {
            auto* pPane = dynamic_cast<CView*>(GetPane(row, colFrom));
            if (row == rowFrom || pPane == nullptr)
                continue;
            const int nNewHorz = pScrollHorz->GetScrollPos();
            pScrollHorz->SetScrollPos(nOldHorz, false);
            if (pPane->OnScroll((nScrollCode & 0x00FF) | 0xFF00, 0, bDoScroll))
                bResult = true;
            pScrollHorz->SetScrollPos(nNewHorz, false);
        }
    }
    return bResult;
}

bool CSplitterWnd::DoScrollBy(CView* pViewFrom, CSize sizeScroll, bool bDoScroll)
{
    int rowFrom = -1;
    int colFrom = -1;
    if (!IsChildPane(pViewFrom, &rowFrom, &colFrom))
        return false;

    bool bResult = pViewFrom->OnScrollBy(sizeScroll, bDoScroll);
    for (int col = 0; col < m_nCols; ++col) {
        auto* pPane = dynamic_cast<CView*>(GetPane(rowFrom, col));
        if (col != colFrom && pPane != nullptr && pPane->OnScrollBy(CSize(0, sizeScroll.cy), bDoScroll))
            bResult = true;
    }
    for (int row = 0; row < m_nRows; ++row) {
        auto* pPane = dynamic_cast<CView*>(GetPane(row, colFrom));
        if (row != rowFrom && pPane != nullptr && pPane->OnScrollBy(CSize(sizeScroll.cx, 0), bDoScroll))
            bResult = true;
    }
    return bResult;
}

bool CSplitterWnd::OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt)
{
    const bool bHorizontal = (nFlags & kWheelHorizontal) != 0;
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            auto* pView = dynamic_cast<CScrollView*>(GetPane(row, col));
            if (pView == nullptr)
                continue;
            CScrollBar* pBar = pView->GetScrollBarCtrl(bHorizontal ? kSbHorz : kSbVert);
            if (pBar == nullptr || !pBar->IsWindowEnabled())
                continue;
            const int nOldPos = pBar->GetScrollPos();
            pView->OnMouseWheel(nFlags, zDelta, pt);
            const bool bLast = bHorizontal ? row == m_nRows - 1 : col == m_nCols - 1;
            if (!bLast)
                pBar->SetScrollPos(nOldPos, false);
        }
    }
    return true;
}

void CSplitterWnd::OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr)
        return;
    const int col = pScrollBar->GetDlgCtrlID() - kFirstHScrollId;
    if (col < 0 || col >= m_nCols)
        return;
    const int nOldPos = pScrollBar->GetScrollPos();
    for (int row = 0; row < m_nRows; ++row) {
        if (CWnd* pPane = GetPane(row, col))
            pPane->OnHScroll(nSBCode, nPos, pScrollBar);
        if (row < m_nRows - 1)
            pScrollBar->SetScrollPos(nOldPos, false);
    }
}

void CSplitterWnd::OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr)
        return;
    const int row = pScrollBar->GetDlgCtrlID() - kFirstVScrollId;
    if (row < 0 || row >= m_nRows)
        return;
    const int nOldPos = pScrollBar->GetScrollPos();
    for (int col = 0; col < m_nCols; ++col) {
        if (CWnd* pPane = GetPane(row, col))
            pPane->OnVScroll(nSBCode, nPos, pScrollBar);
        if (col < m_nCols - 1)
            pScrollBar->SetScrollPos(nOldPos, false);
    }
}

bool CSplitterWnd::OnCommand(uint64_t wParam, int64_t lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return true;
    CFrameWnd* pFrame = GetParentFrame();
    return pFrame != nullptr && pFrame->SendMessage(kMsgCommand, wParam, lParam) == 0;
}

bool CSplitterWnd::OnNotify(uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return true;
    CFrameWnd* pFrame = GetParentFrame();
    const int64_t lAnswer = pFrame != nullptr ? pFrame->SendMessage(kMsgNotify, wParam, lParam) : 0;
    if (pResult != nullptr)
        *pResult = lAnswer;
    return true;
}

bool CSplitterWnd::OnNcCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (!CWnd::OnNcCreate(lpCreateStruct))
        return false;
    if (CWnd* pParent = GetParent())
        pParent->ModifyStyleEx(kWsExClientEdge, 0, kSwpFrameChanged);
    return true;
}

void CSplitterWnd::OnSize(uint32_t nType, int cx, int cy)
{
    if (nType != kSizeMinimized && cx > 0 && cy > 0)
        RecalcLayout();
    CWnd::OnSize(nType, cx, cy);
}

int64_t CSplitterWnd::OnDisplayChange(uint64_t, int64_t)
{
    if (!IsIconic() && IsWindowVisible())
        RecalcLayout();
    return 0;
}

bool CSplitterWnd::OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message)
{
    if (nHitTest == kHtClient && pWnd == this && !m_bTracking)
        return true;
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSplitterWnd::OnCancelMode()
{
    StopTracking(false);
}

// The Qt splitter lays out, draws and drags.
void CSplitterWnd::RecalcLayout() {}
void CSplitterWnd::DrawAllSplitBars(CDC*, int, int) {}
void CSplitterWnd::OnDrawSplitter(CDC*, int, const CRect&) {}
void CSplitterWnd::OnInvertTracker(const CRect&) {}
void CSplitterWnd::GetInsideRect(CRect&) const {}
void CSplitterWnd::StopTracking(bool) {}
void CSplitterWnd::SetSplitCursor(int) {}
void CSplitterWnd::OnSysCommand(uint32_t, int64_t) {}

bool CSplitterWnd::CreateScrollBarCtrl(uint32_t, uint32_t)
{
    return false;
}

int CSplitterWnd::HitTest(CPoint pt) const
{
    CRect rectClient(0, 0, 0, 0);
    GetClientRect(&rectClient);
    rectClient.InflateRect(-m_cxBorder, -m_cyBorder);
    CRect rectInside(0, 0, 0, 0);
    GetInsideRect(rectInside);

    if (m_bHasVScroll && m_nRows < m_nMaxRows
        && CRect(rectInside.right, rectClient.top, rectClient.right, rectClient.top + m_cySplitter - kBorder2)
               .PtInRect(pt))
        return kVSplitterBox;
    if (m_bHasHScroll && m_nCols < m_nMaxCols
        && CRect(rectClient.left, rectInside.bottom, rectClient.left + m_cxSplitter - kBorder2, rectClient.bottom)
               .PtInRect(pt))
        return kHSplitterBox;

    CRect rect = rectClient;
    int col = 0;
    for (; col < m_nCols - 1; ++col) {
        rect.left += m_pColInfo[col].nCurSize;
        rect.right = rect.left + m_cxSplitterGap;
        if (rect.PtInRect(pt))
            break;
        rect.left = rect.right;
    }
    rect = rectClient;
    int row = 0;
    for (; row < m_nRows - 1; ++row) {
        rect.top += m_pRowInfo[row].nCurSize;
        rect.bottom = rect.top + m_cySplitterGap;
        if (rect.PtInRect(pt))
            break;
        rect.top = rect.bottom;
    }

    if (col != m_nCols - 1) {
        if (row != m_nRows - 1)
            return kSplitterIntersection1 + col + row * kIntersectionsPerRow;
        return kVSplitterBar1 + col;
    }
    if (row != m_nRows - 1)
        return kHSplitterBar1 + row;
    return kNoHit;
}

void CSplitterWnd::GetHitRect(int ht, CRect& rectHit)
{
    CRect rectClient(0, 0, 0, 0);
    GetClientRect(&rectClient);
    rectClient.InflateRect(-m_cxBorder, -m_cyBorder);
    int cx = rectClient.Width();
    int cy = rectClient.Height();
    int x = rectClient.left;
    int y = rectClient.top;
    m_rectLimit = rectClient;

    if (ht == kVSplitterBox) {
        cy = m_cySplitter - kBorder2;
        m_ptTrackOffset.y = -(cy / 2);
    } else if (ht == kHSplitterBox) {
        cx = m_cxSplitter - kBorder2;
        m_ptTrackOffset.x = -(cx / 2);
    } else if (ht >= kHSplitterBar1 && ht < kHSplitterBar1 + m_nRows - 1) {
        const int row = ht - kHSplitterBar1;
        for (int i = 0; i < row; ++i)
            y += m_pRowInfo[i].nCurSize + m_cySplitterGap;
        m_rectLimit.top = y;
        y += m_pRowInfo[row].nCurSize;
        cy = m_cySplitterGap;
        m_ptTrackOffset.y = -(cy / 2);
    } else if (ht >= kVSplitterBar1 && ht < kVSplitterBar1 + m_nCols - 1) {
        const int col = ht - kVSplitterBar1;
        for (int i = 0; i < col; ++i)
            x += m_pColInfo[i].nCurSize + m_cxSplitterGap;
        m_rectLimit.left = x;
        x += m_pColInfo[col].nCurSize;
        cx = m_cxSplitterGap;
        m_ptTrackOffset.x = -(cx / 2);
    }
    rectHit = CRect(x, y, x + cx, y + cy);
}

void CSplitterWnd::StartTracking(int ht)
{
    if (ht == kNoHit)
        return;
    GetInsideRect(m_rectLimit);
    if (ht >= kSplitterIntersection1) {
        const int row = (ht - kSplitterIntersection1) / kIntersectionsPerRow;
        const int col = (ht - kSplitterIntersection1) % kIntersectionsPerRow;
        GetHitRect(row + kHSplitterBar1, m_rectTracker);
        const int yTrackOffset = m_ptTrackOffset.y;
        m_bTracking2 = 1;
        GetHitRect(col + kVSplitterBar1, m_rectTracker2);
        m_ptTrackOffset.y = yTrackOffset;
    } else if (ht == kHSplitterBox) {
        GetHitRect(kVSplitterBar1 + m_nCols - 1, m_rectTracker);
    } else {
        GetHitRect(ht, m_rectTracker);
        if (ht == 3) { // a box of both directions tracks a second bar as well
            m_bTracking2 = 1;
            GetHitRect(kVSplitterBar1, m_rectTracker2);
        }
    }

    if (auto* pView = dynamic_cast<CView*>(GetActivePane()))
        pView->OnActivateFrame(0, GetParentFrame());

    SetCapture();
    SetFocus();
    RedrawWindow(nullptr, nullptr, kRdwAllChildrenNow);
    m_bTracking = 1;
    OnInvertTracker(m_rectTracker);
    if (m_bTracking2)
        OnInvertTracker(m_rectTracker2);
    m_htTrack = ht;
    SetSplitCursor(ht);
}

void CSplitterWnd::TrackRowSize(int y, int row)
{
    CPoint pt(0, y);
    ClientToScreen(&pt);
    if (CWnd* pPane = GetPane(row, 0))
        pPane->ScreenToClient(&pt);
    m_pRowInfo[row].nIdealSize = pt.y;
    if (pt.y < m_pRowInfo[row].nMinSize) {
        m_pRowInfo[row].nIdealSize = 0;
        if ((GetStyle() & kDynamicSplitStyle) != 0)
            DeleteRow(row);
    } else if (row + 1 < m_nRows
               && m_pRowInfo[row].nCurSize + m_pRowInfo[row + 1].nCurSize < pt.y + m_pRowInfo[row + 1].nMinSize) {
        if ((GetStyle() & kDynamicSplitStyle) != 0)
            DeleteRow(row + 1);
    }
}

void CSplitterWnd::TrackColumnSize(int x, int col)
{
    CPoint pt(x, 0);
    ClientToScreen(&pt);
    if (CWnd* pPane = GetPane(0, col))
        pPane->ScreenToClient(&pt);
    m_pColInfo[col].nIdealSize = pt.x;
    if (pt.x < m_pColInfo[col].nMinSize) {
        m_pColInfo[col].nIdealSize = 0;
        if ((GetStyle() & kDynamicSplitStyle) != 0)
            DeleteColumn(col);
    } else if (col + 1 < m_nCols
               && m_pColInfo[col].nCurSize + m_pColInfo[col + 1].nCurSize < pt.x + m_pColInfo[col + 1].nMinSize) {
        if ((GetStyle() & kDynamicSplitStyle) != 0)
            DeleteColumn(col + 1);
    }
}

bool CSplitterWnd::DoKeyboardSplit()
{
    int ht = kNoHit;
    if (m_nRows > 1 && m_nCols > 1)
        ht = kSplitterIntersection1;
    else if (m_nRows > 1)
        ht = kHSplitterBar1;
    else if (m_nCols > 1)
        ht = kVSplitterBar1;
    else if (m_nMaxCols > 1)
        ht = kHSplitterBox;
    else if (m_nMaxRows > 1)
        ht = kVSplitterBox;
    else
        return false;

    StartTracking(ht);
    CRect rect = m_rectTracker;
    if (m_bTracking2) {
        rect.left = m_rectTracker2.left;
        rect.right = m_rectTracker2.right;
    }
    CPoint pt = rect.CenterPoint();
    ClientToScreen(&pt);
    QCursor::setPos(pt.x, pt.y);
    return true;
}

void CSplitterWnd::OnKeyDown(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags)
{
    if (!m_bTracking) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (nChar == kVkReturn) {
        StopTracking(true);
        return;
    }
    if (nChar == kVkEscape) {
        StopTracking(false);
        return;
    }
    const int nStep = (nFlags & kMkControl) != 0 ? 1 : kKeyStep;
    int dx = 0;
    int dy = 0;
    switch (nChar) {
    case kVkLeft:
        dx = -nStep;
        break;
    case kVkRight:
        dx = nStep;
        break;
    case kVkUp:
        dy = -nStep;
        break;
    case kVkDown:
        dy = nStep;
        break;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // Only the axis in which the tracked bar moves.
    const bool bMovesVertically = m_htTrack == kVSplitterBox
                                  || (m_htTrack >= kHSplitterBar1 && m_htTrack < kVSplitterBar1)
                                  || m_htTrack >= kSplitterIntersection1;
    const bool bMovesHorizontally = m_htTrack == kHSplitterBox
                                    || (m_htTrack >= kVSplitterBar1 && m_htTrack < kSplitterIntersection1)
                                    || m_htTrack >= kSplitterIntersection1;
    if (!bMovesVertically)
        dy = 0;
    if (!bMovesHorizontally)
        dx = 0;
    QPoint pos = QCursor::pos();
    CPoint pt(pos.x() + dx, pos.y() + dy);
    ScreenToClient(&pt);
    pt.x = std::clamp(pt.x, m_rectLimit.left, std::max(m_rectLimit.left, m_rectLimit.right - 1));
    pt.y = std::clamp(pt.y, m_rectLimit.top, std::max(m_rectLimit.top, m_rectLimit.bottom - 1));
    ClientToScreen(&pt);
    QCursor::setPos(pt.x, pt.y);
}

void CSplitterWnd::OnMouseMove(uint32_t, CPoint pt)
{
    if (!m_bTracking) {
        SetSplitCursor(HitTest(pt));
        return;
    }
    pt.Offset(m_ptTrackOffset.x, m_ptTrackOffset.y);
    pt.x = std::clamp(pt.x, m_rectLimit.left, std::max(m_rectLimit.left, m_rectLimit.right));
    pt.y = std::clamp(pt.y, m_rectLimit.top, std::max(m_rectLimit.top, m_rectLimit.bottom));
    if (m_htTrack == kVSplitterBox || (m_htTrack >= kHSplitterBar1 && m_htTrack < kVSplitterBar1))
        m_rectTracker.OffsetRect(0, pt.y - m_rectTracker.top);
    else if (m_htTrack == kHSplitterBox || (m_htTrack >= kVSplitterBar1 && m_htTrack < kSplitterIntersection1))
        m_rectTracker.OffsetRect(pt.x - m_rectTracker.left, 0);
    else if (m_htTrack >= kSplitterIntersection1) {
        m_rectTracker.OffsetRect(0, pt.y - m_rectTracker.top);
        m_rectTracker2.OffsetRect(pt.x - m_rectTracker2.left, 0);
    }
}

void CSplitterWnd::OnLButtonDown(uint32_t, CPoint pt)
{
    if (m_bTracking)
        return;
    StartTracking(HitTest(pt));
}

void CSplitterWnd::OnLButtonUp(uint32_t, CPoint)
{
    StopTracking(true);
}

void CSplitterWnd::OnLButtonDblClk(uint32_t, CPoint pt)
{
    if ((GetStyle() & kDynamicSplitStyle) == 0)
        return;
    const int ht = HitTest(pt);
    if (ht == kHSplitterBox) {
        SplitColumn(m_pColInfo[0].nCurSize / 2);
        return;
    }
    if (ht == kVSplitterBox) {
        SplitRow(m_pRowInfo[0].nCurSize / 2);
        return;
    }
    int rowActive = -1;
    int colActive = -1;
    GetActivePane(&rowActive, &colActive);
    if (ht >= kSplitterIntersection1) {
        const int row = (ht - kSplitterIntersection1) / kIntersectionsPerRow;
        const int col = (ht - kSplitterIntersection1) % kIntersectionsPerRow;
        DeleteRow(rowActive == row ? row + 1 : row);
        DeleteColumn(colActive == col ? col + 1 : col);
    } else if (ht >= kVSplitterBar1) {
        const int col = ht - kVSplitterBar1;
        DeleteColumn(colActive == col ? col + 1 : col);
    } else if (ht >= kHSplitterBar1) {
        const int row = ht - kHSplitterBar1;
        DeleteRow(rowActive == row ? row + 1 : row);
    }
}

} // namespace vq
