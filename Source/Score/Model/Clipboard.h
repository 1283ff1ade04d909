#pragma once
// The program's own score clipboard, which copy and paste of symbols go through. Copying is
// not built yet: the clipboard is always empty.

namespace vq {

class CClipboard
{
public:
    CClipboard() = default;
    CClipboard(const CClipboard&) = delete;
    CClipboard& operator=(const CClipboard&) = delete;

    bool IsEmpty() const { return true; }
    // Empties the clipboard.
    void Kill() {}
};

} // namespace vq
