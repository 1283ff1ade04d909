#pragma once
// Window-message entries of the message maps. Every entry names a signature kind, and the
// window's dispatch (CWnd::OnWndMsg) cracks wParam and lParam into the arguments of that kind
// and calls the handler in the one shape the kind stands for:
//
//  1 bool (CDC*)                       24 int (uint64_t)               40 void (int, int) from wParam
//  2 bool (bool)                       25 uint32_t (uint64_t)          41 void (int64_t)
//  3 bool (uint32_t)                   26 int ()                       42 void (uint64_t, int64_t)
//  4 bool (void*)                      27 void (uint32_t, int64_t)     43 void (int, int64_t)
//  5 bool (CWnd*, uint32_t, uint32_t)  28 void (bool, CWnd*, CWnd*)    44 int (int, tagCOMPAREITEMSTRUCT*)
//  6 bool (CWnd*, int64_t)             29 void (CDC*)                  45 uint32_t (CPoint)
//  7 bool (tagHELPINFO*)               30 void (CMenu*)                46 uint32_t ()
//  8 CBrush* (CDC*, CWnd*, uint32_t)   31 void (CMenu*, uint32_t, bool) 47 void (bool, tagNCCALCSIZE_PARAMS*)
//  9 CBrush* (CDC*, uint32_t)          32 void (CWnd*) from wParam     48 void (tagWINDOWPOS*)
// 10 int (uint32_t, CListBox*, uint32_t) 33 void (CWnd*) from lParam   49 void (uint32_t, uint32_t, int64_t)
// 11 int (uint32_t, uint32_t)          34 void (CWnd*, uint32_t, uint32_t) 50 void (uint32_t, CPoint)
// 12 int (CWnd*, uint32_t, uint32_t)   35 void (CWnd*, CPoint)         51 void (int, int64_t)
// 13 int (tagCREATESTRUCTA*)           36 void (CWnd*, void*)          52 bool (uint32_t, int16_t, CPoint)
// 14 int64_t (uint64_t, int64_t)       37 int64_t ()                   65 int64_t ()
// 15 int64_t (uint32_t, uint32_t, CMenu*)  38 void (uint32_t, CWnd*, bool)
// 16 void ()   17 void (uint64_t)      39 void (uint32_t, uint32_t, CScrollBar*)
// 18 void (bool, uint32_t)  19 void (uint32_t, uint32_t)  20 void (int, int) from lParam
// 21 void (uint32_t, uint32_t, uint32_t)  22 void (uint32_t, int, int)  23 void (uint32_t, CWnd*)
//
// Kinds 53 to 64 are command entries, which the command routing dispatches.

#include "Mac/MacMFC/Actions/CmdTarget.h"

#include <cstdint>

namespace vq {

class CBrush;
class CDC;
class CListBox;
class CMenu;
class CPoint;
class CScrollBar;
struct tagCOMPAREITEMSTRUCT;
struct tagCREATESTRUCTA;
struct tagHELPINFO;
struct tagNCCALCSIZE_PARAMS;
struct tagWINDOWPOS;

// The kinds the command target's list does not name.
constexpr uint64_t AfxSig_Bool_U = 3;
constexpr uint64_t AfxSig_Bool_Handle = 4;
constexpr uint64_t AfxSig_Bool_WndLParam = 6;
constexpr uint64_t AfxSig_Int_UU = 11;
constexpr uint64_t AfxSig_Result_UUMenu = 15;
constexpr uint64_t AfxSig_Void_UU = 19;
constexpr uint64_t AfxSig_Void_IntInt = 20;
constexpr uint64_t AfxSig_Int_WParam = 24;
constexpr uint64_t AfxSig_U_WParam = 25;
constexpr uint64_t AfxSig_Int_Void = 26;
constexpr uint64_t AfxSig_Void_Dc = 29;
constexpr uint64_t AfxSig_Void_MenuUBool = 31;
constexpr uint64_t AfxSig_Void_WndL = 33;
constexpr uint64_t AfxSig_Void_WndUU = 34;
constexpr uint64_t AfxSig_Void_WndPoint = 35;
constexpr uint64_t AfxSig_Void_WndHandle = 36;
constexpr uint64_t AfxSig_Result_Void = 37;
constexpr uint64_t AfxSig_Void_IntIntW = 40;
constexpr uint64_t AfxSig_Void_LParam = 41;
constexpr uint64_t AfxSig_Void_WParamLParam = 42;
constexpr uint64_t AfxSig_U_Void = 46;
constexpr uint64_t AfxSig_Void_UULParam = 49;
constexpr uint64_t AfxSig_Void_IntItem2 = 51;
constexpr uint64_t AfxSig_Result_VoidCheck = 65;
// The last kind that calls a handler; command kinds follow up to this.
constexpr uint64_t AfxSig_LastKind = 65;

// Registered messages start here; their entries hold a pointer to the registered number.
constexpr uint32_t kMsgRegisteredFirst = 0xC000;

} // namespace vq

// An entry for a window message in the kind's shape.
#define VQ_ON_WM(message, sig, result, args, memberFxn) VQ_MSGMAP_ENTRY(message, 0, 0, 0, sig, result, args, memberFxn)

#define ON_MESSAGE(message, memberFxn)                                                                                 \
    VQ_ON_WM(message, ::vq::AfxSig_Result_WParamLParam, int64_t, (uint64_t, int64_t), memberFxn)

// nMessageVariable is the uint32_t that holds the registered message's number.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                             \
    {::vq::kMsgRegisteredFirst,                                                                                        \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&(nMessageVariable))),                                          \
     VQ_MSGMAP_HANDLER(int64_t, (uint64_t, int64_t), memberFxn)},

#define ON_WM_CREATE() VQ_ON_WM(0x0001, ::vq::AfxSig_Int_CreateStruct, int, (::vq::tagCREATESTRUCTA*), OnCreate)
#define ON_WM_DESTROY() VQ_ON_WM(0x0002, ::vq::AfxSig_Void, void, (), OnDestroy)
#define ON_WM_MOVE() VQ_ON_WM(0x0003, ::vq::AfxSig_Void_IntInt, void, (int, int), OnMove)
#define ON_WM_SIZE() VQ_ON_WM(0x0005, ::vq::AfxSig_Void_UIntInt, void, (uint32_t, int, int), OnSize)
#define ON_WM_ACTIVATE() VQ_ON_WM(0x0006, ::vq::AfxSig_Void_UWndBool, void, (uint32_t, ::vq::CWnd*, bool), OnActivate)
#define ON_WM_SETFOCUS() VQ_ON_WM(0x0007, ::vq::AfxSig_Void_Wnd, void, (::vq::CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() VQ_ON_WM(0x0008, ::vq::AfxSig_Void_Wnd, void, (::vq::CWnd*), OnKillFocus)
#define ON_WM_ENABLE() VQ_ON_WM(0x000A, ::vq::AfxSig_Void_U, void, (uint64_t), _AfxMsgOnEnable)
#define ON_WM_PAINT() VQ_ON_WM(0x000F, ::vq::AfxSig_Void, void, (), OnPaint)
#define ON_WM_CLOSE() VQ_ON_WM(0x0010, ::vq::AfxSig_Void, void, (), OnClose)
#define ON_WM_ERASEBKGND() VQ_ON_WM(0x0014, ::vq::AfxSig_Bool_Dc, bool, (::vq::CDC*), OnEraseBkgnd)
#define ON_WM_SHOWWINDOW() VQ_ON_WM(0x0018, ::vq::AfxSig_Void_BoolU, void, (bool, uint32_t), OnShowWindow)
#define ON_WM_CTLCOLOR()                                                                                               \
    VQ_ON_WM(0x0019, ::vq::AfxSig_Brush_DcWndU, ::vq::CBrush*, (::vq::CDC*, ::vq::CWnd*, uint32_t), OnCtlColor)
#define ON_WM_SETTINGCHANGE() VQ_ON_WM(0x001A, ::vq::AfxSig_Void, void, (), OnSettingChange)
#define ON_WM_ACTIVATEAPP() VQ_ON_WM(0x001C, ::vq::AfxSig_Void_BoolU, void, (bool, uint32_t), OnActivateApp)
#define ON_WM_CANCELMODE() VQ_ON_WM(0x001F, ::vq::AfxSig_Void, void, (), OnCancelMode)
#define ON_WM_SETCURSOR()                                                                                              \
    VQ_ON_WM(0x0020, ::vq::AfxSig_Bool_WndUU, bool, (::vq::CWnd*, uint32_t, uint32_t), OnSetCursor)
#define ON_WM_MOUSEACTIVATE()                                                                                          \
    VQ_ON_WM(0x0021, ::vq::AfxSig_Int_WndUU, int, (::vq::CWnd*, uint32_t, uint32_t), OnMouseActivate)
#define ON_WM_CHILDACTIVATE() VQ_ON_WM(0x0022, ::vq::AfxSig_Void, void, (), OnChildActivate)
#define ON_WM_DRAWITEM() VQ_ON_WM(0x002B, ::vq::AfxSig_Void_IntItem, void, (int, int64_t), _AfxMsgOnDrawItem)
#define ON_WM_MEASUREITEM() VQ_ON_WM(0x002C, ::vq::AfxSig_Void_IntItem, void, (int, int64_t), _AfxMsgOnMeasureItem)
#define ON_WM_DELETEITEM() VQ_ON_WM(0x002D, ::vq::AfxSig_Void_IntItem, void, (int, int64_t), _AfxMsgOnDeleteItem)
#define ON_WM_VKEYTOITEM()                                                                                             \
    VQ_ON_WM(0x002E, ::vq::AfxSig_Int_UListBoxU, int, (uint32_t, ::vq::CListBox*, uint32_t), OnVKeyToItem)
#define ON_WM_CHARTOITEM()                                                                                             \
    VQ_ON_WM(0x002F, ::vq::AfxSig_Int_UListBoxU, int, (uint32_t, ::vq::CListBox*, uint32_t), OnCharToItem)
#define ON_WM_COMPAREITEM()                                                                                            \
    VQ_ON_WM(0x0039, ::vq::AfxSig_Int_IntCompareItem, int, (int, ::vq::tagCOMPAREITEMSTRUCT*), OnCompareItem)
#define ON_WM_WINDOWPOSCHANGING()                                                                                      \
    VQ_ON_WM(0x0046, ::vq::AfxSig_Void_WindowPos, void, (::vq::tagWINDOWPOS*), OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED()                                                                                       \
    VQ_ON_WM(0x0047, ::vq::AfxSig_Void_WindowPos, void, (::vq::tagWINDOWPOS*), OnWindowPosChanged)
#define ON_WM_HELPINFO() VQ_ON_WM(0x0053, ::vq::AfxSig_Bool_HelpInfo, bool, (::vq::tagHELPINFO*), OnHelpInfo)
#define ON_WM_CONTEXTMENU()                                                                                            \
    VQ_ON_WM(0x007B, ::vq::AfxSig_Void_WndPoint, void, (::vq::CWnd*, ::vq::CPoint), OnContextMenu)
#define ON_WM_NCDESTROY() VQ_ON_WM(0x0082, ::vq::AfxSig_Void, void, (), OnNcDestroy)
#define ON_WM_NCCALCSIZE()                                                                                             \
    VQ_ON_WM(0x0083, ::vq::AfxSig_Void_BoolNcCalcSize, void, (bool, ::vq::tagNCCALCSIZE_PARAMS*), OnNcCalcSize)
#define ON_WM_NCHITTEST() VQ_ON_WM(0x0084, ::vq::AfxSig_U_Point, uint32_t, (::vq::CPoint), OnNcHitTest)
#define ON_WM_NCPAINT() VQ_ON_WM(0x0085, ::vq::AfxSig_Void, void, (), OnNcPaint)
#define ON_WM_NCACTIVATE() VQ_ON_WM(0x0086, ::vq::AfxSig_Bool_Bool, bool, (bool), OnNcActivate)
#define ON_WM_GETDLGCODE() VQ_ON_WM(0x0087, ::vq::AfxSig_U_Void, uint32_t, (), OnGetDlgCode)
#define ON_WM_KEYDOWN() VQ_ON_WM(0x0100, ::vq::AfxSig_Void_UUU, void, (uint32_t, uint32_t, uint32_t), OnKeyDown)
#define ON_WM_KEYUP() VQ_ON_WM(0x0101, ::vq::AfxSig_Void_UUU, void, (uint32_t, uint32_t, uint32_t), OnKeyUp)
#define ON_WM_CHAR() VQ_ON_WM(0x0102, ::vq::AfxSig_Void_UUU, void, (uint32_t, uint32_t, uint32_t), OnChar)
#define ON_WM_DEADCHAR() VQ_ON_WM(0x0103, ::vq::AfxSig_Void_UUU, void, (uint32_t, uint32_t, uint32_t), OnDeadChar)
#define ON_WM_SYSCOMMAND() VQ_ON_WM(0x0112, ::vq::AfxSig_Void_ULParam, void, (uint32_t, int64_t), OnSysCommand)
#define ON_WM_TIMER() VQ_ON_WM(0x0113, ::vq::AfxSig_Void_U, void, (uint64_t), OnTimer)
#define ON_WM_HSCROLL()                                                                                                \
    VQ_ON_WM(0x0114, ::vq::AfxSig_Void_UUScrollBar, void, (uint32_t, uint32_t, ::vq::CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL()                                                                                                \
    VQ_ON_WM(0x0115, ::vq::AfxSig_Void_UUScrollBar, void, (uint32_t, uint32_t, ::vq::CScrollBar*), OnVScroll)
#define ON_WM_INITMENU() VQ_ON_WM(0x0116, ::vq::AfxSig_Void_Menu, void, (::vq::CMenu*), OnInitMenu)
#define ON_WM_INITMENUPOPUP()                                                                                          \
    VQ_ON_WM(0x0117, ::vq::AfxSig_Void_MenuUBool, void, (::vq::CMenu*, uint32_t, bool), OnInitMenuPopup)
#define ON_WM_MENUCHAR()                                                                                               \
    VQ_ON_WM(0x0120, ::vq::AfxSig_Result_UUMenu, int64_t, (uint32_t, uint32_t, ::vq::CMenu*), OnMenuChar)
#define ON_WM_ENTERIDLE() VQ_ON_WM(0x0121, ::vq::AfxSig_Void_UWnd, void, (uint32_t, ::vq::CWnd*), OnEnterIdle)
#define ON_WM_MOUSEMOVE() VQ_ON_WM(0x0200, ::vq::AfxSig_Void_UPoint, void, (uint32_t, ::vq::CPoint), OnMouseMove)
#define ON_WM_LBUTTONDOWN() VQ_ON_WM(0x0201, ::vq::AfxSig_Void_UPoint, void, (uint32_t, ::vq::CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() VQ_ON_WM(0x0202, ::vq::AfxSig_Void_UPoint, void, (uint32_t, ::vq::CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK()                                                                                          \
    VQ_ON_WM(0x0203, ::vq::AfxSig_Void_UPoint, void, (uint32_t, ::vq::CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() VQ_ON_WM(0x0204, ::vq::AfxSig_Void_UPoint, void, (uint32_t, ::vq::CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() VQ_ON_WM(0x0205, ::vq::AfxSig_Void_UPoint, void, (uint32_t, ::vq::CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK()                                                                                          \
    VQ_ON_WM(0x0206, ::vq::AfxSig_Void_UPoint, void, (uint32_t, ::vq::CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() VQ_ON_WM(0x0207, ::vq::AfxSig_Void_UPoint, void, (uint32_t, ::vq::CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP() VQ_ON_WM(0x0208, ::vq::AfxSig_Void_UPoint, void, (uint32_t, ::vq::CPoint), OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK()                                                                                          \
    VQ_ON_WM(0x0209, ::vq::AfxSig_Void_UPoint, void, (uint32_t, ::vq::CPoint), OnMButtonDblClk)
#define ON_WM_MOUSEWHEEL()                                                                                             \
    VQ_ON_WM(0x020A, ::vq::AfxSig_Bool_UShortPoint, bool, (uint32_t, int16_t, ::vq::CPoint), OnMouseWheel)
#define ON_WM_PARENTNOTIFY() VQ_ON_WM(0x0210, ::vq::AfxSig_Void_ULParam, void, (uint32_t, int64_t), OnParentNotify)
#define ON_WM_CAPTURECHANGED() VQ_ON_WM(0x0215, ::vq::AfxSig_Void_WndL, void, (::vq::CWnd*), OnCaptureChanged)
#define ON_WM_MDIACTIVATE()                                                                                            \
    VQ_ON_WM(0x0222, ::vq::AfxSig_Void_BoolWndWnd, void, (bool, ::vq::CWnd*, ::vq::CWnd*), OnMDIActivate)
#define ON_WM_MOUSELEAVE() VQ_ON_WM(0x02A3, ::vq::AfxSig_Void, void, (), OnMouseLeave)
#define ON_WM_CTLCOLOR_REFLECT()                                                                                       \
    VQ_ON_WM(0xBC19, ::vq::AfxSig_Brush_DcU, ::vq::CBrush*, (::vq::CDC*, uint32_t), CtlColor)
