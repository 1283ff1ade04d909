/*
 * Gives each of the two rows its own view class and carries their height ratio through a resize.
 * The row classes must be set before the panes are made, because creation reads them. A resize
 * only sets the upper row's height here; the base class then lays out both rows from it.
 */
#include "UI/MidiViews/MidiSplitter.h"

#include "Mac/MacMFC/Splitter/VQQtSplitter.h"
#include "Mac/MacMFC/Window/WndMessageMap.h"
#include "UI/MidiViews/MidiFrame.h"

#include <algorithm>
#include <cmath>

namespace vq {

IMPLEMENT_DYNCREATE(CMidiSplitter, CSplitterWnd)

BEGIN_MESSAGE_MAP(CMidiSplitter, CSplitterWnd)
END_MESSAGE_MAP()

CMidiSplitter::CMidiSplitter() = default;

CMidiSplitter::~CMidiSplitter() = default;

bool CMidiSplitter::CreateView(int row, int col, CRuntimeClass* pViewClass, tagSIZE sizeInit, CCreateContext* pContext)
{
    if (row == 0 || row == 1)
        pViewClass = m_pRowClass[row];
    auto* pFrame = dynamic_cast<CMidiFrame*>(GetParentFrame());
    if (pFrame == nullptr)
        return CSplitterWnd::CreateView(row, col, pViewClass, sizeInit, pContext);
    // The frame's flag is up only while the base class makes the view, and it drops whether or not
    // that succeeded.
    pFrame->m_bSyncing = 1;
    const bool bCreated = CSplitterWnd::CreateView(row, col, pViewClass, sizeInit, pContext);
    pFrame->m_bSyncing = 0;
    return bCreated;
}

void CMidiSplitter::DeleteRow(int rowDelete)
{
    if (m_nRows < 2)
        return;
    const int nRow = rowDelete == 0 ? 1 : rowDelete;
    // The pane has to be fetched while the row still exists, as it is needed after the base class
    // has removed the row.
    CWnd* pPane = GetPane(nRow, 0);
    CSplitterWnd::DeleteRow(nRow);
    // The splitter takes the pane's window away; the view would stay in its document, taking
    // its updates without a window.
    if (pPane != nullptr)
        pPane->OnNcDestroy();
}

void CMidiSplitter::SetScrollStyle(uint32_t dwStyle)
{
    m_bHasHScroll = (dwStyle & kHScrollStyle) != 0 ? 1 : 0;
    m_bHasVScroll = (dwStyle & kVScrollStyle) != 0 ? 1 : 0;
}

void CMidiSplitter::OnSize(uint32_t nType, int cx, int cy)
{
    if (m_nRows >= 2 && m_pRowInfo != nullptr && m_pSplitter != nullptr) {
        const QList<int> sizes = m_pSplitter->sizes();
        const int nUpper = sizes.value(0);
        const int nLower = sizes.value(1);
        const int nMinUpper = m_pRowInfo[0].nMinSize;
        const int nMinLower = m_pRowInfo[1].nMinSize;
        const int nAvailable = cy - m_cySplitter;
        // Before the first layout a row may have no height: there is no ratio to keep yet.
        if (nUpper > 0 && nLower > 0) {
            // With rows of 300 and 200 the ratio is 1.5; 600 available then gives 600 / 2.5 = 240
            // below and 360 above. When both minimums cannot fit, the upper row's wins.
            const double fRatio = static_cast<double>(nUpper) / static_cast<double>(nLower);
            int nNewLower = static_cast<int>(std::trunc(nAvailable / (fRatio + 1.0) + 0.5));
            if (nNewLower < nMinLower && nAvailable > nMinUpper + nMinLower)
                nNewLower = nMinLower;
            SetRowInfo(0, std::max(nAvailable - nNewLower, nMinUpper), nMinUpper);
        }
    }
    CSplitterWnd::OnSize(nType, cx, cy);
}

CWnd* CMidiSplitter::GetOtherPane(CWnd* pWnd) const
{
    CWnd* pTop = GetPane(0, 0);
    if (pTop != pWnd)
        return pTop;
    return m_nRows >= 2 ? GetPane(1, 0) : nullptr;
}

} // namespace vq
