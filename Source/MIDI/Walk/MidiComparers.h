#pragma once
// Orderings of the MIDI model: events in measure order, measures in the order of the
// recalculation pass and instruments in the order of the console.
//
// Events at equal keys follow the tie rules: a program change goes first, then note ends, then
// every other kind, and an end of track last; events of one rank are equal. Only the sustain rule
// of the play-offset orderings breaks the strict weak order: a damper-pedal controller goes before
// a control change of higher value at the same offset, so that a pedal released and pressed again
// there sounds released first. The model therefore sorts events only with stable sorts and
// single insertions.

namespace vq {

class CMidiInstrument;
class CMidiMeasure;
class CMidiNote;
class CMidiNoteGroup;
class CMidiTrackEvent;

// Events of one measure: play offset, then the tie rules and the sustain rule.
struct MidiTrackEventComparerSameSystem
{
    bool operator()(const CMidiTrackEvent* a, const CMidiTrackEvent* b) const;
};

// Events of one measure: display offset, then the tie rules.
struct MidiTrackEventComparerSameSystemByDisplayTime
{
    bool operator()(const CMidiTrackEvent* a, const CMidiTrackEvent* b) const;
};

// Events of one part: system index, play offset, then the tie rules and the sustain rule; a
// missing event goes last.
struct MidiTrackEventComparerSamePart
{
    bool operator()(const CMidiTrackEvent* a, const CMidiTrackEvent* b) const;
};

// Any events: absolute play time, then the tie rules; a missing event goes last.
struct MidiTrackEventComparerSameMidi
{
    bool operator()(const CMidiTrackEvent* a, const CMidiTrackEvent* b) const;
};

// Notes by pitch, lower first, then as the events of one part: system index, play offset, the tie
// rules and the sustain rule. A chord spread lower note first keeps its unisons in time order.
struct MidiNoteByPitchSorter
{
    bool operator()(const CMidiNote* a, const CMidiNote* b) const;
};

// By system index, lower first, then by absolute track number, higher first (so a system's tempo
// measure comes last in it).
struct MidiMeasureComparer
{
    bool operator()(const CMidiMeasure* a, const CMidiMeasure* b) const;
};

// Note groups: group type, then absolute start time.
struct MidiGroupComparer
{
    bool operator()(const CMidiNoteGroup* a, const CMidiNoteGroup* b) const;
};

// Instruments of score staves first, in score order (part, staff, voice); the others by device,
// then channel.
struct MidiInstrumentComparer
{
    bool operator()(const CMidiInstrument* a, const CMidiInstrument* b) const;
};

} // namespace vq
