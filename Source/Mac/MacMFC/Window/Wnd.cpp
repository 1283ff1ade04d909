#include "Mac/MacMFC/Window/Wnd.h"

#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/Cursor/CursorCalls.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Widgets/Qt2MfcEventFilter.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/WinApi/WinApi.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"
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

namespace vq {

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(reinterpret_cast<QWidget*>(intptr_t{0}));
const CWnd CWnd::wndBottom(reinterpret_cast<QWidget*>(intptr_t{1}));
const CWnd CWnd::wndTopMost(reinterpret_cast<QWidget*>(intptr_t{-1}));
const CWnd CWnd::wndNoTopMost(reinterpret_cast<QWidget*>(intptr_t{-2}));

CWnd* CWnd::sm_mouseCapturer = nullptr;

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_MESSAGE(0x0132, OnNTCtlColor)
    ON_MESSAGE(0x0133, OnNTCtlColor)
    ON_MESSAGE(0x0134, OnNTCtlColor)
    ON_MESSAGE(0x0135, OnNTCtlColor)
    ON_MESSAGE(0x0136, OnNTCtlColor)
    ON_MESSAGE(0x0137, OnNTCtlColor)
    ON_MESSAGE(0x0138, OnNTCtlColor)
    ON_WM_SETFOCUS()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_COMPAREITEM()
    ON_WM_ENTERIDLE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_DELETEITEM()
    ON_WM_CHARTOITEM()
    ON_WM_VKEYTOITEM()
    ON_WM_NCDESTROY()
    ON_WM_PARENTNOTIFY()
    ON_MESSAGE(0x036E, OnActivateTopLevel)
    ON_MESSAGE(0x007E, OnDisplayChange)
END_MESSAGE_MAP()

namespace {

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

uint32_t StyleAddedForKind(uint32_t nKind)
{
    if (nKind == kControlKindCombo || nKind == kControlKindEditCombo)
        return kStyleHasStrings;
    if (nKind == kControlKindListBox)
        return kStyleListHasStrings;
    return 0;
}

uint32_t InferControlKind(QWidget* hWnd)
{
    for (const KindRule& rule : kKindRules)
        if (hWnd->inherits(rule.pszClassName))
            return rule.nKind;
    return kControlKindWidget;
}

// Parameter halves.
uint32_t Lo(uint64_t nValue)
{
    return static_cast<uint32_t>(nValue & 0xFFFF);
}

uint32_t Hi(uint64_t nValue)
{
    return static_cast<uint32_t>((nValue >> 16) & 0xFFFF);
}

int SignedLo(uint64_t nValue)
{
    return static_cast<int16_t>(nValue & 0xFFFF);
}

int SignedHi(uint64_t nValue)
{
    return static_cast<int16_t>((nValue >> 16) & 0xFFFF);
}

QWidget* WidgetOf(uint64_t nValue)
{
    return reinterpret_cast<QWidget*>(static_cast<uintptr_t>(nValue));
}

CWnd* WindowOf(uint64_t nValue)
{
    return nValue != 0 ? CWnd::GetPtrFromProperty(WidgetOf(nValue)) : nullptr;
}

CPoint PointOf(int64_t lParam)
{
    return CPoint(SignedLo(static_cast<uint64_t>(lParam)), SignedHi(static_cast<uint64_t>(lParam)));
}

template <class P>
P PointerOf(uint64_t nValue)
{
    return reinterpret_cast<P>(static_cast<uintptr_t>(nValue));
}

// Menus have no handle objects in this system.
CMenu* MenuOf(uint64_t)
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

AFX_MSG_CACHE _afxMsgCache[kMsgCacheSize];

size_t CacheSlot(uint32_t nMsg, const AFX_MSGMAP* pMap)
{
    return (nMsg ^ static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pMap))) & (kMsgCacheSize - 1);
}

const AFX_MSGMAP_ENTRY* FindRegisteredEntry(const AFX_MSGMAP_ENTRY* lpEntry, uint32_t nMsg)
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

CDC* MacDCFromHandle(uint64_t nValue)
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
QString FromUtf8(const char* pszText)
{
    return QString::fromUtf8(pszText != nullptr ? pszText : "");
}

} // namespace

void AfxResetMsgCache()
{
    std::memset(static_cast<void*>(_afxMsgCache), 0, sizeof(_afxMsgCache));
}

int64_t AfxCallWndProc(CWnd* pWnd, QWidget*, uint32_t nMsg, uint64_t wParam, int64_t lParam)
{
    if (pWnd == nullptr)
        return 0;
    return pWnd->WindowProc(nMsg, wParam, lParam);
}

// Construction and binding.

CWnd::CWnd() = default;

CWnd::CWnd(QWidget* hWnd) : m_hWnd(hWnd)
{
    if (!IsPseudoWindowHandle(hWnd))
        RememberPtrToProperty();
}

CWnd::~CWnd()
{
    // Tasks and timer ticks still queued for this object find it gone from here on.
    m_pWeakFactory.reset();
    RemovePtrFromProperty();
    if (!IsPlacementWindow() && m_hWnd != nullptr)
        CWnd::DestroyWindow();
    if (m_pParentWnd != nullptr)
        m_pParentWnd->MacRemoveChild(this);
    MacRemoveChildren();
    m_pTimers.reset();
    // A context from GetDC that was never released is the window's; a painting one is lent.
    if (m_pDC != nullptr && !m_pDC->VQQt_IsWidgetDC())
        delete m_pDC;
    m_pDC = nullptr;
    for (auto& [hWidget, pFilter] : m_eventFilters) {
        pFilter->SetTarget(nullptr);
        pFilter->deleteLater();
    }
    m_eventFilters.clear();
}

std::weak_ptr<CWnd> CWnd::GetWeakPtr() const
{
    if (m_pWeakFactory == nullptr)
        const_cast<CWnd*>(this)->m_pWeakFactory = std::make_unique<WeakPtrFactory<CWnd>>(const_cast<CWnd*>(this));
    return m_pWeakFactory->GetWeakPtr();
}

bool CWnd::IsPlacementWindow() const
{
    return this == &wndTop || this == &wndBottom || this == &wndTopMost || this == &wndNoTopMost;
}

QWidget* CWnd::MacLiveWidget() const
{
    return !m_boundWidget.isNull() && m_boundWidget.data() == m_hWnd ? m_hWnd : nullptr;
}

void CWnd::InstallHandlers()
{
    CCmdTarget::InstallHandlers();
}

void CWnd::SetHandlerResult(bool bHandled)
{
    for (auto& [hWidget, pFilter] : m_eventFilters)
        pFilter->SetHandled(bHandled);
}

bool CWnd::GetHandlerResult()
{
    return false;
}

bool CWnd::RememberPtrToProperty()
{
    if (IsPseudoWindowHandle(m_hWnd))
        return false;
    m_hWnd->setProperty(kControlPropertyCWndPtr, QVariant::fromValue(static_cast<void*>(this)));
    m_boundWidget = m_hWnd;
    return true;
}

void CWnd::RemovePtrFromProperty()
{
    // A widget that Qt has deleted meanwhile has no property left to remove.
    QWidget* hWnd = MacLiveWidget();
    if (hWnd == nullptr)
        return;
    if (IsValidControlHandle(hWnd) || IsValidWindowPtr(hWnd))
        hWnd->setProperty(kControlPropertyCWndPtr, QVariant());
}

CWnd* CWnd::GetPtrFromProperty(QWidget* hWnd)
{
    if (IsPseudoWindowHandle(hWnd))
        return nullptr;
    const QVariant value = hWnd->property(kControlPropertyCWndPtr);
    if (!value.isValid() || !value.canConvert<void*>())
        return nullptr;
    return static_cast<CWnd*>(value.value<void*>());
}

CWnd* CWnd::FromHandle(QWidget* hWnd)
{
    return GetPtrFromProperty(hWnd);
}

CWnd* CWnd::FromHandlePermanent(QWidget* hWnd)
{
    return GetPtrFromProperty(hWnd);
}

bool CWnd::Attach(QWidget* hWndNew)
{
    if (hWndNew == nullptr)
        return false;
    m_hWnd = hWndNew;
    RememberPtrToProperty();
    m_pParentWnd = FromHandle(::vq::GetParent(hWndNew));
    m_hWindowWidget = hWndNew;
    m_hControlWidget = IsValidWindowPtr(hWndNew) ? nullptr : hWndNew;
    return true;
}

void CWnd::MacUnbindWidget()
{
    RemovePtrFromProperty();
    RemoveHandlers();
    QWidget* hOld = m_hWnd;
    m_hWnd = nullptr;
    m_boundWidget = nullptr;
    UnregisterFromQtEvents(hOld);
    m_hControlWidget = nullptr;
    m_hWindowWidget = nullptr;
}

QWidget* CWnd::Detach()
{
    QWidget* hOld = m_hWnd;
    MacUnbindWidget();
    return hOld;
}

bool CWnd::SubclassWindow(QWidget* hWnd)
{
    if (!Attach(hWnd))
        return false;
    InstallHandlers();
    return true;
}

bool CWnd::SubclassDlgItem(uint32_t nID, CWnd* pParent)
{
    if (pParent == nullptr)
        return false;
    QWidget* hControl = ::vq::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    if (hControl == nullptr || !SubclassWindow(hControl))
        return false;
    if (m_pParentWnd == nullptr)
        m_pParentWnd = pParent;
    pParent->MacSetChild(static_cast<int>(nID), this);
    return true;
}

QWidget* CWnd::UnsubclassWindow()
{
    return nullptr;
}

// Styles.

uint32_t CWnd::GetStyle() const
{
    return static_cast<uint32_t>(GetWindowLong(m_hWnd, kGwlStyle));
}

uint32_t CWnd::GetExStyle() const
{
    return static_cast<uint32_t>(GetWindowLong(m_hWnd, kGwlExStyle));
}

bool CWnd::ModifyStyle(uint32_t dwRemove, uint32_t dwAdd, uint32_t nFlags)
{
    return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}

bool CWnd::ModifyStyleEx(uint32_t dwRemove, uint32_t dwAdd, uint32_t nFlags)
{
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

bool CWnd::ModifyStyle(QWidget* hWnd, uint32_t dwRemove, uint32_t dwAdd, uint32_t nFlags)
{
    return _AfxModifyStyle(hWnd, kGwlStyle, dwRemove, dwAdd, nFlags);
}

bool CWnd::ModifyStyleEx(QWidget* hWnd, uint32_t dwRemove, uint32_t dwAdd, uint32_t nFlags)
{
    return _AfxModifyStyle(hWnd, kGwlExStyle, dwRemove, dwAdd, nFlags);
}

// Control identity and children.

int CWnd::SetControlID(QWidget* hWnd, int nID, uint32_t nKind)
{
    if (IsPseudoWindowHandle(hWnd))
        return 0;
    if (nKind == 0)
        nKind = InferControlKind(hWnd);
    ::vq::SetControlID(hWnd, ControlID{nID, nKind});
    const uint32_t dwStyle = StyleAddedForKind(nKind);
    if (dwStyle == 0)
        return 0;
    const uint32_t dwOldStyle = static_cast<uint32_t>(GetWindowLong(hWnd, kGwlStyle));
    return SetWindowLongA(hWnd, kGwlStyle, static_cast<int32_t>(dwOldStyle | dwStyle));
}

int CWnd::GetDlgCtrlID() const
{
    if (IsValidControlHandle(m_hWnd))
        return ::vq::GetDlgCtrlID(m_hWnd);
    if (IsPseudoWindowHandle(m_hWnd))
        return 0;
    return m_hWnd->property(kWindowPropertyIdTag).toInt();
}

int CWnd::SetDlgCtrlID(int nID)
{
    if (IsValidControlHandle(m_hWnd)) {
        ControlID controlID;
        if (GetControlID(m_hWnd, &controlID) != 0)
            return 0;
        const int nOldID = controlID.id;
        controlID.id = nID;
        if (::vq::SetControlID(m_hWnd, controlID) != 0)
            return 0;
        if (m_pParentWnd == nullptr)
            return 0;
        m_pParentWnd->MacRemoveChild(this);
        m_pParentWnd->MacSetChild(nID, this);
        return nOldID;
    }
    if (IsPseudoWindowHandle(m_hWnd))
        return 0;
    const int nOldID = m_hWnd->property(kWindowPropertyIdTag).toInt();
    m_hWnd->setProperty(kWindowPropertyIdTag, nID);
    return nOldID;
}

int CWnd::MacSetChild(int nID, CWnd* pChild)
{
    if (pChild == nullptr)
        return 0;
    m_children[nID] = pChild;
    return 1;
}

void CWnd::MacRemoveChild(CWnd* pChild)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->second == pChild) {
            m_children.erase(it);
            return;
        }
    }
}

int CWnd::MacGetChildId(CWnd* pChild) const
{
    for (const auto& [nID, pWnd] : m_children)
        if (pWnd == pChild)
            return nID;
    return 0;
}

void CWnd::MacRemoveChildren()
{
    while (!m_children.empty()) {
        const auto it = m_children.begin();
        CWnd* pChild = it->second;
        m_children.erase(it);
        if (pChild == nullptr)
            continue;
        pChild->OnDestroy();
        pChild->MacUnbindWidget();
        // The wrapper's parent may be another wrapper that is already gone; it must not try
        // to leave that one's children.
        pChild->m_pParentWnd = nullptr;
        if (pChild->m_bAutoDelete)
            delete pChild;
    }
}

CWnd* CWnd::GetDlgItem(int nID)
{
    if (m_hWnd != nullptr) {
        const auto it = m_children.find(nID);
        if (it != m_children.end() && it->second != nullptr)
            return it->second;
    }
    QWidget* hItem = ::vq::GetDlgItem(m_hWindowWidget, nID);
    ControlID controlID;
    if (hItem == nullptr || GetControlID(hItem, &controlID) != 0)
        return nullptr;
    if (CWnd* pExisting = GetPtrFromProperty(hItem))
        return pExisting;

    CWnd* pWrapper = MacCreateDlgItemWrapper(controlID.kind);
    if (pWrapper == nullptr)
        return nullptr;
    pWrapper->m_hWnd = hItem;
    pWrapper->m_hControlWidget = hItem;
    pWrapper->RememberPtrToProperty();
    pWrapper->m_nControlKind = controlID.kind;
    pWrapper->m_hWindowWidget = m_hWindowWidget;
    MacSetChild(nID, pWrapper);
    CWnd* pParent = FromHandle(hItem->parentWidget());
    pWrapper->m_pParentWnd = pParent != nullptr ? pParent : FromHandle(m_hWindowWidget);
    pWrapper->SetControlAction();
    pWrapper->InstallHandlers();
    pWrapper->m_bAutoDelete = true;
    return pWrapper;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    if (m_hWnd == nullptr)
        return nullptr;
    const auto it = m_children.find(nID);
    return it != m_children.end() ? it->second : nullptr;
}

QWidget* CWnd::GetDlgItem(int nID, QWidget** phWnd)
{
    QWidget* hItem = IsValidWindowPtr(m_hWnd) ? ::vq::GetDlgItem(m_hWnd, nID) : nullptr;
    if (phWnd != nullptr)
        *phWnd = hItem;
    return hItem;
}

CWnd* CWnd::GetDescendantWindow(int nID, bool bOnlyPerm) const
{
    return GetDescendantWindow(m_hWnd, nID, bOnlyPerm);
}

CWnd* CWnd::GetDescendantWindow(QWidget* hWnd, int nID, bool bOnlyPerm)
{
    if (!IsValidWindowPtr(hWnd))
        return nullptr;
    if (QWidget* hChild = ::vq::GetDlgItem(hWnd, nID)) {
        if (::vq::GetTopWindow(hChild) != nullptr) {
            if (CWnd* pWnd = GetDescendantWindow(hChild, nID, bOnlyPerm))
                return pWnd;
        }
        CWnd* pWnd = FromHandle(hChild);
        if (pWnd != nullptr || !bOnlyPerm)
            return pWnd;
    }
    for (QWidget* hChild = ::vq::GetTopWindow(hWnd); hChild != nullptr;
         hChild = ::vq::GetNextWindow(hChild, kGwHwndNext)) {
        if (CWnd* pWnd = GetDescendantWindow(hChild, nID, bOnlyPerm))
            return pWnd;
    }
    return nullptr;
}

// Relations.

CWnd* CWnd::GetParent() const
{
    return m_pParentWnd;
}

CWnd* CWnd::GetTopLevelParent() const
{
    CWnd* pWnd = m_pParentWnd;
    if (pWnd == nullptr)
        return nullptr;
    while (pWnd->m_pParentWnd != nullptr)
        pWnd = pWnd->m_pParentWnd;
    return pWnd;
}

CWnd* CWnd::MacGetParentFrameWnd() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    for (CWnd* pWnd = m_pParentWnd; pWnd != nullptr; pWnd = pWnd->m_pParentWnd)
        if (pWnd->IsFrameWnd())
            return pWnd;
    return nullptr;
}

// A frame window is a CWnd through single inheritance, so its address is the window's.
CFrameWnd* CWnd::GetParentFrame() const
{
    return reinterpret_cast<CFrameWnd*>(MacGetParentFrameWnd());
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    const CWnd* pFrame = IsFrameWnd() ? this : MacGetParentFrameWnd();
    if (pFrame == nullptr)
        return nullptr;
    while (pFrame->m_hWnd != nullptr) {
        CWnd* pOuter = pFrame->MacGetParentFrameWnd();
        if (pOuter == nullptr)
            break;
        pFrame = pOuter;
    }
    return reinterpret_cast<CFrameWnd*>(const_cast<CWnd*>(pFrame));
}

CWnd* CWnd::GetTopLevelOwner() const
{
    QWidget* hWnd = m_hWnd;
    if (IsPseudoWindowHandle(hWnd))
        return nullptr;
    while (QWidget* hOwner = ::vq::GetWindow(hWnd, kGwOwner))
        hWnd = hOwner;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetParentOwner() const
{
    QWidget* hWnd = m_hWnd;
    if (IsPseudoWindowHandle(hWnd))
        return nullptr;
    while ((static_cast<uint32_t>(GetWindowLong(hWnd, kGwlStyle)) & kWsChild) != 0 && hWnd->parentWidget() != nullptr)
        hWnd = hWnd->parentWidget();
    return FromHandle(hWnd);
}

CWnd* CWnd::GetOwner() const
{
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : m_pParentWnd;
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    m_hWndOwner = pOwnerWnd != nullptr ? pOwnerWnd->m_hWnd : nullptr;
}

CWnd* CWnd::GetForegroundWindow()
{
    return FromHandle(QApplication::activeWindow());
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::vq::GetActiveWindow());
}

CWnd* CWnd::GetLastActivePopup() const
{
    return FromHandle(::vq::GetLastActivePopup(m_hWnd));
}

bool CWnd::IsTopParentActive() const
{
    const CWnd* pTop = GetTopLevelParent();
    if (pTop == nullptr)
        pTop = this;
    CWnd* pActive = FromHandle(QApplication::activeWindow());
    CWnd* pPopup = pTop->GetLastActivePopup();
    return pPopup != nullptr ? pActive == pPopup : pActive == nullptr;
}

CWnd* CWnd::GetWindow(unsigned int nCmd) const
{
    return FromHandle(::vq::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetNextWindow(unsigned int nFlag) const
{
    return FromHandle(::vq::GetNextWindow(m_hWnd, nFlag));
}

CWnd* CWnd::GetTopWindow() const
{
    if (!IsWindow(m_hWnd))
        return nullptr;
    return FromHandle(::vq::GetTopWindow(m_hWnd));
}

// Qt events.

void CWnd::RegisterForQtEvents(const std::vector<int>& types, QWidget* pWidget)
{
    QWidget* hWidget = pWidget != nullptr ? pWidget : m_hWnd;
    if (IsPseudoWindowHandle(hWidget))
        return;
    Qt2MfcEventFilter*& pFilter = m_eventFilters[hWidget];
    if (pFilter != nullptr && pFilter->GetInstalledOn() != hWidget) {
        // The widget this filter watched is gone and a new one took its address.
        pFilter->SetTarget(nullptr);
        pFilter->deleteLater();
        pFilter = nullptr;
    }
    if (pFilter == nullptr) {
        pFilter = new Qt2MfcEventFilter(this);
        pFilter->SetInstalledOn(hWidget);
        hWidget->installEventFilter(pFilter);
    }
    pFilter->RegisterEvents(types);
}

void CWnd::UnregisterFromQtEvents(QWidget* pWidget)
{
    const auto it = m_eventFilters.find(pWidget);
    if (it == m_eventFilters.end())
        return;
    Qt2MfcEventFilter* pFilter = it->second;
    m_eventFilters.erase(it);
    if (QWidget* hInstalledOn = pFilter->GetInstalledOn())
        hInstalledOn->removeEventFilter(pFilter);
    pFilter->SetTarget(nullptr);
    pFilter->deleteLater();
}

// Creation and destruction.

void CWnd::PreSubclassWindow() {}

void CWnd::SetControlAction()
{
    if (m_hWnd != nullptr && m_nControlActions <= 0)
        m_nControlActions = 1;
}

void CWnd::SetControlEditTextProc() {}

bool CWnd::Create(const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle, const tagRECT& rect,
                  CWnd* pParentWnd, uint32_t nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | kWsChild, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nID, pContext);
}

bool CWnd::CreateEx(uint32_t dwExStyle, const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle,
                    const tagRECT& rect, CWnd* pParentWnd, uint32_t nID, void* lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nID, lpParam);
}

bool CWnd::CreateEx(uint32_t dwExStyle, const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle,
                    int x, int y, int nWidth, int nHeight, QWidget* hWndParent, uint32_t nIDorHMenu, void* lpParam)
{
    tagCREATESTRUCTA cs{lpParam, nullptr, reinterpret_cast<void*>(static_cast<uintptr_t>(nIDorHMenu)), hWndParent,
                        nHeight, nWidth, y, x, static_cast<int32_t>(dwStyle), lpszWindowName, lpszClassName,
                        dwExStyle};
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return false;
    }

    QWidget* hOwner = nullptr;
    if (hWndParent != nullptr)
        hOwner = IsValidWindowPtr(hWndParent) ? hWndParent : GetControlOwner(hWndParent);

    const CRect rect(x, y, x + nWidth, y + nHeight);
    if (!CreateMacView(hOwner, rect, dwStyle, lpszWindowName, nIDorHMenu))
        return false;

    auto fail = [this]() {
        QWidget* hCreated = m_hControlWidget != nullptr ? m_hControlWidget : m_hWindowWidget;
        // Nothing may keep pointing at this object once it is left unbound.
        if (m_pParentWnd != nullptr)
            m_pParentWnd->MacRemoveChild(this);
        RemovePtrFromProperty();
        UnregisterFromQtEvents(m_hWnd);
        if (hCreated != nullptr)
            hCreated->deleteLater();
        m_hWnd = nullptr;
        m_boundWidget = nullptr;
        m_hControlWidget = nullptr;
        m_hWindowWidget = nullptr;
        m_pParentWnd = nullptr;
        return false;
    };

    if (m_hControlWidget != nullptr) {
        m_bOwnsWidget = true;
        if (::vq::SetControlID(m_hControlWidget, ControlID{static_cast<int32_t>(nIDorHMenu), m_nControlKind}) != 0)
            return fail();
        m_hWnd = m_hControlWidget;
        RememberPtrToProperty();
        m_hWindowWidget = hOwner;
    } else if (m_hWindowWidget != nullptr) {
        m_bOwnsWidget = true;
        m_hWnd = m_hWindowWidget;
        RememberPtrToProperty();
    } else {
        return false;
    }

    SetWindowLongA(m_hWnd, kGwlStyle, static_cast<int32_t>(dwStyle));

    if (hWndParent != nullptr) {
        m_pParentWnd = FromHandle(hWndParent);
        if (m_pParentWnd != nullptr)
            m_pParentWnd->MacSetChild(static_cast<int>(nIDorHMenu), this);
    } else {
        m_pParentWnd = nullptr;
    }

    if (m_hControlWidget != nullptr)
        SetControlAction();

    if (OnCreate(&cs) != 0)
        return fail();

    CRect rcClient;
    GetClientRect(&rcClient);
    OnSize(0, rcClient.Width(), rcClient.Height());
    if (m_hWnd == nullptr || !IsWindow(m_hWnd)) {
        std::printf("CWnd::ShowWindow() : not a window\n");
        return true;
    }
    const bool bVisible = (dwStyle & kWsVisible) != 0;
    if (IsValidWindowPtr(m_hWnd)) {
        if (bVisible)
            ::vq::ShowWindow(m_hWnd);
        else
            HideWindow(m_hWnd);
    } else {
        if (bVisible)
            ShowControl(m_hWnd);
        else
            HideControl(m_hWnd);
    }
    return true;
}

bool CWnd::CreateMacView(QWidget*, const CRect&, uint32_t, const char*, uint32_t)
{
    return false;
}

bool CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return false;
    RemoveHandlers();
    OnDestroy();
    bool bResult = false;
    if (m_bOwnsWidget) {
        if (QWidget* hWnd = MacLiveWidget())
            bResult = ::vq::DestroyWindow(hWnd) != 0;
        m_bOwnsWidget = false;
    }
    MacRemoveChildren();
    MacUnbindWidget();
    return bResult;
}

bool CWnd::PreCreateWindow(tagCREATESTRUCTA&)
{
    return true;
}

void CWnd::CalcWindowRect(tagRECT*, uint32_t) {}

void CWnd::GetClientRect(tagRECT* lpRect) const
{
    if (lpRect == nullptr)
        return;
    if (IsPseudoWindowHandle(m_hWnd)) {
        *lpRect = tagRECT{0, 0, 0, 0};
        return;
    }
    *lpRect = tagRECT{0, 0, m_hWnd->width(), m_hWnd->height()};
}

void CWnd::Update()
{
    if (!IsPseudoWindowHandle(m_hWnd))
        m_hWnd->update();
}

void CWnd::Update(const tagRECT& rect)
{
    if (!IsPseudoWindowHandle(m_hWnd))
        m_hWnd->update(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
}

int64_t CWnd::OnToolHitTest(CPoint, void*) const
{
    return -1;
}

CScrollBar* CWnd::GetScrollBarCtrl(int) const
{
    return nullptr;
}

void CWnd::OnHelp() {}
void CWnd::OnHelpIndex() {}
void CWnd::OnHelpFinder() {}
void CWnd::OnHelpUsing() {}
void CWnd::WinHelp(uint64_t, uint32_t) {}
void CWnd::HtmlHelp(uint64_t, uint32_t) {}
void CWnd::WinHelpInternal(uint64_t, uint32_t) {}

bool CWnd::ContinueModal()
{
    return (m_nFlags & kModalLoopFlag) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if ((m_nFlags & kModalLoopFlag) != 0) {
        m_nFlags &= ~kModalLoopFlag;
        ::vq::PostMessageA(m_hWnd, 0, 0, 0);
    }
}

int CWnd::RunModalLoop(uint32_t)
{
    return 0;
}

void CWnd::BeginModalState() {}
void CWnd::EndModalState() {}

void CWnd::PostNcDestroy() {}

void CWnd::OnFinalRelease()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    else
        PostNcDestroy();
}

bool CWnd::CheckAutoCenter()
{
    return true;
}

bool CWnd::IsFrameWnd() const
{
    return false;
}

void CWnd::DoDataExchange(CDataExchange*) {}

bool CWnd::UpdateData(bool bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        // The user has been told already.
        e->Delete();
        return false;
    } catch (CException* e) {
        e->ReportError(0x30, 61704);
        e->Delete();
        return false;
    }
    return true;
}

// Messages.

int64_t CWnd::WindowProc(uint32_t message, uint64_t wParam, int64_t lParam)
{
    int64_t lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

int64_t CWnd::DefWindowProc(uint32_t, uint64_t, int64_t)
{
    return 0;
}

int64_t CWnd::Default()
{
    SetHandlerResult(false);
    return 0;
}

VQ_MSG_DISPATCH bool CWnd::OnWndMsg(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    switch (message) {
    case kMsgActivate:
        _AfxHandleActivate(this, wParam, WindowOf(static_cast<uint64_t>(lParam)));
        break;
    case kMsgSetCursor:
        if (_AfxHandleSetCursor(this, SignedLo(static_cast<uint64_t>(lParam)), Hi(static_cast<uint64_t>(lParam)))) {
            if (pResult != nullptr)
                *pResult = 1;
            return true;
        }
        break;
    case kMsgNotify: {
        const auto* pHeader = PointerOf<const tagNMHDR*>(static_cast<uint64_t>(lParam));
        if (pHeader == nullptr || pHeader->hwndFrom == nullptr)
            return false;
        int64_t lResult = 0;
        if (!OnNotify(wParam, lParam, &lResult))
            return false;
        if (pResult != nullptr)
            *pResult = lResult;
        return true;
    }
    case kMsgCommand:
        if (!OnCommand(wParam, lParam))
            return false;
        if (pResult != nullptr)
            *pResult = 1;
        return true;
    default:
        break;
    }

    const AFX_MSGMAP* pMessageMap = GetMessageMap();
    AfxLockGlobals(kLockTypeMsgCache);
    AFX_MSG_CACHE& cache = _afxMsgCache[CacheSlot(message, pMessageMap)];
    const AFX_MSGMAP_ENTRY* lpEntry = nullptr;
    if (cache.nMsg == message && cache.pMessageMap == pMessageMap) {
        lpEntry = cache.lpEntry;
    } else {
        cache.nMsg = message;
        cache.pMessageMap = pMessageMap;
        for (const AFX_MSGMAP* pMap = pMessageMap; pMap != nullptr && lpEntry == nullptr; pMap = pMap->pBaseMap) {
            lpEntry = message < kMsgRegisteredFirst ? AfxFindMessageEntry(pMap->lpEntries, message, 0, 0)
                                                    : FindRegisteredEntry(pMap->lpEntries, message);
        }
        cache.lpEntry = lpEntry;
    }
    AfxUnlockGlobals(kLockTypeMsgCache);
    if (lpEntry == nullptr)
        return false;

    if (lpEntry->nMessage == kMsgRegisteredFirst && message >= kMsgRegisteredFirst) {
        auto pfn = AfxFromMsgHandler<int64_t (CCmdTarget::*)(uint64_t, int64_t)>(lpEntry->pfn);
        const int64_t lResult = (this->*pfn)(wParam, lParam);
        if (pResult != nullptr)
            *pResult = lResult;
        return true;
    }
    return DispatchEntry(lpEntry, wParam, lParam, pResult);
}

VQ_MSG_DISPATCH bool CWnd::DispatchEntry(const AFX_MSGMAP_ENTRY* pEntry, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    const uint64_t l = static_cast<uint64_t>(lParam);
    const AFX_PMSG pfn = pEntry->pfn;
    int64_t lResult = 0;

    // Calls the handler in the shape Shape with the given arguments.
#define VQ_CALL(Shape, ...) (this->*AfxFromMsgHandler<Shape>(pfn))(__VA_ARGS__)

    switch (pEntry->nSig) {
    case AfxSig_Bool_Dc:
        lResult = VQ_CALL(bool (CCmdTarget::*)(CDC*), MacDCFromHandle(wParam)) ? 1 : 0;
        break;
    case AfxSig_Bool_Bool:
        lResult = VQ_CALL(bool (CCmdTarget::*)(bool), wParam != 0) ? 1 : 0;
        break;
    case AfxSig_Bool_U:
        lResult = VQ_CALL(bool (CCmdTarget::*)(uint32_t), static_cast<uint32_t>(wParam)) ? 1 : 0;
        break;
    case AfxSig_Bool_Handle:
        lResult = VQ_CALL(bool (CCmdTarget::*)(void*), PointerOf<void*>(wParam)) ? 1 : 0;
        break;
    case AfxSig_Int_WParam:
        lResult = VQ_CALL(int (CCmdTarget::*)(uint64_t), wParam);
        break;
    case AfxSig_Bool_WndUU:
        lResult = VQ_CALL(bool (CCmdTarget::*)(CWnd*, uint32_t, uint32_t), WindowOf(wParam), Lo(l), Hi(l)) ? 1 : 0;
        break;
    case AfxSig_Int_WndUU:
        lResult = VQ_CALL(int (CCmdTarget::*)(CWnd*, uint32_t, uint32_t), WindowOf(wParam), Lo(l), Hi(l));
        break;
    case AfxSig_Bool_WndLParam:
        lResult = VQ_CALL(bool (CCmdTarget::*)(CWnd*, int64_t), WindowOf(wParam), lParam) ? 1 : 0;
        break;
    case AfxSig_Bool_HelpInfo:
        lResult = VQ_CALL(bool (CCmdTarget::*)(tagHELPINFO*), PointerOf<tagHELPINFO*>(l)) ? 1 : 0;
        break;
    case AfxSig_Int_CreateStruct:
        lResult = VQ_CALL(int (CCmdTarget::*)(tagCREATESTRUCTA*), PointerOf<tagCREATESTRUCTA*>(l));
        break;
    case AfxSig_Brush_DcWndU: {
        const auto* pCtl = PointerOf<const AFX_CTLCOLOR*>(l);
        if (pCtl == nullptr)
            break;
        MacCtlColorScope scope(pCtl->hDC, pCtl->hWnd);
        lResult = reinterpret_cast<int64_t>(VQ_CALL(CBrush * (CCmdTarget::*)(CDC*, CWnd*, uint32_t), scope.GetDC(),
                                                    scope.GetWindow(), pCtl->nCtlType));
        break;
    }
    case AfxSig_Brush_DcU: {
        const auto* pCtl = PointerOf<const AFX_CTLCOLOR*>(l);
        if (pCtl == nullptr)
            break;
        MacCtlColorScope scope(pCtl->hDC, nullptr);
        lResult = reinterpret_cast<int64_t>(
            VQ_CALL(CBrush * (CCmdTarget::*)(CDC*, uint32_t), scope.GetDC(), pCtl->nCtlType));
        break;
    }
    case AfxSig_Int_UListBoxU:
        // A list box is a window through single inheritance, so its address is the window's.
        lResult = VQ_CALL(int (CCmdTarget::*)(uint32_t, CListBox*, uint32_t), Lo(wParam),
                          reinterpret_cast<CListBox*>(WindowOf(l)), Hi(wParam));
        break;
    case AfxSig_Int_UU:
        lResult = VQ_CALL(int (CCmdTarget::*)(uint32_t, uint32_t), Lo(wParam), Hi(wParam));
        break;
    case AfxSig_Result_WParamLParam:
        lResult = VQ_CALL(int64_t (CCmdTarget::*)(uint64_t, int64_t), wParam, lParam);
        break;
    case AfxSig_Result_UUMenu:
        lResult = VQ_CALL(int64_t (CCmdTarget::*)(uint32_t, uint32_t, CMenu*), Lo(wParam), Hi(wParam), MenuOf(l));
        break;
    case AfxSig_Void:
        VQ_CALL(void (CCmdTarget::*)());
        break;
    case AfxSig_Void_U:
        VQ_CALL(void (CCmdTarget::*)(uint64_t), wParam);
        break;
    case AfxSig_Void_BoolU:
        VQ_CALL(void (CCmdTarget::*)(bool, uint32_t), wParam != 0, static_cast<uint32_t>(l));
        break;
    case AfxSig_Void_UU:
        VQ_CALL(void (CCmdTarget::*)(uint32_t, uint32_t), Lo(wParam), Hi(wParam));
        break;
    case AfxSig_Void_IntInt:
        VQ_CALL(void (CCmdTarget::*)(int, int), SignedLo(l), SignedHi(l));
        break;
    case AfxSig_Void_UUU:
        VQ_CALL(void (CCmdTarget::*)(uint32_t, uint32_t, uint32_t), static_cast<uint32_t>(wParam), Lo(l), Hi(l));
        break;
    case AfxSig_Void_UIntInt:
        VQ_CALL(void (CCmdTarget::*)(uint32_t, int, int), static_cast<uint32_t>(wParam), static_cast<int>(Lo(l)),
                static_cast<int>(Hi(l)));
        break;
    case AfxSig_Void_UWnd:
        VQ_CALL(void (CCmdTarget::*)(uint32_t, CWnd*), static_cast<uint32_t>(wParam), WindowOf(l));
        break;
    case AfxSig_U_WParam:
        lResult = static_cast<int64_t>(VQ_CALL(uint32_t (CCmdTarget::*)(uint64_t), wParam));
        break;
    case AfxSig_Int_Void:
        lResult = VQ_CALL(int (CCmdTarget::*)());
        break;
    case AfxSig_Void_ULParam:
        VQ_CALL(void (CCmdTarget::*)(uint32_t, int64_t), static_cast<uint32_t>(wParam), lParam);
        break;
    case AfxSig_Void_BoolWndWnd:
        VQ_CALL(void (CCmdTarget::*)(bool, CWnd*, CWnd*), m_hWnd != nullptr && WidgetOf(l) == m_hWnd, WindowOf(l),
                WindowOf(wParam));
        break;
    case AfxSig_Void_Dc:
        VQ_CALL(void (CCmdTarget::*)(CDC*), MacDCFromHandle(wParam));
        break;
    case AfxSig_Void_Menu:
        VQ_CALL(void (CCmdTarget::*)(CMenu*), MenuOf(wParam));
        break;
    case AfxSig_Void_MenuUBool:
        VQ_CALL(void (CCmdTarget::*)(CMenu*, uint32_t, bool), MenuOf(wParam), Lo(l), Hi(l) != 0);
        break;
    case AfxSig_Void_Wnd:
        VQ_CALL(void (CCmdTarget::*)(CWnd*), WindowOf(wParam));
        break;
    case AfxSig_Void_WndL:
        VQ_CALL(void (CCmdTarget::*)(CWnd*), WindowOf(l));
        break;
    case AfxSig_Void_WndUU:
        VQ_CALL(void (CCmdTarget::*)(CWnd*, uint32_t, uint32_t), WindowOf(wParam), Lo(l), Hi(l));
        break;
    case AfxSig_Void_WndPoint:
        VQ_CALL(void (CCmdTarget::*)(CWnd*, CPoint), WindowOf(wParam), PointOf(lParam));
        break;
    case AfxSig_Void_WndHandle:
        VQ_CALL(void (CCmdTarget::*)(CWnd*, void*), WindowOf(wParam), PointerOf<void*>(l));
        break;
    case AfxSig_Result_Void:
        lResult = VQ_CALL(int64_t (CCmdTarget::*)());
        break;
    case AfxSig_Void_UWndBool:
        VQ_CALL(void (CCmdTarget::*)(uint32_t, CWnd*, bool), Lo(wParam), WindowOf(l), Hi(wParam) != 0);
        break;
    case AfxSig_Void_UUScrollBar:
        // A scroll bar is a window through single inheritance, so its address is the window's.
        VQ_CALL(void (CCmdTarget::*)(uint32_t, uint32_t, CScrollBar*), static_cast<uint32_t>(SignedLo(wParam)),
                static_cast<uint32_t>(SignedHi(wParam)), reinterpret_cast<CScrollBar*>(WindowOf(l)));
        break;
    case AfxSig_Void_IntIntW:
        VQ_CALL(void (CCmdTarget::*)(int, int), SignedLo(wParam), SignedHi(wParam));
        break;
    case AfxSig_Void_LParam:
        VQ_CALL(void (CCmdTarget::*)(int64_t), lParam);
        break;
    case AfxSig_Void_WindowPos:
        VQ_CALL(void (CCmdTarget::*)(tagWINDOWPOS*), PointerOf<tagWINDOWPOS*>(l));
        break;
    case AfxSig_Void_WParamLParam:
        VQ_CALL(void (CCmdTarget::*)(uint64_t, int64_t), wParam, lParam);
        break;
    case AfxSig_Void_BoolNcCalcSize:
        VQ_CALL(void (CCmdTarget::*)(bool, tagNCCALCSIZE_PARAMS*), wParam != 0, PointerOf<tagNCCALCSIZE_PARAMS*>(l));
        break;
    case AfxSig_Void_IntItem:
    case AfxSig_Void_IntItem2:
        VQ_CALL(void (CCmdTarget::*)(int, int64_t), static_cast<int>(wParam), lParam);
        lResult = 1;
        break;
    case AfxSig_Int_IntCompareItem:
        lResult = VQ_CALL(int (CCmdTarget::*)(int, tagCOMPAREITEMSTRUCT*), static_cast<int>(wParam),
                          PointerOf<tagCOMPAREITEMSTRUCT*>(l));
        break;
    case AfxSig_U_Point:
        lResult = static_cast<int64_t>(VQ_CALL(uint32_t (CCmdTarget::*)(CPoint), PointOf(lParam)));
        break;
    case AfxSig_U_Void:
        lResult = static_cast<int64_t>(VQ_CALL(uint32_t (CCmdTarget::*)()));
        break;
    case AfxSig_Void_UULParam:
        VQ_CALL(void (CCmdTarget::*)(uint32_t, uint32_t, int64_t), Lo(wParam), Hi(wParam), lParam);
        break;
    case AfxSig_Void_UPoint:
        VQ_CALL(void (CCmdTarget::*)(uint32_t, CPoint), static_cast<uint32_t>(wParam), PointOf(lParam));
        break;
    case AfxSig_Bool_UShortPoint:
        // The wheel's point is in screen pixels, which are negative left of and above the
        // main screen.
        lResult = VQ_CALL(bool (CCmdTarget::*)(uint32_t, int16_t, CPoint), Lo(wParam),
                          static_cast<int16_t>(SignedHi(wParam)), PointOf(lParam))
                      ? 1
                      : 0;
        if (lResult == 0)
            return false;
        break;
    case AfxSig_Result_VoidCheck:
        lResult = VQ_CALL(int64_t (CCmdTarget::*)());
        if (lResult != 0)
            return false;
        break;
    default:
        // Command entries and unknown kinds call nothing.
        lResult = 0;
        break;
    }
#undef VQ_CALL

    if (pResult != nullptr)
        *pResult = lResult;
    return true;
}

bool CWnd::OnCommand(uint64_t wParam, int64_t lParam)
{
    const uint32_t nID = Lo(wParam);
    QWidget* hWndCtrl = WidgetOf(static_cast<uint64_t>(lParam));
    int nCode = 0;
    if (hWndCtrl != nullptr) {
        CWnd* pControl = GetPtrFromProperty(hWndCtrl);
        if (pControl == nullptr)
            return false;
        if (pControl->OnChildNotify(kMsgCommand, wParam, lParam, nullptr))
            return true;
        if (nID == 0)
            return false;
        nCode = static_cast<int>(Hi(wParam));
    } else {
        if (nID == 0)
            return false;
        // A command whose update handler disables it is swallowed here.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, kCodeUpdateQuery, &state, nullptr);
        if (!state.m_bEnabled)
            return true;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

bool CWnd::OnNotify(uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    auto* pHeader = PointerOf<tagNMHDR*>(static_cast<uint64_t>(lParam));
    if (pHeader == nullptr)
        return false;
    const int nID = ::vq::GetDlgCtrlID(pHeader->hwndFrom);
    if (OnChildNotify(kMsgNotify, wParam, lParam, pResult))
        return true;
    AFX_NOTIFY notify{pResult, pHeader};
    const uint32_t nCode = (kMsgNotify << 16) | (pHeader->code & 0xFFFF);
    return OnCmdMsg(static_cast<uint32_t>(nID) & 0xFFFF, static_cast<int>(nCode), &notify, nullptr);
}

bool CWnd::OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

bool CWnd::ReflectChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    switch (message) {
    case 0x002B:
    case 0x002C:
    case 0x002D:
    case 0x002E:
    case 0x002F:
    case 0x0039:
    case 0x0114:
    case 0x0115:
    case 0x0210:
        return OnWndMsg(message + kMsgReflectBase, wParam, lParam, pResult);
    case kMsgNotify: {
        auto* pHeader = PointerOf<tagNMHDR*>(static_cast<uint64_t>(lParam));
        if (pHeader == nullptr)
            return false;
        AFX_NOTIFY notify{pResult, pHeader};
        return OnCmdMsg(0, static_cast<int>(kReflectedNotifyBase + (pHeader->code & 0xFFFF)), &notify, nullptr);
    }
    case kMsgCommand:
        if (!OnCmdMsg(0, static_cast<int>(kReflectedCommandBase | Hi(wParam)), nullptr, nullptr))
            return false;
        if (pResult != nullptr)
            *pResult = 1;
        return true;
    default:
        if (message >= kMsgCtlColorFirst && message <= kMsgCtlColorLast) {
            if (pResult == nullptr)
                return false;
            AFX_CTLCOLOR ctl{nullptr, PointerOf<QPainter*>(wParam), message - kMsgCtlColorFirst};
            return OnWndMsg(kMsgReflectedCtlColor, 0, reinterpret_cast<int64_t>(&ctl), pResult) && *pResult != 0;
        }
        return false;
    }
}

int64_t CWnd::ReflectLastMsg(QWidget*, int64_t*)
{
    return 0;
}

bool CWnd::SendChildNotifyLastMsg(int64_t*)
{
    return true;
}

int64_t CWnd::SendMessage(uint32_t, uint64_t, int64_t)
{
    return 0;
}

bool CWnd::SendNotifyMessage(uint32_t, uint64_t, int64_t)
{
    return false;
}

int64_t CWnd::SendDlgItemMessage(int, uint32_t, uint64_t, int64_t)
{
    return 0;
}

bool CWnd::PostMessageA(uint32_t message, uint64_t wParam, int64_t lParam)
{
    return ::vq::PostMessageA(m_hWnd, message, wParam, lParam) != 0;
}

void CWnd::SendMessageToDescendants(uint32_t message, uint64_t wParam, int64_t lParam, bool bDeep, bool bOnlyPerm)
{
    for (const auto& [nID, pChild] : m_children) {
        if (pChild == nullptr)
            continue;
        AfxCallWndProc(pChild, pChild->m_hWnd, message, wParam, lParam);
        if (bDeep)
            pChild->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

void CWnd::SendMessageToDescendants(QWidget* hWnd, uint32_t message, uint64_t wParam, int64_t lParam, bool bDeep,
                                    bool bOnlyPerm)
{
    for (QWidget* hChild = ::vq::GetTopWindow(hWnd); hChild != nullptr;
         hChild = ::vq::GetNextWindow(hChild, kGwHwndNext)) {
        if (bOnlyPerm) {
            if (CWnd* pWnd = FromHandlePermanent(hChild))
                AfxCallWndProc(pWnd, hChild, message, wParam, lParam);
        } else {
            ::vq::SendMessage(hChild, message, wParam, lParam);
        }
        if (bDeep && ::vq::GetTopWindow(hChild) != nullptr)
            SendMessageToDescendants(hChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

bool CWnd::PreTranslateMessage(tagMSG*)
{
    return false;
}

bool CWnd::PreTranslateInput(tagMSG* pMsg)
{
    if (pMsg == nullptr)
        return false;
    const bool bKey = pMsg->message >= 0x0100 && pMsg->message <= 0x0108;
    const bool bMouse = pMsg->message >= 0x0200 && pMsg->message <= 0x0209;
    if (!bKey && !bMouse)
        return false;
    return IsDialogMessageA(pMsg);
}

bool CWnd::IsDialogMessageA(tagMSG* pMsg)
{
    return ::vq::IsDialogMessageA(m_hWnd, pMsg) != 0;
}

bool CWnd::WalkPreTranslateTree(QWidget* hWndStop, tagMSG* pMsg)
{
    if (pMsg == nullptr)
        return false;
    for (QWidget* hWnd = pMsg->hwnd; !IsPseudoWindowHandle(hWnd); hWnd = hWnd->parentWidget()) {
        if (CWnd* pWnd = FromHandlePermanent(hWnd))
            if (pWnd->PreTranslateMessage(pMsg))
                return true;
        if (hWnd == hWndStop)
            break;
    }
    return false;
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, bool)
{
    for (const auto& [nID, pChild] : m_children) {
        if (pChild == nullptr)
            continue;
        CCmdUI state;
        state.m_nID = static_cast<uint32_t>(pChild->GetDlgCtrlID());
        state.m_pOther = pChild;
        if (pChild->OnCmdMsg(0, static_cast<int>(kReflectedUpdateCode), &state, nullptr))
            continue;
        if (OnCmdMsg(state.m_nID, kCodeUpdateQuery, &state, nullptr))
            continue;
        state.DoUpdate(pTarget, 0);
    }
}

// Default message handlers: they let the Qt event go on unless noted.

void CWnd::OnActivate(uint32_t, CWnd*, bool)
{
    SetHandlerResult(false);
}

void CWnd::OnActivateApp(bool, uint32_t)
{
    SetHandlerResult(false);
}

int64_t CWnd::OnActivateTopLevel(uint64_t, int64_t)
{
    return 0;
}

void CWnd::OnCancelMode()
{
    SetHandlerResult(false);
}

void CWnd::OnChildActivate()
{
    SetHandlerResult(false);
}

void CWnd::OnClose()
{
    DestroyWindow();
}

void CWnd::OnContextMenu(CWnd*, CPoint)
{
    SetHandlerResult(false);
}

int CWnd::OnCreate(tagCREATESTRUCTA*)
{
    InstallHandlers();
    SetHandlerResult(false);
    return 0;
}

CBrush* CWnd::OnCtlColor(CDC*, CWnd*, uint32_t)
{
    SetHandlerResult(false);
    return nullptr;
}

void CWnd::OnDestroy()
{
    SetHandlerResult(false);
}

void CWnd::OnEnable(bool)
{
    SetHandlerResult(false);
}

void CWnd::OnEndSession(bool)
{
    SetHandlerResult(false);
}

void CWnd::OnEnterIdle(uint32_t, CWnd*) {}

bool CWnd::OnEraseBkgnd(CDC*)
{
    SetHandlerResult(false);
    return false;
}

void CWnd::OnIconEraseBkgnd(CDC*)
{
    SetHandlerResult(false);
}

void CWnd::OnKillFocus(CWnd*)
{
    SetHandlerResult(false);
}

int64_t CWnd::OnMenuChar(uint32_t, uint32_t, CMenu*)
{
    SetHandlerResult(false);
    return 0;
}

void CWnd::OnMenuSelect(uint32_t, uint32_t, QMenu*)
{
    SetHandlerResult(false);
}

void CWnd::OnMove(int, int)
{
    SetHandlerResult(false);
}

void CWnd::OnPaint() {}

void CWnd::OnParentNotify(uint32_t, int64_t)
{
    SetHandlerResult(false);
}

CCursor* CWnd::OnQueryDragIcon()
{
    SetHandlerResult(false);
    return nullptr;
}

bool CWnd::OnQueryEndSession()
{
    SetHandlerResult(false);
    return false;
}

bool CWnd::OnQueryNewPalette()
{
    SetHandlerResult(false);
    return false;
}

bool CWnd::OnQueryOpen()
{
    SetHandlerResult(false);
    return false;
}

void CWnd::OnSetFocus(CWnd*)
{
    SetHandlerResult(false);
}

void CWnd::OnShowWindow(bool, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnSize(uint32_t, int, int)
{
    SetHandlerResult(false);
}

void CWnd::OnTCard(uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnWindowPosChanging(tagWINDOWPOS*)
{
    SetHandlerResult(false);
}

void CWnd::OnWindowPosChanged(tagWINDOWPOS*)
{
    SetHandlerResult(false);
}

void CWnd::OnChangeUIState(uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnUpdateUIState(uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

uint32_t CWnd::OnQueryUIState()
{
    SetHandlerResult(false);
    return 0;
}

bool CWnd::OnNcActivate(bool)
{
    SetHandlerResult(false);
    return false;
}

bool CWnd::OnNcCreate(tagCREATESTRUCTA*)
{
    SetHandlerResult(false);
    return false;
}

void CWnd::OnNcDestroy()
{
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    if (pModuleState->m_pMainWnd == this)
        pModuleState->m_pMainWnd = nullptr;
    MacUnbindWidget();
    PostNcDestroy();
}

uint32_t CWnd::OnNcHitTest(CPoint point)
{
    if (m_hControlWidget == nullptr)
        return 0;
    CRect rect;
    GetClientRect(&rect);
    ClientToScreen(&rect);
    return rect.PtInRect(point) ? 1 : 0;
}

void CWnd::OnNcLButtonDblClk(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcLButtonDown(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcLButtonUp(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcMButtonDblClk(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcMButtonDown(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcMButtonUp(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcMouseMove(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcPaint()
{
    SetHandlerResult(false);
}

void CWnd::OnNcRButtonDblClk(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcRButtonDown(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnNcRButtonUp(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnChar(uint32_t, uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnDeadChar(uint32_t, uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnHScroll(uint32_t, uint32_t, CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr)
        SetHandlerResult(false);
}

void CWnd::OnVScroll(uint32_t, uint32_t, CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr)
        SetHandlerResult(false);
}

void CWnd::OnKeyDown(uint32_t, uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnKeyUp(uint32_t, uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnLButtonDblClk(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnLButtonDown(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnLButtonUp(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnMButtonDblClk(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnMButtonDown(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnMButtonUp(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

int CWnd::OnMouseActivate(CWnd*, uint32_t, uint32_t)
{
    SetHandlerResult(false);
    return 0;
}

void CWnd::OnMouseMove(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnMouseLeave()
{
    SetHandlerResult(false);
}

bool CWnd::OnMouseWheel(uint32_t, int16_t, CPoint)
{
    SetHandlerResult(false);
    return false;
}

int64_t CWnd::OnRegisteredMouseWheel(uint64_t, int64_t)
{
    SetHandlerResult(false);
    return 0;
}

void CWnd::OnRButtonDblClk(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnRButtonDown(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

void CWnd::OnRButtonUp(uint32_t, CPoint)
{
    SetHandlerResult(false);
}

bool CWnd::OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message)
{
    if (m_pParentWnd != nullptr && m_pParentWnd->OnSetCursor(pWnd, nHitTest, message))
        return true;
    if (nHitTest == kHitBottom) {
        // The vertical sizing arrow of the bottom border (IDC_SIZENS).
        if (!IsPseudoWindowHandle(m_hWnd))
            m_hWnd->setCursor(Qt::SizeVerCursor);
        return true;
    }
    return false;
}

void CWnd::OnTimer(uint64_t)
{
    SetHandlerResult(false);
}

void CWnd::OnInitMenu(CMenu*)
{
    SetHandlerResult(false);
}

void CWnd::OnInitMenuPopup(CMenu*, uint32_t, bool)
{
    SetHandlerResult(false);
}

void CWnd::OnAskCbFormatName(uint32_t, char*)
{
    SetHandlerResult(false);
}

void CWnd::OnChangeCbChain(QWidget*, QWidget*)
{
    SetHandlerResult(false);
}

void CWnd::OnDestroyClipboard()
{
    SetHandlerResult(false);
}

void CWnd::OnDrawClipboard()
{
    SetHandlerResult(false);
}

void CWnd::OnHScrollClipboard(CWnd*, uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnPaintClipboard(CWnd*, void*)
{
    SetHandlerResult(false);
}

void CWnd::OnRenderAllFormats()
{
    SetHandlerResult(false);
}

void CWnd::OnRenderFormat(uint32_t)
{
    SetHandlerResult(false);
}

void CWnd::OnSizeClipboard(CWnd*, void*)
{
    SetHandlerResult(false);
}

void CWnd::OnVScrollClipboard(CWnd*, uint32_t, uint32_t)
{
    SetHandlerResult(false);
}

int CWnd::OnCompareItem(int, tagCOMPAREITEMSTRUCT*)
{
    SetHandlerResult(false);
    return 0;
}

void CWnd::OnDeleteItem(int, tagDELETEITEMSTRUCT*)
{
    SetHandlerResult(false);
}

void CWnd::OnDrawItem(int, tagDRAWITEMSTRUCT*) {}

uint32_t CWnd::OnGetDlgCode()
{
    SetHandlerResult(false);
    return 0;
}

void CWnd::OnMeasureItem(int, tagMEASUREITEMSTRUCT* lpMeasureItemStruct)
{
    if (lpMeasureItemStruct != nullptr && lpMeasureItemStruct->CtlType != kOwnerDrawMenu &&
        GetDescendantWindow(static_cast<int>(lpMeasureItemStruct->CtlID), true) != nullptr)
        return;
    SetHandlerResult(false);
}

int CWnd::OnCharToItem(uint32_t, CListBox* pListBox, uint32_t)
{
    if (pListBox == nullptr)
        SetHandlerResult(false);
    return 0;
}

int CWnd::OnVKeyToItem(uint32_t, CListBox* pListBox, uint32_t)
{
    if (pListBox == nullptr)
        SetHandlerResult(false);
    return 0;
}

void CWnd::OnMDIActivate(bool, CWnd*, CWnd*)
{
    SetHandlerResult(false);
}

void CWnd::OnEnterMenuLoop(bool)
{
    SetHandlerResult(false);
}

void CWnd::OnExitMenuLoop(bool)
{
    SetHandlerResult(false);
}

void CWnd::OnStyleChanged(int, tagSTYLESTRUCT*)
{
    SetHandlerResult(false);
}

void CWnd::OnStyleChanging(int, tagSTYLESTRUCT*)
{
    SetHandlerResult(false);
}

void CWnd::OnSizing(uint32_t, tagRECT*)
{
    SetHandlerResult(false);
}

void CWnd::OnMoving(uint32_t, tagRECT*)
{
    SetHandlerResult(false);
}

void CWnd::OnCaptureChanged(CWnd*)
{
    SetHandlerResult(false);
}

bool CWnd::OnDeviceChange(uint32_t, uint64_t)
{
    SetHandlerResult(false);
    return false;
}

int64_t CWnd::OnNTCtlColor(uint64_t, int64_t)
{
    return 0;
}

int64_t CWnd::OnDisplayChange(uint64_t, int64_t)
{
    return 0;
}

int64_t CWnd::OnDragList(uint64_t, int64_t)
{
    return 0;
}

void CWnd::OnDraw(CDC*) {}

void CWnd::OnControlSelChanged()
{
    SetHandlerResult(false);
}

void CWnd::OnControlValueFieldChanged()
{
    SetHandlerResult(false);
}

void CWnd::OnControlSetData()
{
    SetHandlerResult(false);
}

void CWnd::OnTextFieldDidChange()
{
    SetHandlerResult(false);
}

void CWnd::OnTextFieldAccepted()
{
    SetHandlerResult(false);
}

void CWnd::_AfxMsgOnEnable(uint64_t wParam)
{
    OnEnable(wParam != 0);
}

void CWnd::_AfxMsgOnDrawItem(int nIDCtl, int64_t lParam)
{
    OnDrawItem(nIDCtl, PointerOf<tagDRAWITEMSTRUCT*>(static_cast<uint64_t>(lParam)));
}

void CWnd::_AfxMsgOnMeasureItem(int nIDCtl, int64_t lParam)
{
    OnMeasureItem(nIDCtl, PointerOf<tagMEASUREITEMSTRUCT*>(static_cast<uint64_t>(lParam)));
}

void CWnd::_AfxMsgOnDeleteItem(int nIDCtl, int64_t lParam)
{
    OnDeleteItem(nIDCtl, PointerOf<tagDELETEITEMSTRUCT*>(static_cast<uint64_t>(lParam)));
}

// Showing, geometry and text.

bool CWnd::ShowWindow(int nCmdShow)
{
    if (!IsWindow(m_hWnd))
        std::printf("CWnd::ShowWindow() : not a window\n");
    if (IsPseudoWindowHandle(m_hWnd))
        return false;
    if (IsValidWindowPtr(m_hWnd)) {
        switch (nCmdShow) {
        case kSwHide:
            HideWindow(m_hWnd);
            return true;
        case kSwShowNormal:
        case kSwShow:
            ::vq::ShowWindow(m_hWnd);
            return true;
        case kSwShowMinimized:
            ::vq::ShowWindow(m_hWnd);
            m_hWnd->showMinimized();
            return true;
        case kSwShowMaximized:
            ::vq::GetWindowRect(m_hWnd, &m_rectRestore);
            m_hWnd->showMaximized();
            return true;
        case kSwShowNoActivate:
        case kSwShowNA:
            ::vq::ShowWindow(m_hWnd);
            ActivateWindow(m_hWnd, false);
            return true;
        case kSwShowMinNoActive:
            ActivateWindow(m_hWnd, false);
            return true;
        case kSwMinimize:
            CollapseWindow(m_hWnd, true);
            return true;
        case kSwRestore: {
            // The saved rectangle is the outer frame; the decoration comes off its size.
            const QSize decoration = m_hWnd->frameGeometry().size() - m_hWnd->geometry().size();
            m_hWnd->move(m_rectRestore.left, m_rectRestore.top);
            m_hWnd->resize(m_rectRestore.Width() - decoration.width(), m_rectRestore.Height() - decoration.height());
            ActivateWindow(m_hWnd, true);
            return true;
        }
        default:
            return false;
        }
    }
    switch (nCmdShow) {
    case kSwHide:
        HideControl(m_hWnd);
        return true;
    case kSwShowNormal:
    case kSwShow:
        ShowControl(m_hWnd);
        return true;
    case kSwShowNoActivate:
    case kSwShowNA:
        ShowControl(m_hWnd);
        DeactivateControl(m_hWnd);
        return true;
    case kSwShowMinNoActive:
        DeactivateControl(m_hWnd);
        return true;
    case kSwRestore:
        ActivateControl(m_hWnd);
        return true;
    default:
        return false;
    }
}

bool CWnd::IsWindowVisible() const
{
    return !IsPseudoWindowHandle(m_hWnd) && m_hWnd->testAttribute(Qt::WA_WState_Visible);
}

bool CWnd::IsWindowEnabled() const
{
    return !IsPseudoWindowHandle(m_hWnd) && !m_hWnd->testAttribute(Qt::WA_Disabled);
}

bool CWnd::EnableWindow(bool bEnable)
{
    return ::vq::EnableWindow(m_hWnd, bEnable ? 1 : 0) != 0;
}

bool CWnd::IsIconic() const
{
    return !IsPseudoWindowHandle(m_hWnd) && m_hWnd->isMinimized();
}

bool CWnd::IsZoomed() const
{
    return !IsPseudoWindowHandle(m_hWnd) && m_hWnd->isMaximized();
}

void CWnd::GetWindowRect(tagRECT* pRect) const
{
    if (IsWindow(m_hWnd))
        ::vq::GetWindowRect(m_hWnd, pRect);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, bool)
{
    if (IsPseudoWindowHandle(m_hWnd))
        return;
    const QSize decoration = m_hWnd->frameGeometry().size() - m_hWnd->geometry().size();
    m_hWnd->move(x, y);
    m_hWnd->resize(nWidth - decoration.width(), nHeight - decoration.height());
}

void CWnd::MoveWindow(const tagRECT* pRect, bool bRepaint)
{
    if (pRect != nullptr)
        MoveWindow(pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top, bRepaint);
}

bool CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, uint32_t nFlags)
{
    if (IsPseudoWindowHandle(m_hWnd))
        return true;
    if (m_hControlWidget != nullptr && !IsValidWindowPtr(m_hWnd)) {
        QRect geometry = m_hWnd->geometry();
        if ((nFlags & kSwpNoMove) == 0)
            geometry.moveTopLeft(QPoint(x, y));
        if ((nFlags & kSwpNoSize) == 0)
            geometry.setSize(QSize(cx, cy));
        m_hWnd->setGeometry(geometry);
        return true;
    }
    QWidget* hWindow = m_hWindowWidget != nullptr ? m_hWindowWidget : m_hWnd;
    CRect rect(0, 0, 0, 0);
    ::vq::GetWindowRect(hWindow, &rect);
    if ((nFlags & kSwpNoMove) == 0)
        rect.OffsetRect(x - rect.left, y - rect.top);
    if ((nFlags & kSwpNoSize) == 0) {
        rect.right = rect.left + cx;
        rect.bottom = rect.top + cy;
    }
    SetWindowRect(hWindow, &rect);
    if ((nFlags & kSwpShowWindow) != 0)
        hWindow->show();
    if ((nFlags & kSwpHideWindow) != 0)
        hWindow->hide();
    if (pWndInsertAfter == &wndTop && (nFlags & kSwpNoZOrder) == 0)
        hWindow->raise();
    return true;
}

void CWnd::ClientToScreen(tagPOINT* pPoint) const
{
    if (IsPseudoWindowHandle(m_hWnd) || pPoint == nullptr)
        return;
    const QPoint global = m_hWnd->mapToGlobal(QPoint(pPoint->x, pPoint->y));
    *pPoint = tagPOINT{global.x(), global.y()};
}

void CWnd::ClientToScreen(tagRECT* pRect) const
{
    if (IsPseudoWindowHandle(m_hWnd) || pRect == nullptr)
        return;
    const QPoint global = m_hWnd->mapToGlobal(QPoint(pRect->left, pRect->top));
    *pRect = tagRECT{global.x(), global.y(), global.x() + pRect->right - pRect->left,
                     global.y() + pRect->bottom - pRect->top};
}

void CWnd::ScreenToClient(tagPOINT* pPoint) const
{
    if (IsPseudoWindowHandle(m_hWnd) || pPoint == nullptr)
        return;
    const QPoint local = m_hWnd->mapFromGlobal(QPoint(pPoint->x, pPoint->y));
    *pPoint = tagPOINT{local.x(), local.y()};
}

void CWnd::ScreenToClient(tagRECT* pRect) const
{
    if (IsPseudoWindowHandle(m_hWnd) || pRect == nullptr)
        return;
    const QPoint local = m_hWnd->mapFromGlobal(QPoint(pRect->left, pRect->top));
    *pRect = tagRECT{local.x(), local.y(), local.x() + pRect->right - pRect->left,
                     local.y() + pRect->bottom - pRect->top};
}

void CWnd::BringWindowToTop()
{
    ::vq::BringWindowToTop(m_hWnd);
}

std::vector<uint8_t> CWnd::GetGeometry() const
{
    if (IsPseudoWindowHandle(m_hWnd))
        return {};
    const QByteArray bytes = m_hWnd->saveGeometry();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool CWnd::SetGeometry(const std::vector<uint8_t>& geometry)
{
    if (IsPseudoWindowHandle(m_hWnd))
        return false;
    return m_hWnd->restoreGeometry(
        QByteArray(reinterpret_cast<const char*>(geometry.data()), static_cast<qsizetype>(geometry.size())));
}

bool CWnd::RedrawWindow(const tagRECT* lpRectUpdate, CRgn* prgnUpdate, uint32_t flags)
{
    constexpr uint32_t kRdwInvalidate = 0x0001;
    constexpr uint32_t kRdwUpdateNow = 0x0100;
    QWidget* hTarget = m_hControlWidget != nullptr ? m_hControlWidget : m_hWnd;
    if (IsPseudoWindowHandle(hTarget))
        return false;
    if (prgnUpdate != nullptr || (flags & kRdwInvalidate) == 0)
        return true;
    const bool bNow = (flags & kRdwUpdateNow) != 0;
    if (lpRectUpdate != nullptr) {
        const QRect rect(lpRectUpdate->left, lpRectUpdate->top, lpRectUpdate->right - lpRectUpdate->left,
                         lpRectUpdate->bottom - lpRectUpdate->top);
        if (bNow)
            hTarget->repaint(rect);
        else
            hTarget->update(rect);
    } else if (bNow) {
        hTarget->repaint();
    } else {
        hTarget->update();
    }
    return true;
}

void CWnd::Invalidate(bool)
{
    if (IsWindow(m_hWnd))
        Update();
}

void CWnd::InvalidateRect(const tagRECT* pRect, bool)
{
    if (pRect == nullptr)
        Update();
    else
        Update(*pRect);
}

void CWnd::UpdateWindow()
{
    Update();
}

bool CWnd::SetForegroundWindow()
{
    return false;
}

CWnd* CWnd::SetActiveWindow()
{
    return nullptr;
}

CWnd* CWnd::GetDesktopWindow()
{
    return nullptr;
}

void CWnd::ShowScrollBar(unsigned int nBar, bool bShow)
{
    ::vq::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow ? 1 : 0);
}

bool CWnd::EnableScrollBar(int nSBFlags, unsigned int nArrowFlags)
{
    return ::vq::EnableScrollBar(m_hWnd, static_cast<uint32_t>(nSBFlags), nArrowFlags) != 0;
}

void CWnd::SetWindowText(const char* lpszString)
{
    if (IsPseudoWindowHandle(m_hWnd))
        return;
    // Setting a text never fires the control's change handlers.
    const VQQtSignalBlock blocker{m_hWnd};
    const QString strText = FromUtf8(lpszString);
    if (IsValidWindowPtr(m_hWnd)) {
        m_hWnd->setWindowTitle(strText);
        return;
    }
    ControlID controlID;
    if (GetControlID(m_hWnd, &controlID) != 0)
        return;
    switch (controlID.kind) {
    case kControlKindButton:
        if (auto* pButton = qobject_cast<QAbstractButton*>(m_hWnd))
            pButton->setText(strText);
        break;
    case kControlKindCheckBox:
        if (auto* pButton = qobject_cast<QAbstractButton*>(m_hWnd))
            pButton->setText(strText);
        break;
    case kControlKindEditCombo:
        if (auto* pCombo = qobject_cast<QComboBox*>(m_hWnd))
            pCombo->setCurrentText(strText);
        break;
    case kControlKindEdit:
        if (auto* pEdit = qobject_cast<QLineEdit*>(m_hWnd))
            pEdit->setText(strText);
        break;
    case kControlKindGroupBox:
        if (auto* pGroup = qobject_cast<QGroupBox*>(m_hWnd))
            pGroup->setTitle(strText);
        break;
    case kControlKindStatic:
        if (auto* pLabel = qobject_cast<QLabel*>(m_hWnd))
            pLabel->setText(strText);
        break;
    default:
        break;
    }
}

void CWnd::GetWindowText(CString& rString) const
{
    if (IsPseudoWindowHandle(m_hWnd))
        return;
    if (IsValidWindowPtr(m_hWnd)) {
        rString = m_hWnd->windowTitle();
        return;
    }
    ControlID controlID;
    if (GetControlID(m_hWnd, &controlID) != 0)
        return;
    switch (controlID.kind) {
    case kControlKindButton:
        if (auto* pButton = qobject_cast<QAbstractButton*>(m_hWnd))
            rString = pButton->text();
        break;
    case kControlKindEditCombo:
    case kControlKindCombo:
        if (auto* pCombo = qobject_cast<QComboBox*>(m_hWnd))
            rString = pCombo->currentText();
        break;
    case kControlKindEdit:
        if (auto* pEdit = qobject_cast<QLineEdit*>(m_hWnd))
            rString = pEdit->text();
        break;
    case kControlKindGroupBox:
        if (auto* pGroup = qobject_cast<QGroupBox*>(m_hWnd))
            rString = pGroup->title();
        break;
    case kControlKindStatic:
        if (auto* pLabel = qobject_cast<QLabel*>(m_hWnd))
            rString = pLabel->text();
        break;
    default:
        break;
    }
}

namespace {

// Copies at most nMaxCount - 1 bytes and a terminating zero; a buffer of no size gets nothing.
int CopyTextToBuffer(const CString& strText, char* lpBuffer, int nMaxCount)
{
    if (lpBuffer == nullptr || nMaxCount <= 0)
        return 0;
    return static_cast<int>(vq::CopyTextToBuffer(lpBuffer, static_cast<size_t>(nMaxCount), strText.GetString(),
                                                 static_cast<size_t>(strText.GetLength())));
}

} // namespace

int CWnd::GetWindowText(char* lpszStringBuf, int nMaxCount) const
{
    CString strText;
    GetWindowText(strText);
    return CopyTextToBuffer(strText, lpszStringBuf, nMaxCount);
}

int CWnd::GetWindowTextLength() const
{
    CString strText;
    GetWindowText(strText);
    return strText.GetLength();
}

void CWnd::SetFont(CFont* pFont, bool)
{
    m_pFont = pFont;
    if (pFont != nullptr && !IsPseudoWindowHandle(m_hWnd))
        m_hWnd->setFont(pFont->ToQFont(m_hWnd));
}

CFont* CWnd::GetFont() const
{
    return m_pFont;
}

// Device contexts outside a paint event.

CDC* CWnd::GetDC()
{
    if (m_pDC != nullptr && m_pDC->VQQt_IsWidgetDC())
        return m_pDC;
    if (m_pDC != nullptr) {
        ++m_nDCUses;
        return m_pDC;
    }
    m_pDC = new CDC(this, MacGetHDC(), nullptr);
    return m_pDC;
}

bool CWnd::ReleaseDC(CDC* pDC)
{
    if (m_pDC != nullptr && m_pDC->VQQt_IsWidgetDC())
        return true;
    if (m_nDCUses > 0) {
        --m_nDCUses;
        return true;
    }
    delete pDC;
    m_pDC = nullptr;
    return true;
}

QPainter* CWnd::MacGetHDC()
{
    // Kept until the program ends; nothing drawn on it is ever shown.
    static QPixmap* s_pMeasuringPixmap = new QPixmap(1, 1);
    return new QPainter(s_pMeasuringPixmap);
}

// Dialog items.

int CWnd::GetDlgItemText(int nID, CString& rString)
{
    rString.Empty();
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->GetWindowText(rString);
    return rString.GetLength();
}

int CWnd::GetDlgItemText(int nID, char* lpStr, int nMaxCount)
{
    CString strText;
    GetDlgItemText(nID, strText);
    return CopyTextToBuffer(strText, lpStr, nMaxCount);
}

void CWnd::SetDlgItemText(int nID, const char* lpszString)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->SetWindowText(lpszString);
}

void CWnd::SetDlgItemInt(int nID, unsigned int nValue, bool)
{
    CString strText;
    strText.Format("%d", static_cast<int>(nValue));
    SetDlgItemText(nID, strText);
}

unsigned int CWnd::GetDlgItemInt(int nID, bool*, bool)
{
    CString strText;
    GetDlgItemText(nID, strText);
    return static_cast<unsigned int>(std::atoi(strText));
}

namespace {

// A button of the dialog by its id: a check box, a radio button or a push button, tried in
// that order.
QAbstractButton* FindDialogButton(QWidget* hWnd, int nID)
{
    for (uint32_t nKind : {kControlKindCheckBox, kControlKindRadio, kControlKindButton}) {
        QWidget* hButton = nullptr;
        if (GetControlByID(hWnd, ControlID{nID, nKind}, &hButton) == 0)
            return qobject_cast<QAbstractButton*>(hButton);
    }
    return nullptr;
}

} // namespace

void CWnd::CheckDlgButton(int nIDButton, unsigned int nCheck)
{
    if (nCheck >= kButtonIndeterminate)
        return;
    if (QAbstractButton* pButton = FindDialogButton(m_hWnd, nIDButton)) {
        const VQQtSignalBlock blocker{pButton};
        pButton->setChecked(nCheck != 0);
    }
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    if (!IsWindow(m_hWnd))
        return;
    for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID) {
        QWidget* hButton = nullptr;
        if (GetControlByID(m_hWnd, ControlID{nID, kControlKindRadio}, &hButton) != 0)
            continue;
        if (auto* pButton = qobject_cast<QAbstractButton*>(hButton))
            pButton->setChecked(nID == nIDCheckButton);
    }
}

unsigned int CWnd::IsDlgButtonChecked(int nIDButton)
{
    QAbstractButton* pButton = FindDialogButton(m_hWnd, nIDButton);
    if (pButton == nullptr)
        return kButtonIndeterminate;
    return pButton->isChecked() ? 1 : 0;
}

// Timers.

uint64_t CWnd::SetTimer(uint64_t nIDEvent, uint32_t nElapse, TIMERPROC lpfnTimer)
{
    const auto nID = static_cast<uint32_t>(nIDEvent);
    KillTimer(nID);
    auto pTimer = std::make_unique<CWndTimer>(this, nID);
    if (!pTimer->SetTimer(nElapse, lpfnTimer))
        return 0;
    if (m_pTimers == nullptr)
        m_pTimers = std::make_unique<std::map<uint32_t, std::unique_ptr<CWndTimer>>>();
    (*m_pTimers)[nID] = std::move(pTimer);
    return nID;
}

bool CWnd::KillTimer(uint64_t nIDEvent)
{
    if (m_pTimers == nullptr)
        return false;
    const auto it = m_pTimers->find(static_cast<uint32_t>(nIDEvent));
    if (it == m_pTimers->end())
        return false;
    m_pTimers->erase(it);
    if (m_pTimers->empty())
        m_pTimers.reset();
    return true;
}

// Capture and focus.

CWnd* CWnd::SetCapture()
{
    CWnd* pPrevious = sm_mouseCapturer;
    sm_mouseCapturer = this;
    return pPrevious;
}

CWnd* CWnd::GetCapture()
{
    return sm_mouseCapturer;
}

bool CWnd::ReleaseCapture()
{
    sm_mouseCapturer = nullptr;
    return true;
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::vq::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::vq::GetFocus());
}

int CWnd::MessageBoxA(const char* lpszText, const char* lpszCaption, uint32_t nType)
{
    return ::vq::MessageBoxA(m_hWnd, lpszText, lpszCaption != nullptr ? lpszCaption : kApplicationName, nType);
}

// Scroll bars.

int CWnd::SetScrollPos(int nBar, int nPos, bool bRedraw)
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar == nullptr)
        return 1;
    return pBar->SetScrollPos(nPos, bRedraw);
}

int CWnd::GetScrollPos(int nBar) const
{
    const CScrollBar* pBar = GetScrollBarCtrl(nBar);
    return pBar != nullptr ? pBar->GetScrollPos() : 0;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, bool bRedraw)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        pBar->SetScrollRange(nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const
{
    if (const CScrollBar* pBar = GetScrollBarCtrl(nBar))
        pBar->GetScrollRange(lpMinPos, lpMaxPos);
    else
        ::vq::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

int CWnd::GetScrollLimit(int nBar)
{
    int nMin = 0;
    int nMax = 0;
    GetScrollRange(nBar, &nMin, &nMax);
    return nMax;
}

bool CWnd::SetScrollInfo(int nBar, tagSCROLLINFO* lpScrollInfo, bool bRedraw)
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar == nullptr)
        return false;
    pBar->SetScrollInfo(lpScrollInfo, bRedraw);
    return true;
}

bool CWnd::GetScrollInfo(int nBar, tagSCROLLINFO* lpScrollInfo, uint32_t nMask)
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar == nullptr || lpScrollInfo == nullptr)
        return false;
    lpScrollInfo->cbSize = sizeof(tagSCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return pBar->GetScrollInfo(lpScrollInfo, nMask) != 0;
}

void CWnd::EnableScrollBarCtrl(int nBar, bool bEnable)
{
    constexpr int kBothBars = 3;
    for (int nEach : {0, 1}) {
        if (nBar != kBothBars && nEach != nBar)
            continue;
        if (CScrollBar* pBar = GetScrollBarCtrl(nEach)) {
            if (!bEnable)
                pBar->SetScrollRange(0, 0, true);
            ::vq::EnableWindow(pBar->m_hWnd, bEnable);
        } else {
            ::vq::ShowScrollBar(m_hWnd, nEach, bEnable ? 1 : 0);
        }
    }
}

int CWnd::ScrollWindowEx(int dx, int dy, const tagRECT* lpRectScroll, const tagRECT* lpRectClip, CRgn* prgnUpdate,
                         tagRECT* lpRectUpdate, uint32_t flags)
{
    return ::vq::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip, prgnUpdate, lpRectUpdate, flags);
}

CCursor* CWnd::SetCursor(CCursor* pCursor)
{
    return ::vq::SetCursor(pCursor, m_hWnd);
}

void CWnd::RepositionBars(uint32_t, uint32_t, uint32_t, uint32_t nFlags, tagRECT* lpRectParam,
                          const tagRECT* lpRectClient, bool bStretch)
{
    constexpr uint32_t kRepositionQuery = 1;
    constexpr uint32_t kLayoutOnly = 0x8000;
    CRect rectClient;
    if (lpRectClient != nullptr)
        rectClient = *lpRectClient;
    else
        GetClientRect(&rectClient);
    if ((nFlags & ~kLayoutOnly) == kRepositionQuery && lpRectParam != nullptr)
        *lpRectParam = bStretch ? static_cast<tagRECT>(rectClient) : tagRECT{0, 0, 0, 0};
}

QIcon* CWnd::GetIcon(bool bBigIcon) const
{
    constexpr uint32_t kMsgGetIcon = 127;
    return PointerOf<QIcon*>(
        static_cast<uint64_t>(::vq::SendMessage(m_hWnd, kMsgGetIcon, bBigIcon ? 1 : 0, 0)));
}

QIcon* CWnd::SetIcon(QIcon* hIcon, bool bBigIcon)
{
    constexpr uint32_t kMsgSetIcon = 128;
    return PointerOf<QIcon*>(static_cast<uint64_t>(
        ::vq::SendMessage(m_hWnd, kMsgSetIcon, bBigIcon ? 1 : 0, reinterpret_cast<int64_t>(hIcon))));
}

bool CWnd::ExecuteDlgInit(const char*)
{
    return true;
}

bool CWnd::ExecuteDlgInit(void*)
{
    return false;
}

bool CWnd::CreateDlg(const char*, CWnd*)
{
    return true;
}

CPoint CWnd::GetCaretPos()
{
    return CPoint(0, 0);
}

CDC* CWnd::GetWindowDC()
{
    return nullptr;
}

CDC* CWnd::GetDCEx(CRgn*, uint32_t)
{
    return nullptr;
}

CDC* CWnd::BeginPaint(tagPAINTSTRUCT*)
{
    return nullptr;
}

void CWnd::EndPaint(tagPAINTSTRUCT*) {}

bool CWnd::GetWindowPlacement(tagWINDOWPLACEMENT*) const
{
    return false;
}

bool CWnd::SetWindowPlacement(const tagWINDOWPLACEMENT*)
{
    return false;
}

void CWnd::ActivateTopParent() {}

void CWnd::CancelToolTips(bool) {}

bool CWnd::PrepareForHelp()
{
    return false;
}

CWnd* CWnd::GetSafeOwner(CWnd*, QWidget**)
{
    return nullptr;
}

CMenu* CWnd::GetMenu() const
{
    return nullptr;
}

bool CWnd::SetMenu(CMenu*)
{
    return false;
}

void CWnd::DrawMenuBar() {}

CMenu* CWnd::GetSystemMenu(bool) const
{
    return nullptr;
}

bool CWnd::HiliteMenuItem(CMenu*, uint32_t, uint32_t)
{
    return false;
}

void CWnd::DragAcceptFiles(bool) {}

uint32_t CWnd::ArrangeIconicWindows()
{
    return 0;
}

int CWnd::SetWindowRgn(void*, bool)
{
    return 0;
}

int CWnd::GetWindowRgn(void*) const
{
    return 0;
}

void CWnd::MapWindowPoints(CWnd*, tagRECT*) const {}

void CWnd::MapWindowPoints(CWnd*, tagPOINT*, uint32_t) const {}

void CWnd::CenterWindow(CWnd*) {}

void CWnd::SetRedraw(bool) {}

bool CWnd::GetUpdateRect(tagRECT*, bool)
{
    return false;
}

int CWnd::GetUpdateRgn(CRgn*, bool)
{
    return 0;
}

void CWnd::InvalidateRgn(CRgn*, bool) {}

void CWnd::ValidateRect(const tagRECT*) {}

void CWnd::ValidateRgn(CRgn*) {}

bool CWnd::LockWindowUpdate()
{
    return false;
}

void CWnd::UnlockWindowUpdate() {}

void CWnd::ShowOwnedPopups(bool) {}

void CWnd::ScrollWindow(int, int, const tagRECT*, const tagRECT*) {}

bool CWnd::DrawAnimatedRects(int, const tagRECT*, const tagRECT*)
{
    return false;
}

bool CWnd::DrawCaption(CDC*, const tagRECT*, uint32_t)
{
    return false;
}

CWnd* CWnd::ChildWindowFromPoint(CPoint) const
{
    return nullptr;
}

CWnd* CWnd::ChildWindowFromPoint(CPoint, uint32_t) const
{
    return nullptr;
}

CWnd* CWnd::WindowFromPoint(CPoint)
{
    return nullptr;
}

CWnd* CWnd::FindWindow(const char*, const char*)
{
    return nullptr;
}

CWnd* CWnd::FindWindowEx(QWidget*, QWidget*, const char*, const char*)
{
    return nullptr;
}

bool CWnd::IsChild(const CWnd*) const
{
    return false;
}

CWnd* CWnd::SetParent(CWnd*)
{
    return nullptr;
}

bool CWnd::FlashWindow(bool)
{
    return false;
}

bool CWnd::ChangeClipboardChain(QWidget*)
{
    return false;
}

QWidget* CWnd::SetClipboardViewer()
{
    return nullptr;
}

bool CWnd::OpenClipboard()
{
    return false;
}

CWnd* CWnd::GetOpenClipboardWindow()
{
    return nullptr;
}

CWnd* CWnd::GetClipboardOwner()
{
    return nullptr;
}

CWnd* CWnd::GetClipboardViewer()
{
    return nullptr;
}

void CWnd::CreateCaret(CBitmap*) {}

void CWnd::CreateSolidCaret(int, int) {}

void CWnd::CreateGrayCaret(int, int) {}

void CWnd::SetCaretPos(CPoint) {}

void CWnd::HideCaret() {}

void CWnd::ShowCaret() {}

void CWnd::Print(CDC*, uint32_t) const {}

void CWnd::PrintClient(CDC*, uint32_t) const {}

bool CWnd::SetWindowContextHelpId(uint32_t)
{
    return false;
}

uint32_t CWnd::GetWindowContextHelpId() const
{
    return 0;
}

bool CWnd::DragDetect(CPoint) const
{
    return false;
}

bool CWnd::EnableToolTips(bool)
{
    return false;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd*, bool) const
{
    return nullptr;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd*, bool) const
{
    return nullptr;
}

int CWnd::DlgDirList(char*, int, int, uint32_t)
{
    return 0;
}

int CWnd::DlgDirListComboBox(char*, int, int, uint32_t)
{
    return 0;
}

bool CWnd::DlgDirSelect(char*, int, int)
{
    return false;
}

bool CWnd::DlgDirSelectComboBox(char*, int, int)
{
    return false;
}

bool CWnd::GrayCtlColor(CDC*, CWnd*, uint32_t, CBrush*, uint32_t)
{
    return false;
}

bool CWnd::HandleFloatingSysCommand(uint32_t, int64_t)
{
    return false;
}

// Window activation and cursor messages that the dispatch treats before the maps.

void _AfxHandleActivate(CWnd* pWnd, uint64_t nState, CWnd* pWndOther)
{
    if (pWnd == nullptr || (pWnd->GetStyle() & kWsChild) != 0)
        return;
    CWnd* pTopLevel = pWnd->GetTopLevelParent();
    if (pTopLevel == nullptr)
        return;
    if (pWndOther != nullptr && pWndOther->GetTopLevelParent() == pTopLevel)
        return;
    QWidget* pair[2] = {pWnd->m_hWnd, pWndOther != nullptr ? pWndOther->m_hWnd : nullptr};
    pTopLevel->SendMessage(kMsgActivateTopLevel, nState, reinterpret_cast<int64_t>(&pair[0]));
}

bool _AfxHandleSetCursor(CWnd* pWnd, int nHitTest, uint32_t nMsg)
{
    constexpr int kHitError = -2;
    if (pWnd == nullptr || nHitTest != kHitError || (nMsg != 0x0201 && nMsg != 0x0204 && nMsg != 0x0207))
        return false;
    CWnd* pTopLevel = pWnd->GetTopLevelParent();
    if (pTopLevel == nullptr)
        return false;
    CWnd* pPopup = pTopLevel->GetLastActivePopup();
    if (pPopup == nullptr || pPopup == CWnd::GetForegroundWindow() || !pPopup->IsWindowEnabled())
        return false;
    pPopup->SetForegroundWindow();
    return true;
}

int64_t AfxWndProc(QWidget* hWnd, uint32_t nMsg, uint64_t wParam, int64_t lParam)
{
    constexpr uint32_t kMsgQueryAfxWndProc = 0x0360;
    if (nMsg == kMsgQueryAfxWndProc)
        return 1;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr || pWnd->m_hWnd != hWnd)
        return 1;
    return pWnd->WindowProc(nMsg, wParam, lParam);
}

} // namespace vq
