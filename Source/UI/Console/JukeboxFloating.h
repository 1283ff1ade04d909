#pragma once
// The jukebox's floating now-playing window. Until it is built there is never one.

namespace vq {

class CWnd;

class CJukeboxFloating
{
public:
    // The window; with bCreate a new one under the parent when none exists. None is made yet,
    // so the answer is always null.
    static CJukeboxFloating* GetInstance(bool bCreate = false, CWnd* pParent = nullptr);

    void BringWindowToTop();
};

} // namespace vq
