/*
 * Implements a frame window on top of a Qt widget handed in from outside, with one client view,
 * optional scroll bars and a status bar. The widget must be set through MacSetFrameWidget before
 * LoadFrame or Create, which then run OnCreate, OnCreateClient, CreateView and a first
 * RecalcLayout; InitialUpdateFrame later makes the client view active, shows the frame and sets
 * its title. Commands go from the active view to the frame and then to the application. Menu,
 * title and layout work can be put off as bits in m_nIdleFlags, which OnIdleUpdateCmdUI carries
 * out and clears. Status texts follow the pair m_nIDTracking and m_nIDLastMessage: where the two
 * differ, the text is due for a refresh.
 */
#include "Mac/MacMFC/Frame/FrameWnd.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/Menu.h"
#include "Mac/MacMFC/Actions/ShellMenuCallbacks.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/Bars/ControlBar.h"
#include "Mac/MacMFC/Bars/DockBar.h"
#include "Mac/MacMFC/Bars/DockState.h"
#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Frame/PushRoutingFrame.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/View/View.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Mac/MacMFC/Window/WindowFunctions.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidget>

#include <cstring>

namespace vq {

namespace {

constexpr uint32_t kWsChildStyle = 0x40000000;
constexpr uint32_t kViewStyle = 0x50800000; // child, visible, border
constexpr uint32_t kMsgSetMessageString = 0x0362;
constexpr uint32_t kMsgHScroll = 0x0114;
constexpr uint32_t kMsgVScroll = 0x0115;
constexpr uint32_t kMsgPopMessageString = 0x0375;
constexpr uint32_t kMsgSetMessageStringPost = 0x036A;
constexpr uint32_t kIdHelpIndex = 57669;
constexpr uint32_t kIdHelpFinder = 57670;
constexpr uint32_t kIdHelpUsing = 57671;
constexpr uint32_t kScMaximize = 61488;
constexpr uint32_t kScRestore = 61728;
constexpr uint32_t kIdsIdleMessage = 57345;
constexpr uint32_t kIdsHelpPrompt = 57346;
constexpr uint32_t kIdsCloseIdle = 61190;
constexpr uint32_t kIdsPreviewClose = 61445;
constexpr uint32_t kIdsSysCommandLast = 0xEF1F;
constexpr uint32_t kDockBarLeft = 59420;
constexpr uint32_t kDockBarRight = 59421;
constexpr uint32_t kBarVisibleStyle = 0x10000000;

// Show commands that must not activate or raise the window.
bool IsPassiveShowCommand(int nCmdShow)
{
    // The value -1, meaning that no command was given, lands in the default branch and so counts
    // as activating.
    switch (nCmdShow) {
    case 0: // hide
    case 4: // show without activation
    case 6: // minimise
    case 7: // minimised without activation
    case 8: // shown without activation
        return true;
    default:
        return false;
    }
}

// The first line of a string-table text; empty when the table has none.
CString FirstLineOfString(uint32_t nID)
{
    CString strFull;
    strFull.LoadStringA(nID);
    const char* psz = strFull.GetString();
    // Stops at the first carriage return or line feed: "Title\nDoc\nType" gives a length of 5 and
    // so "Title". A text without a break is returned whole.
    const char* pszBreak = std::strpbrk(psz, "\r\n");
    if (pszBreak == nullptr)
        return strFull;
    return CString(psz, static_cast<int>(pszBreak - psz));
}

// The implicit upcast lets the compiler check the inheritance; RecalcLayout uses it to call
// MoveWindow through the base class.
CWnd* AsWnd(CScrollBar* pBar)
{
    return pBar;
}

} // namespace

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(400, 400, 800, 800);
// Head of a singly linked list joined by m_pNextFrameWnd. The constructor appends a frame and the
// destructor takes it out.
CFrameWnd* CFrameWnd::s_pFirstFrame = nullptr;

// The four indicator ids share one handler that switches on the id. An id added here also needs a
// case there, since its default branch passes the update on.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_MESSAGE(kMsgSetMessageString, OnSetMessageString)
ON_MESSAGE(kMsgPopMessageString, OnPopMessageString)
ON_UPDATE_COMMAND_UI(59137, OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(59138, OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(59139, OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(59142, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

bool ZOrderSorter(CFrameWnd* a, CFrameWnd* b)
{
    // Frames without a widget, or with different parents, compare as false in both directions, so
    // neither is placed before the other.
    if (a == nullptr || b == nullptr || a->m_hWnd == nullptr || b->m_hWnd == nullptr)
        return false;
    QWidget* pParent = a->m_hWnd->parentWidget();
    if (pParent == nullptr || pParent != b->m_hWnd->parentWidget())
        return false;
    // Qt keeps child widgets in stacking order and moves a raised widget to the end of the list. A
    // lower index therefore means further back, and the rearmost frame sorts first.
    const QObjectList& children = pParent->children();
    return children.indexOf(a->m_hWnd) < children.indexOf(b->m_hWnd);
}

bool AfxIsDescendant(QWidget*, QWidget*)
{
    return false;
}

CFrameWnd::CFrameWnd()
{
    // Walking the links instead of the nodes makes the empty list and the append the same case.
    // New frames go to the tail, so GetFirstFrame returns the oldest live one.
    CFrameWnd** ppLink = &s_pFirstFrame;
    while (*ppLink != nullptr)
        ppLink = &(*ppLink)->m_pNextFrameWnd;
    *ppLink = this;
}

CFrameWnd::~CFrameWnd()
{
    // The bars are deleted while the frame's widget may still exist, and each pointer is cleared
    // at once so that calls made during the teardown find null and skip the bar.
    delete m_pStatusBar;
    m_pStatusBar = nullptr;
    // Working on the link itself means that removing the head needs no special case.
    for (CFrameWnd** ppLink = &s_pFirstFrame; *ppLink != nullptr; ppLink = &(*ppLink)->m_pNextFrameWnd) {
        if (*ppLink == this) {
            *ppLink = m_pNextFrameWnd;
            break;
        }
    }
    delete m_pHScroll;
    m_pHScroll = nullptr;
    delete m_pVScroll;
    m_pVScroll = nullptr;
    // The view is a child window object and goes with the window; it must not be reached
    // through this frame any more.
    m_pViewWnd = nullptr;
    m_pViewActive = nullptr;
    // Covers a frame deleted while it still has its window; with a null handle there is nothing
    // left to destroy.
    if (m_hWnd != nullptr)
        CWnd::DestroyWindow();
}

CFrameWnd* CFrameWnd::GetFirstFrame()
{
    return s_pFirstFrame;
}

void CFrameWnd::RegisterActions()
{
    // The command id is also the control id by which GetControlBar and GetMessageBar look for the
    // bar, so one number ties together the menu item, its check mark and the window.
    VQQtActionManager* pManager = VQQtActionManager::Get();
    pManager->RegisterAction<CFrameWnd>(kIdViewStatusBar,
                                        VQQtActionManager::CreateCallback(kIdViewStatusBar, &CFrameWnd::OnBarCheck),
                                        &CFrameWnd::OnUpdateControlBarMenu);
}

bool CFrameWnd::IsFrameWnd() const
{
    return true;
}

void CFrameWnd::MacSetFrameWidget(QWidget* pWidget)
{
    // Both handles name the same widget, and Create refuses to run while either is null. A
    // non-null widget is marked as owned by this object; passing null drops that mark and does not
    // touch the stored property.
    m_hWnd = pWidget;
    m_hWindowWidget = pWidget;
    m_bOwnsWidget = pWidget != nullptr;
    if (pWidget != nullptr)
        RememberPtrToProperty();
}

uint32_t CFrameWnd::MacGetFrameStyle() const
{
    // These four bits are taken from the style remembered by Create as well as from the live
    // window style, so title and child-frame decisions hold even if the window does not report
    // them. Other remembered bits are ignored.
    constexpr uint32_t kKeptBits = kFwsAddToTitle | kFwsPrefixTitle | kFwsSnapToBars | kWsChildStyle;
    return GetStyle() | (m_dwFrameStyle & kKeptBits);
}

// Creation.

bool CFrameWnd::LoadFrame(uint32_t nIDResource, uint32_t dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // One resource id serves three purposes: the help id, which OnActivate later uses to load the
    // menu bar, the string holding the title, and the menu name passed to Create.
    m_nIDHelp = nIDResource;
    m_strTitle = FirstLineOfString(nIDResource);
    tagCREATESTRUCTA cs{};
    cs.style = static_cast<int32_t>(dwDefaultStyle);
    // Class name and style are read back from the structure afterwards, so PreCreateWindow can
    // change both before the frame is made.
    PreCreateWindow(cs);
    // The menu name argument carries the integer id cast to a pointer. It is not text and must not
    // be dereferenced as such.
    return Create(cs.lpszClass, m_strTitle.GetString(), static_cast<uint32_t>(cs.style), rectDefault, pParentWnd,
                  reinterpret_cast<const char*>(static_cast<uintptr_t>(nIDResource)), 0, pContext);
}

bool CFrameWnd::PreCreateWindow(tagCREATESTRUCTA& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = "AfxFrameOrView70s";
    // A frame that shows document names gets the prefix form too, so the document name stands in
    // front of the frame's own title.
    if ((static_cast<uint32_t>(cs.style) & kFwsAddToTitle) != 0)
        cs.style = static_cast<int32_t>(static_cast<uint32_t>(cs.style) | kFwsPrefixTitle);
    cs.dwExStyle |= kWsExClientEdge;
    return true;
}

bool CFrameWnd::Create(const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle, const tagRECT& rect,
                       CWnd* pParentWnd, const char* lpszMenuName, uint32_t dwExStyle, CCreateContext* pContext)
{
    if (m_hWnd == nullptr || m_hWindowWidget == nullptr)
        return false;
    // The widget exists already, so creating means placing it. With rectDefault (400, 400, 800,
    // 800) it goes to 400, 400 with a size of 400 by 400.
    m_hWnd->move(rect.left, rect.top);
    m_hWnd->resize(rect.right - rect.left, rect.bottom - rect.top);
    m_strTitle = lpszWindowName;
    // MacGetFrameStyle reads this later to choose the title format and to recognise a child frame.
    m_dwFrameStyle = dwStyle;
    QWidget* hwndParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    // The creation context travels inside this structure and is taken out again in OnCreate
    // through lpCreateParams.
    tagCREATESTRUCTA cs = MakeCreateStruct(pContext, hwndParent, rect, dwStyle, lpszWindowName, lpszClassName,
                                           const_cast<char*>(lpszMenuName), dwExStyle);
    // A frame whose client could not be made must not count as created: its view would be
    // missing when the frame is used. Its window goes; the caller deletes the object.
    if (OnCreate(&cs) != 0) {
        CWnd::DestroyWindow();
        return false;
    }
    return true;
}

int CFrameWnd::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    CCreateContext* pContext =
        lpCreateStruct != nullptr ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
    return OnCreateHelper(lpCreateStruct, pContext);
}

int CFrameWnd::OnCreateHelper(tagCREATESTRUCTA* lpCreateStruct, CCreateContext* pContext)
{
    // The order matters: the base class goes first, then the client, and the layout comes last
    // because it positions the view that CreateView stored. A result of -1 at any stage makes
    // Create destroy the window and fail.
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!OnCreateClient(lpCreateStruct, pContext))
        return -1;
    // The text appears only if the status bar was made before this point; a bar added later has to
    // be given its own.
    if (m_pStatusBar != nullptr)
        m_pStatusBar->SetPaneText(0, QObject::tr("Ready").toUtf8().constData());
    RecalcLayout(true);
    return 0;
}

bool CFrameWnd::OnCreateClient(tagCREATESTRUCTA*, CCreateContext* pContext)
{
    // A missing context or view class is not an error: the frame is then created without a client
    // view.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr) {
        if (CreateView(pContext, kIdFirstPane) == nullptr)
            return false;
    }
    return true;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, uint32_t nID)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return nullptr;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    // The cast gives null both when no object was made and when the object is not a window.
    // Deleting covers both cases, since deleting null does nothing.
    auto* pView = dynamic_cast<CWnd*>(pObject);
    if (pView == nullptr) {
        delete pObject;
        return nullptr;
    }
    // Stored before Create so that code running during the view's creation can already reach it
    // through the frame. The failure branch has to undo this.
    m_pViewWnd = pView;
    if (!pView->Create(nullptr, nullptr, kViewStyle, CRect(0, 0, 0, 0), this, nID, pContext)) {
        // Nothing else knows the half-made view; leaving it would keep a dead client view.
        if (m_pViewActive == static_cast<CWnd*>(pView))
            m_pViewActive = nullptr;
        m_pViewWnd = nullptr;
        delete pView;
        return nullptr;
    }
    // If the view draws its own sunken edge, the frame gives up the same style so that the border
    // is not doubled.
    if ((pView->GetExStyle() & kWsExClientEdge) != 0)
        ModifyStyleEx(kWsExClientEdge, 0, 0x20); // frame changed
    return pView;
}

const char* CFrameWnd::GetIconWndClass(uint32_t, uint32_t)
{
    return nullptr;
}

// Accepts exactly one of two style bits: 0x200000 makes the vertical bar with style 1 and id 2,
// 0x100000 the horizontal one with style 0 and id 1. Any other value, including both bits
// together, returns null. The 30 by 30 rectangle is provisional; RecalcLayout gives the bar its
// real place, and it is not called from here.
CScrollBar* CFrameWnd::MacCreateScroll(uint32_t dwStyleBit)
{
    const CRect rect(0, 0, 30, 30);
    CScrollBar** ppBar = nullptr;
    uint32_t dwBarStyle = 0;
    uint32_t nBarID = 0;
    if (dwStyleBit == 0x200000) {
        ppBar = &m_pVScroll;
        dwBarStyle = 1;
        nBarID = 2;
    } else if (dwStyleBit == 0x100000) {
        ppBar = &m_pHScroll;
        dwBarStyle = 0;
        nBarID = 1;
    } else {
        return nullptr;
    }
    // An existing bar is replaced, so a pointer returned by an earlier call for the same direction
    // becomes invalid.
    delete *ppBar;
    *ppBar = new CScrollBar;
    (*ppBar)->Create(dwBarStyle, rect, this, nBarID);
    return *ppBar;
}

// Unlike MacCreateScroll, this keeps an existing bar, so nPanes counts only on the first call. The
// frame owns the bar and deletes it in its destructor.
CStatusBarMac* CFrameWnd::MacCreateStatusBar(int nPanes)
{
    if (m_pStatusBar == nullptr) {
        m_pStatusBar = new CStatusBarMac;
        m_pStatusBar->Create(this, nPanes);
    }
    return m_pStatusBar;
}

// Views and activation.

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

void CFrameWnd::SetActiveView(CView* pViewNew, bool bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // Cleared before the old view is told, so that it sees no active view. If it activates a view
    // itself during the call, that choice stands and this request is dropped.
    m_pViewActive = nullptr;
    if (pViewOld != nullptr) {
        pViewOld->OnActivateView(false, pViewNew, pViewOld);
        if (m_pViewActive != nullptr)
            return;
    }
    m_pViewActive = pViewNew;
    // bNotify governs only the new view; the old one is told in either case.
    if (bNotify && pViewNew != nullptr)
        pViewNew->OnActivateView(true, pViewNew, pViewOld);
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, bool bMakeVisible)
{
    // Only a frame without an active view is given its client view here. If the client is no
    // CView, the cast gives null and the frame stays without an active view.
    if (m_pViewActive == nullptr && m_pViewWnd != nullptr)
        SetActiveView(dynamic_cast<CView*>(m_pViewWnd), false);
    if (bMakeVisible) {
        // The views get their initial update before the frame is shown, so that they do not first
        // appear with empty contents.
        SendMessageToDescendants(kMsgInitialUpdate, 0, 0, true, true);
        ActivateWithShowCommand();
    }
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    // Comes last so that the title includes any window number the document may have put in
    // m_nWindow.
    OnUpdateFrameTitle(true);
}

void CFrameWnd::ActivateWithShowCommand()
{
    int nCmdShow = -1;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && AfxGetMainWnd() == this) {
        // The start-up show command is used once. It is reset to -1 so that later activations of
        // the main window use the normal rules of ActivateFrame.
        nCmdShow = pApp->m_nCmdShow;
        pApp->m_nCmdShow = -1;
    }
    ActivateFrame(nCmdShow);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (m_hWnd == nullptr)
        return;
    // Without a command the present state decides: a visible frame is only raised, a minimised one
    // is restored with 9, and a hidden one is shown with 1.
    if (nCmdShow == -1) {
        if (IsWindowVisible()) {
            if (!IsIconic()) {
                m_hWnd->raise();
                return;
            }
            nCmdShow = 9;
        } else {
            nCmdShow = 1;
        }
    }
    if (IsPassiveShowCommand(nCmdShow)) {
        ShowWindow(nCmdShow);
        return;
    }
    // Raised on both sides of ShowWindow so that the frame ends up in front whatever showing it
    // does to the stacking order.
    m_hWnd->raise();
    ShowWindow(nCmdShow);
    m_hWnd->raise();
}

void CFrameWnd::BringToTop(int nCmdShow)
{
    if (m_hWnd != nullptr && !IsPassiveShowCommand(nCmdShow))
        m_hWnd->raise();
}

void CFrameWnd::OnActivate(uint32_t nState, CWnd* pWndOther, bool bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);

    // States 1 and 2 are the two forms of activation, and 0 is deactivation. The Mac has one menu
    // bar for the whole application, so a frame installs its own menu and status bar each time it
    // becomes active.
    if (nState == 1 || nState == 2) {
        SetMenuBarFromNib(m_nIDHelp);
        if (m_pStatusBar != nullptr) {
            if (const auto& fnSetStatusBar = AfxGetShellMenuCallbacks().pfnSetStatusBar)
                fnSetStatusBar(m_pStatusBar);
        }
    }

    CFrameWnd* pTopLevel = (MacGetFrameStyle() & kWsChildStyle) != 0 ? this : GetTopLevelFrame();
    if (pTopLevel != nullptr) {
        // Names the window that will be active after this message. When a floating frame is
        // deactivated in favour of its top-level frame, this is the top-level frame, which then
        // receives kWfStayActive and is drawn active below.
        CWnd* pActive = nState != 0 ? this : pWndOther;
        if (pActive == pTopLevel)
            pTopLevel->m_nFlags |= kWfStayActive;
        else
            pTopLevel->m_nFlags &= ~kWfStayActive;
        if (pTopLevel != this && (pTopLevel->m_nFlags & kWfStayActive) != 0 && pTopLevel->IsWindowEnabled()) {
            m_nFlags |= kWfKeepActive;
            pTopLevel->OnNcActivate(true);
            m_nFlags &= ~kWfKeepActive;
        } else {
            // Also reached when the top-level frame itself is activated. The false is then
            // overruled in OnNcActivate, because kWfStayActive has just been set, and the frame is
            // still drawn active if it is enabled.
            pTopLevel->OnNcActivate(false);
        }
    }

    CView* pActiveView = GetActiveView();
    if (pActiveView == nullptr) {
        CFrameWnd* pActiveFrame = GetActiveFrame();
        if (pActiveFrame != nullptr)
            pActiveView = pActiveFrame->GetActiveView();
    }
    if (pActiveView == nullptr)
        return;
    // On activation the view is passed as both the new and the old one, which lets it tell a
    // window activation from the change of views made by SetActiveView. A minimised frame skips
    // this call but still sends OnActivateFrame.
    if (!bMinimized) {
        if (nState == 0)
            pActiveView->OnActivateView(false, nullptr, nullptr);
        else
            pActiveView->OnActivateView(true, pActiveView, pActiveView);
    }
    pActiveView->OnActivateFrame(nState, this);
}

bool CFrameWnd::OnNcActivate(bool bActive)
{
    // Being disabled takes precedence over kWfStayActive: a disabled frame is drawn inactive
    // whatever the caller asks. For an enabled one the flag turns a false into true.
    if (!IsWindowEnabled())
        bActive = false;
    else if ((m_nFlags & kWfStayActive) != 0)
        bActive = true;
    return CWnd::OnNcActivate(bActive);
}

void CFrameWnd::NotifyFloatingWindows(uint32_t dwFlags)
{
    // Only the bits 0x4 and 0x8 matter here. If both are set, 0x8 wins and the top-level frame
    // gets the inactive call.
    if ((dwFlags & 0xC) == 0)
        return;
    CFrameWnd* pTopLevel = (MacGetFrameStyle() & kWsChildStyle) != 0 ? this : GetTopLevelFrame();
    if (pTopLevel == nullptr)
        return;
    if ((dwFlags & 0x8) != 0 || pTopLevel == this || !pTopLevel->IsWindowEnabled()) {
        pTopLevel->OnNcActivate(false);
    } else {
        // The flag is set only while the top-level frame is being redrawn.
        m_nFlags |= kWfKeepActive;
        pTopLevel->OnNcActivate(true);
        m_nFlags &= ~kWfKeepActive;
    }
}

void CFrameWnd::OnSetFocus(CWnd*)
{
    if (m_pViewActive != nullptr)
        m_pViewActive->SetFocus();
    else
        SetFocus();
}

// Titles.

void CFrameWnd::SetTitle(const char* lpszTitle)
{
    // Only stores the text. The caption on screen changes when OnUpdateFrameTitle next runs.
    m_strTitle = lpszTitle;
}

void CFrameWnd::OnUpdateFrameTitle(bool bAddToTitle)
{
    // Without this style the caption is left alone, and neither the document nor the window number
    // appears in it.
    if ((MacGetFrameStyle() & kFwsAddToTitle) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != nullptr)
        UpdateFrameTitleForDocument(pDocument->GetTitle().GetString());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(const char* lpszDocName)
{
    CString strText;
    // With title "App", document "Report" and window number 2, the prefix form gives "Report:2 -
    // App" and the other form "App - Report:2". A window number of 0 leaves out ":2", and a null
    // document name leaves just "App".
    if ((MacGetFrameStyle() & kFwsPrefixTitle) != 0) {
        if (lpszDocName != nullptr) {
            strText += lpszDocName;
            if (m_nWindow > 0)
                strText += CString(":") + CString(std::to_string(m_nWindow).c_str());
            strText += " - ";
        }
        strText += m_strTitle;
    } else {
        strText += m_strTitle;
        if (lpszDocName != nullptr) {
            strText += " - ";
            strText += lpszDocName;
            if (m_nWindow > 0)
                strText += CString(":") + CString(std::to_string(m_nWindow).c_str());
        }
    }
    AfxSetWindowText(m_hWnd, strText.GetString());
}

// Closing.

void CFrameWnd::OnClose()
{
    // This runs before the document is asked, so the callback is also called for a close that is
    // then refused.
    if (m_lpfnCloseProc != nullptr)
        m_lpfnCloseProc(this);

    CDocument* pDocument = GetActiveDocument();
    if (pDocument != nullptr && !pDocument->CanCloseFrame(this))
        return;

    CWinApp* pApp = AfxGetApp();
    // Closing the main window ends the application. If there is an active document, CanCloseFrame
    // has already been asked; without one, SaveAllModified takes over the question, and a false
    // answer leaves everything open.
    if (pApp != nullptr && AfxGetMainWnd() == this) {
        if (pDocument == nullptr && !pApp->SaveAllModified())
            return;
        pApp->HideApplication();
        pApp->CloseAllDocuments(false);
        Default();
        pApp->ExitInstance();
        return;
    }

    // A document that deletes itself must outlive this frame if another frame still shows it, so
    // its views are searched for one with a different parent frame.
    if (pDocument != nullptr && pDocument->m_bAutoDelete) {
        bool bOtherFrame = false;
        POSITION pos = pDocument->GetFirstViewPosition();
        while (pos != nullptr) {
            CView* pView = pDocument->GetNextView(pos);
            if (pView != nullptr && pView->GetParentFrame() != this) {
                bOtherFrame = true;
                break;
            }
        }
        if (!bOtherFrame) {
            // This was the document's last frame, so the document closes as a whole. In MFC that
            // destroys its frames as well, so nothing may touch this object afterwards and
            // DestroyWindow below must be skipped.
            pDocument->OnCloseDocument();
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

bool CFrameWnd::OnQueryEndSession()
{
    CWinApp* pApp = AfxGetApp();
    // Only the main frame asks about unsaved work. The others agree at once, so the user is not
    // asked again for each frame.
    if (pApp != nullptr && AfxGetMainWnd() == this)
        return pApp->SaveAllModified();
    return true;
}

void CFrameWnd::OnEndSession(bool bEnding)
{
    // False means that the session goes on after all, so nothing is closed.
    if (!bEnding)
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && AfxGetMainWnd() == this) {
        pApp->CloseAllDocuments(true);
        pApp->ExitInstance();
    }
}

void CFrameWnd::OnDestroy()
{
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    // The object ends with its window. A frame must therefore be allocated with new, and no member
    // may be used after this call.
    delete this;
}

// Layout.

void CFrameWnd::RecalcLayout(bool)
{
    if (m_bInRecalcLayout)
        return;
    // Each step takes its strip from w or h, so the order decides the sizes. With status height S,
    // scroll bar extent E, top 0 and all bars present, the status bar lies at y = h-S, the
    // vertical bar at x = w-E with height h-S-E, the horizontal bar at y = h-S-E with width w-E,
    // and the view gets (w-E) by (h-S-E). The status bar is shortened by E even when there is no
    // vertical bar.
    if (m_pViewWnd != nullptr) {
        CRect rectClient;
        GetClientRect(&rectClient);
        int w = rectClient.Width();
        int h = rectClient.Height();
        const int top = rectClient.top;
        if (m_pStatusBar != nullptr) {
            static_cast<CWnd*>(m_pStatusBar)
                ->MoveWindow(0, h - kStatusBarHeight, w - kScrollBarExtent, kStatusBarHeight, true);
            h -= kStatusBarHeight;
        }
        if (m_pVScroll != nullptr) {
            AsWnd(m_pVScroll)
                ->MoveWindow(w - kScrollBarExtent, top, kScrollBarExtent, h - top - kScrollBarExtent, true);
            w -= kScrollBarExtent;
        }
        if (m_pHScroll != nullptr) {
            AsWnd(m_pHScroll)->MoveWindow(0, h - kScrollBarExtent, w, kScrollBarExtent, true);
            h -= kScrollBarExtent;
        }
        m_pViewWnd->MoveWindow(0, 0, w, h, true);
    }
    m_bInRecalcLayout = true;
    // A layout done now also settles a pending one, so the next idle step does not repeat it.
    m_nIdleFlags &= ~(kIdleLayout | kIdleNotify);
    // The control bars keep their own places on this platform: laying them out around the
    // client moves none of them, so there is nothing more to do here.
    m_bInRecalcLayout = false;
}

void CFrameWnd::DelayRecalcLayout(bool bNotify)
{
    m_nIdleFlags |= kIdleLayout;
    // The notify bit has an effect only together with the layout bit, which is what the idle step
    // tests.
    if (bNotify)
        m_nIdleFlags |= kIdleNotify;
}

void CFrameWnd::DelayUpdateFrameMenu(void* hMenuAlt)
{
    // Several requests before the next idle step collapse into one, and the last menu handle wins.
    m_hMenuAlt = hMenuAlt;
    m_nIdleFlags |= kIdleMenu;
}

void CFrameWnd::OnUpdateFrameMenu(void*) {}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    if ((m_nIdleFlags & kIdleMenu) != 0) {
        m_nIdleFlags &= ~kIdleMenu;
        OnUpdateFrameMenu(m_hMenuAlt);
    }
    if ((m_nIdleFlags & kIdleTitle) != 0)
        OnUpdateFrameTitle(true);
    if ((m_nIdleFlags & kIdleLayout) != 0) {
        RecalcLayout((m_nIdleFlags & kIdleNotify) != 0);
        UpdateWindow();
    }
    // OnSetMessageString sets both ids to the same value, so the text is sent once and later idle
    // steps stay quiet.
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(kMsgSetMessageString, m_nIDTracking);
    m_nIdleFlags = 0;
}

void CFrameWnd::OnSize(uint32_t nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Type 1 means minimised. The layout is kept then, because there is no useful client area to
    // divide.
    if (nType != 1)
        RecalcLayout(true);
}

bool CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The view covers the client area, so erasing beneath it would only cause flicker. Returning
    // true reports the background as done.
    if (m_pViewActive != nullptr)
        return true;
    return CWnd::OnEraseBkgnd(pDC);
}

// Commands.

bool CFrameWnd::OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Registers this frame as the routing frame until the function returns, whichever return is
    // taken. The first handler that accepts the command ends the search.
    CPushRoutingFrame push(this);
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return true;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return true;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

bool CFrameWnd::OnCommand(uint64_t wParam, int64_t lParam)
{
    const uint32_t nID = static_cast<uint32_t>(wParam & 0xFFFF);
    CFrameWnd* pTopLevel = GetTopLevelFrame();
    const bool bHelpMode = pTopLevel != nullptr && pTopLevel->m_bHelpMode;
    // Outside help mode commands run as usual. In help mode the three help commands and anything
    // with a non-zero lParam still pass; the rest are replaced by the two messages below. Since
    // kIdHelpUsing is among the ids let through, the command sent below does not come back into
    // this branch.
    if (!bHelpMode || nID == kIdHelpIndex || nID == kIdHelpFinder || nID == kIdHelpUsing || lParam != 0)
        return CWnd::OnCommand(wParam, lParam);
    SendMessage(kMsgCommandHelp, 0, 0);
    SendMessage(kMsgCommand, kIdHelpUsing, 0);
    return true;
}

void CFrameWnd::OnSysCommand(uint32_t nID, int64_t)
{
    if (nID == kScMaximize)
        ShowWindow(3);
    else if (nID == kScRestore)
        ShowWindow(9);
}

void* CFrameWnd::GetDefaultAccelerator()
{
    CDocument* pDocument = GetActiveDocument();
    // A table supplied by the active document takes the place of the frame's own; the two are not
    // merged.
    if (pDocument != nullptr) {
        if (void* hAccel = pDocument->GetDefaultAccelerator())
            return hAccel;
    }
    return m_hAccelTable;
}

void CFrameWnd::OnHScroll(uint32_t, uint32_t, CScrollBar*)
{
    // The view gets the original wParam, which packs the scroll code and position together, and
    // can decode it itself. Outside a message there is none, so 0 is sent. OnVScroll works the
    // same way.
    if (m_pViewActive != nullptr)
        m_pViewActive->SendMessage(kMsgHScroll, GetCurrentMessage() != nullptr ? GetCurrentMessage()->wParam : 0);
}

void CFrameWnd::OnVScroll(uint32_t, uint32_t, CScrollBar*)
{
    if (m_pViewActive != nullptr)
        m_pViewActive->SendMessage(kMsgVScroll, GetCurrentMessage() != nullptr ? GetCurrentMessage()->wParam : 0);
}

bool CFrameWnd::OnCommandHelp(uint64_t, int64_t)
{
    return false;
}

int64_t CFrameWnd::OnHelpHitTest(uint64_t, int64_t)
{
    return 0;
}

// Control bars.

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // The list holds plain pointers and does not check for duplicates. A bar has to be removed
    // before it is deleted, or the later walks over the list would reach a dead object.
    m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    // Removes the first match only; a bar that is not listed is ignored.
    POSITION pos = m_listControlBars.Find(pBar);
    if (pos != nullptr)
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(uint32_t nID)
{
    if (nID == 0)
        return nullptr;
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos != nullptr) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        // Only the low 16 bits of the control id are compared, so a sign-extended 0xFFFFE800 still
        // matches 0xE800. Bars with id 0 cannot be found this way.
        if (pBar != nullptr && static_cast<uint32_t>(pBar->GetDlgCtrlID() & 0xFFFF) == nID)
            return pBar;
    }
    return nullptr;
}

bool CFrameWnd::OnBarCheck(uint32_t nID)
{
    CControlBar* pBar = nID != 0 ? GetControlBar(nID) : nullptr;
    if (pBar == nullptr)
        return false;
    // Toggles the bar: the visible bit in its style is inverted to give the new state, and the
    // change takes place at once.
    ShowControlBar(pBar, (pBar->GetStyle() & kBarVisibleStyle) == 0, false);
    return true;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    if (pCmdUI == nullptr)
        return;
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar != nullptr) {
        pCmdUI->SetCheck((pBar->GetStyle() & kBarVisibleStyle) != 0 ? 1 : 0);
        return;
    }
    // No bar of this frame has the id, so the update goes on to the next handler instead of
    // leaving the item unchecked here.
    pCmdUI->m_bContinueRouting = 1;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, bool bShow, bool bDelay)
{
    if (pBar == nullptr)
        return;
    CFrameWnd* pDockSite = pBar->GetDockingFrame();
    // A bar without a dock bar gets id 0 and is therefore measured as horizontal. Only the left
    // and right dock bars give a vertical layout.
    const uint32_t nDockBarID =
        pBar->m_pDockBar != nullptr ? static_cast<uint32_t>(pBar->m_pDockBar->GetDlgCtrlID()) : 0;
    const bool bHorz = nDockBarID != kDockBarLeft && nDockBarID != kDockBarRight;
    const CSize size = pBar->CalcFixedLayout(false, bHorz);
    if (pBar->m_hWnd != nullptr)
        pBar->m_hWnd->resize(size.cx, size.cy);
    if (bDelay) {
        pBar->DelayShow(bShow);
        // Marks the docking frame rather than this one, since that is where space is gained or
        // lost. The layout follows in its idle step.
        if (pDockSite != nullptr)
            pDockSite->m_nIdleFlags |= kIdleLayout | kIdleNotify;
    } else {
        // Show command 4 does not activate the bar, so the focus can stay where the user is
        // working.
        pBar->ShowWindow(bShow ? 4 : 0);
        pBar->DelayShow(bShow);
        // Hiding a floating bar frees no docked space, so the frame needs no new layout in that
        // one case.
        if (pDockSite != nullptr && (bShow || !pBar->IsFloating()))
            pDockSite->RecalcLayout(false);
    }
}

void CFrameWnd::ShowControlBar(QToolBar* pBar, bool bShow, bool)
{
    if (pBar != nullptr)
        pBar->setVisible(bShow);
}

// The bars keep the places Qt gives them; the dock-bar id has no use here.
void CFrameWnd::DockControlBar(CControlBar*, uint32_t, const tagRECT*) {}

void CFrameWnd::DockControlBar(CControlBar*, CControlBar*, const tagRECT*) {}

void CFrameWnd::ReDockControlBar(CControlBar*, CControlBar*, const tagRECT*) {}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, uint32_t dwStyle)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    // The layout is horizontal if bit 0x1000 is set or if none of the bits in 0xF000 is. So 0 and
    // 0x1000 give a horizontal bar, and 0x2000 a vertical one.
    const CSize size = pBar->CalcFixedLayout(false, (dwStyle & 0x1000) != 0 || (dwStyle & 0xF000) == 0);
    pBar->m_hWnd->setGeometry(point.x, point.y, size.cx, size.cy);
}

CControlBar* CFrameWnd::CanDock(CRect, uint32_t, CControlBar**)
{
    return nullptr;
}

void CFrameWnd::DestroyDockBars()
{
    CPtrList dockBars;
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos != nullptr) {
        // GetNext moves the position on before the bar is destroyed, so the walk still works if
        // the bar takes itself out of the list.
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (pBar == nullptr)
            continue;
        if (pBar->IsDockBar())
            dockBars.AddTail(pBar);
        else
            pBar->DestroyWindow();
    }
    // Dock bars go last because other bars may sit inside them, and destroying a parent window
    // takes its children along.
    pos = dockBars.GetHeadPosition();
    while (pos != nullptr)
        static_cast<CControlBar*>(dockBars.GetNext(pos))->DestroyWindow();
}

void CFrameWnd::LoadBarState(const char* lpszProfileName)
{
    CDockState state;
    state.LoadState(lpszProfileName);
    SetDockState(state);
}

void CFrameWnd::SaveBarState(const char* lpszProfileName) const
{
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}

void CFrameWnd::GetDockState(CDockState& state) const
{
    // Old records are dropped first, so the state describes just the bars listed now, in list
    // order.
    state.Clear();
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos != nullptr) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        auto* pInfo = new CControlBarInfo;
        pBar->GetBarInfo(pInfo);
        // The state receives the record as a plain pointer; it is not deleted here.
        state.m_arrBarInfo.Add(pInfo);
    }
}

void CFrameWnd::SetDockState(const CDockState& state)
{
    const int nCount = static_cast<int>(state.m_arrBarInfo.GetSize());
    // The state is const, but the records it points to are not: the passes below fill in their
    // m_pBar.
    auto infoAt = [&state](int i) { return static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]); };

    // The passes must keep this order. Bars already held by a record are shown or hidden first,
    // then the ids are resolved for all records, and only then is SetBarInfo applied, so it can
    // rely on each bar that exists being known. Records whose bar cannot be found are skipped.
    for (int i = 0; i < nCount; ++i) {
        CControlBarInfo* pInfo = infoAt(i);
        if (pInfo->m_pBar != nullptr)
            pInfo->m_pBar->ShowWindow(pInfo->m_bVisible ? 5 : 0);
    }
    // Floating records hold their dock bar; the others name their bar by control id.
    for (int i = 0; i < nCount; ++i) {
        CControlBarInfo* pInfo = infoAt(i);
        if (!pInfo->m_bFloating)
            pInfo->m_pBar = pInfo->m_nBarID != 0 ? GetControlBar(pInfo->m_nBarID) : nullptr;
        if (pInfo->m_pBar != nullptr)
            pInfo->m_pBar->m_nMRUWidth = pInfo->m_nMRUWidth;
    }
    for (int i = 0; i < nCount; ++i) {
        CControlBarInfo* pInfo = infoAt(i);
        if (pInfo->m_pBar != nullptr)
            pInfo->m_pBar->SetBarInfo(pInfo, this);
    }
    for (int i = 0; i < nCount; ++i) {
        CControlBarInfo* pInfo = infoAt(i);
        auto* pDockBar = pInfo->m_bFloating ? dynamic_cast<CDockBar*>(pInfo->m_pBar) : nullptr;
        // A floating dock bar with no visible bar in it is passed over, so no empty floating frame
        // appears.
        if (pDockBar == nullptr || pDockBar->GetDockedVisibleCount() == 0)
            continue;
        if (CFrameWnd* pFrame = pDockBar->GetParentFrame()) {
            pFrame->RecalcLayout(true);
            // Command 8 shows the floating frame without activating it.
            pFrame->ShowWindow(8);
        }
    }
    // The layout follows at the next idle step, with notification.
    m_nIdleFlags |= kIdleNotify | kIdleLayout;
}

// Message strings and menus.

void CFrameWnd::SetMessageText(uint32_t nID)
{
    SendMessage(kMsgSetMessageString, nID);
}

void CFrameWnd::SetMessageText(const char* lpszText)
{
    // The text travels as a raw pointer in lParam. That works because SendMessage finishes before
    // the caller's string can go away; a posted message would not give that guarantee.
    SendMessage(kMsgSetMessageString, 0, static_cast<int64_t>(reinterpret_cast<intptr_t>(lpszText)));
}

int64_t CFrameWnd::OnSetMessageString(uint64_t wParam, int64_t lParam)
{
    const uint32_t nIDLast = m_nIDLastMessage;
    // Setting any message ends the hold that OnMenuSelect places on the pop message.
    m_nFlags &= ~kWfNoPopMsg;
    CWnd* pMessageBar = GetMessageBar();
    if (pMessageBar != nullptr) {
        CString strMessage;
        const char* lpsz = nullptr;
        // A text in lParam takes precedence over an id in wParam. With both zero, a null pointer
        // goes to the message bar.
        if (lParam != 0) {
            lpsz = reinterpret_cast<const char*>(static_cast<intptr_t>(lParam));
        } else if (wParam != 0) {
            uint32_t nID = static_cast<uint32_t>(wParam);
            // While a close callback is installed, the frame shows a different prompt in place of
            // this one.
            if (nID == kIdsCloseIdle && m_lpfnCloseProc != nullptr)
                nID = kIdsPreviewClose;
            GetMessageString(nID, strMessage);
            lpsz = strMessage.GetString();
        }
        pMessageBar->SetWindowText(lpsz);
    }
    // Both ids are updated even without a message bar, otherwise the idle step would send the
    // message again and again. The previous id is returned.
    m_nIDLastMessage = static_cast<uint32_t>(wParam);
    m_nIDTracking = static_cast<uint32_t>(wParam);
    return nIDLast;
}

int64_t CFrameWnd::OnPopMessageString(uint64_t wParam, int64_t lParam)
{
    // While a menu selection holds the text, a request to restore it is ignored.
    if ((m_nFlags & kWfNoPopMsg) != 0)
        return 0;
    return SendMessage(kMsgSetMessageString, wParam, lParam);
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(static_cast<int>(kIdViewStatusBar), true);
}

void CFrameWnd::GetMessageString(uint32_t, CString&) const {}

void CFrameWnd::OnMenuSelect(uint32_t nItemID, uint32_t nFlags, QMenu*)
{
    CFrameWnd* pTopLevel = GetTopLevelFrame();
    if (pTopLevel == nullptr)
        pTopLevel = this;
    // Flags of 0xFFFF mean that the menu has closed, so the help or idle prompt returns at once
    // instead of waiting for the idle step.
    if (nFlags == 0xFFFF) {
        m_nFlags &= ~kWfNoPopMsg;
        m_nIDTracking = pTopLevel->m_bHelpMode ? kIdsHelpPrompt : kIdsIdleMessage;
        SendMessage(kMsgSetMessageString, m_nIDTracking);
        if (CWnd* pMessageBar = GetMessageBar())
            pMessageBar->UpdateWindow();
    } else {
        // Separators and pop-ups (0x800 and 0x10) have no prompt. System commands from 0xF000 to
        // 0xF1EF are folded into 0xEF00 upwards: 0xF030 gives 0x30 >> 4 = 3 and so 0xEF03. Ids
        // above 0xFEFF share one prompt, and all others stand for themselves.
        if (nItemID == 0 || (nFlags & 0x810) != 0)
            m_nIDTracking = 0;
        else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
            m_nIDTracking = ((nItemID - 0xF000) >> 4) | 0xEF00;
        else if (nItemID > 0xFEFF)
            m_nIDTracking = kIdsSysCommandLast;
        else
            m_nIDTracking = nItemID;
        pTopLevel->m_nFlags |= kWfNoPopMsg;
    }
    if (m_nIDTracking != m_nIDLastMessage && GetParent() != nullptr)
        PostMessageA(kMsgSetMessageStringPost, 0, 0);
}

void CFrameWnd::OnEnterIdle(uint32_t nWhy, CWnd*)
{
    // Reason 2 is a menu waiting for input, so the prompt changes when the user pauses on an item.
    if (nWhy == 2 && m_nIDTracking != m_nIDLastMessage)
        SendMessage(kMsgSetMessageString, m_nIDTracking);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    if (pCmdUI == nullptr)
        return;
    int nVirtKey = 0;
    switch (pCmdUI->m_nID) {
    case 59137:
    case 59139:
    case 59142:
        nVirtKey = 20;
        break;
    case 59138:
        nVirtKey = 144;
        break;
    default:
        pCmdUI->m_bContinueRouting = 1;
        return;
    }
    // Bit 0 is the toggle state in Win32, set while a lock key is on. Whether the key is held down
    // at the moment does not matter.
    pCmdUI->Enable((GetKeyState(nVirtKey) & 1) != 0 ? 1 : 0);
}

void CFrameWnd::OnInitMenu(CMenu* pMenu)
{
    CWnd::OnInitMenu(pMenu);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, uint32_t nIndex, bool bSysMenu)
{
    (void)nIndex;
    if (bSysMenu || pPopupMenu == nullptr)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = static_cast<uint32_t>(pPopupMenu->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // a separator
        if (state.m_nID == static_cast<uint32_t>(-1)) {
            // A pop-up stands for the first item of its sub-menu.
            state.m_pSubMenu = pPopupMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (state.m_pSubMenu == nullptr)
                continue;
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == static_cast<uint32_t>(-1))
                continue;
            // Passing 0 keeps the pop-up enabled when its first item has no handler.
            state.DoUpdate(this, 0);
        } else {
            state.m_pSubMenu = nullptr;
            // Items without a handler are disabled automatically only if the frame asks for it,
            // and not for ids from 0xF000 up.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000 ? 1 : 0);
        }
        // An update may have removed items: go on after the last one with the same id.
        const uint32_t nCount = static_cast<uint32_t>(pPopupMenu->GetMenuItemCount());
        if (nCount < state.m_nIndexMax) {
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount
                   && pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                state.m_nIndex++;
        }
        // Refreshed on each round because an update may also add items, which are then visited as
        // well.
        state.m_nIndexMax = nCount;
    }
}

// Members without effect on this platform.

void* CFrameWnd::LoadAccelTable(const char*)
{
    return nullptr;
}

bool CFrameWnd::PreTranslateMessage(tagMSG*)
{
    // False reports the message as not consumed, so normal dispatching goes on.
    return false;
}

void CFrameWnd::OnPaletteChanged(CWnd*) {}
void CFrameWnd::ExitHelpMode() {}
void CFrameWnd::BeginModalState() {}
void CFrameWnd::EndModalState() {}
void CFrameWnd::ShowOwnedWindows(bool) {}
void CFrameWnd::OnEnable(bool) {}
void CFrameWnd::OnSetPreviewMode(bool, void*) {}

bool CFrameWnd::NegotiateBorderSpace(uint32_t, tagRECT*)
{
    return false;
}

int64_t CFrameWnd::OnRegisteredMouseWheel(uint64_t, int64_t)
{
    return 0;
}

void CFrameWnd::OnChevronPushed(void*, int64_t*) {}

bool CFrameWnd::OnToolTipText(uint32_t, void*, int64_t*)
{
    return false;
}

int64_t CFrameWnd::OnActivateTopLevel(uint64_t, int64_t)
{
    return 0;
}

int64_t CFrameWnd::OnDDEInitiate(uint64_t, int64_t)
{
    return 0;
}

int64_t CFrameWnd::OnDDEExecute(uint64_t, int64_t)
{
    return 0;
}

int64_t CFrameWnd::OnDDETerminate(uint64_t, int64_t)
{
    return 0;
}

void CFrameWnd::OnHelp() {}
void CFrameWnd::OnContextHelp() {}
void CFrameWnd::OnUpdateContextHelp(CCmdUI*) {}

bool CFrameWnd::OnQueryNewPalette()
{
    return false;
}

} // namespace vq
