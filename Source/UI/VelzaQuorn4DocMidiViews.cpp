// The document's MIDI views: the commands that open them (through the "MIDI Views" dialog or
// straight away), the karaoke toggle, and the updates every MIDI view of the document takes.

#include "UI/VelzaQuorn4Doc.h"

#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/Frame/MDIChildWnd.h"
#include "Mac/MacMFC/Frame/MDIFrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/View/View.h"
#include "UI/Console/Jukebox.h"
#include "UI/Console/MidiConsole.h"
#include "UI/MidiViews/MidiKaraokeView.h"
#include "UI/MidiViews/MidiNewView.h"
#include "UI/MidiViews/MidiView.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/VelzaQuorn4App.h"

#include <vector>

namespace vq {

// Only views derived from CMidiView take the hint here, so score windows of the same document are
// left out. The sender is skipped because it has already made the change it reports.
void CVelzaQuorn4Doc::UpdateMidiViews(CView* pSender, int64_t lHint, CObject* pHint)
{
    // A view may close its frame on a hint; the walk goes over the views as they were and skips
    // those gone meanwhile.
    std::vector<CView*> views;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
        views.push_back(GetNextView(pos));
    for (CView* pView : views) {
        // The pointer is looked up in the live list before the cast, since a dynamic_cast on a
        // view destroyed by an earlier hint would read freed memory.
        if (pView == pSender || m_viewList.Find(pView) == nullptr)
            continue;
        if (auto* pMidiView = dynamic_cast<CMidiView*>(pView))
            pMidiView->Update(pSender, lHint, pHint);
    }
    // There is one console for the whole program, so it is told only while it shows this
    // document's own MIDI.
    const CMidiConsole* pConsole = CMidiConsole::m_pInstance;
    if (pConsole != nullptr && m_pMidi != nullptr && pConsole->GetMidi() == m_pMidi.get())
        CMidiConsole::UpdateData(this, lHint, pHint);
}

CMidiKaraokeView* CVelzaQuorn4Doc::GetKaraokeView() const
{
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        if (auto* pView = dynamic_cast<CMidiKaraokeView*>(GetNextView(pos)))
            return pView;
    }
    return nullptr;
}

// Returns null without a template, without a frame, or when the frame's active view is not a
// CMidiView; in that last case the new frame stays open.
CMidiView* CVelzaQuorn4Doc::OpenMidiView(int nKind, CMidiPart* pPart, CMidiTrack* pTrack)
{
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    CDocTemplate* pTemplate = pApp != nullptr ? pApp->GetMidiTemplate(nKind) : nullptr;
    if (pTemplate == nullptr)
        return nullptr;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(this, nullptr);
    if (pFrame == nullptr)
        return nullptr;
    pTemplate->InitialUpdateFrame(pFrame, this, true);
    auto* pView = dynamic_cast<CMidiView*>(pFrame->GetActiveView());
    // The part and track are handed over after the initial update, so a view's first update runs
    // without them. Either may be null, as the karaoke command passes both.
    if (pView != nullptr)
        CMidiNewView::SetupView(pView, pPart, pTrack);
    return pView;
}

CMidiView* CVelzaQuorn4Doc::NewMidiView(int nKind, CMidiPart* pPart, CMidiTrack* pTrack)
{
    return OpenMidiView(nKind, pPart, pTrack);
}

void CVelzaQuorn4Doc::RunMidiViewDialog(int nKind)
{
    CMidiNewView dialog(this, AfxGetMainWnd());
    dialog.m_nViewType = nKind;
    // The kind passed in is only the preselection; the dialog's own value is read back because the
    // user may have changed it.
    if (dialog.DoModal() == CDialog::kIdOk)
        OpenMidiView(dialog.m_nViewType, nullptr, dialog.m_pSelectedTrack);
}

void CVelzaQuorn4Doc::OnUpdateMidiFunctions(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->Enable(HasMidi() && !CJukebox::IsPlaying() ? 1 : 0);
}

void CVelzaQuorn4Doc::OnMidiPianoroll()
{
    RunMidiViewDialog(kMidiViewPianoRoll);
}

void CVelzaQuorn4Doc::OnMidiEventlist()
{
    RunMidiViewDialog(kMidiViewEventList);
}

void CVelzaQuorn4Doc::OnMidiOverview()
{
    CMidi* pMidi = GetMidi();
    if (pMidi == nullptr || pMidi->GetNumParts() == 0)
        return;
    // With a single part there is nothing to choose, so the dialog is skipped.
    if (pMidi->GetNumParts() >= 2)
        RunMidiViewDialog(kMidiViewOverview);
    else
        OpenMidiView(kMidiViewOverview, pMidi->GetPart(0), nullptr);
}

void CVelzaQuorn4Doc::OnMidiKaraoke()
{
    // The karaoke window takes the upper third of the document area; a score window under it
    // makes room below.
    auto* pMainFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (pMainFrame != nullptr) {
        const CRect area = pMainFrame->GetMaximizeRect();
        bool bMaximized = false;
        CMDIChildWnd* pChild = pMainFrame->MDIGetActive(&bMaximized);
        if (pChild != nullptr && dynamic_cast<CVelzaQuorn4View*>(pChild->GetActiveView()) != nullptr) {
            // A maximized child has to leave that state before it can take a smaller place within
            // the area.
            if (bMaximized)
                pMainFrame->MDIRestore(pChild);
            // For a height of 100 the third is 33 and the score window gets 67 from top + 33:
            // subtracting, rather than doubling the third, leaves no gap from the rounding.
            const int nThird = area.Height() / 3;
            pChild->MoveWindow(area.left, area.top + nThird, area.Width(), area.Height() - nThird, true);
        }
    }
    // An open karaoke view makes this the closing half of the toggle. PreCloseFrame needs the
    // frame while it still exists, and the view must not be used after DestroyWindow.
    if (CMidiKaraokeView* pKaraoke = GetKaraokeView()) {
        if (CFrameWnd* pFrame = pKaraoke->GetParentFrame()) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        }
        return;
    }
    OpenMidiView(kMidiViewKaraoke, nullptr, nullptr);
}

void CVelzaQuorn4Doc::OnUpdateMidiKaraoke(CCmdUI* pCmdUI)
{
    OnUpdateMidiFunctions(pCmdUI);
    // The check mark follows the open view alone, so it can show while the command is disabled.
    if (pCmdUI != nullptr)
        pCmdUI->SetCheck(GetKaraokeView() != nullptr ? 1 : 0);
}

} // namespace vq
