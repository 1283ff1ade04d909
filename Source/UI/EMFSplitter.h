#pragma once
// The splitter of the score window: two panes that are both score views of one document, the
// first drawing the page images ("TIFF"), the second the score ("ZAZ"). It stacks them (image
// on top, the arrangement every window starts with) or puts them side by side (score on the
// left), and shows both, the image only or the score only. Each pane learns its index (0 for
// the image pane) and the pane count from here.

#include "Mac/MacMFC/Splitter/SplitterWnd.h"

#include <cstdint>

namespace vq {

class CEMFSplitter : public CSplitterWnd
{
    DECLARE_DYNCREATE(CEMFSplitter)

public:
    // Arrangements.
    static constexpr int kArrangementStacked = 0;
    static constexpr int kArrangementSideBySide = 1;
    // Laying the image over the score has no implementation; nothing reaches it.
    static constexpr int kArrangementOverlay = 2;

    // Visible panes, as GetSplitType gives them and setting 8373 stores them.
    static constexpr int kBothPanes = 0;
    static constexpr int kImageOnly = 1;
    static constexpr int kScoreOnly = 2;

    // The message whose first parameter asks for an image pane of that many pixels.
    static constexpr uint32_t kMsgSplitZAZPanes = 0x0800;

    CEMFSplitter();
    ~CEMFSplitter() override;

    bool CreateView(int row, int col, CRuntimeClass* pViewClass, tagSIZE sizeInit, CCreateContext* pContext) override;
    // Keeps the scroll flags of the style; the panes scroll with bars of their own.
    void SetScrollStyle(uint32_t dwStyle) override;
    void OnDrawSplitter(CDC* pDC, int nType, const CRect& rect) override;
    bool DeleteView(int row, int col) override;
    // Shows only the score pane.
    void CloseTopView() override;
    // Gives the image pane that many pixels of the extent, at most 95 % of it.
    void ReopenTopView(int nPixels) override;

    virtual bool Split(int nSize);
    // The share of the extent of the Qt splitter's first widget.
    virtual void SetSplitPos(float ratio);
    virtual float GetSplitPos() const;
    // kBothPanes, kImageOnly or kScoreOnly.
    virtual int GetSplitType() const;
    virtual int64_t OnSplitZAZPanes(uint64_t wParam, int64_t lParam);

    void MakeVertical();
    void MakeHorizontal();
    void MakeOverlay();
    // Shows both panes, the image pane taking half of the extent.
    void ShowNormalizet2Views();
    void ShowTiffOnly();
    void SwapViewHandles();

    int GetArrangement() const { return m_nArrangement; }
    // The client width side by side, else the client height.
    int GetExtent() const;

    DECLARE_MESSAGE_MAP()

private:
    // The pane of the loop position i: the column side by side, else the row.
    CWnd* PaneAt(int i) const;
    int PaneLoopCount() const;

    int32_t m_nArrangement = kArrangementStacked;
};

} // namespace vq
