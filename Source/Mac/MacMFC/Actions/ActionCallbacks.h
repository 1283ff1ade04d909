#pragma once
// The command-action manager as the window layer reaches it: refreshing the enabled and
// checked states of all commands after an input event, and posting a command to run later in
// the event loop. The manager installs its entry points when it is created; before that
// there are no commands to refresh or run.

namespace vq {

struct AFX_ACTION_CALLBACKS
{
    void (*pfnUpdateCommandUI)() = nullptr;
    void (*pfnPostAction)(unsigned int nID) = nullptr;
};

void AfxSetActionCallbacks(const AFX_ACTION_CALLBACKS& callbacks);
const AFX_ACTION_CALLBACKS& AfxGetActionCallbacks();

// Refreshes every command's state; nothing without a manager.
void AfxUpdateCommandUI();
// Posts the command; without a manager it is dropped with a warning.
void AfxPostAction(unsigned int nID);

} // namespace vq
