#include "Mac/MacMFC/Actions/ShellMenuCallbacks.h"

namespace vq {

namespace {

AFX_SHELL_MENU_CALLBACKS& Callbacks()
{
    static AFX_SHELL_MENU_CALLBACKS callbacks;
    return callbacks;
}

} // namespace

void AfxSetShellMenuCallbacks(const AFX_SHELL_MENU_CALLBACKS& callbacks)
{
    Callbacks() = callbacks;
}

const AFX_SHELL_MENU_CALLBACKS& AfxGetShellMenuCallbacks()
{
    return Callbacks();
}

CMenu::MenuNode AfxCreateMenuNode(uint32_t nMenuID)
{
    if (!Callbacks().pfnCreateMenuNode)
        return {};
    return Callbacks().pfnCreateMenuNode(nMenuID);
}

} // namespace vq
