#pragma once
// The started program with every command of the application, the main window, the score
// document and the score view registered, as the program registers them. The action manager
// serves the whole test program, and a manager made by an earlier test (before the program
// set its registrations) has not run them: the fixture runs what is missing, and the actions
// it brings go again at the end, with the keys it installed and the palettes' states, so later
// tests find the commands as they were.

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Pagging/EMFPalettes.h"
#include "UI/CommandKeys.h"
#include "UI/MainFrame.h"
#include "UI/MidiViews/MidiControllersView.h"
#include "UI/MidiViews/MidiFormView.h"
#include "UI/MidiViews/MidiKaraokeView.h"
#include "UI/MidiViews/MidiOverView.h"
#include "UI/MidiViews/MidiPianoRoll.h"
#include "UI/MidiViews/MidiScrView.h"
#include "UI/MidiViews/MidiViewBase.h"
#include "UI/ScoreFileFixture.h"
#include "UI/ScoreView/ScrollZoomView.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace vq::test {

class ProgramActionsFixture : public ScoreFileFixture
{
protected:
    void SetUp() override
    {
        ScoreFileFixture::SetUp();
        m_paletteTable = CEMFPalettes::m_aCmdState;
        m_nPaletteFlags = CEMFPalettes::GetInstance()->m_nFlags;
        m_paletteStates.emplace(CEMFPalettes::GetInstance()->GetStates());
        m_withoutAction = IdsWithoutAction();
        if (!HasBundleOfKind(cmd::kFileNew, VQQtAction::kApplication))
            CVelzaQuorn4App::RegisterActions();
        if (!HasBundleOfKind(cmd::kTabbedView, VQQtAction::kMainWindow))
            CMainFrame::RegisterActions();
        if (!HasBundleOfKind(cmd::kNewMidiView, VQQtAction::kActiveDocument))
            CVelzaQuorn4Doc::RegisterActions();
        // A command of the score view alone: the MIDI views handle undo too.
        if (!HasBundleOfKind(cmd::kShowActiveStaff, VQQtAction::kActiveView)) {
            CVelzaQuorn4View::RegisterActions();
            m_bKeysInstalledHere = true;
        }
        if (!HasBundleOfKind(cmd::kZoom100, VQQtAction::kActiveView))
            CScrollZoomView::RegisterActions();
        if (!HasBundleOfKind(cmd::kShowActualPlayback, VQQtAction::kActiveView)) {
            CMidiScrView::RegisterActions();
            CMidiFormView::RegisterActions();
        }
        if (!HasBundleOfKind(cmd::kShuttleOn, VQQtAction::kActiveView))
            CMidiViewBase::RegisterActions();
        if (!HasBundleOfKind(cmd::kDeleteTrack, VQQtAction::kActiveView))
            CMidiPianoRoll::RegisterActions();
        if (!HasBundleOfKind(cmd::kShowTrack0, VQQtAction::kActiveView))
            CMidiOverView::RegisterActions();
        if (!HasBundleOfKind(cmd::kKaraokeShowDashes, VQQtAction::kActiveView))
            CMidiKaraokeView::RegisterActions();
        static bool bControllersView = false;
        if (!bControllersView) {
            CMidiControllersView::RegisterActions();
            bControllersView = true;
        }
        // Keys of commands registered only now come to the window.
        if (CWnd* pMain = AfxGetMainWnd())
            VQQtActionManager::Get()->InstallGlobalShortcuts(pMain->m_hWnd);
    }
    void TearDown() override
    {
        // The keys would outlive their commands and take their key presses from later tests.
        if (m_bKeysInstalledHere) {
            VQQtActionManager* pManager = VQQtActionManager::Get();
            for (const PromptKey& key : GetPromptKeys())
                pManager->RemoveShortcutsGlobal(key.nCommandID);
            for (const uint32_t nID : {cmd::kEditUndo, cmd::kEditRedo, cmd::kFileSave, cmd::kFileSaveAs,
                                       cmd::kEditClear, cmd::kEditSelectAll})
                pManager->RemoveShortcutsGlobal(nID);
        }
        for (const uint32_t nID : m_withoutAction)
            delete VQQtActionManager::Get()->GetAction(nID);
        ScoreFileFixture::TearDown();
        // The commands run here leave the process-wide palettes as they were found.
        CEMFPalettes::m_aCmdState = m_paletteTable;
        CEMFPalettes::GetInstance()->m_nFlags = m_nPaletteFlags;
        if (m_paletteStates)
            CEMFPalettes::GetInstance()->GetStates() = *m_paletteStates;
    }

    static bool HasBundleOfKind(uint32_t nID, VQQtAction::Type nType)
    {
        const VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        return pAction != nullptr
               && std::any_of(pAction->GetBundles().begin(), pAction->GetBundles().end(),
                              [nType](const auto& pBundle) { return pBundle->type == nType; });
    }

    // Every id an action may have: the program's lie below 65536 but for the web commands
    // near 648000.
    static std::vector<uint32_t> IdsWithoutAction()
    {
        std::vector<uint32_t> ids;
        VQQtActionManager* pManager = VQQtActionManager::Get();
        for (uint32_t nID = 1; nID < 65536; ++nID)
            if (pManager->GetAction(nID) == nullptr)
                ids.push_back(nID);
        for (uint32_t nID = 647000; nID < 649000; ++nID)
            if (pManager->GetAction(nID) == nullptr)
                ids.push_back(nID);
        return ids;
    }

    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    std::vector<uint32_t> m_withoutAction;
    bool m_bKeysInstalledHere = false;
    std::array<uint8_t, CEMFPalettes::kCommandCount> m_paletteTable{};
    uint64_t m_nPaletteFlags = 0;
    std::optional<CEMFPalettes::States> m_paletteStates;
};

} // namespace vq::test
