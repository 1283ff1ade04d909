#pragma once
// The notes that trills, mordents, turns, tremolos and glissandos play instead of their written
// notes, as plain arithmetic on ticks: the MIDI groups hand in the notes and place what comes
// back.

#include <cstdint>
#include <optional>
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

// A mordent: the note, its neighbour and the note again, an eighth of the length each but the
// last, which takes the rest. Empty for a note shorter than 8 ticks.
std::vector<PlayedNote> SplitMordentNote(const PlayedNote& note, int nNeighbourPitch);

// A turn: note, lower, note, upper, note, a fifth of the length each; the remainder of up to 4
// ticks stays silent. Empty for a note shorter than 5 ticks.
std::vector<PlayedNote> SplitTurnNote(const PlayedNote& note, int nLowerPitch, int nUpperPitch);

// Tremolo strokes on one note: repetitions every quarter / 2^strokes, each two thirds of that
// long. Empty when the note is not longer than one period, or the period is shorter than a tick
// (many strokes from a damaged file would otherwise make a note per tick or none at all); only
// the note itself when no repetition fits.
std::vector<PlayedNote> RepeatTremoloNote(const PlayedNote& note, int nTicksPerQuarter, int nStrokes);

struct GlideNote
{
    int64_t start = 0;
    int64_t length = 0;
    int pitch = 0;
    int velocity = 0;

    bool operator==(const GlideNote&) const = default;
};

struct Glide
{
    int64_t firstLength = 0;      // what the glissando's first note now plays
    std::vector<GlideNote> steps; // the semitones between the two notes
};

// A glissando from the first note to the second, starting at the times: one step per semitone
// between them, the time shared evenly, velocities on the line from the first's to the second's;
// a step shorter than half a tick is left out. None when the pitches are less than two semitones
// apart or the second does not start after the first.
std::optional<Glide> GlideBetween(int64_t nFirstTime, int nFirstPitch, int nFirstVelocity, int64_t nSecondTime,
                                  int nSecondPitch, int nSecondVelocity);

} // namespace vq::OrnamentPlayback
