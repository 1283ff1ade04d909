#pragma once
// The Win32 cursor calls. A cursor handle is a CCursor pointer.

class QWidget;

namespace vq {

class CCursor;

// The cursor of a resource id (the low 16 bits of the name): the cached one, else a standard
// shape, else a cursor file of the application; null when none has it. The instance is not
// used.
CCursor* LoadCursorA(void* hInstance, const char* lpCursorName);
// Shows the cursor over the widget; a null cursor does nothing. Always null: the cursor
// shown before is not tracked.
CCursor* SetCursor(CCursor* pCursor, QWidget* hWnd);
// Removes the cursor from the cache and deletes it; false when it was not cached.
bool DestroyCursor(CCursor* pCursor);

} // namespace vq
