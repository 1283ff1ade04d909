#pragma once
// The started program with MIDI documents to show: a song written by mido, the files of the
// MIDI corpus, and a score of two parts whose MIDI mirror has two parts. Finds the MIDI windows
// the main window shows, their views and titles, and runs commands as the menus do.

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "ResourceTables/CommandIds.h"
#include "Support/MidiPlayDump.h"
#include "Support/ScoreWindow.h"
#include "UI/MainFrame.h"
#include "UI/MidiViews/MidiBaseFrame.h"
#include "UI/MidiViews/MidiControllersView.h"
#include "UI/MidiViews/MidiFormView.h"
#include "UI/MidiViews/MidiOverView.h"
#include "UI/MidiViews/MidiPianoRoll.h"
#include "UI/MidiViews/MidiScrView.h"
#include "UI/MidiViews/MidiViewBase.h"
#include "UI/ScoreFileFixture.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QMdiSubWindow>

#include <string>
#include <vector>

namespace vq::test {

class MidiViewsFixture : public ScoreFileFixture
{
protected:
    void SetUp() override
    {
        ScoreFileFixture::SetUp();
        // A suite run earlier may have made the action registry before the program's classes
        // handed in their registrations.
        VQQtActionManager* pManager = VQQtActionManager::Get();
        if (pManager->GetAction(32923) == nullptr)
            CVelzaQuorn4App::RegisterActions();
        if (pManager->GetAction(cmd::kMidiPianoroll) == nullptr)
            CVelzaQuorn4Doc::RegisterActions();
        if (pManager->GetAction(cmd::kShowActualPlayback) == nullptr) {
            CMidiScrView::RegisterActions();
            CMidiFormView::RegisterActions();
        }
        static bool bGraphicViews = false;
        if (!bGraphicViews) {
            CMidiViewBase::RegisterActions();
            CMidiPianoRoll::RegisterActions();
            CMidiOverView::RegisterActions();
            CMidiControllersView::RegisterActions();
            bGraphicViews = true;
        }
        // The conversion message is asked for by the tests that want it.
        Settings().SetHiddenPropertyValue_bool(CMidiBaseFrame::kPropShowConvertInfo, false);
    }

    static IPropertiesOwner& Settings() { return *CGProperties::getInstance().m_pApp; }

    // A song written by mido: a tempo track and two tracks of notes in one part.
    CVelzaQuorn4Doc* OpenSong(const char* pszName = "song.mid")
    {
        const std::string path = PathOf(pszName);
        EXPECT_EQ(RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/write_song.py '" + path + "'"), "");
        return Open(path);
    }
    CVelzaQuorn4Doc* OpenCorpusFile(const char* pszName)
    {
        return Open(std::string(VQ_TESTS_DIR) + "/MIDI/Corpus/Files/" + pszName);
    }
    // A score of a piano and a flute: its MIDI mirror has two parts, each with a tempo track.
    CVelzaQuorn4Doc* OpenTwoParts()
    {
        CVelzaQuorn4Doc* pDocument = Open(WriteScore("two.zaz"));
        if (pDocument != nullptr)
            pDocument->GetMidi();
        return pDocument;
    }

    // Runs the command as a menu item would, after the state refresh a menu gets.
    static bool Trigger(uint32_t nID)
    {
        VQQtAction* pAction = RefreshedAction(nID);
        if (pAction == nullptr || !pAction->isEnabled())
            return false;
        pAction->trigger();
        return true;
    }

    static std::vector<QMdiSubWindow*> Windows()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        if (pMainFrame == nullptr)
            return {};
        const QList<QMdiSubWindow*> list = pMainFrame->GetMDIArea()->subWindowList();
        return std::vector<QMdiSubWindow*>(list.begin(), list.end());
    }

    template <class T>
    static std::vector<T*> ViewsOf(CDocument* pDocument)
    {
        std::vector<T*> views;
        for (POSITION pos = pDocument->GetFirstViewPosition(); pos != nullptr;) {
            if (auto* pView = dynamic_cast<T*>(pDocument->GetNextView(pos)))
                views.push_back(pView);
        }
        return views;
    }
    template <class T>
    static T* ViewOf(CDocument* pDocument)
    {
        const std::vector<T*> views = ViewsOf<T>(pDocument);
        return views.empty() ? nullptr : views.back();
    }

    static std::string TitleOf(CView* pView)
    {
        CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
        return pFrame != nullptr && pFrame->m_hWnd != nullptr ? pFrame->m_hWnd->windowTitle().toStdString() : "";
    }
};

} // namespace vq::test
