#pragma once
// Orderings of the iteration: delivered locations, and track iterators by the time of what they
// deliver next. Like the event orderings they can answer yes both ways at equal keys, so they are
// used only with stable sorts and single insertion steps.

#include "MIDI/Events/MidiTrackEvent.h"

namespace vq {

class CMidiLocation;
class CMidiTrackIterator;
class IMidiIterator;

// Locations by their time on the part's axis, then the tie rules; one without event goes last.
struct MidiTrackPlayLocationComparer
{
    bool operator()(const CMidiLocation& a, const CMidiLocation& b) const;
};

// As above, with the absolute track number (lower first) before the tie rules.
struct MidiTrackPlayLocationComparerForWriting
{
    bool operator()(const CMidiLocation& a, const CMidiLocation& b) const;
};

// Iterators by their current play time alone.
struct MidiIteratorComparerOnlyTime
{
    bool operator()(const IMidiIterator* a, const IMidiIterator* b) const;
};

// Track iterators by their current time; at equal times those of one part by order position (a
// jump location first), then by absolute track number.
struct MidiIteratorComparer
{
    MidiTimeType nType = kMidiPlayTime;
    bool operator()(const CMidiTrackIterator* a, const CMidiTrackIterator* b) const;
};

} // namespace vq
