#pragma once
// What the parts of the window class's implementation share: message constants, parameter
// halves, the control kinds and the message lookup cache. Only Wnd*.cpp include it.

#include "Mac/MacMFC/Window/Wnd.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/Cursor/CursorCalls.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Widgets/Qt2MfcEventFilter.h"
#include "Mac/MacMFC/WinApi/WinApi.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include <QtCore/QByteArray>
#include <QtCore/QVariant>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vq::wnd_impl {

// Messages the dispatch treats itself before it looks at the maps.
constexpr uint32_t kMsgActivate = 0x0006;
constexpr uint32_t kMsgSetCursor = 0x0020;
constexpr uint32_t kMsgActivateTopLevel = 0x036E;
constexpr uint32_t kMsgCtlColorFirst = 0x0132;
constexpr uint32_t kMsgCtlColorLast = 0x0138;
constexpr uint32_t kMsgReflectBase = 0xBC00;
constexpr uint32_t kMsgReflectedCtlColor = 0xBC19;
constexpr uint32_t kReflectedNotifyBase = 0xBC4E0000;
constexpr uint32_t kReflectedCommandBase = 0xBD110000;
constexpr uint32_t kReflectedUpdateCode = 0xBD11FFFF;

// The hit-test code of the bottom sizing border, whose cursor the default handler shows.
constexpr uint32_t kHitBottom = 15;
constexpr uint32_t kModalLoopFlag = 0x10;
constexpr uint32_t kOwnerDrawMenu = 1;

// Show commands.
constexpr int kSwHide = 0;
constexpr int kSwShowNormal = 1;
constexpr int kSwShowMinimized = 2;
constexpr int kSwShowMaximized = 3;
constexpr int kSwShowNoActivate = 4;
constexpr int kSwShow = 5;
constexpr int kSwMinimize = 6;
constexpr int kSwShowMinNoActive = 7;
constexpr int kSwShowNA = 8;
constexpr int kSwRestore = 9;

// A check state: unchecked, checked, and the third state, which check boxes here ignore.
constexpr unsigned int kButtonIndeterminate = 2;

// How a widget class names its control kind, in the order the classes are tested.
struct KindRule
{
    const char* pszClassName;
    uint32_t nKind;
    uint32_t dwStyle; // style bits added with the identity
};

constexpr uint32_t kStyleHasStrings = 0x200;
constexpr uint32_t kStyleListHasStrings = 0x40;

constexpr KindRule kKindRules[] = {
    {"QLineEdit", kControlKindEdit, 0},
    {"QLabel", kControlKindStatic, 0},
    {"vq::VQQtStaticColor", kControlKindStaticColor, 0},
    {"vq::VQQtEditComboBox", kControlKindEditCombo, kStyleHasStrings},
    {"QComboBox", kControlKindCombo, kStyleHasStrings},
    {"QCheckBox", kControlKindCheckBox, 0},
    {"QPushButton", kControlKindButton, 0},
    {"QSpinBox", kControlKindSpin, 0},
    {"QDoubleSpinBox", kControlKindDoubleSpin, 0},
    {"QProgressBar", kControlKindProgress, 0},
    {"QToolButton", kControlKindButton, 0},
    {"QTabWidget", kControlKindTabs, 0},
    {"QListWidget", kControlKindListBox, kStyleListHasStrings},
    {"QTreeWidget", kControlKindTree, 0},
    {"QTableWidget", kControlKindListCtrl, 0},
    {"QScrollBar", kControlKindScrollBar, 0},
    {"vq::VQQtScrollBar", kControlKindScrollBar, 0},
    {"QSlider", kControlKindSlider, 0},
    {"QFrame", kControlKindStatic, 0},
    {"vq::VQQtRadioButtonG", kControlKindRadioGroup, 0},
    {"QRadioButton", kControlKindRadio, 0},
    {"vq::VQQtPaintFrame", kControlKindStatic, 0},
    {"QGroupBox", kControlKindGroupBox, 0},
};

inline uint32_t StyleAddedForKind(uint32_t nKind)
{
    if (nKind == kControlKindCombo || nKind == kControlKindEditCombo)
        return kStyleHasStrings;
    if (nKind == kControlKindListBox)
        return kStyleListHasStrings;
    return 0;
}

inline uint32_t InferControlKind(QWidget* hWnd)
{
    for (const KindRule& rule : kKindRules)
        if (hWnd->inherits(rule.pszClassName))
            return rule.nKind;
    return kControlKindWidget;
}

// Parameter halves.
inline uint32_t Lo(uint64_t nValue)
{
    return static_cast<uint32_t>(nValue & 0xFFFF);
}

inline uint32_t Hi(uint64_t nValue)
{
    return static_cast<uint32_t>((nValue >> 16) & 0xFFFF);
}

inline int SignedLo(uint64_t nValue)
{
    return static_cast<int16_t>(nValue & 0xFFFF);
}

inline int SignedHi(uint64_t nValue)
{
    return static_cast<int16_t>((nValue >> 16) & 0xFFFF);
}

inline QWidget* WidgetOf(uint64_t nValue)
{
    return reinterpret_cast<QWidget*>(static_cast<uintptr_t>(nValue));
}

inline CWnd* WindowOf(uint64_t nValue)
{
    return nValue != 0 ? CWnd::GetPtrFromProperty(WidgetOf(nValue)) : nullptr;
}

inline CPoint PointOf(int64_t lParam)
{
    return CPoint(SignedLo(static_cast<uint64_t>(lParam)), SignedHi(static_cast<uint64_t>(lParam)));
}

template <class P>
inline P PointerOf(uint64_t nValue)
{
    return reinterpret_cast<P>(static_cast<uintptr_t>(nValue));
}

// Menus have no handle objects in this system.
inline CMenu* MenuOf(uint64_t)
{
    return nullptr;
}

// The lookup cache: one probe finds a message's entry in a map chain, or that it has none.
struct AFX_MSG_CACHE
{
    uint32_t nMsg;
    const AFX_MSGMAP_ENTRY* lpEntry;
    const AFX_MSGMAP* pMessageMap;
};

constexpr size_t kMsgCacheSize = 512;
constexpr int kLockTypeMsgCache = 7;

inline size_t CacheSlot(uint32_t nMsg, const AFX_MSGMAP* pMap)
{
    return (nMsg ^ static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pMap))) & (kMsgCacheSize - 1);
}

inline const AFX_MSGMAP_ENTRY* FindRegisteredEntry(const AFX_MSGMAP_ENTRY* lpEntry, uint32_t nMsg)
{
    for (; lpEntry->nSig != AfxSig_End; ++lpEntry) {
        if (lpEntry->nMessage != kMsgRegisteredFirst)
            continue;
        const auto* pnRegistered = reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(lpEntry->nSig));
        if (pnRegistered != nullptr && *pnRegistered == nMsg)
            return lpEntry;
    }
    return nullptr;
}

constexpr const char* kApplicationName = "VelzaQuorn Vantor";

inline CDC* MacDCFromHandle(uint64_t nValue)
{
    return CDC::FromHandle(PointerOf<QPainter*>(nValue));
}

// A control-colour request's context for the length of the handler call: a device context on
// the request's painter, which stays the caller's, and the window object of the control,
// bound for the moment when the control has none.
class MacCtlColorScope
{
public:
    MacCtlColorScope(QPainter* hDC, QWidget* hControl)
    {
        m_dc.Attach(hDC);
        if (hControl == nullptr)
            return;
        m_pWnd = CWnd::FromHandle(hControl);
        if (m_pWnd == nullptr) {
            m_tempWnd.m_hWnd = hControl;
            m_tempWnd.RememberPtrToProperty();
            m_pWnd = &m_tempWnd;
        }
    }
    ~MacCtlColorScope()
    {
        m_dc.Detach();
        if (m_pWnd == &m_tempWnd) {
            m_tempWnd.RemovePtrFromProperty();
            m_tempWnd.m_hWnd = nullptr;
        }
    }
    MacCtlColorScope(const MacCtlColorScope&) = delete;
    MacCtlColorScope& operator=(const MacCtlColorScope&) = delete;

    CDC* GetDC() { return &m_dc; }
    CWnd* GetWindow() { return m_pWnd; }

private:
    CDC m_dc;
    CWnd m_tempWnd;
    CWnd* m_pWnd = nullptr;
};

// A text as the controls take it.
inline QString FromUtf8(const char* pszText)
{
    return QString::fromUtf8(pszText != nullptr ? pszText : "");
}

} // namespace vq::wnd_impl
