// The main window's own commands: the tabbed view, the mini console, the MIDI engine's set-up,
// the task window and the tool search.

#include "MIDI/Timer/MidiTimerDll.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "Playback/Devices/NativeSoundsDevice.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Playback/Engine/MidiRecState.h"
#include "ResourceTables/CommandIds.h"
#include "UI/BlueTabBar.h"
#include "UI/Console/JukeboxDialog.h"
#include "UI/Console/JukeboxFloating.h"
#include "UI/Console/MidiConsole.h"
#include "UI/MainFrame.h"
#include "UI/MidiDialogs/MidiDeviceDialog.h"
#include "UI/ScoreStructure/MapScrStrucTree.h"
#include "UI/ScoreStructure/ScoreStructure4.h"
#include "UI/ScoreStructure/ScrStrucDlg.h"
#include "UI/VQMiniConsole.h"
#include "UI/VelzaQuorn4App.h"

#include <QtWidgets/QStatusBar>

namespace vq {

namespace {

using FrameUpdate = void (CMainFrame::*)(CCmdUI*);
using FrameHandler = void (CMainFrame::*)();

// One row ties a command id to pointers to members of the frame. Calling through such a pointer
// still dispatches virtually, so an override of a virtual handler in a derived frame is honoured.
struct FrameCommand
{
    uint32_t nID;
    FrameHandler pfnHandler;
    // Null: enabled whenever the main window exists.
    FrameUpdate pfnUpdate;
};

using F = CMainFrame;

// The single list that RegisterActions walks: a new frame command needs a row here to be bound.
// Rows may share an update handler, as the three mini console buttons do.
constexpr FrameCommand kFrameCommands[] = {
    {cmd::kTabbedView, &F::OnTabbedView, &F::OnUpdateTabbedView},
    {cmd::kViewMiniConsole, &F::OnViewMiniConsole, &F::OnUpdateViewMiniConsole},
    {cmd::kMidiEcho, &F::OnMidiEcho, &F::OnUpdateMidiEcho},
    {cmd::kMidiDevices, &F::OnMidiDevices, nullptr},
    {cmd::kViewToolbar, &F::OnViewMainToolbar, &F::OnUpdateViewMainToolbar},
    {cmd::kShowTaskWindow, &F::OnShowTaskWindow, nullptr},
    {cmd::kViewMidiToolbar, &F::OnViewMidiToolbar, &F::OnUpdateViewMidiToolbar},
    {cmd::kScoreStruc, &F::OnScoreStruc, nullptr},
    {cmd::kMiniConsolePlay, &F::OnMiniConsolePlay, &F::OnUpdateMiniConsole},
    {cmd::kMiniConsoleStop, &F::OnMiniConsoleStop, &F::OnUpdateMiniConsole},
    {cmd::kMiniConsoleRewind, &F::OnMiniConsoleRewind, &F::OnUpdateMiniConsole},
    {cmd::kNativePluginEditor, &F::OnNativePluginEditor, &F::OnUpdateNativePluginEditor},
    {cmd::kMidiPanic, &F::OnMidiPanic, nullptr},
    {cmd::kJukebox, &F::OnJukebox, nullptr},
    {cmd::kToolSearch, &F::OnToolSearch, nullptr},
};

constexpr uint32_t kPropTabbedView = 8350;
// The document's playback console.
constexpr uint32_t kCmdMidiConsole = cmd::kMidiConsole;

// May return null, so callers test the result before they read or switch a setting.
IPropertiesOwner* ProgramSettings()
{
    return CGProperties::getInstance().m_pApp;
}

} // namespace

// Static, so it needs no frame object: the rows supply member pointers, and the frame they act on
// is found when a command runs. A null update pointer is passed on as it is.
void CMainFrame::RegisterActions()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    for (const FrameCommand& command : kFrameCommands) {
        pManager->RegisterAction<CMainFrame>(
            command.nID, VQQtActionManager::CreateCallback(command.nID, command.pfnHandler), command.pfnUpdate);
    }
}

// Only flips the stored value. The MDI area is left alone here and catches up in
// OnUpdateTabbedView, which compares it with the setting.
void CMainFrame::OnTabbedView()
{
    if (IPropertiesOwner* pSettings = ProgramSettings())
        pSettings->SwitchHiddenPropertyValue_bool(kPropTabbedView);
}

void CMainFrame::OnUpdateTabbedView(CCmdUI* pCmdUI)
{
    IPropertiesOwner* pSettings = ProgramSettings();
    // Without settings the mode counts as untabbed, so an area that is still tabbed is switched
    // back below.
    const bool bTabbed = pSettings != nullptr && pSettings->GetHiddenPropertyValue_bool(kPropTabbedView);
    if (pCmdUI != nullptr)
        pCmdUI->SetCheck(bTabbed ? 1 : 0);
    // Runs even when pCmdUI is null. The comparison makes repeated updates cheap: with the setting
    // on and the area already tabbed, nothing is called.
    if (m_pMdiArea != nullptr && m_pMdiArea->IsTabbedView() != bTabbed)
        m_pMdiArea->SetTabbedView(bTabbed);
}

void CMainFrame::OnViewMiniConsole()
{
    m_wndMiniConsole.SetFloating(!m_wndMiniConsole.IsFloating());
    // From here on IsFloating() gives the new state. The console's action is triggered only while
    // it is checked, because a trigger acts like a click and is wanted here solely to close an
    // open console.
    VQQtAction* pConsole = VQQtActionManager::Get()->GetAction(kCmdMidiConsole);
    if (pConsole != nullptr && pConsole->isChecked() && m_wndMiniConsole.IsFloating())
        pConsole->trigger();
}

void CMainFrame::OnUpdateViewMiniConsole(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->SetCheck(m_wndMiniConsole.IsFloating() ? 1 : 0);
}

// The switch is a program setting, so the echo comes back on at the next start.
void CMainFrame::OnMidiEcho()
{
    // The flag is flipped first and then read back to pick the engine call: with echo on, it
    // becomes false and StopEcho runs.
    CMidiRecState::SetEcho(!CMidiRecState::IsEcho());
    if (CMidiRecState::IsEcho())
        CMidiPlayback::GetInstance().StartEcho();
    else
        CMidiPlayback::GetInstance().StopEcho();
}
void CMainFrame::OnUpdateMidiEcho(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->SetCheck(CMidiRecState::IsEcho() ? 1 : 0);
}
void CMainFrame::OnMidiDevices()
{
    // Playback stops before the dialog appears and is not resumed here. The dialog's result is not
    // examined, so the steps after it also run when the user cancels.
    CMidiPlayback::GetInstance().Stop();
    {
        // The inner block destroys the dialog before the tab changes and the consoles are updated.
        CMidiDeviceDialog dialog(nullptr);
        dialog.DoModal();
    }
    if (CBlueTabBar* pTabs = GetBlueTabBar())
        pTabs->SetCurrentTab(CBlueTabBar::kTabPlayback);
    CMidiConsole::UpdateData(nullptr, CMidiConsole::kHintInstrument, nullptr);
    // Opens the editor of unit 0 outright, unlike OnNativePluginEditor, which toggles it. Without
    // the device this step is skipped.
    if (CNativeSoundsDevice* pPlugin = CNativeSoundsPlayer::GetInstance()->GetDevice(CNativeSoundsDevice::kAudioUnits))
        pPlugin->OpenEditor(0, nullptr);
}
void CMainFrame::OnMidiPanic()
{
    // Tests the instance pointer directly, so with no engine there is nothing to stop and the
    // notes are still silenced below.
    if (CMidiPlayback* pPlayback = CMidiPlayback::m_pInstance)
        pPlayback->Stop();
    // Comes after Stop, so that notes sent while playback was still running are silenced too.
    CMidiTimerDll::AllNotesOff();
}
// An open now-playing window is only brought forward; otherwise the playlist, and after "Play
// this list" the now-playing window, whose showing starts the jukebox.
void CMainFrame::OnJukebox()
{
    if (CJukeboxFloating* pFloating = CJukeboxFloating::GetInstance(false)) {
        pFloating->BringWindowToTop();
        return;
    }
    CJukeboxDialog dialog(this);
    if (dialog.DoModal() != CDialog::kIdOk)
        return;
    if (CJukeboxFloating* pFloating = CJukeboxFloating::GetInstance(true, this))
        pFloating->ShowWindow(5);
}
// The tree inside the dialog carries the data: the mapper fills it, the user edits it, and the
// mapper then turns it into the list from which the builder makes the documents. Any result but 1
// ends the command with no document made.
void CMainFrame::OnScoreStruc()
{
    CScrStrucDlg dialog(nullptr);
    CMapScrStrucTree mapper(dialog.m_tree);
    // Must precede DoModal, so that the dialog opens with a filled tree.
    mapper.Init();
    if (dialog.DoModal() != 1)
        return;
    // The descriptions go with the list, after every document is made.
    CMyList<CScrStrucDoc> documents(10);
    // Reads the tree after the dialog has closed, which works because the dialog object lives
    // until the end of the function.
    mapper.CreateDocList(dialog.m_tree, documents);
    // The flag is raised around the whole creation and lowered by hand, so a return added in
    // between would have to lower it as well.
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    if (pApp != nullptr)
        pApp->m_bDuringOperation = true;
    {
        // The block ends the builder's life while the flag is still raised, so its destructor also
        // runs as part of the operation.
        CScoreStructure4 builder;
        builder.CreateAllDocs(documents);
    }
    if (pApp != nullptr)
        pApp->m_bDuringOperation = false;
}

void CMainFrame::OnViewMainToolbar() {}
// The table binds this handler too; being empty, it leaves the command's check and enabled state
// as it finds them.
void CMainFrame::OnUpdateViewMainToolbar(CCmdUI*) {}
void CMainFrame::OnViewMidiToolbar() {}
void CMainFrame::OnUpdateViewMidiToolbar(CCmdUI*) {}

void CMainFrame::OnMiniConsolePlay()
{
    m_wndMiniConsole.OnBtnPlay();
}

void CMainFrame::OnMiniConsoleStop()
{
    m_wndMiniConsole.OnBtnStop();
}

void CMainFrame::OnMiniConsoleRewind()
{
    // Rewind maps to the console's previous button.
    m_wndMiniConsole.OnBtnPrev();
}

// Serves play, stop and rewind alike. The frame does not tell them apart; pCmdUI is handed on as
// it came, null included.
void CMainFrame::OnUpdateMiniConsole(CCmdUI* pCmdUI)
{
    m_wndMiniConsole.OnUpdateCmd(pCmdUI);
}

// The plug-in editor belongs to the Audio Units device, while it is open.
void CMainFrame::OnNativePluginEditor()
{
    CNativeSoundsDevice* pDevice = CNativeSoundsPlayer::GetInstance()->GetDevice(CNativeSoundsDevice::kAudioUnits);
    if (pDevice == nullptr)
        return;
    // The editor of the instrument, unit 0.
    if (pDevice->IsEditorOpen(0))
        pDevice->CloseEditor(0);
    else
        pDevice->OpenEditor(0, nullptr);
}

void CMainFrame::OnUpdateNativePluginEditor(CCmdUI* pCmdUI)
{
    if (pCmdUI == nullptr)
        return;
    const CNativeSoundsDevice* pDevice =
        CNativeSoundsPlayer::GetInstance()->GetDevice(CNativeSoundsDevice::kAudioUnits);
    pCmdUI->Enable(pDevice != nullptr ? 1 : 0);
    // The null test comes first, so IsEditorOpen is never called without a device; a missing
    // device gives 0.
    pCmdUI->SetCheck(pDevice != nullptr && pDevice->IsEditorOpen(0) ? 1 : 0);
}

void CMainFrame::OnToolSearch()
{
    if (m_pStatusBar == nullptr)
        return;
    // Looks by type and object name among the direct children only, so a bar nested deeper is not
    // found. With no match the command does nothing.
    auto* pBar = m_pStatusBar->findChild<CStatusBarMac*>(QString::fromUtf8(CStatusBarMac::kObjectName),
                                                         Qt::FindDirectChildrenOnly);
    if (pBar != nullptr)
        pBar->SetToolSearchFocus();
}

} // namespace vq
