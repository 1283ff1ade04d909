/*
 * Answers Win32 message, input and system queries through Qt and the framework's own windows.
 * There is no message queue: PostMessageA turns a post into a command action, while
 * DispatchMessage calls window procedures directly and returns their result. The key, cursor and
 * desktop queries read the current state on each call; system colours come from a fixed table.
 */
#include "Mac/MacMFC/Window/WinInput.h"

#include "Mac/MacMFC/Actions/ActionCallbacks.h"
#include "Mac/MacMFC/Converter.h"
#include "Mac/MacMFC/Dialog/MessageBoxResponder.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Profile.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "Mac/MacOthers/System/Gui/MacServices.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

namespace vq {

namespace {

constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;
constexpr int kVkCapital = 0x14;
constexpr int kLastVirtualKey = 222;
// The sign bit of the 16-bit result, so callers can test either for a negative value or for the
// 0x8000 bit.
constexpr int16_t kKeyDown = static_cast<int16_t>(0x8000);

constexpr int16_t kVkComma = 44;

constexpr uint32_t kSpiGetWorkArea = 0x30;

struct SysColor
{
    int nFirst;
    int nLast;
    uint32_t crColor;
};

// Both ends of a range belong to it: index 20 falls in 19 to 21 and gives 0. An index in no range,
// such as 4 or 23, gives 0 as well.
constexpr SysColor kSysColors[] = {
    {5, 5, 0xFFFFFF},   {6, 11, 0},         {12, 12, 0xEBEBEB}, {13, 13, 0x96C6FB},
    {14, 14, 0},        {15, 15, 0xEFEFEF}, {16, 16, 0xDCDCDC}, {17, 17, 0xC0C0C0},
    {18, 18, 0x00FF7F}, {19, 21, 0},        {22, 22, 0xE1E1E1},
};

} // namespace

int MessageBoxA(QWidget* hWnd, const char* lpText, const char* lpCaption, uint32_t uType)
{
    return CMessageBoxResponder::Show(hWnd, lpText, lpCaption, uType);
}

int MessageBeep(uint32_t)
{
    QApplication::beep();
    return 1;
}

// The window, the message id and lParam are ignored, so whatever the message, wParam is taken as a
// command id.
int PostMessageA(QWidget*, uint32_t, uint64_t wParam, int64_t)
{
    AfxPostAction(static_cast<uint32_t>(wParam & 0xFFFFFFFF));
    return 1;
}

int64_t DispatchMessage(const tagMSG* pMsg)
{
    if (pMsg == nullptr)
        return 0;
    if (CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd)) {
        const int64_t lResult = AfxCallWndProc(pWnd, pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
        // A non-zero result ends the dispatch; with 0, a command still goes on to the main window
        // below.
        if (lResult != 0)
            return lResult;
    }
    if (pMsg->message != kMsgCommand)
        return 0;
    // The main window routes it on: its active view, the view's document, the application.
    if (CWnd* pMainWnd = AfxGetMainWnd())
        return AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, pMsg->message, pMsg->wParam, pMsg->lParam);
    return 0;
}

int16_t GetKeyState(int nVirtKey)
{
    // Checked before the cast to uint8_t below, which would turn 272 into 16 and report Shift.
    if (nVirtKey < 0 || nVirtKey > kLastVirtualKey)
        return 0;
    // The key table is filled on first use; the lookup below needs it.
    if (CConverter::sm_macKeys.empty())
        CConverter::InitMacKeys();
    const auto it = CConverter::sm_macKeys.find(static_cast<uint8_t>(nVirtKey));
    // This comes before the switch, so even Shift, Control and Caps Lock need a non-zero table
    // entry to be reported.
    if (it == CConverter::sm_macKeys.end() || it->second == 0)
        return 0;
    // Asks for the modifiers held at this moment, not those of the last event Qt handled. On macOS
    // Qt by default reports the Command key as ControlModifier.
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    switch (nVirtKey) {
    case kVkShift:
        return (modifiers & Qt::ShiftModifier) ? kKeyDown : 0;
    case kVkControl:
        return (modifiers & Qt::ControlModifier) ? kKeyDown : 0;
    case kVkCapital:
        // Caps Lock answers with the low bit, the Win32 mark for a toggled key, not the held bit.
        return IsCapslockOn() ? 1 : 0;
    default:
        return 0;
    }
}

int GetCursorPos(tagPOINT* lpPoint)
{
    if (lpPoint == nullptr)
        return 0;
    const QPoint pos = QCursor::pos();
    lpPoint->x = pos.x();
    lpPoint->y = pos.y();
    return 1;
}

// Both cases of a letter share one key: 'c' gives 99 - 97 + 65 = 67, the same as 'C'. The shift
// state that Win32 puts in the high byte is not reported.
int16_t VkKeyScanA(char ch)
{
    if (ch >= 'a' && ch <= 'z')
        return static_cast<int16_t>(ch - 'a' + 'A');
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))
        return static_cast<int16_t>(ch);
    if (ch == ',')
        return kVkComma;
    return 0;
}

int ReleaseCapture()
{
    return CWnd::ReleaseCapture() ? 1 : 0;
}

uint32_t GetSysColor(int nIndex)
{
    for (const SysColor& entry : kSysColors)
        if (nIndex >= entry.nFirst && nIndex <= entry.nLast)
            return entry.crColor;
    return 0;
}

int SystemParametersInfoA(uint32_t uiAction, uint32_t, void* pvParam, uint32_t fWinIni)
{
    // Any other action, a non-zero update flag or a null output is refused before anything is
    // written.
    if (uiAction != kSpiGetWorkArea || fWinIni != 0 || pvParam == nullptr)
        return 0;
    CRect rect(0, 0, 0, 0);
    // Filled in a local first and then copied out, so pvParam must point to a whole tagRECT.
    GetDesktopRect(rect);
    *static_cast<tagRECT*>(pvParam) = rect;
    return 1;
}

} // namespace vq
