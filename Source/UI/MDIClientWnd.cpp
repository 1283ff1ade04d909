#include "UI/MDIClientWnd.h"

#include "Mac/MacMFC/Window/WndMessageMap.h"

namespace vq {

BEGIN_MESSAGE_MAP(CMDIClientWnd, CWnd)
ON_MESSAGE(CMDIClientWnd::kMsgMDIDestroy, OnMDIDestroy)
END_MESSAGE_MAP()

CMDIClientWnd::CMDIClientWnd() = default;

CMDIClientWnd::~CMDIClientWnd() = default;

// The document windows destroy themselves; there is nothing left to do here.
int64_t CMDIClientWnd::OnMDIDestroy(uint64_t, int64_t)
{
    return 0;
}

} // namespace vq
