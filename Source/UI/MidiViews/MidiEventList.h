#pragma once
// The event list of one MIDI track, a form view. For now it shows its track in the window's
// title and lists nothing.

#include "UI/MidiViews/MidiFormView.h"
#include "UI/MidiViews/MidiPerTrackView.h"

namespace vq {

class CMidiEventList : public CMidiFormView, public CMidiPerTrackView
{
    DECLARE_DYNCREATE(CMidiEventList)

public:
    static constexpr uint32_t kIdForm = 20779;

    CMidiEventList();
    ~CMidiEventList() override;

    CMidiTrack* GetDisplayedTrack() const override { return m_pDisplayedTrack; }
    void SetDisplayedTrack(CMidiTrack* pTrack) override;

    // Takes the document's snap command (which sets its grid) and shows display times in a
    // document that plays no score.
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, int64_t lHint, CObject* pHint) override;

private:
    void UpdateTitle();

    CMidiTrack* m_pDisplayedTrack = nullptr;
};

} // namespace vq
