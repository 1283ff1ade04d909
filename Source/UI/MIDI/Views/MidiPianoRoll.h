#pragma once
// The piano roll of one MIDI track. For now an empty scrolling view that takes the document's MIDI
// updates, and the program-change lookup the score editor shares with it.

#include "Mac/MacMFC/View/ScrollView.h"
#include "UI/MIDI/Views/MidiView.h"

#include <cstdint>

namespace vq {

class CMidi;
class CMidiProgramChange;
class CMidiTrack;
class CScoreOperator;

class CMidiPianoRoll : public CScrollView, public CMidiView
{
    DECLARE_DYNCREATE(CMidiPianoRoll)

public:
    CMidiPianoRoll();
    ~CMidiPianoRoll() override;

    void OnDraw(CDC* pDC) override;

    // The track's program change exactly at the time (the operator comes back null), or a new
    // one there with the instrument in force, in a step "Insert midi event" left open on the
    // operator handed back; the created flag tells which. Null without model or track.
    static CMidiProgramChange* GetProgramChangeForTime(CMidi* pMidi, CMidiTrack* pTrack, int nVoice,
                                                       CScoreOperator*& pOperator, int64_t nTime, bool* pCreated);
};

} // namespace vq
