#pragma once
// The client-window object of the main frame's MDI area. No window is made for it: the MDI
// area is a Qt widget of its own. It only answers the MDI-destroy message.

#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

namespace vq {

class CMDIClientWnd : public CWnd
{
public:
    static constexpr uint32_t kMsgMDIDestroy = 0x0221;

    CMDIClientWnd();
    ~CMDIClientWnd() override;

    int64_t OnMDIDestroy(uint64_t wParam, int64_t lParam);

    DECLARE_MESSAGE_MAP()
};

} // namespace vq
