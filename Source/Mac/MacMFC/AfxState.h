#pragma once
// The framework's module state (one record for the process) and thread state (one record
// per thread, since score objects are created on worker threads while a score loads).

#include "Mac/MacMFC/SimpleList.h"

namespace vq {

class CWnd;
class CWinApp;
struct AFX_EXCEPTION_LINK;

struct AFX_MODULE_STATE
{
    CWnd* m_pMainWnd = nullptr;
    CWinApp* m_pCurrentWinApp = nullptr;
    CSimpleList m_classList;
};

struct _AFX_THREAD_STATE
{
    AFX_EXCEPTION_LINK* m_pExceptionLinkTop = nullptr;
};

AFX_MODULE_STATE* AfxGetModuleState();
_AFX_THREAD_STATE* AfxGetThreadState();

} // namespace vq
