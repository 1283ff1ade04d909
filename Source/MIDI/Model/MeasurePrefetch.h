#pragma once
// Asking the memory for a track's events before a walk of its measures reads them. A long song's
// events lie scattered over the heap, in the order the reading allocated and freed them, so a
// walk of the measures waited for memory at nearly every event once the song outgrew the caches,
// and its time grew faster than the notes.

#include "MIDI/Model/MidiMeasure.h"

namespace vq {

// The first two cache lines of each event of the measure: its class, times, measure and length,
// what the walks read first.
inline void PrefetchMeasureEvents(const CMidiMeasure* pMeasure)
{
    constexpr int kCacheLine = 64;
    for (const CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        const char* p = reinterpret_cast<const char*>(pEvent);
        __builtin_prefetch(p);
        __builtin_prefetch(p + kCacheLine);
    }
}

// For a walk that is at pMeasure: the next measure's events, the list of the one after it and the
// record of the third, each read once an earlier step brought it, so that a walk too short for
// the record, its list and its events to come one after the other does not wait on them.
inline void PrefetchMeasuresAhead(const CMidiMeasure* pMeasure)
{
    const CMidiMeasure* pNext = pMeasure->GetNextMeasure();
    if (!pNext)
        return;
    PrefetchMeasureEvents(pNext);
    const CMidiMeasure* pAfter = pNext->GetNextMeasure();
    if (!pAfter)
        return;
    if (!pAfter->GetEvents().empty()) {
        __builtin_prefetch(pAfter->GetEvents().data());
        __builtin_prefetch(&pAfter->GetEvents().back());
    }
    if (const CMidiMeasure* pThird = pAfter->GetNextMeasure()) {
        __builtin_prefetch(pThird);
        __builtin_prefetch(&pThird->GetEvents());
    }
}

} // namespace vq
