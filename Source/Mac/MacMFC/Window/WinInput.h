#pragma once
// The message, input and system-information functions of the Win32 subset. Messages are not
// queued: posting one posts its command to the command actions, and sending one delivers
// nothing.

#include <cstdint>

class QPainter;
class QWidget;

namespace vq {

struct tagMSG;
struct tagPOINT;

// A modal box with the icon and buttons of the type; the button pressed (1 OK, 2 Cancel,
// 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No), 0 when it closed otherwise. Texts are UTF-8.
int MessageBoxA(QWidget* hWnd, const char* lpText, const char* lpCaption, uint32_t uType);
// Sounds the system beep; 1.
int MessageBeep(uint32_t uType);

// Posts the command id in the low 32 bits of wParam to the command actions; 1.
int PostMessageA(QWidget* hWnd, uint32_t message, uint64_t wParam, int64_t lParam);
// The message goes to its window's window procedure; a command also travels the main window
// and its route. The first non-zero result, else 0.
int64_t DispatchMessage(const tagMSG* pMsg);

// The state of a virtual key now: -32768 while Shift (0x10) or the control modifier (0x11)
// is held; for Caps Lock (0x14) 1 when it is on. Every other key, and Alt, gives 0.
int16_t GetKeyState(int nVirtKey);
int GetCursorPos(tagPOINT* lpPoint);
// The virtual key of a letter, digit or comma; 0 for any other character.
int16_t VkKeyScanA(char ch);
int ReleaseCapture();

uint32_t GetSysColor(int nIndex);
// Action 0x30 with update flag 0 fills the output rectangle with the desktop's work area.
int SystemParametersInfoA(uint32_t uiAction, uint32_t uiParam, void* pvParam, uint32_t fWinIni);

} // namespace vq
