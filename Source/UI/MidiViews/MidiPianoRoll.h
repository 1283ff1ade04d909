#pragma once
// The piano roll of one MIDI track, on top of its window's splitter. For now it shows its part
// and track in the window's title and draws nothing; the program-change lookup that the score
// editor shares with it is here already.

#include "UI/MidiViews/MidiGraphicShell.h"
#include "UI/MidiViews/MidiPerTrackView.h"

#include <cstdint>

namespace vq {

class CMidi;
class CMidiProgramChange;
class CMidiTrack;
class CScoreOperator;

class CMidiPianoRoll : public CMidiGraphicShell, public CMidiPerTrackView
{
    DECLARE_DYNCREATE(CMidiPianoRoll)

public:
    // The top pane opens at this share of the splitter.
    static constexpr double kTopPaneShare = 0.6;

    CMidiPianoRoll();
    ~CMidiPianoRoll() override;

    void OnInitialUpdate() override;
    CMidiTrack* GetDisplayedTrack() const override { return m_pDisplayedTrack; }
    void SetDisplayedTrack(CMidiTrack* pTrack) override { ShowTrack(pTrack); }

    // The track's program change exactly at the time (the operator comes back null), or a new
    // one there with the instrument in force, in a step "Insert midi event" left open on the
    // operator handed back; the created flag tells which. Null without model or track.
    static CMidiProgramChange* GetProgramChangeForTime(CMidi* pMidi, CMidiTrack* pTrack, int nVoice,
                                                       CScoreOperator*& pOperator, int64_t nTime, bool* pCreated);
};

} // namespace vq
