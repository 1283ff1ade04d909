/*
 * Runs the main window's side of the document windows: it finds the active one, offers it
 * commands, help requests and messages before handling them itself, and arranges the windows.
 * Nearly everything starts at MDIGetActive, which asks the MDI area for its active sub-window and
 * looks up the matching frame in the process-wide frame list. Without an area there is no active
 * child, and the frame acts alone. The arrangement commands store their choice in the
 * application's hidden properties, from which the menu check marks are read back.
 */
#include "Mac/MacMFC/Frame/MDIFrameWnd.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/Menu.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Frame/MDIChildWnd.h"
#include "Mac/MacMFC/Frame/PushRoutingFrame.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Mac/MacMFC/Window/WindowFunctions.h"

#include <QtWidgets/QMdiSubWindow>

namespace vq {

namespace {

constexpr uint32_t kWsMaximize = 0x01000000;
constexpr uint32_t kMsgSysKeyDown = 0x0104;

// Can be null, so both users test the result before reading or writing a property.
IPropertiesOwner* GlobalProperties()
{
    return CGProperties::getInstance().m_pApp;
}

} // namespace

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

void CMDIFrameWnd::RegisterActions()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    // The four arrangement commands share one handler, which tells them apart by the ID bound into
    // each callback.
    for (uint32_t nID : {kIdWindowArrange, kIdWindowCascade, kIdWindowTileHorz, kIdWindowTileVert}) {
        pManager->RegisterAction<CMDIFrameWnd>(nID,
                                               VQQtActionManager::CreateCallback(nID, &CMDIFrameWnd::OnMDIWindowCmd),
                                               &CMDIFrameWnd::OnUpdateMDIWindowCmd);
    }
    // Shares the update handler of the arrangement commands. None of its check conditions names
    // this ID, so the item is never checked, only enabled or disabled.
    pManager->RegisterAction<CMDIFrameWnd>(kIdWindowNew,
                                           VQQtActionManager::CreateCallback(kIdWindowNew, &CMDIFrameWnd::OnWindowNew),
                                           &CMDIFrameWnd::OnUpdateMDIWindowCmd);
}

// Compares window handles along the list of all frames, this one included. The result is null for
// a sub-window that no frame owns, and for a frame that is not a CMDIChildWnd.
CMDIChildWnd* CMDIFrameWnd::GetChildBy(QMdiSubWindow* pSubWindow) const
{
    if (pSubWindow == nullptr)
        return nullptr;
    for (CFrameWnd* pFrame = GetFirstFrame(); pFrame != nullptr; pFrame = pFrame->GetNextFrame()) {
        if (pFrame->m_hWnd == pSubWindow)
            return dynamic_cast<CMDIChildWnd*>(pFrame);
    }
    return nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(bool* pbMaximized) const
{
    const VQQtMdiArea* pArea = GetMDIArea();
    CMDIChildWnd* pChild = pArea != nullptr ? GetChildBy(pArea->activeSubWindow()) : nullptr;
    // Written even when there is no active child, so the caller's flag is always set, to false in
    // that case.
    if (pbMaximized != nullptr)
        *pbMaximized = pChild != nullptr && pChild->IsZoomed();
    return pChild;
}

// Falls back to this frame, so callers never get null.
CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pChild = MDIGetActive();
    if (pChild != nullptr)
        return pChild;
    return this;
}

// MDIGetActive and GetMaximizeRect use this const overload, OnMDIWindowCmd the other one. Null
// means no MDI area: no active child, an empty rectangle and no rearranging. A class that supplies
// an area has to supply it through both.
const VQQtMdiArea* CMDIFrameWnd::GetMDIArea() const
{
    return nullptr;
}

VQQtMdiArea* CMDIFrameWnd::GetMDIArea()
{
    return nullptr;
}

CRect CMDIFrameWnd::GetMaximizeRect() const
{
    const VQQtMdiArea* pArea = GetMDIArea();
    if (pArea == nullptr)
        return CRect(0, 0, 0, 0);
    // The viewport is the part of the area inside its scroll bars. A viewport of 800 by 600 gives
    // (0, 0, 800, 600).
    const QSize size = pArea->viewport()->size();
    return CRect(0, 0, size.width(), size.height());
}

bool CMDIFrameWnd::OnCommand(uint64_t wParam, int64_t lParam)
{
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild != nullptr && AfxCallWndProc(pActiveChild, pActiveChild->m_hWnd, kMsgCommand, wParam, lParam) != 0)
        return true;
    if (CFrameWnd::OnCommand(wParam, lParam))
        return true;
    // Only commands without a control and with all four bits of 0xF000 set go on to the default
    // procedure. 0xF120 passes and counts as handled whatever that procedure returns; 0xE120 gives
    // 0xE000 and is reported as not handled.
    if (lParam != 0 || (wParam & 0xF000) != 0xF000)
        return false;
    DefWindowProc(kMsgCommand, wParam, 0);
    return true;
}

bool CMDIFrameWnd::OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild != nullptr) {
        // This frame is the routing frame only during the child's turn; the object goes out of
        // scope before the frame handles the command itself.
        CPushRoutingFrame push(this);
        if (pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return true;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

bool CMDIFrameWnd::OnCommandHelp(uint64_t wParam, int64_t lParam)
{
    // Without a context of its own, the request takes the tracked command: ID 0xE100 becomes
    // 0x1E100. The child, the frame and the application then all see this value. If it is still 0
    // and neither child nor frame takes it, the result is false.
    if (lParam == 0 && m_nIDTracking != 0)
        lParam = static_cast<int64_t>(m_nIDTracking) + 0x10000;
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild != nullptr
        && AfxCallWndProc(pActiveChild, pActiveChild->m_hWnd, kMsgCommandHelp, wParam, lParam) != 0)
        return true;
    if (CFrameWnd::OnCommandHelp(wParam, lParam))
        return true;
    CWinApp* pApp = AfxGetApp();
    if (lParam != 0 && pApp != nullptr) {
        pApp->WinHelpInternal(static_cast<uint64_t>(lParam));
        return true;
    }
    return false;
}

// The order sets who wins a key: CWnd first, then the active child with its own accelerators, then
// this frame's table. The MDI system keys come last, and only while this frame itself has no
// active view.
bool CMDIFrameWnd::PreTranslateMessage(tagMSG* pMsg)
{
    if (pMsg == nullptr)
        return false;
    if (pMsg->message == kMsgLButtonDown || pMsg->message == kMsgNcLButtonDown)
        AfxCancelModes(pMsg->hwnd);
    if (CWnd::PreTranslateMessage(pMsg))
        return true;
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild != nullptr && pActiveChild->PreTranslateMessage(pMsg))
        return true;
    if (pMsg->message >= kMsgKeyFirst && pMsg->message <= kMsgKeyLast) {
        if (m_hAccelTable != nullptr && TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg) != 0)
            return true;
        if (GetActiveView() == nullptr && (pMsg->message == kMsgKeyDown || pMsg->message == kMsgSysKeyDown)
            && TranslateMDISysAccel(m_hWnd, pMsg) != 0)
            return true;
    }
    return false;
}

int64_t CMDIFrameWnd::DefWindowProc(uint32_t message, uint64_t wParam, int64_t lParam)
{
    return DefFrameProcA(m_hWnd, nullptr, message, wParam, lParam);
}

bool CMDIFrameWnd::LoadFrame(uint32_t nIDResource, uint32_t dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return false;
    // The menu bar is set only once the frame exists; a failed load leaves it untouched.
    SetMenuBarFromNib(nIDResource);
    return true;
}

bool CMDIFrameWnd::PreCreateWindow(tagCREATESTRUCTA& cs)
{
    // Fills in a class name only where the caller gave none.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = "AfxMDIFrame70s";
    return true;
}

// Reports success without making a view, so creation goes on. The document views belong to the
// child frames.
bool CMDIFrameWnd::OnCreateClient(tagCREATESTRUCTA*, CCreateContext*)
{
    return true;
}

bool CMDIFrameWnd::CreateClient(tagCREATESTRUCTA*, CMenu*)
{
    return true;
}

// Shows the program name alone if no document is wanted, no child is active or the child is
// maximised. Otherwise the name comes from this frame's own document, then the child's document,
// then the child's stored title. An empty stored title is passed as null, as if there were no
// document.
void CMDIFrameWnd::OnUpdateFrameTitle(bool bAddToTitle)
{
    CDocument* pDocument = GetActiveDocument();
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (!bAddToTitle || pActiveChild == nullptr || (pActiveChild->GetStyle() & kWsMaximize) != 0) {
        UpdateFrameTitleForDocument(nullptr);
        return;
    }
    if (pDocument == nullptr)
        pDocument = pActiveChild->GetActiveDocument();
    if (pDocument != nullptr) {
        UpdateFrameTitleForDocument(pDocument->GetTitle().GetString());
        return;
    }
    const CString strTitle = pActiveChild->GetTitle();
    UpdateFrameTitleForDocument(strTitle.IsEmpty() ? nullptr : strTitle.GetString());
}

void CMDIFrameWnd::OnIdleUpdateCmdUI()
{
    // The menu bar draws itself; only the request is consumed.
    m_nIdleFlags &= ~kIdleMenu;
    // The base step runs with the menu request already cleared.
    CFrameWnd::OnIdleUpdateCmdUI();
}

void CMDIFrameWnd::DelayUpdateFrameMenu(void* hMenuAlt)
{
    OnUpdateFrameMenu(hMenuAlt);
    // The flag stays set until the next OnIdleUpdateCmdUI clears it.
    m_nIdleFlags |= kIdleMenu;
}

void CMDIFrameWnd::OnUpdateFrameMenu(void*) {}

// The new size is ignored and CFrameWnd's handler is not called; the layout pass is the whole
// response.
void CMDIFrameWnd::OnSize(uint32_t nType, int, int)
{
    if (nType != 1)
        RecalcLayout(true);
}

void CMDIFrameWnd::OnDestroy()
{
    CFrameWnd::OnDestroy();
}

int64_t CMDIFrameWnd::OnMenuChar(uint32_t nChar, uint32_t nFlags, CMenu* pMenu)
{
    if (nChar == '-' && m_lpfnCloseProc != nullptr)
        return 0;
    return CFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
}

// Checks the item of the stored arrangement, and none while the tabbed view is on or without
// properties. The numbers must match those OnMDIWindowCmd stores: cascading stores 3, so
// afterwards only the cascade item is checked. All items are disabled without an active child.
void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    if (pCmdUI == nullptr)
        return;
    IPropertiesOwner* pProperties = GlobalProperties();
    bool bChecked = false;
    if (pProperties != nullptr && !pProperties->GetHiddenPropertyValue_bool(kPropTabbedView)) {
        const int32_t nArrangement = pProperties->GetHiddenPropertyValue_int(kPropArrangement);
        bChecked = (pCmdUI->m_nID == kIdWindowArrange && nArrangement == 2)
                   || (pCmdUI->m_nID == kIdWindowCascade && nArrangement == 3)
                   || (pCmdUI->m_nID == kIdWindowTileHorz && nArrangement == 1)
                   || (pCmdUI->m_nID == kIdWindowTileVert && nArrangement == 0);
    }
    pCmdUI->SetCheck(bChecked ? 1 : 0);
    pCmdUI->Enable(MDIGetActive() != nullptr ? 1 : 0);
}

// An unknown ID returns false and changes nothing.
bool CMDIFrameWnd::OnMDIWindowCmd(uint32_t nID)
{
    int32_t nArrangement = -1;
    switch (nID) {
    case kIdWindowArrange:
        nArrangement = 2;
        break;
    case kIdWindowCascade:
        nArrangement = 3;
        break;
    case kIdWindowTileHorz:
        nArrangement = 1;
        break;
    case kIdWindowTileVert:
        nArrangement = 0;
        break;
    default:
        return false;
    }
    // The area is taken from the main window, which need not be this frame.
    auto* pMainFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    VQQtMdiArea* pArea = pMainFrame != nullptr ? pMainFrame->GetMDIArea() : nullptr;
    if (pArea != nullptr) {
        // The tabbed view is turned off first, as the arrangements apply to separate sub-windows.
        pArea->SetTabbedView(false);
        switch (nArrangement) {
        case 2:
            pArea->TileSmartSubWindows();
            break;
        case 3:
            pArea->CascadeSubWindows();
            break;
        case 1:
            pArea->TileHSubWindows();
            break;
        // Only 0 gets here, because the first switch lets through no values but 0 to 3.
        default:
            pArea->TileVSubWindows();
            break;
        }
    }
    // Stored even when there was no area to arrange, so the check mark follows the command either
    // way.
    if (IPropertiesOwner* pProperties = GlobalProperties())
        pProperties->SetHiddenPropertyValue_int(kPropArrangement, nArrangement);
    return true;
}

// Opens a second window on the active child's document. The document's template makes the frame,
// with the active child passed along, and then runs its initial update and shows it. If the
// template or the new frame is null, nothing happens; a missing document brings up a message.
void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = pActiveChild != nullptr ? pActiveChild->GetActiveDocument() : nullptr;
    if (pDocument == nullptr) {
        AfxMessageBox(kIdsNoDocument);
        return;
    }
    CDocTemplate* pTemplate = pDocument->GetDocTemplate();
    if (pTemplate == nullptr)
        return;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActiveChild);
    if (pFrame != nullptr)
        pTemplate->InitialUpdateFrame(pFrame, pDocument, true);
}

CMenu* CMDIFrameWnd::GetWindowMenuPopup(void*)
{
    return nullptr;
}

// The same show command that CMDIChildWnd::ActivateFrame picks for a maximised window.
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    if (pWnd != nullptr)
        pWnd->ShowWindow(3);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    if (pWnd != nullptr)
        pWnd->ShowWindow(1);
}

// Leaves the active child unchanged. CMDIChildWnd::ActivateFrame therefore asks again after the
// call, and a child still active while hidden is marked for later activation.
void CMDIFrameWnd::MDINext() {}

CMDIChildWnd* CMDIFrameWnd::CreateNewChild(CRuntimeClass*, uint32_t, void*, void*)
{
    return nullptr;
}

} // namespace vq
