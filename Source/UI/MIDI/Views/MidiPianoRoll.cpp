/*
 * A scrolling piano roll that draws nothing, together with a static program-change lookup that
 * needs no view object.
 */
#include "UI/MIDI/Views/MidiPianoRoll.h"

#include "MIDI/Events/MidiProgramChange.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiPianoRoll, CScrollView)

CMidiPianoRoll::CMidiPianoRoll() = default;

CMidiPianoRoll::~CMidiPianoRoll() = default;

void CMidiPianoRoll::OnDraw(CDC*) {}

CMidiProgramChange* CMidiPianoRoll::GetProgramChangeForTime(CMidi* pMidi, CMidiTrack* pTrack, int nVoice,
                                                            CScoreOperator*& pOperator, int64_t nTime, bool* pCreated)
{
    // Passes everything on unchanged, so the operator and the created flag come straight from
    // GetForTime.
    return CMidiProgramChange::GetForTime(pMidi, pTrack, nVoice, pOperator, nTime, pCreated);
}

} // namespace vq
