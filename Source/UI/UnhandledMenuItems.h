#pragma once
// Menu items whose command no window, dialog or tool of the program handles. The application
// registers them with an update that disables them, so that each item has a row.

#include <cstdint>
#include <span>

namespace vq {

class CCmdUI;

struct UnhandledMenuItem
{
    uint32_t nID;
    // What would handle the command and is not part of the program.
    const char* pszMissing;
};

std::span<const UnhandledMenuItem> GetUnhandledMenuItems();
// The update of an unhandled item: disabled.
void DisableUnhandledMenuItem(CCmdUI* pCmdUI);

} // namespace vq
