#pragma once
// The window functions of the Win32 subset. A window handle is a QWidget; a control is a
// widget whose "WPID" property holds its ControlID. The handle values -2, -1, 0 and 1 are
// pseudo-handles (the placement values of SetWindowPos): neither window nor control. Every
// function accepts null and the pseudo-handles and answers them with its null result.

#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Rect.h"

#include <cstdint>

class QWidget;

namespace vq {

struct tagRECT;

// The creation record a window's OnCreate receives.
struct tagCREATESTRUCTA
{
    void* lpCreateParams;
    void* hInstance;
    void* hMenu;
    QWidget* hwndParent;
    int32_t cy;
    int32_t cx;
    int32_t y;
    int32_t x;
    int32_t style;
    const char* lpszName;
    const char* lpszClass;
    uint32_t dwExStyle;
};

// The creation record of a window about to be made over the given rectangle.
inline tagCREATESTRUCTA MakeCreateStruct(void* lpCreateParams, QWidget* hwndParent, const tagRECT& rect,
                                         uint32_t dwStyle, const char* lpszName, const char* lpszClass,
                                         void* hMenu = nullptr, uint32_t dwExStyle = 0)
{
    return {lpCreateParams,
            nullptr,
            hMenu,
            hwndParent,
            rect.bottom - rect.top,
            rect.right - rect.left,
            rect.top,
            rect.left,
            static_cast<int32_t>(dwStyle),
            lpszName,
            lpszClass,
            dwExStyle};
}

// What an owner asks before it draws an owner-drawn item.
struct tagMEASUREITEMSTRUCT
{
    uint32_t CtlType; // 1 for a menu
    uint32_t CtlID;
    uint32_t itemID;
    uint32_t itemWidth;
    uint32_t itemHeight;
    uint64_t itemData;
};

class CDC;

// What an owner receives to draw one owner-drawn item of a control.
struct tagDRAWITEMSTRUCT
{
    uint32_t CtlType; // 2 for a list box
    uint32_t CtlID;
    uint32_t itemID;
    uint32_t itemAction; // 1: draw the entire item
    uint32_t itemState;  // 1: selected
    QWidget* hwndItem;
    CDC* hDC;
    tagRECT rcItem;
    uint64_t itemData;
};

// A window's new place as a position change announces it.
struct tagWINDOWPOS
{
    QWidget* hwnd;
    QWidget* hwndInsertAfter;
    int32_t x;
    int32_t y;
    int32_t cx;
    int32_t cy;
    uint32_t flags;
};

// The proposed rectangles of a non-client size calculation; the first is the client area.
struct tagNCCALCSIZE_PARAMS
{
    tagRECT rgrc[3];
    tagWINDOWPOS* lppos;
};

// Indexes of GetWindowLong and SetWindowLongA.
constexpr int kGwlId = -12;
constexpr int kGwlStyle = -16;
constexpr int kGwlExStyle = -20;

// Window style bits.
constexpr uint32_t kWsChild = 0x40000000;
constexpr uint32_t kWsVisible = 0x10000000;
constexpr uint32_t kWsDisabled = 0x08000000;

// Relations of GetWindow.
constexpr unsigned int kGwHwndNext = 2;
constexpr unsigned int kGwHwndPrev = 3;
constexpr unsigned int kGwOwner = 4;
constexpr unsigned int kGwChild = 5;

// Flags of SetWindowPos.
constexpr uint32_t kSwpNoSize = 0x0001;
constexpr uint32_t kSwpNoMove = 0x0002;
constexpr uint32_t kSwpNoZOrder = 0x0004;
constexpr uint32_t kSwpShowWindow = 0x0040;
constexpr uint32_t kSwpHideWindow = 0x0080;

// True for null and the pseudo-handles -2, -1 and 1.
bool IsPseudoWindowHandle(const QWidget* hWnd);

// Identity.
bool IsValidControlHandle(QWidget* hWnd);
bool IsValidWindowPtr(QWidget* hWnd);
bool IsWindow(QWidget* hWnd);
// 0 and the identity when the widget holds one; 1 otherwise (the record is left alone).
int GetControlID(QWidget* hWnd, ControlID* pControlID);
// Stores the identity in "WPID"; 0, or 1 for a null or pseudo handle.
int SetControlID(QWidget* hWnd, const ControlID& controlID);
int GetDlgCtrlID(QWidget* hWnd);

// Byte-array properties. The getter copies at most nSize bytes and at most the stored length;
// 0 when the property exists, 1 otherwise. The creator and the actual-size place are unused.
int GetControlProperty(QWidget* hWnd, uint32_t nCreator, const char* pszName, uint32_t nSize, uint32_t* pActualSize,
                       void* pBuffer);
int SetControlProperty(QWidget* hWnd, uint32_t nCreator, const char* pszName, uint32_t nSize, const void* pBuffer);
// The same, named by the tag's four bytes, lowest byte first. The part code is unused.
int GetControlData(QWidget* hWnd, int16_t nPart, uint32_t nTag, uint32_t nSize, void* pBuffer, uint32_t* pActualSize);
int SetControlData(QWidget* hWnd, int16_t nPart, uint32_t nTag, uint32_t nSize, const void* pBuffer);

// Lookup. GetControlByID searches the descendants depth first in child order: 0 and the
// widget, or 1 and null.
int GetControlByID(QWidget* hParent, const ControlID& controlID, QWidget** phControl);
// The control with the id under a window, preferring the kinds in the order the dialogs
// expect; null, with a warning, when there is none or the parent is no window.
QWidget* GetDlgItem(QWidget* hParent, int nID);
// The widget itself or its nearest MDI sub-window ancestor; null when there is none.
QWidget* GetControlOwner(QWidget* hWnd);

// Attributes.
int32_t GetWindowLong(QWidget* hWnd, int nIndex);
int32_t SetWindowLongA(QWidget* hWnd, int nIndex, int32_t nNewLong);
// (old & ~remove) | add into the style word of the index; false when that changes nothing.
// With flags, the window is then told its frame changed (SetWindowPos with the flags | 0x17).
bool _AfxModifyStyle(QWidget* hWnd, int nStyleOffset, uint32_t dwRemove, uint32_t dwAdd, uint32_t nFlags);

// Navigation and state.
QWidget* GetParent(QWidget* hWnd);
QWidget* GetWindow(QWidget* hWnd, unsigned int nCmd);
QWidget* GetNextWindow(QWidget* hWnd, unsigned int nCmd);
QWidget* GetTopWindow(QWidget* hWnd);
QWidget* GetLastActivePopup(QWidget* hWnd);
QWidget* GetFocus();
QWidget* GetActiveWindow();
// Gives the widget the focus and returns what had it before: for a window the active window,
// for a control the focus widget of its top-level window.
QWidget* SetFocus(QWidget* hWnd);
// Only the direct parent counts.
bool IsChild(QWidget* hWndParent, QWidget* hWnd);
bool IsWindowEnabled(QWidget* hWnd);
// 1 when the widget was disabled before, else 0.
int EnableWindow(QWidget* hWnd, int bEnable);
void ShowWindow(QWidget* hWnd);
void HideWindow(QWidget* hWnd);
void ShowControl(QWidget* hWnd);
void HideControl(QWidget* hWnd);
void ActivateWindow(QWidget* hWnd, bool bActivate);
void CollapseWindow(QWidget* hWnd, bool bCollapse);
void ActivateControl(QWidget* hWnd);
void DeactivateControl(QWidget* hWnd);
// Schedules the widget for deletion by the event loop; 1, or 0 for null and pseudo-handles.
int DestroyWindow(QWidget* hWnd);
// 1 when a window was raised, 0 when none was found.
int BringWindowToTop(QWidget* hWnd);

// Geometry and scrolling.
// Both widgets must stand for framework windows; the insert-after pseudo-handles name the
// placement windows. Then the window object's SetWindowPos; 0 otherwise.
int SetWindowPos(QWidget* hWnd, QWidget* hWndInsertAfter, int x, int y, int cx, int cy, uint32_t nFlags);
// The rectangle is the outer frame, decorations included.
int SetWindowRect(QWidget* hWnd, const tagRECT* pRect);
int GetWindowRect(QWidget* hWnd, tagRECT* pRect);
int SetScrollPos(QWidget* hWnd, int nBar, int nPos, int bRedraw);
int GetScrollPos(QWidget* hWnd, int nBar);
int CopyRect(tagRECT* pDestination, const tagRECT* pSource);

} // namespace vq
