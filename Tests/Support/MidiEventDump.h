#pragma once
// The parts of the model dump that describe one event beyond its kind and times: a key that
// stays the same when undo or a split makes the event anew (end events by their note, the tied
// continuations of a note by their place in its chain), and its data (short message, instrument,
// durations and velocities of a note).

#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiTrackEvent.h"
#include "MIDI/Instruments/MidiInstrument.h"

#include <ostream>
#include <string>

namespace vq::test {

inline std::string MidiEventKey(const CMidiTrackEvent* pEvent)
{
    if (const auto* pEnd = dynamic_cast<const CMidiDurationEndEvent*>(pEvent))
        return "end(" + (pEnd->GetOwner() ? MidiEventKey(pEnd->GetOwner()) : std::string("-")) + ")";
    if (const auto* pNote = dynamic_cast<const CMidiNote*>(pEvent); pNote && pNote->GetPrevTiedNote()) {
        int nPlace = 0;
        const CMidiNote* pFirst = pNote;
        for (; pFirst->GetPrevTiedNote(); pFirst = pFirst->GetPrevTiedNote())
            ++nPlace;
        return std::to_string(pFirst->GetID()) + "+" + std::to_string(nPlace);
    }
    return std::to_string(pEvent->GetID());
}

inline void DumpMidiEventData(std::ostream& out, const CMidiTrackEvent* pEvent)
{
    const auto* pChannel = dynamic_cast<const CMidiEvent*>(pEvent);
    if (!pChannel && !dynamic_cast<const CMidiDurationEndEvent*>(pEvent))
        return;
    out << "[" << std::hex << pEvent->GetShortMessage(1) << std::dec;
    if (pChannel) {
        const CMidiInstrument* pInstrument = pChannel->GetInstrument();
        out << " i" << (pInstrument ? std::to_string(pInstrument->GetID()) : std::string("-"));
    }
    if (const auto* pNote = dynamic_cast<const CMidiNote*>(pEvent))
        out << " d" << pNote->GetDuration() << '/' << pNote->GetDisplayDuration() << " v" << pNote->GetVelocity() << '/'
            << pNote->GetDisplayVelocity() << (pNote->GetEnd() ? " E" : "");
    if (const auto* pProgram = dynamic_cast<const CMidiProgramChange*>(pEvent))
        out << (pProgram->IsDefault() ? " default" : "");
    out << "]";
}

} // namespace vq::test
