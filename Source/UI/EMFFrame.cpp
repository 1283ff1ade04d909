#include "UI/EMFFrame.h"

#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/View/View.h"
#include "UI/EMFSplitter.h"

namespace vq {

namespace {

constexpr int kMaxRows = 2;
constexpr int kMaxColumns = 1;
constexpr tagSIZE kMinPane{10, 10};
constexpr uint32_t kSplitterStyle = 0x50000000;

} // namespace

IMPLEMENT_DYNCREATE(CEMFFrame, CMDIChildWnd)

CEMFFrame::CEMFFrame() = default;

CEMFFrame::~CEMFFrame() = default;

bool CEMFFrame::OnCreateClient(tagCREATESTRUCTA*, CCreateContext* pContext)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return true;
    m_pSplitter = std::make_unique<CEMFSplitter>();
    if (!m_pSplitter->Create(this, kMaxRows, kMaxColumns, kMinPane, pContext, kSplitterStyle)) {
        m_pSplitter.reset();
        return false;
    }
    // The score pane is the one the frame activates.
    SetActiveView(dynamic_cast<CView*>(m_pSplitter->GetPane(1, 0)), false);
    return true;
}

void CEMFFrame::OnDestroy()
{
    if (m_pSplitter != nullptr)
        m_pSplitter->MacDestroy();
    CMDIChildWnd::OnDestroy();
}

} // namespace vq
