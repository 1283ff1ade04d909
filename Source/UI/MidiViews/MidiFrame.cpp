#include "UI/MidiViews/MidiFrame.h"

#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/View/View.h"
#include "UI/MidiViews/MidiControllersView.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiFrame, CMidiBaseFrame)

CMidiFrame::CMidiFrame() = default;

CMidiFrame::~CMidiFrame() = default;

bool CMidiFrame::OnCreateClient(tagCREATESTRUCTA*, CCreateContext* pContext)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return true;
    m_wndSplitter.m_pRowClass[0] = pContext->m_pNewViewClass;
    m_wndSplitter.m_pRowClass[1] = RUNTIME_CLASS(CMidiControllersView);
    // Both panes are made at once; the top one stays closed until its view opens it.
    return m_wndSplitter.Create(this, 2, 1, tagSIZE{kMinPaneSize, kMinPaneSize}, pContext, kSplitterStyle, kSplitterID);
}

void CMidiFrame::InitialUpdateFrame(CDocument* pDoc, bool bMakeVisible)
{
    if (bMakeVisible) {
        for (int row = 0; row < m_wndSplitter.GetRowCount() && m_wndSplitter.m_hWnd != nullptr; ++row) {
            auto* pView = dynamic_cast<CView*>(m_wndSplitter.GetPane(row, 0));
            if (pView == nullptr)
                continue;
            pView->OnInitialUpdate();
            SetActiveView(pView, true);
        }
        if (auto* pTop = dynamic_cast<CView*>(m_wndSplitter.GetPane(0, 0)))
            SetActiveView(pTop, true);
        ActivateWithShowCommand();
    }
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(true);
}

void CMidiFrame::OnSize(uint32_t, int cx, int cy)
{
    PlaceSplitter(m_wndSplitter, cx, cy);
}

void CMidiFrame::MDIDestroy()
{
    if (m_wndSplitter.m_hWnd != nullptr)
        m_wndSplitter.MacDestroy();
    CMidiBaseFrame::MDIDestroy();
}

} // namespace vq
