// The score view's side of the MIDI symbol edits: the events of the document's MIDI mirror open
// in the MIDI event dialog, which finishes or cancels the controller's step.

#include "MIDI/Events/MidiTrackEvent.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "UI/MidiViews/MidiView.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

namespace vq {

namespace {

CMidiTrackEvent* MirroredEventOf(const CMidiChunk* pChunk)
{
    return pChunk != nullptr ? dynamic_cast<CMidiTrackEvent*>(pChunk->GetCorrespondingMidiObject()) : nullptr;
}

} // namespace

bool CVelzaQuorn4View::EditMidiEvent(CMidiChunk* pChunk, CScoreOperator* pOperator)
{
    CMidiTrackEvent* pEvent = MirroredEventOf(pChunk);
    if (pEvent == nullptr)
        return false;
    CMidiView::EditEvent(pEvent->GetMidi(), pEvent, this, pOperator, false);
    return true;
}

void CVelzaQuorn4View::DeleteMidiEvent(CMidiChunk* pChunk, CScoreOperator* pOperator)
{
    CMidiTrackEvent* pEvent = MirroredEventOf(pChunk);
    if (pEvent != nullptr)
        CMidiView::DeleteEvent(pEvent->GetMidi(), pEvent, pOperator);
}

void CVelzaQuorn4View::EditMidiTrackEvent(CMidi* pMidi, CMidiTrackEvent* pEvent, CScoreOperator* pOperator,
                                          bool bOfferDelete)
{
    CMidiView::EditEvent(pMidi, pEvent, this, pOperator, bOfferDelete);
}

} // namespace vq
