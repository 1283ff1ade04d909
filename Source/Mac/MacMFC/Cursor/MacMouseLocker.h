#pragma once
// The gate of mouse input while a window runs modally: only the locking window and the
// windows inside it may take the mouse.

namespace vq {

class CWnd;

class CMacMouseLocker
{
public:
    // True when no window holds the lock, or the window is the locker or lies inside it; a
    // null window is refused while a lock is held.
    static bool IsAllowed(const CWnd* pWnd);
};

} // namespace vq
