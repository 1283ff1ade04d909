#pragma once
// Channel events inserted into a score's mirror are the score's symbols: a symbol is saved with
// the score and converted again with its measure, an event of the mirror alone is neither.

#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "Score/Operations/Core/ScoreOperator.h"

#include <cstdint>

namespace vq {

// The step "Insert midi event".
inline constexpr uint32_t kInsertMidiEventStepID = 44181;

// When the MIDI measure mirrors a score measure, makes the event's symbol there in one step
// "Insert midi event" under a new id, at the score time of the offset within the system and on
// the staff voice of the instrument (-1 without one): make(score measure, id, time position,
// voice) makes it and returns its event, which the mirror made with it. False outside a score's
// mirror, where the caller makes the event on the MIDI side.
template <class Event, class Make>
bool OpInsertAsScoreSymbol(CScoreOperator* pOperator, const CMidiMeasure* pMeasure, const CMidiInstrument* pInstrument,
                           int64_t nOffset, Event*& pEvent, Make make)
{
    CMeasure* pScoreMeasure = pMeasure->GetCorrespondingScoreMeasure();
    if (!pScoreMeasure)
        return false;
    int nVoice = -1;
    if (pInstrument)
        pInstrument->GetCorrespondingScoreStaff(&nVoice);
    const CMidiSystem* pSystem = pMeasure->GetSystem();
    const auto nTimePos = static_cast<uint32_t>(pSystem ? pSystem->GetScoreTimePos(nOffset) : 0);
    pOperator->BeginOperation(kInsertMidiEventStepID);
    pEvent = make(pScoreMeasure, pOperator->GetNewID(), nTimePos, nVoice);
    pOperator->FinishOperation();
    return true;
}

} // namespace vq
