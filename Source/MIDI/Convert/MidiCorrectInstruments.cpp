// The instrument repair of parts and tracks, which walks the events as they are played.

#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Walk/MidiFlatIterator.h"
#include "MIDI/Walk/MidiTrackIterator.h"
#include "Score/Operations/Core/ScoreOperator.h"

#include <map>
#include <utility>

namespace vq {

namespace {

// "Change midi channel"
constexpr uint32_t kChangeMidiChannelID = 44140;

using InstrumentKey = std::pair<int32_t, int32_t>;
using InstrumentTable = std::map<InstrumentKey, CMidiInstrument*>;

// Two instrument objects with equal device and channel give the same key. The repair rests on
// this: it replaces one object by another that stands for the same key.
InstrumentKey KeyOf(const CMidiInstrument* pInstrument)
{
    return {pInstrument->GetDevice(), pInstrument->GetChannel()};
}

CMidiInstrument* FindIn(const InstrumentTable& table, const InstrumentKey& key)
{
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second;
}

} // namespace

// Each event takes the instrument of the latest program change with its device and channel, first
// from its own track, then from any track of the part. If track A changes to X and track B has no
// change of its own for that key, B's later events get X; once B changes to Z, they get Z.
void CMidiPart::CorrectInstruments(CScoreOperator* pOperator)
{
    if (pOperator)
        pOperator->BeginOperation(kChangeMidiChannelID);
    std::map<const CMidiTrack*, InstrumentTable> trackTables;
    InstrumentTable partTable;
    CMidiFlatIterator it(true, this, nullptr, false);
    it.Reset(kMidiPlayTime, -1);
    while (it.MoveNext()) {
        auto* pEvent = dynamic_cast<CMidiEvent*>(it.GetLocation().GetEvent());
        CMidiInstrument* pInstrument = pEvent ? pEvent->GetInstrument() : nullptr;
        if (!pInstrument)
            continue;
        const InstrumentKey key = KeyOf(pInstrument);
        InstrumentTable& own = trackTables[pEvent->GetTrack()];
        if (pEvent->GetEventType() == CMidiTrackEvent::kProgramChange) {
            own[key] = pInstrument;
            partTable[key] = pInstrument;
            continue;
        }
        // The tables fill during the walk, so an event played before the first program change for
        // its key finds nothing and keeps its instrument.
        CMidiInstrument* pFound = FindIn(own, key);
        if (!pFound)
            pFound = FindIn(partTable, key);
        if (pFound && pFound != pInstrument)
            pEvent->OpChangeInstrument(pOperator, pFound);
    }
    if (pOperator)
        pOperator->FinishOperation();
}

void CMidiTrack::CorrectInstruments(CScoreOperator* pOperator)
{
    if (pOperator)
        pOperator->BeginOperation(kChangeMidiChannelID);
    InstrumentTable table;
    CMidiTrackIterator it(true, this, nullptr, false);
    it.Reset(kMidiPlayTime, -1);
    while (it.MoveNext()) {
        auto* pEvent = dynamic_cast<CMidiEvent*>(it.GetLocation().GetEvent());
        CMidiInstrument* pInstrument = pEvent ? pEvent->GetInstrument() : nullptr;
        if (!pInstrument)
            continue;
        const InstrumentKey key = KeyOf(pInstrument);
        if (pEvent->GetEventType() == CMidiTrackEvent::kProgramChange) {
            table[key] = pInstrument;
            continue;
        }
        // The lookup creates a null entry for a new key, and the fallback results below are not
        // written into it. They are therefore asked for again at each event until the track has a
        // program change for that key.
        CMidiInstrument*& pEntry = table[key];
        CMidiInstrument* pCandidate = pEntry;
        if (!pCandidate && m_pPart)
            pCandidate = m_pPart->GetLastInstrumentForEvent(pEvent, key.second, key.first);
        // The last resort goes by time alone, without the event's device or channel.
        if (!pCandidate)
            pCandidate = GetInstrumentForTrack(pEvent->GetAbsTime());
        if (pCandidate && pCandidate != pInstrument)
            pEvent->OpChangeInstrument(pOperator, pCandidate);
    }
    if (pOperator)
        pOperator->FinishOperation();
}

} // namespace vq
