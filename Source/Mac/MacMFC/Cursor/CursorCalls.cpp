/*
 * Forwards the calls to the cursor classes. The cache is asked first because the two loaders after
 * it create a new object at each successful call.
 */
#include "Mac/MacMFC/Cursor/CursorCalls.h"

#include "Mac/MacMFC/Cursor/Cursor.h"

#include <cstdint>

namespace vq {

CCursor* LoadCursorA(void*, const char* lpCursorName)
{
    // The name is not read as text; a pointer value of 0x7F00 is the id 32512.
    const auto nID = static_cast<int32_t>(reinterpret_cast<uintptr_t>(lpCursorName) & 0xFFFF);
    if (CCursor* pCursor = CCursor::LoadCursorA(nID))
        return pCursor;
    if (CCursor* pCursor = CThemeCursor::LoadCursorA(nID))
        return pCursor;
    return CNamedPixMapCursor::LoadCursorA(nID);
}

CCursor* SetCursor(CCursor* pCursor, QWidget* hWnd)
{
    if (pCursor != nullptr)
        pCursor->SetCursor(hWnd);
    return nullptr;
}

bool DestroyCursor(CCursor* pCursor)
{
    return CCursor::DestroyCursor(pCursor);
}

} // namespace vq
