#pragma once
// The application-wide clipboard of MIDI events. Copying MIDI events is not built yet: the
// clipboard is always empty.

namespace vq {

class CMidiClipboard
{
public:
    CMidiClipboard() = default;
    CMidiClipboard(const CMidiClipboard&) = delete;
    CMidiClipboard& operator=(const CMidiClipboard&) = delete;

    bool IsEmpty() const { return true; }
};

} // namespace vq
