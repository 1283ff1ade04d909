#pragma once
// Orderings of the MIDI model that its structure needs: measures in the order of the
// recalculation pass and instruments in the order of the console. Both are strict weak orders.

namespace vq {

class CMidiInstrument;
class CMidiMeasure;

// By system index, lower first, then by absolute track number, higher first (so a system's tempo
// measure comes last in it).
struct MidiMeasureComparer
{
    bool operator()(const CMidiMeasure* a, const CMidiMeasure* b) const;
};

// Instruments of score staves first, in score order (part, staff, voice); the others by device,
// then channel.
struct MidiInstrumentComparer
{
    bool operator()(const CMidiInstrument* a, const CMidiInstrument* b) const;
};

} // namespace vq
