#pragma once
// The base of the scrolling MIDI views (piano roll, controllers view, overview, karaoke view):
// a scroll view that is a MIDI view, with the commands they share.

#include "UI/MidiViews/MidiViewOf.h"
#include "UI/ScoreView/ScrView.h"

namespace vq {

class CMidiScrView : public CMidiViewOf<CScrView>
{
    DECLARE_DYNAMIC(CMidiScrView)

public:
    CMidiScrView();
    ~CMidiScrView() override;

    static void RegisterActions();

protected:
    // Play times differ from display times only where a score is played: a MIDI file's view
    // has nothing to switch to.
    bool CanShowActualPlayback() const override;
};

} // namespace vq
