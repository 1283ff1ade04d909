/*
 * Walks from the window up through its parents until it meets the locker that CCmdTarget holds;
 * without a locker every window passes.
 */
#include "Mac/MacMFC/Cursor/MacMouseLocker.h"

#include "Mac/MacMFC/Actions/CmdTarget.h"
#include "Mac/MacMFC/Window/Wnd.h"

namespace vq {

bool CMacMouseLocker::IsAllowed(const CWnd* pWnd)
{
    const CWnd* pLocker = CCmdTarget::m_pMac_MouseLocker;
    if (pLocker == nullptr)
        return true;
    for (const CWnd* pCurrent = pWnd; pCurrent != nullptr; pCurrent = pCurrent->GetParent()) {
        if (pCurrent == pLocker)
            return true;
    }
    return false;
}

} // namespace vq
