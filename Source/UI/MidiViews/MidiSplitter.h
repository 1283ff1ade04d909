#pragma once
// The two rows of the piano-roll window: the template's view on top and the controllers view
// below, each with scroll bars of its own. The top row always stays; the rows keep their
// height ratio when the window is resized.

#include "Mac/MacMFC/Splitter/SplitterWnd.h"

namespace vq {

class CMidiSplitter : public CSplitterWnd
{
    DECLARE_DYNCREATE(CMidiSplitter)

public:
    CMidiSplitter();
    ~CMidiSplitter() override;

    // Whatever class is asked for, a row gets its own view class.
    bool CreateView(int row, int col, CRuntimeClass* pViewClass, tagSIZE sizeInit, CCreateContext* pContext) override;
    // Deleting row 0 deletes row 1 instead; nothing with a single row.
    void DeleteRow(int rowDelete) override;
    void SetScrollStyle(uint32_t dwStyle) override;
    void OnSize(uint32_t nType, int cx, int cy) override;

    // Pane (0, 0) unless that is the window, else pane (1, 0) when there are two rows.
    CWnd* GetOtherPane(CWnd* pWnd) const;

    // The view classes of the two rows, set before the panes are made.
    CRuntimeClass* m_pRowClass[2] = {nullptr, nullptr};

    DECLARE_MESSAGE_MAP()
};

} // namespace vq
