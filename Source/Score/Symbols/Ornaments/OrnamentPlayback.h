#pragma once
// The notes that trills and two-note tremolos play instead of their written notes, as plain
// arithmetic on ticks: the MIDI groups hand in the notes and place what comes back.

#include <cstdint>
#include <vector>

namespace vq::OrnamentPlayback {

struct PlayedNote
{
    int32_t start = 0;
    int32_t length = 0;
    int pitch = 0;

    bool operator==(const PlayedNote&) const = default;
};

// A note under a trill of the value (notes per quarter): the note shortened to the first of n
// equal notes, then notes of that length alternating with the upper pitch (upper first), the
// last one ending where the note ended. Empty when there is no trill to play (value 0, or a
// note too short to split): the note then plays whole.
std::vector<PlayedNote> SplitTrillNote(const PlayedNote& note, int nTicksPerQuarter, int nValue, int nUpperPitch);

// Two notes of a tremolo with the strokes, the second following the first without a gap: the
// first shortened, notes alternating second, first, ... every step of a quarter / 2^strokes,
// and the second moved to the last step. Empty when nothing alternates: the notes do not
// follow each other, or the step is shorter than one tick.
std::vector<PlayedNote> AlternateTremolo(const PlayedNote& first, const PlayedNote& second, int nTicksPerQuarter,
                                         int nStrokes);

} // namespace vq::OrnamentPlayback
