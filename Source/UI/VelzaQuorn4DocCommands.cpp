// The score document's commands: their registration, the transport keys and the handlers that
// act on the score itself. The MIDI handlers stay with the rest of the document.

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Widgets/QtUtils.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Model/Score/Score.h"
#include "UI/BlueTabBar.h"
#include "UI/Dialogs/Symbols/TempoDlg.h"
#include "UI/MainFrame.h"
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
    {cmd::kChangeVoice, &D::OnChangeVoice, nullptr},
    {cmd::kDefaultTempo, &D::OnDefaultTempo, nullptr},
    {cmd::kPlayOnOff, &D::OnPlayOnOff, &D::OnUpdateMidiFunctions},
    {cmd::kStop, &D::OnStop, &D::OnUpdateMidiFunctions},
    {cmd::kRewind, &D::OnRewind, &D::OnUpdateMidiFunctions},
    {cmd::kPlayRange, &D::OnPlayRange, &D::OnUpdateMidiFunctions},
    {cmd::kPlayOnOffKey, &D::OnPlayOnOff, &D::OnUpdateMidiFunctions},
    {cmd::kMidiConsole, &D::OnMidiConsole, &D::OnUpdateMidiConsole},
    {cmd::kConvertMidiToZaz, &D::OnConvertMidiToZaz, &D::OnUpdateConvertMidiToZaz},
    {cmd::kZazView, &D::OnZazView, &D::OnUpdateZazView},
    {cmd::kMidiOverview, &D::OnMidiOverview, &D::OnUpdateMidiFunctions},
    {cmd::kMidiKaraoke, &D::OnMidiKaraoke, &D::OnUpdateMidiKaraoke},
    {cmd::kMidiPianoroll, &D::OnMidiPianoroll, &D::OnUpdateMidiFunctions},
    {cmd::kMidiEventlist, &D::OnMidiEventlist, &D::OnUpdateMidiFunctions},
    {cmd::kNewMidiView, &D::OnNewMidiView, nullptr},
    {cmd::kRecord, &D::OnRecord, &D::OnUpdateRecord},
    {cmd::kRecordNew, &D::OnRecordNew, &D::OnUpdateRecordNew},
    {cmd::kStepTimeRecord, &D::OnStepTimeRecord, &D::OnUpdateStepTimeRecord},
    {cmd::kCreateAutoDrumTrack, &D::OnCreateAutoDrumTrack, &D::OnUpdateCreateAutoDrumTrack},
    {cmd::kMidiExternalTimer, &D::OnMidiExternalTimer, &D::OnUpdateMidiExternalTimer},
    {cmd::kMidiSynchroStart, &D::OnMidiSynchroStart, &D::OnUpdateMidiSynchroStart},
    {cmd::kMidiMetronome, &D::OnMidiMetronome, &D::OnUpdateMidiMetronome},
    {cmd::kMetronomeSettings, &D::OnMetronomeSettings, nullptr},
    {cmd::kRandomizer, &D::OnRandomizer, &D::OnUpdateRandomizer},
    {cmd::kOptionsSwingPlayback, &D::OnOptionsSwingPlayback, &D::OnUpdateOptionsSwingPlayback},
};

constexpr uint32_t kCmdPlayOnOff = cmd::kPlayOnOff;
constexpr uint32_t kCmdRewind = cmd::kRewind;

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
        pManager->RegisterAction<CVelzaQuorn4Doc>(
            command.nID, VQQtActionManager::CreateCallback(command.nID, command.pfnHandler), command.pfnUpdate);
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

void CVelzaQuorn4Doc::OnUpdateZazView(CCmdUI* pCmdUI)
{
    // In the score window itself the command has nothing to bring forward; without a score
    // window it converts a MIDI document into one.
    auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* pFrame = pMain != nullptr ? pMain->GetActiveFrame() : nullptr;
    const auto* pActive = dynamic_cast<const CVelzaQuorn4View*>(pFrame != nullptr ? pFrame->GetActiveView() : nullptr);
    bool bScoreWindowElsewhere = false;
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        if (dynamic_cast<CVelzaQuorn4View*>(GetNextView(pos)) != nullptr)
            bScoreWindowElsewhere = true;
    }
    const bool bConvertible = !bScoreWindowElsewhere && CanConvertMidi();
    if (pCmdUI != nullptr)
        pCmdUI->Enable(
            (bScoreWindowElsewhere && (pActive == nullptr || pActive->GetDocument() != this)) || bConvertible ? 1 : 0);
}

void CVelzaQuorn4Doc::OnZazView()
{
    // The image pane (index 0) is not the score window's own face.
    if (CVelzaQuorn4View* pView = GetScorePane()) {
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
    // A document without a score of its own has no tempo to set.
    CScore* pScore = HasScore() ? GetScore() : nullptr;
    if (pScore == nullptr)
        return;
    CTempoDlg dialog(nullptr);
    pScore->GetDefaultTempo(dialog.nBeatUnit, dialog.nDots, dialog.nBPM);
    if (dialog.DoModal() != CDialog::kIdOk)
        return;
    // One undoable step, which also sets the tempo of the score's MIDI mirror.
    pScore->SetDefaultTempo(GetOperator(), dialog.nBeatUnit, dialog.nDots, dialog.nBPM);
}

} // namespace vq
