#include "UI/EMFFrame.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Frame/MDIFrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "Mac/MacMFC/View/View.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "UI/Console/MidiConsole.h"
#include "UI/Dialogs/General/CheckedMessageBox.h"
#include "UI/MidiDialogs/MidiPlayRangeDialog.h"
#include "UI/VQMiniConsole.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtWidgets/QMdiSubWindow>

namespace vq {

// The frame's commands run on the active document window, not on the main window.
constexpr VQQtAction::Type VQQtActionTargetKind(const CEMFFrame*)
{
    return VQQtAction::kActiveFrame;
}

namespace {

constexpr uint32_t kWsMaximize = 0x01000000;
// The overlay question offers two buttons.
constexpr uint32_t kTwoButtons = 4;

IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

// The MIDI model the playback windows follow for a document. The score document keeps none
// yet, so the playback windows are pointed at nothing.
CMidi* MidiOf(CVelzaQuorn4Doc*)
{
    return nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CEMFFrame, CChildFrame)

CEMFFrame::CEMFFrame() = default;

CEMFFrame::~CEMFFrame() = default;

void CEMFFrame::RegisterActions()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    using M = VQQtActionManager;
    pManager->RegisterAction<CEMFFrame>(kCmdSplitHorizontal,
                                        M::CreateCallback(kCmdSplitHorizontal, &CEMFFrame::OnSplitHorizontal),
                                        &CEMFFrame::OnUpdateSplitHorizontal);
    pManager->RegisterAction<CEMFFrame>(kCmdSplitVertical,
                                        M::CreateCallback(kCmdSplitVertical, &CEMFFrame::OnSplitVertical),
                                        &CEMFFrame::OnUpdateSplitVertical);
    pManager->RegisterAction<CEMFFrame>(kCmdSplitOverlay,
                                        M::CreateCallback(kCmdSplitOverlay, &CEMFFrame::OnSplitOverlay),
                                        &CEMFFrame::OnUpdateSplitOverlay);
    pManager->RegisterAction<CEMFFrame>(kCmdCloseOverlay,
                                        M::CreateCallback(kCmdCloseOverlay, &CEMFFrame::OnCloseOverlay));
    pManager->RegisterAction<CEMFFrame>(kCmdOpacitySlider,
                                        M::CreateCallback(kCmdOpacitySlider, &CEMFFrame::OnOpacitySlider),
                                        &CEMFFrame::OnUpdateOpacitySlider);
    pManager->RegisterAction<CEMFFrame>(kCmdViewTiffAndZaz,
                                        M::CreateCallback(kCmdViewTiffAndZaz, &CEMFFrame::OnViewTiffAndZaz),
                                        &CEMFFrame::OnUpdateViewTiffAndZaz);
    pManager->RegisterAction<CEMFFrame>(kCmdViewZazOnly, M::CreateCallback(kCmdViewZazOnly, &CEMFFrame::OnViewZazOnly),
                                        &CEMFFrame::OnUpdateViewZazOnly);
    pManager->RegisterAction<CEMFFrame>(kCmdViewTiffOnly,
                                        M::CreateCallback(kCmdViewTiffOnly, &CEMFFrame::OnViewTiffOnly),
                                        &CEMFFrame::OnUpdateViewTiffOnly);
}

bool CEMFFrame::Create(const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle, const tagRECT& rect,
                       CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    CMDIFrameWnd* pMDIFrame = pParentWnd != nullptr ? pParentWnd : dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    // The first document window fills the MDI area.
    const bool bMaximize = pMDIFrame != nullptr && pMDIFrame->MDIGetActive() == nullptr;
    if (bMaximize)
        dwStyle |= kWsMaximize;
    // A window whose client could not be made is reported as not created, so that the
    // opening code can tell the user and drop it.
    if (!CChildFrame::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, pContext))
        return false;
    if (bMaximize && m_hWnd != nullptr)
        m_hWnd->setWindowState(m_hWnd->windowState() | Qt::WindowMaximized);
    return true;
}

bool CEMFFrame::OnCreateClient(tagCREATESTRUCTA*, CCreateContext* pContext)
{
    // A frame made without a view class has no panes to show.
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return true;
    const bool bSideBySide = m_wndSplitter.GetArrangement() == CEMFSplitter::kArrangementSideBySide;
    if (!m_wndSplitter.Create(this, bSideBySide ? 1 : 2, bSideBySide ? 2 : 1, tagSIZE{kMinPaneSize, kMinPaneSize},
                              pContext, kSplitterStyle, kSplitterID))
        return false;
    // The score pane is the one the frame works with until the first update activates them.
    SetActiveView(dynamic_cast<CView*>(m_wndSplitter.GetPane(1, 0)), false);
    return true;
}

CEMFSplitter* CEMFFrame::GetSplitter() const
{
    // The splitter is the frame's client, not part of its constant state.
    return m_wndSplitter.m_hWnd != nullptr ? const_cast<CEMFSplitter*>(&m_wndSplitter) : nullptr;
}

void CEMFFrame::InitialUpdateFrame(CDocument* pDoc, bool bMakeVisible)
{
    if (bMakeVisible) {
        // Each pane's first update, zoom and activation refreshes the commands' state; the last
        // one stands, so the set-up refreshes them once, when the window is shown.
        VQQtActionManager* pActions = VQQtActionManager::Get();
        const bool bUpdatesWere = pActions != nullptr && pActions->m_bUpdateEnabled;
        if (pActions != nullptr)
            pActions->m_bUpdateEnabled = false;
        // The panes in their order, each made active after its update: the score pane ends up
        // the active view.
        const bool bSideBySide = m_wndSplitter.GetArrangement() == CEMFSplitter::kArrangementSideBySide;
        const int nCount = bSideBySide ? m_wndSplitter.GetColumnCount() : m_wndSplitter.GetRowCount();
        for (int i = 0; i < nCount && m_wndSplitter.m_hWnd != nullptr; ++i) {
            auto* pView = dynamic_cast<CView*>(bSideBySide ? m_wndSplitter.GetPane(0, i) : m_wndSplitter.GetPane(i, 0));
            if (pView == nullptr)
                continue;
            pView->OnInitialUpdate();
            SetActiveView(pView, true);
        }
        ActivateWithShowCommand();
        if (pActions != nullptr) {
            pActions->m_bUpdateEnabled = bUpdatesWere;
            if (bUpdatesWere)
                pActions->UpdateCommandUI();
        }
    }
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(true);
}

void CEMFFrame::OnActivate(uint32_t nState, CWnd* pWndOther, bool bMinimized)
{
    CChildFrame::OnActivate(nState, pWndOther, bMinimized);
    if (nState == 0)
        return;
    CDocument* pPrevious = nullptr;
    if (auto* pOtherFrame = dynamic_cast<CFrameWnd*>(pWndOther)) {
        if (CView* pOtherView = pOtherFrame->GetActiveView())
            pPrevious = pOtherView->GetDocument();
    }
    CView* pView = GetActiveView();
    auto* pDoc = pView != nullptr ? dynamic_cast<CVelzaQuorn4Doc*>(pView->GetDocument()) : nullptr;
    if (pDoc == nullptr || pDoc == pPrevious)
        return;
    CVQMiniConsole::SetMidi(MidiOf(pDoc));
    if (CMidiPlayRangeDialog* pDialog = CMidiPlayRangeDialog::m_pInstance)
        pDialog->UpdateMidi(pDoc->HasMidi() ? pDoc->GetMidi() : nullptr);
    CMidiConsole* pConsole = CMidiConsole::m_pInstance;
    if (pConsole == nullptr || !pConsole->m_bFollowActiveDocument)
        return;
    if (pConsole->IsVisible() && pConsole->GetMidi() == pDoc->GetMidi())
        return;
    // Moving the console to another document is no reason to offer a conversion.
    pConsole->m_bAskConvertOnClose = false;
    pConsole->Close();
    pDoc->OnMidiConsole();
}

void CEMFFrame::OnClose()
{
    // The close reaches this window, but the command closes the active document: a window
    // closed while another is active (tiled windows, a close from code) is made active first,
    // so that it is its own document that goes.
    if (CMDIFrameWnd* pMDIFrame = GetMDIFrame()) {
        VQQtMdiArea* pArea = pMDIFrame->GetMDIArea();
        auto* pSubWindow = qobject_cast<QMdiSubWindow*>(m_hWnd);
        if (pArea != nullptr && pSubWindow != nullptr && pMDIFrame->MDIGetActive() != this
            && pArea->subWindowList().contains(pSubWindow))
            pArea->setActiveSubWindow(pSubWindow);
    }
    // The window stays until the command has closed the document, and with it this window.
    if (CWnd* pMainWnd = AfxGetMainWnd())
        pMainWnd->PostMessageA(kMsgCommand, kCmdCloseDocument, 0);
}

void CEMFFrame::OnSize(uint32_t, int cx, int cy)
{
    PlaceSplitter(m_wndSplitter, cx, cy);
}

void CEMFFrame::MDIDestroy()
{
    if (m_wndSplitter.m_hWnd != nullptr)
        m_wndSplitter.MacDestroy();
    CChildFrame::MDIDestroy();
}

void CEMFFrame::LeaveOverlay()
{
    m_wndSplitter.CloseTopView();
    m_wndSplitter.ReopenTopView(m_wndSplitter.GetExtent() / 2);
}

void CEMFFrame::OnSplitVertical()
{
    if (m_wndSplitter.GetArrangement() == CEMFSplitter::kArrangementOverlay)
        LeaveOverlay();
    if (m_wndSplitter.GetArrangement() != CEMFSplitter::kArrangementSideBySide)
        m_wndSplitter.MakeVertical();
}

void CEMFFrame::OnSplitHorizontal()
{
    if (m_wndSplitter.GetArrangement() == CEMFSplitter::kArrangementOverlay)
        LeaveOverlay();
    if (m_wndSplitter.GetArrangement() != CEMFSplitter::kArrangementStacked)
        m_wndSplitter.MakeHorizontal();
}

void CEMFFrame::OnSplitOverlay()
{
    if (m_wndSplitter.GetArrangement() == CEMFSplitter::kArrangementOverlay)
        return;
    m_wndSplitter.MakeOverlay();
    PostMessageA(kMsgCommand, kCmdHandTool, 0);
}

void CEMFFrame::OnCloseOverlay()
{
    IPropertiesOwner* pSettings = Settings();
    if (pSettings != nullptr && pSettings->GetHiddenPropertyValue_bool(kPropAskOverlay)) {
        CCheckedMessageBox box(AfxGetMainWnd());
        const int nAnswer = box.DoMessageBoxExt(kIdsOverlayCaption, kIdsOverlayText, kIdsOverlayCheck, kIdsKeepOverlay,
                                                kIdsSplitScreen, 0, kTwoButtons, false);
        pSettings->SetPropertyValue_bool(kPropAlwaysOverlay, nAnswer == CCheckedMessageBox::kIdFirstButton);
        if (box.IsChecked())
            pSettings->SetHiddenPropertyValue_bool(kPropAskOverlay, false);
    }
    OnSplitHorizontal();
}

void CEMFFrame::OnUpdateSplitVertical(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(1);
    pCmdUI->SetCheck(m_wndSplitter.GetArrangement() == CEMFSplitter::kArrangementSideBySide ? 1 : 0);
}

void CEMFFrame::OnUpdateSplitHorizontal(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(1);
    pCmdUI->SetCheck(m_wndSplitter.GetArrangement() == CEMFSplitter::kArrangementStacked ? 1 : 0);
}

void CEMFFrame::OnUpdateSplitOverlay(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(1);
    pCmdUI->SetCheck(m_wndSplitter.GetArrangement() == CEMFSplitter::kArrangementOverlay ? 1 : 0);
}

// The overlay's opacity has nothing to act on.
void CEMFFrame::OnOpacitySlider() {}
void CEMFFrame::OnUpdateOpacitySlider(CCmdUI*) {}

void CEMFFrame::OnUpdateViewTiffAndZaz(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(1);
    pCmdUI->SetRadio(m_wndSplitter.GetSplitType() == CEMFSplitter::kBothPanes ? 1 : 0);
}

void CEMFFrame::OnViewTiffAndZaz()
{
    m_wndSplitter.ShowNormalizet2Views();
}

void CEMFFrame::OnUpdateViewTiffOnly(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(1);
    pCmdUI->SetRadio(m_wndSplitter.GetSplitType() == CEMFSplitter::kImageOnly ? 1 : 0);
}

void CEMFFrame::OnViewTiffOnly()
{
    m_wndSplitter.ShowTiffOnly();
}

void CEMFFrame::OnUpdateViewZazOnly(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(1);
    pCmdUI->SetRadio(m_wndSplitter.GetSplitType() == CEMFSplitter::kScoreOnly ? 1 : 0);
}

void CEMFFrame::OnViewZazOnly()
{
    m_wndSplitter.CloseTopView();
}

} // namespace vq
