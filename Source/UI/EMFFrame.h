#pragma once
// The score window: a document window of the main frame whose two panes are score views in the
// score window's splitter, the page-image pane above the score pane. Until the document windows
// arrive it holds only the splitter.

#include "Mac/MacMFC/Frame/MDIChildWnd.h"

#include <memory>

namespace vq {

class CEMFSplitter;

class CEMFFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CEMFFrame)

public:
    CEMFFrame();
    ~CEMFFrame() override;

    bool OnCreateClient(tagCREATESTRUCTA* lpcs, CCreateContext* pContext) override;
    void OnDestroy() override;
    CEMFSplitter* GetSplitter() const { return m_pSplitter.get(); }

private:
    std::unique_ptr<CEMFSplitter> m_pSplitter;
};

} // namespace vq
