#include "Mac/MacMFC/Window/WinWindows.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/WinApi/NotImplemented.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtCore/QByteArray>
#include <QtCore/QVariant>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vq {

namespace {

constexpr char kPropertyId[] = "WPID";
constexpr char kPropertyStyle[] = "CPWS";
constexpr char kPropertyExStyle[] = "CPES";

// A control without stored style bits is a plain child.
constexpr uint32_t kDefaultControlStyle = kWsChild;

// The style bits a top-level widget's flags and state stand for.
constexpr uint32_t kWsMaximizeBox = 0x00010000;
constexpr uint32_t kWsMinimizeBox = 0x00020000;
constexpr uint32_t kWsMinimize = 0x20000000;
constexpr uint32_t kWsMaximize = 0x01000000;
constexpr uint32_t kWsCaption = 0x00C00000;
constexpr uint32_t kWsCaptionThickFrame = 0x00C40000;
constexpr uint32_t kWsBorderThickFrame = 0x00840000;

// SetWindowPos flags that only tell a window its frame changed.
constexpr uint32_t kSwpFrameChangedOnly = 0x17;

// The kinds GetDlgItem accepts, in the order it prefers them.
constexpr uint32_t kDlgItemKinds[] = {
    kControlKindEdit,        kControlKindCombo,    kControlKindEditCombo,  kControlKindCheckBox,  kControlKindStatic,
    kControlKindStaticColor, kControlKindGroupBox, kControlKindButton,     kControlKindTree,      kControlKindListBox,
    kControlKindListCtrl,    kControlKindSpin,     kControlKindDoubleSpin, kControlKindScrollBar, kControlKindSlider,
    kControlKindTabs,        kControlKindRadio,    kControlKindRadioGroup, kControlKindWidget,
};

bool HasIdentity(QWidget* hWnd, ControlID* pControlID = nullptr)
{
    ControlID controlID;
    if (GetControlID(hWnd, &controlID) != 0)
        return false;
    if (pControlID != nullptr)
        *pControlID = controlID;
    return true;
}

// A control in the Win32 sense: an identity of any kind but 'View'.
bool IsControl(QWidget* hWnd)
{
    ControlID controlID;
    return HasIdentity(hWnd, &controlID) && controlID.kind != kControlKindView;
}

QWidget* FirstChildWidget(QWidget* hWnd)
{
    for (QObject* pChild : hWnd->children())
        if (pChild->isWidgetType())
            return static_cast<QWidget*>(pChild);
    return nullptr;
}

QWidget* SiblingWidget(QWidget* hWnd, bool bNext)
{
    QObject* pParent = hWnd->parent();
    if (pParent == nullptr)
        return nullptr;
    const QObjectList& siblings = pParent->children();
    const auto itSelf = std::find(siblings.begin(), siblings.end(), hWnd);
    if (itSelf == siblings.end())
        return nullptr;
    if (bNext) {
        for (auto it = std::next(itSelf); it != siblings.end(); ++it)
            if ((*it)->isWidgetType())
                return static_cast<QWidget*>(*it);
    } else {
        for (auto it = itSelf; it != siblings.begin();) {
            --it;
            if ((*it)->isWidgetType())
                return static_cast<QWidget*>(*it);
        }
    }
    return nullptr;
}

QMdiSubWindow* NearestSubWindow(QWidget* hWnd)
{
    for (QWidget* p = hWnd; p != nullptr; p = p->parentWidget())
        if (auto* pSub = qobject_cast<QMdiSubWindow*>(p))
            return pSub;
    return nullptr;
}

uint32_t StyleOfWindowWidget(const QWidget* hWnd)
{
    const Qt::WindowFlags flags = hWnd->windowFlags();
    uint32_t dwStyle = 0;
    if (flags & Qt::WindowMaximizeButtonHint)
        dwStyle |= kWsMaximizeBox;
    if (flags & Qt::WindowMinimizeButtonHint)
        dwStyle |= kWsMinimizeBox;
    if (hWnd->windowState() & Qt::WindowMinimized)
        dwStyle |= kWsMinimize;
    if (hWnd->windowState() & Qt::WindowMaximized)
        dwStyle |= kWsMaximize;
    const bool bTitle = (flags & Qt::WindowTitleHint) != 0;
    const bool bFrameless = (flags & Qt::FramelessWindowHint) != 0;
    if (bTitle)
        dwStyle |= bFrameless ? kWsCaption : kWsCaptionThickFrame;
    else if (!bFrameless)
        dwStyle |= kWsBorderThickFrame;
    if (!hWnd->isEnabled())
        dwStyle |= kWsDisabled;
    if (hWnd->isVisible())
        dwStyle |= kWsVisible;
    return dwStyle;
}

// A 32-bit word kept as four bytes in a widget property; the fallback when there is none.
uint32_t ReadWordProperty(QWidget* hWnd, const char* pszName, uint32_t dwFallback)
{
    uint32_t dwValue = 0;
    if (GetControlProperty(hWnd, 0, pszName, sizeof(dwValue), nullptr, &dwValue) != 0)
        return dwFallback;
    return dwValue;
}

void WriteWordProperty(QWidget* hWnd, const char* pszName, uint32_t dwValue)
{
    SetControlProperty(hWnd, 0, pszName, sizeof(dwValue), &dwValue);
}

// The property name a data tag stands for: its bytes from the lowest up.
QByteArray TagName(uint32_t nTag)
{
    const char name[4] = {static_cast<char>(nTag & 0xFF), static_cast<char>((nTag >> 8) & 0xFF),
                          static_cast<char>((nTag >> 16) & 0xFF), static_cast<char>((nTag >> 24) & 0xFF)};
    return QByteArray(name, 4);
}

// The placement window a pseudo-handle names in SetWindowPos.
const CWnd* PlacementWindow(QWidget* hWnd)
{
    switch (reinterpret_cast<intptr_t>(hWnd)) {
    case 0:
        return &CWnd::wndTop;
    case 1:
        return &CWnd::wndBottom;
    case -1:
        return &CWnd::wndTopMost;
    case -2:
        return &CWnd::wndNoTopMost;
    default:
        return nullptr;
    }
}

} // namespace

bool IsPseudoWindowHandle(const QWidget* hWnd)
{
    const intptr_t nValue = reinterpret_cast<intptr_t>(hWnd);
    return nValue >= -2 && nValue <= 1;
}

bool IsValidControlHandle(QWidget* hWnd)
{
    return HasIdentity(hWnd);
}

bool IsValidWindowPtr(QWidget* hWnd)
{
    return !IsPseudoWindowHandle(hWnd) && !IsControl(hWnd);
}

bool IsWindow(QWidget* hWnd)
{
    return !IsPseudoWindowHandle(hWnd);
}

int GetControlID(QWidget* hWnd, ControlID* pControlID)
{
    if (IsPseudoWindowHandle(hWnd))
        return 1;
    const QVariant value = hWnd->property(kPropertyId);
    // A window keeps a plain integer here, which is no identity.
    if (!value.isValid() || value.metaType().id() < QMetaType::User || !value.canConvert<ControlID>())
        return 1;
    if (pControlID != nullptr)
        *pControlID = value.value<ControlID>();
    return 0;
}

int SetControlID(QWidget* hWnd, const ControlID& controlID)
{
    if (IsPseudoWindowHandle(hWnd))
        return 1;
    hWnd->setProperty(kPropertyId, QVariant::fromValue(controlID));
    return 0;
}

int GetDlgCtrlID(QWidget* hWnd)
{
    ControlID controlID;
    return HasIdentity(hWnd, &controlID) ? controlID.id : 0;
}

int GetControlProperty(QWidget* hWnd, uint32_t, const char* pszName, uint32_t nSize, uint32_t*, void* pBuffer)
{
    if (IsPseudoWindowHandle(hWnd) || pszName == nullptr)
        return 1;
    const QVariant value = hWnd->property(pszName);
    if (!value.isValid())
        return 1;
    const QByteArray bytes = value.toByteArray();
    const size_t nCopy = std::min<size_t>(nSize, static_cast<size_t>(bytes.size()));
    if (pBuffer != nullptr && nCopy > 0)
        std::memcpy(pBuffer, bytes.constData(), nCopy);
    return 0;
}

int SetControlProperty(QWidget* hWnd, uint32_t, const char* pszName, uint32_t nSize, const void* pBuffer)
{
    if (IsPseudoWindowHandle(hWnd) || pszName == nullptr)
        return 1;
    const QByteArray bytes = pBuffer != nullptr ? QByteArray(static_cast<const char*>(pBuffer), static_cast<int>(nSize))
                                                : QByteArray(static_cast<int>(nSize), '\0');
    hWnd->setProperty(pszName, bytes);
    return 0;
}

int GetControlData(QWidget* hWnd, int16_t, uint32_t nTag, uint32_t nSize, void* pBuffer, uint32_t* pActualSize)
{
    return GetControlProperty(hWnd, 0, TagName(nTag).constData(), nSize, pActualSize, pBuffer);
}

int SetControlData(QWidget* hWnd, int16_t, uint32_t nTag, uint32_t nSize, const void* pBuffer)
{
    return SetControlProperty(hWnd, 0, TagName(nTag).constData(), nSize, pBuffer);
}

int GetControlByID(QWidget* hParent, const ControlID& controlID, QWidget** phControl)
{
    if (phControl != nullptr)
        *phControl = nullptr;
    if (IsPseudoWindowHandle(hParent))
        return 1;
    for (QObject* pChild : hParent->children()) {
        if (!pChild->isWidgetType())
            continue;
        auto* pWidget = static_cast<QWidget*>(pChild);
        ControlID found;
        if (HasIdentity(pWidget, &found) && found == controlID) {
            if (phControl != nullptr)
                *phControl = pWidget;
            return 0;
        }
        if (GetControlByID(pWidget, controlID, phControl) == 0)
            return 0;
    }
    return 1;
}

QWidget* GetDlgItem(QWidget* hParent, int nID)
{
    if (IsValidWindowPtr(hParent)) {
        for (uint32_t nKind : kDlgItemKinds) {
            QWidget* pFound = nullptr;
            if (GetControlByID(hParent, ControlID{nID, nKind}, &pFound) == 0)
                return pFound;
        }
    }
    NOT_IMPLEMENTED_WARN("HiView API");
    return nullptr;
}

QWidget* GetControlOwner(QWidget* hWnd)
{
    if (IsPseudoWindowHandle(hWnd))
        return nullptr;
    return NearestSubWindow(hWnd);
}

int32_t GetWindowLong(QWidget* hWnd, int nIndex)
{
    if (IsPseudoWindowHandle(hWnd))
        return 0;
    switch (nIndex) {
    case kGwlId:
        return GetDlgCtrlID(hWnd);
    case kGwlStyle:
        if (IsControl(hWnd))
            return static_cast<int32_t>(ReadWordProperty(hWnd, kPropertyStyle, kDefaultControlStyle));
        return static_cast<int32_t>(StyleOfWindowWidget(hWnd));
    case kGwlExStyle:
        // The extended style is only ever kept for controls; reading it back keeps
        // ModifyStyleEx from starting over from 0 each time.
        return IsControl(hWnd) ? static_cast<int32_t>(ReadWordProperty(hWnd, kPropertyExStyle, 0)) : 0;
    default:
        return 0;
    }
}

int32_t SetWindowLongA(QWidget* hWnd, int nIndex, int32_t nNewLong)
{
    if (IsPseudoWindowHandle(hWnd))
        return 0;
    const int32_t nOld = GetWindowLong(hWnd, nIndex);
    switch (nIndex) {
    case kGwlId: {
        ControlID controlID;
        if (!HasIdentity(hWnd, &controlID))
            return 0;
        controlID.id = nNewLong;
        SetControlID(hWnd, controlID);
        break;
    }
    case kGwlStyle:
        if (IsControl(hWnd))
            WriteWordProperty(hWnd, kPropertyStyle, static_cast<uint32_t>(nNewLong));
        break;
    case kGwlExStyle:
        if (IsControl(hWnd))
            WriteWordProperty(hWnd, kPropertyExStyle, static_cast<uint32_t>(nNewLong));
        break;
    default:
        return 0;
    }
    return nOld;
}

bool _AfxModifyStyle(QWidget* hWnd, int nStyleOffset, uint32_t dwRemove, uint32_t dwAdd, uint32_t nFlags)
{
    const uint32_t dwStyle = static_cast<uint32_t>(GetWindowLong(hWnd, nStyleOffset));
    const uint32_t dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return false;
    SetWindowLongA(hWnd, nStyleOffset, static_cast<int32_t>(dwNewStyle));
    if (nFlags != 0)
        SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, nFlags | kSwpFrameChangedOnly);
    return true;
}

QWidget* GetParent(QWidget* hWnd)
{
    if (IsPseudoWindowHandle(hWnd))
        return nullptr;
    if (HasIdentity(hWnd))
        return hWnd->parentWidget();
    CWnd* pMainWnd = AfxGetMainWnd();
    return pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr;
}

QWidget* GetWindow(QWidget* hWnd, unsigned int nCmd)
{
    if (IsPseudoWindowHandle(hWnd) || IsControl(hWnd))
        return nullptr;
    switch (nCmd) {
    case kGwChild:
        return FirstChildWidget(hWnd);
    case kGwHwndNext:
        return SiblingWidget(hWnd, true);
    case kGwHwndPrev:
        return SiblingWidget(hWnd, false);
    default:
        return nullptr;
    }
}

QWidget* GetNextWindow(QWidget* hWnd, unsigned int nCmd)
{
    return GetWindow(hWnd, nCmd);
}

QWidget* GetTopWindow(QWidget* hWnd)
{
    if (IsPseudoWindowHandle(hWnd))
        return nullptr;
    return FirstChildWidget(hWnd);
}

QWidget* GetLastActivePopup(QWidget* hWnd)
{
    if (IsPseudoWindowHandle(hWnd) || IsControl(hWnd))
        return nullptr;
    return QApplication::activeWindow() == hWnd ? hWnd : nullptr;
}

QWidget* GetFocus()
{
    return QApplication::focusWidget();
}

QWidget* GetActiveWindow()
{
    return QApplication::activeWindow();
}

QWidget* SetFocus(QWidget* hWnd)
{
    if (IsPseudoWindowHandle(hWnd))
        return nullptr;
    QWidget* pPrevious = IsControl(hWnd) ? hWnd->window()->focusWidget() : QApplication::activeWindow();
    hWnd->setFocus(Qt::OtherFocusReason);
    return pPrevious;
}

bool IsChild(QWidget* hWndParent, QWidget* hWnd)
{
    if (IsPseudoWindowHandle(hWndParent) || IsPseudoWindowHandle(hWnd))
        return false;
    return hWnd->parentWidget() == hWndParent;
}

bool IsWindowEnabled(QWidget* hWnd)
{
    return !IsPseudoWindowHandle(hWnd) && !hWnd->testAttribute(Qt::WA_Disabled);
}

int EnableWindow(QWidget* hWnd, int bEnable)
{
    if (IsPseudoWindowHandle(hWnd))
        return 0;
    const bool bWasDisabled = hWnd->testAttribute(Qt::WA_Disabled);
    hWnd->setEnabled(bEnable != 0);
    return bWasDisabled ? 1 : 0;
}

void ShowWindow(QWidget* hWnd)
{
    if (!IsPseudoWindowHandle(hWnd))
        hWnd->show();
}

void HideWindow(QWidget* hWnd)
{
    if (!IsPseudoWindowHandle(hWnd))
        hWnd->hide();
}

void ShowControl(QWidget* hWnd)
{
    ShowWindow(hWnd);
}

void HideControl(QWidget* hWnd)
{
    HideWindow(hWnd);
}

void ActivateWindow(QWidget* hWnd, bool)
{
    if (!IsPseudoWindowHandle(hWnd))
        hWnd->activateWindow();
}

void CollapseWindow(QWidget* hWnd, bool)
{
    if (!IsPseudoWindowHandle(hWnd))
        hWnd->showMinimized();
}

void ActivateControl(QWidget* hWnd)
{
    if (!IsPseudoWindowHandle(hWnd))
        hWnd->setFocus(Qt::OtherFocusReason);
}

void DeactivateControl(QWidget* hWnd)
{
    if (!IsPseudoWindowHandle(hWnd))
        hWnd->clearFocus();
}

int DestroyWindow(QWidget* hWnd)
{
    if (IsPseudoWindowHandle(hWnd))
        return 0;
    hWnd->deleteLater();
    return 1;
}

int BringWindowToTop(QWidget* hWnd)
{
    if (IsPseudoWindowHandle(hWnd))
        return 0;
    QWidget* pWindow = IsControl(hWnd) ? NearestSubWindow(hWnd) : hWnd;
    if (pWindow == nullptr)
        return 0;
    pWindow->activateWindow();
    pWindow->raise();
    return 1;
}

int SetWindowPos(QWidget* hWnd, QWidget* hWndInsertAfter, int x, int y, int cx, int cy, uint32_t nFlags)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    const CWnd* pInsertAfter = PlacementWindow(hWndInsertAfter);
    if (pInsertAfter == nullptr)
        pInsertAfter = CWnd::FromHandle(hWndInsertAfter);
    if (pWnd == nullptr || pInsertAfter == nullptr)
        return 0;
    return pWnd->SetWindowPos(pInsertAfter, x, y, cx, cy, nFlags) ? 1 : 0;
}

int SetWindowRect(QWidget* hWnd, const tagRECT* pRect)
{
    if (IsPseudoWindowHandle(hWnd) || pRect == nullptr)
        return 0;
    const QSize decoration = hWnd->frameGeometry().size() - hWnd->size();
    hWnd->move(pRect->left, pRect->top);
    hWnd->resize(pRect->right - pRect->left - decoration.width(), pRect->bottom - pRect->top - decoration.height());
    return 1;
}

int GetWindowRect(QWidget* hWnd, tagRECT* pRect)
{
    if (IsPseudoWindowHandle(hWnd) || pRect == nullptr)
        return 0;
    const QPoint topLeft = hWnd->isWindow() ? hWnd->pos() : hWnd->mapToGlobal(QPoint(0, 0));
    const QRect frame = hWnd->frameGeometry();
    pRect->left = topLeft.x();
    pRect->top = topLeft.y();
    pRect->right = topLeft.x() + frame.width();
    pRect->bottom = topLeft.y() + frame.height();
    return 1;
}

int SetScrollPos(QWidget* hWnd, int, int nPos, int)
{
    if (IsPseudoWindowHandle(hWnd))
        return 0;
    if (auto* pSlider = qobject_cast<QAbstractSlider*>(hWnd))
        pSlider->setValue(nPos);
    return 1;
}

int GetScrollPos(QWidget* hWnd, int)
{
    if (IsPseudoWindowHandle(hWnd))
        return 0;
    auto* pSlider = qobject_cast<QAbstractSlider*>(hWnd);
    return pSlider != nullptr ? pSlider->value() : 0;
}

int CopyRect(tagRECT* pDestination, const tagRECT* pSource)
{
    if (pDestination == nullptr || pSource == nullptr)
        return 0;
    *pDestination = *pSource;
    return 1;
}

} // namespace vq
