#include "Mac/MacMFC/AfxState.h"

#include "Mac/MacMFC/Object.h"

#include <cstddef>

namespace vq {

// Constant-initialised, so that class records registering during static initialisation
// always find an empty list, whatever the order of the translation units.
constinit AFX_MODULE_STATE _afxModuleState{nullptr, nullptr, CSimpleList(offsetof(CRuntimeClass, m_pNextClass))};

namespace {
thread_local _AFX_THREAD_STATE _afxThreadState;
}

AFX_MODULE_STATE* AfxGetModuleState()
{
    return &_afxModuleState;
}

_AFX_THREAD_STATE* AfxGetThreadState()
{
    return &_afxThreadState;
}

} // namespace vq
