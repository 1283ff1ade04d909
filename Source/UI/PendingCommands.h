#pragma once
// Commands that are registered with their handlers although the window, dialog or engine they
// act on is not part of the program yet. Their own update would enable them, so they are
// disabled through this one list; the work that brings a target takes its ids out.

#include <cstdint>
#include <span>

namespace vq {

class CCmdUI;

struct PendingCommand
{
    uint32_t nID;
    // What brings the missing target.
    const char* pszBroughtBy;
};

std::span<const PendingCommand> GetPendingCommands();
// Menu items whose window or tool is still to come and which no class handles yet; the
// application registers them disabled.
std::span<const PendingCommand> GetCommandsOfWindowsToCome();
bool IsPendingCommand(uint32_t nID);
// The update of a pending command: disabled, whatever else it would show.
void DisablePendingCommand(CCmdUI* pCmdUI);

} // namespace vq
