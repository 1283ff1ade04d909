#pragma once
// The questions the conversions into notation and the quantisation ask of a measure's events:
// whether one is a note-on, a note's end, and whose end it is.

#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiNote.h"

namespace vq::note_events {

inline CMidiNote* AsNoteOn(CMidiTrackEvent* pEvent)
{
    return pEvent && pEvent->GetEventType() == CMidiTrackEvent::kNoteOn ? dynamic_cast<CMidiNote*>(pEvent) : nullptr;
}

inline bool IsNoteEnd(const CMidiTrackEvent* pEvent)
{
    return dynamic_cast<const CMidiDurationEndEvent*>(pEvent) != nullptr;
}

// The note an end event ends; none for any other event.
inline const CMidiNote* OwnerNote(const CMidiTrackEvent* pEvent)
{
    const auto* pEnd = dynamic_cast<const CMidiDurationEndEvent*>(pEvent);
    return pEnd ? dynamic_cast<const CMidiNote*>(pEnd->GetOwner()) : nullptr;
}

} // namespace vq::note_events
