#include "Mac/MacMFC/Bars/MouseAnchorWnd.h"

namespace vq {

BEGIN_MESSAGE_MAP(_AFX_MOUSEANCHORWND, CWnd)
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

_AFX_MOUSEANCHORWND::_AFX_MOUSEANCHORWND(CPoint& ptAnchor) : m_ptAnchor(ptAnchor) {}

bool _AFX_MOUSEANCHORWND::Create(CScrollView*)
{
    // The anchor would be a layered top-level window; none is made on this platform.
    return false;
}

void _AFX_MOUSEANCHORWND::SetBitmap(uint32_t) {}

bool _AFX_MOUSEANCHORWND::PreTranslateMessage(tagMSG*)
{
    return false;
}

void _AFX_MOUSEANCHORWND::OnPaint() {}

void _AFX_MOUSEANCHORWND::OnTimer(uint64_t nIDEvent)
{
    // Without a window no timer is started, so only the quitting step can be reached.
    if (nIDEvent != kTimerId || !m_bQuitTracking)
        return;
    KillTimer(kTimerId);
    ReleaseCapture();
    DestroyWindow();
}

} // namespace vq
