/*
 * Nested guards form a stack in the thread state. Each constructor saves the current routing
 * window and guard before putting in its own, and the destructor or Pop writes the saved pair
 * back. Guards must therefore end in reverse order of creation, or an older one would restore a
 * stale pair.
 */
#include "Mac/MacMFC/Frame/PushRoutingFrame.h"

#include "Mac/MacMFC/AfxState.h"

namespace vq {

CPushRoutingFrame::CPushRoutingFrame(CFrameWnd* pNewFrame) : pThreadState(AfxGetThreadState())
{
    pOldRoutingFrame = pThreadState->m_pRoutingFrame;
    pOldPushRoutingFrame = pThreadState->m_pPushRoutingFrame;
    pThreadState->m_pRoutingFrame = pNewFrame;
    pThreadState->m_pPushRoutingFrame = this;
}

CPushRoutingFrame::~CPushRoutingFrame()
{
    if (pThreadState != nullptr) {
        pThreadState->m_pRoutingFrame = pOldRoutingFrame;
        pThreadState->m_pPushRoutingFrame = pOldPushRoutingFrame;
    }
}

CPushRoutingFrame* CPushRoutingFrame::Pop()
{
    if (pThreadState != nullptr) {
        pThreadState->m_pRoutingFrame = pOldRoutingFrame;
        pThreadState->m_pPushRoutingFrame = pOldPushRoutingFrame;
        // The null marks the guard as finished, so the destructor and a second Pop leave alone
        // whatever has been set since.
        pThreadState = nullptr;
    }
    return pOldPushRoutingFrame;
}

CPushRoutingView::CPushRoutingView(CView* pNewView) : pThreadState(AfxGetThreadState())
{
    pOldRoutingView = pThreadState->m_pRoutingView;
    pOldPushRoutingView = pThreadState->m_pPushRoutingView;
    pThreadState->m_pRoutingView = pNewView;
    pThreadState->m_pPushRoutingView = this;
}

CPushRoutingView::~CPushRoutingView()
{
    if (pThreadState != nullptr) {
        pThreadState->m_pRoutingView = pOldRoutingView;
        pThreadState->m_pPushRoutingView = pOldPushRoutingView;
    }
}

CPushRoutingView* CPushRoutingView::Pop()
{
    if (pThreadState != nullptr) {
        pThreadState->m_pRoutingView = pOldRoutingView;
        pThreadState->m_pPushRoutingView = pOldPushRoutingView;
        // As in CPushRoutingFrame::Pop, clearing this makes the restore happen once.
        pThreadState = nullptr;
    }
    return pOldPushRoutingView;
}

} // namespace vq
