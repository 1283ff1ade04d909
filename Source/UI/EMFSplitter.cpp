/*
 * Puts score views into the splitter's panes and numbers them. The show methods only set the split
 * ratio, and GetSplitType reads the state back from the pane sizes, so no mode is stored here.
 */
#include "UI/EMFSplitter.h"

#include "Mac/MacMFC/Splitter/VQQtSplitter.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

namespace vq {

CEMFSplitter::CEMFSplitter() = default;

CEMFSplitter::~CEMFSplitter() = default;

bool CEMFSplitter::CreateView(int row, int col, CRuntimeClass* pViewClass, tagSIZE sizeInit, CCreateContext* pContext)
{
    if (!CSplitterWnd::CreateView(row, col, pViewClass, sizeInit, pContext))
        return false;
    const int nCount = GetRowCount() * GetColumnCount();
    const bool bSideBySide = GetColumnCount() > 1;
    // Stacked panes count by row. Side by side they count from the right: of two columns, column 0
    // gets index 1 and column 1 gets index 0.
    const int nIndex = bSideBySide ? nCount - 1 - col : row;
    if (auto* pView = dynamic_cast<CVelzaQuorn4View*>(GetPane(row, col)))
        pView->SetPaneIndex(nIndex, nCount);
    return true;
}

void CEMFSplitter::ShowNormalizet2Views()
{
    if (VQQtSplitter* pSplitter = GetSplitterWidget())
        pSplitter->SetSplitRatio(kImageShare);
}

void CEMFSplitter::ShowTiffOnly()
{
    if (VQQtSplitter* pSplitter = GetSplitterWidget())
        pSplitter->SetSplitRatio(1.0f);
}

int CEMFSplitter::GetSplitType() const
{
    const VQQtSplitter* pSplitter = GetSplitterWidget();
    if (pSplitter == nullptr)
        return 2;
    const QList<int> sizes = pSplitter->sizes();
    // A size missing from the list reads as 0, so two empty panes answer 2, as a missing splitter
    // does.
    const int nFirst = sizes.value(0);
    const int nSecond = sizes.value(1);
    if (nFirst != 0 && nSecond != 0)
        return 0;
    return nFirst == 0 ? 2 : 1;
}

} // namespace vq
