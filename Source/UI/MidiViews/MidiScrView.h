#pragma once
// The base of the scrolling MIDI views (piano roll, controllers view, overview, karaoke view):
// a scroll view that is a MIDI view, with the commands they share.

#include "UI/MidiViews/MidiView.h"
#include "UI/ScoreView/ScrView.h"

namespace vq {

class CMidiScrView : public CScrView, public CMidiView
{
    DECLARE_DYNAMIC(CMidiScrView)

public:
    CMidiScrView();
    ~CMidiScrView() override;

    static void RegisterActions();

    CMidi* GetMidi() const override;
    // The document's MIDI updates arrive as the view's own updates.
    void Update(CView* pSender, int64_t lHint, CObject* pHint) override;

    virtual void OnViewPlaybackDetails();
    // Play times differ from display times only where a score is played: a MIDI file's view
    // has nothing to switch to.
    virtual void OnUpdateViewPlaybackDetails(CCmdUI* pCmdUI);
    virtual void OnNoteSnap(unsigned int nID);
    virtual void OnUpdateNoteSnap(CCmdUI* pCmdUI);
    virtual void OnViewSynchronize();
    virtual void OnUpdateViewSynchronize(CCmdUI* pCmdUI);
    virtual void OnEditSelect();
    // The selection dialog is still to come: disabled.
    void OnUpdateEditSelect(CCmdUI* pCmdUI);
};

} // namespace vq
