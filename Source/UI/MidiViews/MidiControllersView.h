#pragma once
// The controllers view: the lower pane of the piano-roll window, for the velocities, the tempo
// or a controller of one track. For now it shows its track in the window's title and draws
// nothing.

#include "UI/MidiViews/MidiGraphicShell.h"
#include "UI/MidiViews/MidiPerTrackView.h"

namespace vq {

class CMidiControllersView : public CMidiGraphicShell, public CMidiPerTrackView
{
    DECLARE_DYNCREATE(CMidiControllersView)

public:
    CMidiControllersView();
    ~CMidiControllersView() override;

    CMidiTrack* GetDisplayedTrack() const override { return m_pDisplayedTrack; }
    void SetDisplayedTrack(CMidiTrack* pTrack) override { ShowTrack(pTrack); }
};

} // namespace vq
