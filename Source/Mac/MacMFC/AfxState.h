#pragma once
// The framework's module state (one record for the process) and thread state (one record
// per thread, since score objects are created on worker threads while a score loads).

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/SimpleList.h"

#include <cstdint>

namespace vq {

class CFrameWnd;
class CPushRoutingFrame;
class CPushRoutingView;
class CView;
class CWnd;
class CWinApp;
struct AFX_EXCEPTION_LINK;

struct AFX_MODULE_STATE
{
    CWnd* m_pMainWnd = nullptr;
    CWinApp* m_pCurrentWinApp = nullptr;
    CSimpleList m_classList;
    // The application's status-bar click flags: bits 0x300 name the status-bar field clicked
    // last (1 part, 2 page, 3 position) for the go-to dialog, which clears them.
    uint32_t m_nStatusBarClickFlags = 0;
};

struct _AFX_THREAD_STATE
{
    AFX_EXCEPTION_LINK* m_pExceptionLinkTop = nullptr;

    // The frame and view through which a command is being routed, with the innermost
    // records that pushed them.
    CFrameWnd* m_pRoutingFrame = nullptr;
    CPushRoutingFrame* m_pPushRoutingFrame = nullptr;
    CView* m_pRoutingView = nullptr;
    CPushRoutingView* m_pPushRoutingView = nullptr;

    // The cursor position and message number the window system recorded last.
    tagPOINT m_ptCursorLast = {0, 0};
    uint32_t m_nMsgLast = 0;
};

AFX_MODULE_STATE* AfxGetModuleState();
_AFX_THREAD_STATE* AfxGetThreadState();

} // namespace vq
