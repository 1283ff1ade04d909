#pragma once
// The splitter of the score window: two rows of score views, the page-image pane above and the
// score pane below. Until the document windows arrive it only gives each pane its index and
// the pane count.

#include "Mac/MacMFC/Splitter/SplitterWnd.h"

namespace vq {

class CEMFSplitter : public CSplitterWnd
{
public:
    CEMFSplitter();
    ~CEMFSplitter() override;

    bool CreateView(int row, int col, CRuntimeClass* pViewClass, tagSIZE sizeInit, CCreateContext* pContext) override;
    // Each pane scrolls with bars of its own.
    void SetScrollStyle(uint32_t) override {}
    // Shows both panes, the image pane taking this share of the height.
    void ShowNormalizet2Views();
    static constexpr float kImageShare = 0.4f;
    // Shows the image pane alone.
    void ShowTiffOnly();
    // The panes shown: 0 both, 1 the images only, 2 the score only (the values of setting 8373).
    virtual int GetSplitType() const;
    // How the panes are arranged: 0 stacked, 1 side by side, 2 one over the other. This
    // splitter only stacks them.
    static constexpr int kArrangementOverlay = 2;
    int GetArrangement() const { return 0; }
};

} // namespace vq
