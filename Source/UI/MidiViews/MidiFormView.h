#pragma once
// The base of the MIDI views built on a form (the event list): a form view that is a MIDI view,
// with the commands the scrolling MIDI views have too.

#include "Mac/MacMFC/View/FormView.h"
#include "UI/MidiViews/MidiView.h"

namespace vq {

class CMidiFormView : public CFormView, public CMidiView
{
    DECLARE_DYNAMIC(CMidiFormView)

public:
    explicit CMidiFormView(uint32_t nIDTemplate);
    explicit CMidiFormView(const char* lpszTemplateName);
    ~CMidiFormView() override;

    static void RegisterActions();

    CMidi* GetMidi() const override;
    void Update(CView* pSender, int64_t lHint, CObject* pHint) override;

    virtual void OnViewPlaybackDetails();
    // A list shows either time of an event whatever the document holds: always enabled.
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
