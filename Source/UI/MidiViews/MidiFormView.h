#pragma once
// The base of the MIDI views built on a form (the event list): a form view that is a MIDI view,
// with the commands the scrolling MIDI views have too.

#include "Mac/MacMFC/View/FormView.h"
#include "UI/MidiViews/MidiViewOf.h"

namespace vq {

class CMidiFormView : public CMidiViewOf<CFormView>
{
    DECLARE_DYNAMIC(CMidiFormView)

public:
    explicit CMidiFormView(uint32_t nIDTemplate);
    explicit CMidiFormView(const char* lpszTemplateName);
    ~CMidiFormView() override;

    static void RegisterActions();

protected:
    // A list shows either time of an event whatever the document holds.
    bool CanShowActualPlayback() const override { return true; }
};

} // namespace vq
