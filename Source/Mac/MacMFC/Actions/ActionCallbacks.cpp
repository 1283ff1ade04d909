/*
 * Keeps one shared set of command callbacks and forwards refresh and post requests to it, testing
 * each pointer first because either may be null.
 */
#include "Mac/MacMFC/Actions/ActionCallbacks.h"
#include "Mac/MacMFC/Window/FrameworkLogging.h"

#include <QtCore/QtGlobal>

namespace vq {

namespace {

AFX_ACTION_CALLBACKS& Callbacks()
{
    // Built on first use, so a call during static initialisation finds null pointers, not an
    // unconstructed object.
    static AFX_ACTION_CALLBACKS callbacks;
    return callbacks;
}

} // namespace

void AfxSetActionCallbacks(const AFX_ACTION_CALLBACKS& callbacks)
{
    Callbacks() = callbacks;
}

const AFX_ACTION_CALLBACKS& AfxGetActionCallbacks()
{
    return Callbacks();
}

void AfxUpdateCommandUI()
{
    if (Callbacks().pfnUpdateCommandUI != nullptr)
        Callbacks().pfnUpdateCommandUI();
}

void AfxPostAction(unsigned int nID)
{
    if (Callbacks().pfnPostAction == nullptr) {
        qCWarning(lcFramework, "Command %u posted before the command actions exist: dropped", nID);
        return;
    }
    Callbacks().pfnPostAction(nID);
}

} // namespace vq
