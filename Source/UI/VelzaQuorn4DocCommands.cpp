// The score document's commands: their registration, the transport keys and the handlers that
// act on the score itself. The MIDI handlers stay with the rest of the document.

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Widgets/QtUtils.h"
#include "UI/BlueTabBar.h"
#include "UI/MainFrame.h"
#include "UI/PendingCommands.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QKeySequence>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QWidget>

namespace vq {

namespace {

using DocUpdate = void (CVelzaQuorn4Doc::*)(CCmdUI*);
using DocHandler = void (CVelzaQuorn4Doc::*)();

struct DocCommand
{
    uint32_t nID;
    DocHandler pfnHandler;
    // Null: enabled whenever a score document is active.
    DocUpdate pfnUpdate;
};

using D = CVelzaQuorn4Doc;

// In the order the menus expect them.
constexpr DocCommand kDocCommands[] = {
    {32816, &D::OnChangeVoice, nullptr},
    {32889, &D::OnDefaultTempo, nullptr},
    {32869, &D::OnPlayOnOff, &D::OnUpdateMidiFunctions},
    {32870, &D::OnStop, &D::OnUpdateMidiFunctions},
    {32871, &D::OnRewind, &D::OnUpdateMidiFunctions},
    {32881, &D::OnPlayRange, &D::OnUpdateMidiFunctions},
    {32922, &D::OnPlayOnOff, nullptr},
    {32872, &D::OnMidiConsole, &D::OnUpdateMidiConsole},
    {32890, &D::OnConvertMidiToZaz, &D::OnUpdateConvertMidiToZaz},
    {33224, &D::OnZazView, nullptr},
    {33133, &D::OnMidiOverview, &D::OnUpdateMidiFunctions},
    {33134, &D::OnMidiKaraoke, &D::OnUpdateMidiKaraoke},
    {33131, &D::OnMidiPianoroll, &D::OnUpdateMidiFunctions},
    {33132, &D::OnMidiEventlist, &D::OnUpdateMidiFunctions},
    {22411, &D::OnNewMidiView, nullptr},
    {22442, &D::OnRecord, &D::OnUpdateRecord},
    {33176, &D::OnRecordNew, &D::OnUpdateRecordNew},
    {22459, &D::OnStepTimeRecord, &D::OnUpdateStepTimeRecord},
    {22466, &D::OnCreateAutoDrumTrack, &D::OnUpdateCreateAutoDrumTrack},
    {22450, &D::OnMidiExternalTimer, &D::OnUpdateMidiExternalTimer},
    {22451, &D::OnMidiSynchroStart, &D::OnUpdateMidiSynchroStart},
    {22453, &D::OnMidiMetronome, &D::OnUpdateMidiMetronome},
    {22474, &D::OnMetronomeSettings, nullptr},
    {32800, &D::OnRandomizer, &D::OnUpdateRandomizer},
    {32794, &D::OnOptionsSwingPlayback, &D::OnUpdateOptionsSwingPlayback},
};

constexpr uint32_t kCmdPlayOnOff = 32869;
constexpr uint32_t kCmdRewind = 32871;

// Runs the command as its menu item would, then shows the Playback tab.
void TriggerAndShowPlayback(uint32_t nID)
{
    VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
    if (pAction == nullptr)
        return;
    pAction->activate(QAction::Trigger);
    if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        if (CBlueTabBar* pTabs = pMainFrame->GetBlueTabBar())
            pTabs->SetCurrentTab(CBlueTabBar::kTabPlayback);
    }
}

} // namespace

void CVelzaQuorn4Doc::RegisterActions()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    for (const DocCommand& command : kDocCommands) {
        DocUpdate pfnUpdate = IsPendingCommand(command.nID) ? &D::OnUpdatePending : command.pfnUpdate;
        pManager->RegisterAction<CVelzaQuorn4Doc>(
            command.nID, VQQtActionManager::CreateCallback(command.nID, command.pfnHandler), pfnUpdate);
    }
}

void CVelzaQuorn4Doc::InstallTransportKeys(QWidget* pMainWidget)
{
    if (pMainWidget == nullptr)
        return;
    InstallShortcut(
        QKeySequence(QObject::tr(","), QKeySequence::NativeText), pMainWidget,
        [] { TriggerAndShowPlayback(kCmdRewind); }, Qt::ApplicationShortcut);
    InstallShortcut(
        QKeySequence(QObject::tr(" "), QKeySequence::NativeText), pMainWidget,
        [] { TriggerAndShowPlayback(kCmdPlayOnOff); }, Qt::ApplicationShortcut);
}

void CVelzaQuorn4Doc::OnUpdatePending(CCmdUI* pCmdUI)
{
    DisablePendingCommand(pCmdUI);
}

void CVelzaQuorn4Doc::OnZazView()
{
    // The image pane (index 0) is not the score window's own face.
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        auto* pView = dynamic_cast<CVelzaQuorn4View*>(GetNextView(pos));
        if (pView == nullptr || pView->GetPaneIndex() == 0)
            continue;
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame == nullptr)
            return;
        pFrame->ActivateFrame(5);
        // Showing a window that is already shown does not make it the active one.
        if (auto* pSubWindow = qobject_cast<QMdiSubWindow*>(pFrame->m_hWnd)) {
            if (QMdiArea* pArea = pSubWindow->mdiArea())
                pArea->setActiveSubWindow(pSubWindow);
        }
        return;
    }
    OnConvertMidiToZaz();
}

void CVelzaQuorn4Doc::OnDefaultTempo()
{
    // A document without a score of its own has no tempo to set. With one, the tempo dialog
    // is still to come and the command stays disabled until it does.
    if (!HasScore())
        return;
}

} // namespace vq
