#include "Mac/MacMFC/Window/Wnd.h"

#include "Mac/MacMFC/Window/WndInternal.h"

namespace vq {

using namespace wnd_impl;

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
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | kWsChild, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nID, pContext);
}

bool CWnd::CreateEx(uint32_t dwExStyle, const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle,
                    const tagRECT& rect, CWnd* pParentWnd, uint32_t nID, void* lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nID, lpParam);
}

bool CWnd::CreateEx(uint32_t dwExStyle, const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle, int x,
                    int y, int nWidth, int nHeight, QWidget* hWndParent, uint32_t nIDorHMenu, void* lpParam)
{
    tagCREATESTRUCTA cs{lpParam,
                        nullptr,
                        reinterpret_cast<void*>(static_cast<uintptr_t>(nIDorHMenu)),
                        hWndParent,
                        nHeight,
                        nWidth,
                        y,
                        x,
                        static_cast<int32_t>(dwStyle),
                        lpszWindowName,
                        lpszClassName,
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

} // namespace vq
