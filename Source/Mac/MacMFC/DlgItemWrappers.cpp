// The wrapper class that CWnd::GetDlgItem makes for each control kind. A control class joins
// here once it exists; until then its kind has no wrapper and GetDlgItem answers null for it.

#include "Mac/MacMFC/Wnd.h"

namespace vq {

CWnd* CWnd::MacCreateDlgItemWrapper(uint32_t nKind)
{
    // Progress bars, list controls and views have no wrapper by design.
    if (nKind == kControlKindWidget)
        return new CWnd;
    return nullptr;
}

} // namespace vq
