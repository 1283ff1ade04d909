#pragma once
// What the menus and command actions ask of the application shell, which lives above the
// framework: the menu descriptions by menu id, the menu bar of a resource id, the status
// prompt of a hovered command, the style of context-menu titles and the status bar of the
// active document window. The shell installs them when its main frame is made; before that
// menus have no descriptions and nothing is shown.

#include "Mac/MacMFC/Actions/Menu.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>

namespace vq {

class CStatusBarMac;

struct AFX_SHELL_MENU_CALLBACKS
{
    std::function<CMenu::MenuNode(uint32_t nMenuID)> pfnCreateMenuNode;
    std::function<void(uint32_t nIDResource)> pfnSetMenuBar;
    std::function<void(uint32_t nID)> pfnSetActionHoverTooltip;
    std::function<QString()> pfnGetContextMenuStyleSheet;
    // The status bar of a document window that became active, for the main window to show.
    std::function<void(CStatusBarMac* pStatusBar)> pfnSetStatusBar;
};

void AfxSetShellMenuCallbacks(const AFX_SHELL_MENU_CALLBACKS& callbacks);
const AFX_SHELL_MENU_CALLBACKS& AfxGetShellMenuCallbacks();

// The description of a menu id; an item node (no pop-up) when the shell has none.
CMenu::MenuNode AfxCreateMenuNode(uint32_t nMenuID);

} // namespace vq
