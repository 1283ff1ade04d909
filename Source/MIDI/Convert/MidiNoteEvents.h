#pragma once
// The questions the conversions into notation and the quantisation ask of a measure's events:
// whether one is a note-on, a note's end, and whose end it is. They run for every event of every
// measure the quantisation and the conversion walk, so they ask the event's class bits, not the
// class graph a dynamic_cast compares names through.

#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiNote.h"

namespace vq::note_events {

inline CMidiNote* AsNoteOn(CMidiTrackEvent* pEvent)
{
    return pEvent && pEvent->GetEventType() == CMidiTrackEvent::kNoteOn ? MidiEventCast<CMidiNote>(pEvent) : nullptr;
}

inline bool IsNoteEnd(const CMidiTrackEvent* pEvent)
{
    return MidiEventCast<CMidiDurationEndEvent>(pEvent) != nullptr;
}

// The note an end event ends; none for any other event.
inline const CMidiNote* OwnerNote(const CMidiTrackEvent* pEvent)
{
    const CMidiDurationEndEvent* pEnd = MidiEventCast<CMidiDurationEndEvent>(pEvent);
    return pEnd ? MidiEventCast<CMidiNote>(pEnd->GetOwner()) : nullptr;
}

} // namespace vq::note_events
