/*
 * Creates, titles, activates and tears down the window of one document. LoadFrame derives the
 * title and hands over to Create, which builds the Qt sub-window, makes it the frame's widget and
 * then runs OnCreate for the view. Showing and hiding go through ActivateFrame, which calls
 * OnMDIActivate when the active window is hidden or such a window comes back. Title changes go to
 * the main window first, because its title depends on the active document window. DestroyWindow
 * runs the teardown in MDIDestroy and then refreshes the main window's title.
 */
#include "Mac/MacMFC/Frame/MDIChildWnd.h"

#include "Mac/MacMFC/App/MultiDocTemplate.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Frame/MDIFrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/View/VQQtMdiWidget.h"
#include "Mac/MacMFC/View/View.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Mac/MacMFC/Window/WindowFunctions.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMdiSubWindow>

#include <string>

namespace vq {

namespace {

constexpr uint32_t kWsChildStyle = 0x40000000;
constexpr uint32_t kWsMaximize = 0x01000000;
constexpr uint32_t kWsMinimize = 0x20000000;
// The value of QEvent::Close; OnCreate registers the frame for this event.
constexpr int kQtCloseEvent = 19;

} // namespace

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

bool CMDIChildWnd::LoadFrame(uint32_t nIDResource, uint32_t dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The shared menu and the accelerator table come from a multi-document template. With no
    // context, or a template of another type, both handles keep their earlier values.
    m_nIDHelp = nIDResource;
    if (pContext != nullptr) {
        if (auto* pTemplate = dynamic_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate))
            SetHandles(pTemplate->m_hMenuShared, pTemplate->m_hAccelTable);
    }
    CString strFull;
    strFull.LoadStringA(nIDResource);
    const std::string strText = strFull.GetString();
    // Only the first line of the resource string becomes the title: "Plan\nPlan files" gives
    // "Plan". Without a line break, find_first_of returns npos and substr keeps the whole string.
    const CString strTitle(strText.substr(0, strText.find_first_of("\r\n")).c_str());
    const uint32_t dwStyle = dwDefaultStyle | kWsChildStyle;
    const char* lpszClass = GetIconWndClass(dwStyle, nIDResource);
    // A parent that is not a CMDIFrameWnd turns into null here, and Create then falls back to the
    // main window.
    return Create(lpszClass, strTitle.GetString(), dwStyle, rectDefault, dynamic_cast<CMDIFrameWnd*>(pParentWnd),
                  pContext);
}

bool CMDIChildWnd::Create(const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle, const tagRECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    CFrameWnd* pMDIFrame = pParentWnd;
    // The fallback accepts any CFrameWnd as main window. Without one, Create fails before it has
    // made anything.
    if (pMDIFrame == nullptr)
        pMDIFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pMDIFrame == nullptr)
        return false;
    pMDIFrame->RecalcLayout(true);

    tagCREATESTRUCTA cs = MakeCreateStruct(pContext, pMDIFrame->m_hWnd, rect, dwStyle, lpszWindowName, lpszClassName);
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return false;
    }

    // The layout belongs to the content widget, and setWidget gives the content to the sub-window,
    // so deleting the sub-window frees all three. The sub-window itself has no parent yet.
    auto* pContent = new VQQtMdiWidget;
    pContent->SetSizeHintRatio(VQQtMdiWidget::Ratio{kSizeHintFactor, kSizeHintFactor});
    auto* pLayout = new QHBoxLayout(pContent);
    pLayout->setContentsMargins(0, 0, 0, 0);
    auto* pSubWindow = new QMdiSubWindow;
    pSubWindow->setWidget(pContent);
    pSubWindow->setAttribute(Qt::WA_DeleteOnClose);
    // Maximised, the sub-window puts its title into the main window's title itself, from the
    // title the main window had: the main window names the program alone while a document
    // window is maximised, and the document again once it is not. Queued, the title follows
    // the sub-window's own change of the main window's title.
    QObject::connect(
        pSubWindow, &QMdiSubWindow::windowStateChanged, pSubWindow,
        [] {
            if (auto* pMainFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
                pMainFrame->OnUpdateFrameTitle(true);
        },
        Qt::QueuedConnection);
    // The widget must be in place before OnCreate, since the view is created inside this frame's
    // window.
    MacSetFrameWidget(pSubWindow);

    // The window is created neither visible nor maximised; ActivateFrame decides later how it is
    // shown. The reduced style is also what the frame remembers as its creation style.
    cs.style = static_cast<int32_t>(static_cast<uint32_t>(cs.style) & ~(kWsVisible | kWsMaximize));
    m_dwFrameStyle = static_cast<uint32_t>(cs.style);
    // Stands in as the title for as long as the frame has no active document; see
    // OnUpdateFrameTitle.
    m_strTitle = lpszWindowName;
    if (OnCreate(&cs) != 0) {
        // A document window without its view must not be shown or used. Its window goes; the
        // object stays with the caller, who sees that no window came up and deletes it.
        CWnd::DestroyWindow();
        return false;
    }
    MoveWindow(cs.x, cs.y, cs.cx, cs.cy, true);
    return true;
}

bool CMDIChildWnd::PreCreateWindow(tagCREATESTRUCTA& cs)
{
    return CFrameWnd::PreCreateWindow(cs);
}

int CMDIChildWnd::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    RegisterForQtEvents({kQtCloseEvent});
    CCreateContext* pContext =
        lpCreateStruct != nullptr ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
    return OnCreateHelper(lpCreateStruct, pContext);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    return dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
}

// Returns false when there is no window. The main widget is held in a QPointer, which turns null
// if the teardown deletes that widget. After MDIDestroy only local variables are used, because
// OnNcDestroy ends the frame's life as a window and its members can no longer be relied on.
bool CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return false;
    CWnd* pMainWnd = AfxGetMainWnd();
    QPointer<QWidget> hMainWidget = pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr;
    MDIDestroy();
    if (!hMainWidget.isNull()) {
        if (auto* pMainFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hMainWidget)))
            pMainFrame->OnUpdateFrameTitle(true);
    }
    return true;
}

// Tears down from the inside out: first the view, then the frame. The view pointer is cleared
// before the frame's own OnDestroy, so that step finds no destroyed view.
void CMDIChildWnd::MDIDestroy()
{
    if (m_pViewWnd != nullptr) {
        CWnd* pView = m_pViewWnd;
        pView->OnDestroy();
        pView->DestroyWindow();
        pView->OnNcDestroy();
        m_pViewWnd = nullptr;
    }
    OnDestroy();
    // deleteLater leaves the deletion to the event loop, so the sub-window survives an event
    // handler of its own that is still running. Ownership is then given up, or the widget would be
    // deleted a second time. OnNcDestroy has to come last, after m_hWnd has been read.
    if (QWidget* hSubWindow = m_hWnd)
        hSubWindow->deleteLater();
    m_bOwnsWidget = false;
    OnNcDestroy();
}

void CMDIChildWnd::OnDestroy()
{
    CFrameWnd::OnDestroy();
}

// With -1 the frame picks the show command itself: 3 if the active document window or this one is
// maximised, 2 if this one is minimised, otherwise still -1. A new document therefore opens
// maximised beside a maximised one.
void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    const bool bWasVisible = (GetStyle() & kWsVisible) != 0;
    if (nCmdShow == -1) {
        bool bMaximized = false;
        CMDIFrameWnd* pMDIFrame = GetMDIFrame();
        if (pMDIFrame != nullptr)
            pMDIFrame->MDIGetActive(&bMaximized);
        const uint32_t dwStyle = MacGetFrameStyle();
        if (bMaximized || (dwStyle & kWsMaximize) != 0)
            nCmdShow = 3;
        else if ((dwStyle & kWsMinimize) != 0)
            nCmdShow = 2;
    }
    CFrameWnd::ActivateFrame(nCmdShow);

    // The rest matters only if the call really changed the visibility.
    const bool bVisible = (GetStyle() & kWsVisible) != 0;
    if (bVisible == bWasVisible)
        return;
    CMDIFrameWnd* pMDIFrame = GetMDIFrame();
    if (!bVisible) {
        if (pMDIFrame != nullptr && pMDIFrame->MDIGetActive() == this) {
            pMDIFrame->MDINext();
            if (pMDIFrame->MDIGetActive() == this) {
                // OnMDIActivate clears m_bHiddenWhileActive, so the flag must be set after the
                // call. When the window is shown again, the flag makes the frame activate itself
                // once more.
                OnMDIActivate(false, nullptr, this);
                m_bHiddenWhileActive = true;
            }
        }
    } else if (m_bHiddenWhileActive) {
        OnMDIActivate(true, this, nullptr);
    }
}

// The old view is told of its deactivation before the titles change, the new one of its activation
// after. A deactivation with no successor passes false, which leaves the main window's title
// without a document. The view is activated only while the main window is the active window.
void CMDIChildWnd::OnMDIActivate(bool bActivate, CWnd* pActivateWnd, CWnd*)
{
    m_bHiddenWhileActive = false;
    CView* pActiveView = GetActiveView();
    if (pActiveView != nullptr && !bActivate)
        pActiveView->OnActivateView(false, pActiveView, pActiveView);
    OnUpdateFrameTitle(bActivate || pActivateWnd != nullptr);
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pActiveView != nullptr && bActivate && pMainWnd != nullptr && CWnd::GetActiveWindow() == pMainWnd)
        pActiveView->OnActivateView(true, pActiveView, pActiveView);
    OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, uint32_t nHitTest, uint32_t message)
{
    const int nResult = CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult != 3 && nResult != 4) {
        if (CMDIFrameWnd* pMDIFrame = GetMDIFrame())
            pMDIFrame->MDIGetActive();
    }
    return nResult;
}

bool CMDIChildWnd::OnNcActivate(bool bActive)
{
    return CWnd::OnNcActivate(bActive);
}

// The main window's title is updated even when bAddToTitle is false; the sub-window's own title is
// then left alone.
void CMDIChildWnd::OnUpdateFrameTitle(bool bAddToTitle)
{
    if (CMDIFrameWnd* pMDIFrame = GetMDIFrame())
        pMDIFrame->OnUpdateFrameTitle(bAddToTitle);
    if (!bAddToTitle)
        return;
    CDocument* pDocument = GetActiveDocument();
    std::string strText = pDocument != nullptr ? pDocument->GetTitle().GetString() : m_strTitle.GetString();
    if (strText.size() > static_cast<size_t>(kMaxTitleLength))
        strText.resize(kMaxTitleLength);
    if (m_nWindow > 0) {
        // The window number is added whole or not at all. "Plan" in window 2 becomes "Plan:2", but
        // a title of 514 bytes would reach 516, over the limit of 515, and stays without its
        // number.
        std::string strSuffix(1, ':');
        strSuffix += std::to_string(m_nWindow);
        if (strText.size() + strSuffix.size() <= static_cast<size_t>(kMaxTitleLength))
            strText += strSuffix;
    }
    AfxSetWindowText(m_hWnd, strText.c_str());
}

// Messages appear in the main window's bar. The result is null if the main window is not a
// CMDIFrameWnd.
CWnd* CMDIChildWnd::GetMessageBar()
{
    CMDIFrameWnd* pMDIFrame = GetMDIFrame();
    return pMDIFrame != nullptr ? pMDIFrame->GetMessageBar() : nullptr;
}

void CMDIChildWnd::OnSize(uint32_t nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // Maximising or restoring changes what the main window's title must show, so each size change
    // refreshes it.
    if (auto* pMainFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        pMainFrame->OnUpdateFrameTitle(true);
}

// True means the message is used up. CWnd gets it before the accelerators, and accelerator
// commands are sent to the main window, not to this one.
bool CMDIChildWnd::PreTranslateMessage(tagMSG* pMsg)
{
    if (pMsg == nullptr)
        return false;
    if (pMsg->message == kMsgLButtonDown || pMsg->message == kMsgNcLButtonDown)
        AfxCancelModes(pMsg->hwnd);
    if (CWnd::PreTranslateMessage(pMsg))
        return true;
    if (pMsg->message >= kMsgKeyFirst && pMsg->message <= kMsgKeyLast) {
        void* hAccel = GetDefaultAccelerator();
        CWnd* pMainWnd = AfxGetMainWnd();
        if (hAccel != nullptr
            && TranslateAcceleratorA(pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr, hAccel, pMsg) != 0)
            return true;
    }
    return false;
}

void CMDIChildWnd::SetHandles(void* hMenu, void* hAccel)
{
    m_hMenuShared = hMenu;
    m_hAccelTable = hAccel;
}

void CMDIChildWnd::MDIActivate() {}
void CMDIChildWnd::OnWindowPosChanging(tagWINDOWPOS*) {}
// OnMDIActivate calls this overload on each change, so activation leaves the menu as it is.
void CMDIChildWnd::OnUpdateFrameMenu(bool, CWnd*, void*) {}

bool CMDIChildWnd::UpdateClientEdge(tagRECT*)
{
    return false;
}

bool CMDIChildWnd::OnNcCreate(tagCREATESTRUCTA*)
{
    return false;
}

bool CMDIChildWnd::OnToolTipText(uint32_t, void*, int64_t*)
{
    return false;
}

int64_t CMDIChildWnd::DefWindowProc(uint32_t, uint64_t, int64_t)
{
    return 0;
}

} // namespace vq
