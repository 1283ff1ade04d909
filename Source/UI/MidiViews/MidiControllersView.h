#pragma once
// The controllers view: the lower pane of the piano-roll window, for the velocities, the tempo
// or a controller of one track. For now it has one empty lane and draws
// nothing.

#include "UI/MidiViews/MidiPerTrackView.h"
#include "UI/MidiViews/MidiViewBase.h"

namespace vq {

class CMidiControllersView : public CMidiViewBase, public CMidiPerTrackView
{
    DECLARE_DYNCREATE(CMidiControllersView)

public:
    CMidiControllersView();
    ~CMidiControllersView() override;

    // One lane for now: the values it shows are still to come.
    int GetLineCount() const override { return 1; }
    int GetLineHeight(int) const override { return kLaneHeight; }
    static constexpr int kLaneHeight = 128;

    CMidiTrack* GetDisplayedTrack() const override { return m_pDisplayedTrack; }
    void SetDisplayedTrack(CMidiTrack* pTrack) override { ShowTrack(pTrack); }
};

} // namespace vq
