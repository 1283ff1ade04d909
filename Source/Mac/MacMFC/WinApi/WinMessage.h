#pragma once
// The message records of the Win32 subset: a window message as the dispatch functions pass it
// around, and the header that every control notification starts with.

#include <cstdint>

class QWidget;

namespace vq {

struct tagMSG
{
    QWidget* hwnd; // the target window's widget; null for a message to the thread
    uint32_t message;
    uint64_t wParam;
    int64_t lParam;
};

struct tagNMHDR
{
    QWidget* hwndFrom;
    uint32_t idFrom;
    uint32_t code; // the dispatch reads only its low 16 bits
};

// The notification an up-down (spin) control sends before it moves: its position and the change
// asked for.
struct tagNMUPDOWN
{
    tagNMHDR hdr;
    int iPos;
    int iDelta;
};
constexpr uint32_t UDN_DELTAPOS = static_cast<uint32_t>(-722);

} // namespace vq
