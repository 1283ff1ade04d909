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

// Message ids that several windows and controls send or answer, declared once.
constexpr uint32_t kMsgNotify = 0x004E;
constexpr uint32_t kMsgDrawItem = 0x002B;
constexpr uint32_t kMsgMeasureItem = 0x002C;
constexpr uint32_t kMsgDeleteItem = 0x002D;
constexpr uint32_t kMsgCompareItem = 0x0039;
constexpr uint32_t kMsgNcLButtonDown = 0x00A1;
constexpr uint32_t kMsgKeyFirst = 0x0100;
constexpr uint32_t kMsgKeyDown = 0x0100;
constexpr uint32_t kMsgKeyLast = 0x0108;
constexpr uint32_t kMsgCommand = 0x0111;
constexpr uint32_t kMsgLButtonDown = 0x0201;
constexpr uint32_t kMsgInitialUpdate = 0x0364;
constexpr uint32_t kMsgCommandHelp = 0x0365;

} // namespace vq
