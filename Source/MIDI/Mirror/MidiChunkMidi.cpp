// The MIDI event symbols moved in time: the symbol's time and place in its measure, and the
// MIDI event that mirrors it, which plays at the new time at once.

#include "MIDI/Events/MidiTrackEvent.h"
#include "MIDI/Mirror/MirrorSteps.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Midi/MidiChunk.h"

namespace vq {

void CMidiChunk::SetTimePosDirect(uint32_t nTime)
{
    m_data.timePos = nTime;
    const CMeasure* pMeasure = GetMeasure();
    SetLogicalPos(pMeasure ? pMeasure->GetLogPosForTimePosDirect(static_cast<int32_t>(nTime)) : 0);
    auto* pEvent = dynamic_cast<CMidiTrackEvent*>(GetCorrespondingMidiObject());
    CMidiMeasure* pMidiMeasure = pEvent ? pEvent->GetMeasure() : nullptr;
    const CMidiSystem* pSystem = pMidiMeasure ? pMidiMeasure->GetSystem() : nullptr;
    if (!pSystem)
        return;
    const int64_t nOffset = pSystem->GetMidiOffset(nTime);
    pEvent->SetTimes(nOffset, nOffset);
    pMidiMeasure->SortEvent(pEvent, nullptr);
}

void CMidiChunk::SetTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, uint32_t nTime)
{
    CMeasure* pMeasure = GetMeasure();
    CMeasure* pTarget = MeasureInMidiSystem(pMeasure, pSystem);
    if (!pTarget)
        return;
    if (pTarget != pMeasure)
        ChangeMeasure(pOperator, pTarget);
    if (nTime == m_data.timePos)
        return;
    CMidiChunkData data = m_data;
    data.timePos = nTime;
    ChangeData(pOperator, data);
}

} // namespace vq
