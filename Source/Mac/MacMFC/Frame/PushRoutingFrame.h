#pragma once
// Scope guards that record, in the thread state, the frame and the view through which a
// command is being routed, so that handlers can ask which window the command came through.

namespace vq {

class CFrameWnd;
class CView;
struct _AFX_THREAD_STATE;

class CPushRoutingFrame
{
public:
    explicit CPushRoutingFrame(CFrameWnd* pNewFrame);
    ~CPushRoutingFrame();
    CPushRoutingFrame(const CPushRoutingFrame&) = delete;
    CPushRoutingFrame& operator=(const CPushRoutingFrame&) = delete;

    // Restores the previous routing frame now; the destructor then leaves it alone.
    CPushRoutingFrame* Pop();

protected:
    CFrameWnd* pOldRoutingFrame;
    _AFX_THREAD_STATE* pThreadState;
    CPushRoutingFrame* pOldPushRoutingFrame;
};

class CPushRoutingView
{
public:
    explicit CPushRoutingView(CView* pNewView);
    ~CPushRoutingView();
    CPushRoutingView(const CPushRoutingView&) = delete;
    CPushRoutingView& operator=(const CPushRoutingView&) = delete;

    CPushRoutingView* Pop();

protected:
    CView* pOldRoutingView;
    _AFX_THREAD_STATE* pThreadState;
    CPushRoutingView* pOldPushRoutingView;
};

} // namespace vq
