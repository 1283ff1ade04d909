#include "UI/EMFSplitter.h"

#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Splitter/VQQtSplitter.h"
#include "Mac/MacMFC/View/View.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/Window/WndMessageMap.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

#include <QtCore/QList>

#include <utility>

namespace vq {

namespace {

constexpr uint32_t kMsgSize = 0x0005;

// Scroll bars of a pane: shown as needed, or never.
void ShowScrollBars(CWnd* pPane, bool bHorizontal, bool bVertical)
{
    if (auto* pView = dynamic_cast<CScrView*>(pPane)) {
        pView->SetVisibleScrollBar(CScrView::kSbHorz, bHorizontal);
        pView->SetVisibleScrollBar(CScrView::kSbVert, bVertical);
    }
}

void UpdateDocumentOf(CWnd* pPane)
{
    auto* pView = dynamic_cast<CView*>(pPane);
    if (CDocument* pDocument = pView != nullptr ? pView->GetDocument() : nullptr)
        pDocument->UpdateAllViews(nullptr, 0, nullptr);
}

bool HasLiveWindow(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->m_hWnd != nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CEMFSplitter, CSplitterWnd)

BEGIN_MESSAGE_MAP(CEMFSplitter, CSplitterWnd)
ON_MESSAGE(CEMFSplitter::kMsgSplitZAZPanes, OnSplitZAZPanes)
END_MESSAGE_MAP()

CEMFSplitter::CEMFSplitter() = default;

CEMFSplitter::~CEMFSplitter() = default;

int CEMFSplitter::PaneLoopCount() const
{
    return m_nArrangement == kArrangementSideBySide ? m_nCols : m_nRows;
}

CWnd* CEMFSplitter::PaneAt(int i) const
{
    return m_nArrangement == kArrangementSideBySide ? GetPane(0, i) : GetPane(i, 0);
}

bool CEMFSplitter::CreateView(int row, int col, CRuntimeClass* pViewClass, tagSIZE sizeInit, CCreateContext* pContext)
{
    if (!CSplitterWnd::CreateView(row, col, pViewClass, sizeInit, pContext))
        return false;
    const int nCount = PaneLoopCount();
    for (int i = 0; i < nCount; ++i) {
        if (auto* pView = dynamic_cast<CVelzaQuorn4View*>(PaneAt(i)))
            pView->SetPaneIndex(m_nArrangement == kArrangementSideBySide ? nCount - 1 - i : i, nCount);
    }
    return true;
}

bool CEMFSplitter::DeleteView(int row, int col)
{
    if (PaneLoopCount() == 2) {
        const bool bSideBySide = m_nArrangement == kArrangementSideBySide;
        CWnd* pRemaining = bSideBySide ? GetPane(row, 1 - col) : GetPane(1 - row, col);
        if (auto* pView = dynamic_cast<CVelzaQuorn4View*>(pRemaining))
            pView->SetPaneIndex(0, 1);
    }
    return CSplitterWnd::DeleteView(row, col);
}

void CEMFSplitter::SetScrollStyle(uint32_t dwStyle)
{
    m_bHasHScroll = (dwStyle & kHScrollStyle) != 0 ? 1 : 0;
    m_bHasVScroll = (dwStyle & kVScrollStyle) != 0 ? 1 : 0;
}

void CEMFSplitter::OnDrawSplitter(CDC* pDC, int nType, const CRect& rect)
{
    CSplitterWnd::OnDrawSplitter(pDC, nType, rect);
    // The panes lay themselves out again once the bar has moved.
    CWnd* pActive = GetActivePane();
    if (!HasLiveWindow(pActive))
        return;
    pActive->PostMessageA(kMsgSize, 0, 0);
    if (auto* pView = dynamic_cast<CVelzaQuorn4View*>(pActive)) {
        CVelzaQuorn4View* pOther = pView->GetOtherPane();
        if (pOther != pView && HasLiveWindow(pOther))
            pOther->PostMessageA(kMsgSize, 0, 0);
    }
}

int CEMFSplitter::GetExtent() const
{
    CRect rect(0, 0, 0, 0);
    GetClientRect(&rect);
    return m_nArrangement == kArrangementSideBySide ? rect.Width() : rect.Height();
}

void CEMFSplitter::CloseTopView()
{
    SetSplitPos(m_nArrangement == kArrangementSideBySide ? 1.0f : 0.0f);
}

void CEMFSplitter::ShowTiffOnly()
{
    SetSplitPos(m_nArrangement == kArrangementSideBySide ? 0.0f : 1.0f);
}

void CEMFSplitter::ReopenTopView(int nPixels)
{
    const int nExtent = GetExtent();
    // A splitter without extent has no share to give; it stays as it is.
    if (nExtent <= 0)
        return;
    float r = static_cast<float>(nPixels) / static_cast<float>(nExtent);
    if (static_cast<double>(r) > static_cast<double>(kMaxTopRatio))
        r = kMaxTopRatio;
    SetSplitPos(m_nArrangement == kArrangementSideBySide ? 1.0f - r : r);
}

void CEMFSplitter::ShowNormalizet2Views()
{
    CloseTopView();
    ReopenTopView(GetExtent() / 2);
}

bool CEMFSplitter::Split(int nSize)
{
    return m_nArrangement == kArrangementSideBySide ? SplitColumn(nSize) : SplitRow(nSize);
}

void CEMFSplitter::SetSplitPos(float ratio)
{
    if (m_pSplitter != nullptr)
        m_pSplitter->SetSplitRatio(ratio);
}

float CEMFSplitter::GetSplitPos() const
{
    return m_pSplitter != nullptr ? static_cast<float>(m_pSplitter->GetSplitRatio()) : 1.0f;
}

int CEMFSplitter::GetSplitType() const
{
    const QList<int> sizes = m_pSplitter != nullptr ? m_pSplitter->sizes() : QList<int>();
    const int s0 = sizes.value(0);
    const int s1 = sizes.value(1);
    if (s0 != 0 && s1 != 0)
        return kBothPanes;
    if (m_nArrangement == kArrangementStacked)
        return s0 == 0 ? kScoreOnly : kImageOnly;
    return s0 == 0 ? kImageOnly : kScoreOnly;
}

int64_t CEMFSplitter::OnSplitZAZPanes(uint64_t wParam, int64_t)
{
    ReopenTopView(static_cast<int>(wParam));
    return 0;
}

void CEMFSplitter::MakeVertical()
{
    if (m_nArrangement == kArrangementSideBySide || m_pSplitter == nullptr)
        return;
    CWnd* pImage = GetPane(0, 0);
    CWnd* pScore = m_nRows >= 2 ? GetPane(1, 0) : nullptr;

    m_pSplitter->ChangeOrientation(VQQtSplitter::kVertical);
    // Rows become columns; the size records go with them, so that each keeps as many
    // entries as its new maximum asks for.
    const int nOldMaxRows = m_nMaxRows;
    m_nRows = 1;
    m_nCols = m_pSplitter->count();
    m_nMaxCols = nOldMaxRows;
    m_nMaxRows = 1;
    std::swap(m_pRowInfo, m_pColInfo);

    if (pImage != nullptr)
        pImage->SetDlgCtrlID(IdFromRowCol(0, 1));
    if (pScore != nullptr)
        pScore->SetDlgCtrlID(IdFromRowCol(0, 0));
    m_nArrangement = kArrangementSideBySide;

    ShowScrollBars(pImage, true, true);
    ShowScrollBars(pScore, true, false);
    SetSplitPos(0.5f);
    UpdateDocumentOf(pImage);
}

void CEMFSplitter::MakeHorizontal()
{
    if (m_nArrangement == kArrangementStacked || m_pSplitter == nullptr)
        return;
    CWnd* pFirst = GetPane(0, 0);
    CWnd* pSecond = nullptr;
    if (m_nCols >= 2)
        pSecond = GetPane(0, 1);
    else if (m_nRows >= 2)
        pSecond = GetPane(1, 0);

    m_pSplitter->ChangeOrientation(VQQtSplitter::kHorizontal);
    if (m_nArrangement == kArrangementSideBySide) {
        const int nOldCols = m_nCols;
        const int nOldMaxCols = m_nMaxCols;
        m_nRows = nOldCols;
        m_nCols = 1;
        m_nMaxRows = nOldMaxCols;
        m_nMaxCols = 1;
        std::swap(m_pRowInfo, m_pColInfo);
    }

    if (pFirst != nullptr)
        pFirst->SetDlgCtrlID(IdFromRowCol(1, 0));
    if (pSecond != nullptr)
        pSecond->SetDlgCtrlID(IdFromRowCol(0, 0));
    m_nArrangement = kArrangementStacked;

    ShowScrollBars(pFirst, true, true);
    ShowScrollBars(pSecond, false, true);
    // The Qt splitter keeps what sizes it gives the reordered widgets.
    UpdateDocumentOf(pFirst);
}

void CEMFSplitter::MakeOverlay()
{
    // The image laid over the score has no implementation; the arrangement stays.
}

void CEMFSplitter::SwapViewHandles()
{
    // The panes keep their handles; their ids already say where they sit.
}

} // namespace vq
