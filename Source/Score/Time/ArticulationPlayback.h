#pragma once
// The arithmetic with which articulations, slurs, arpeggios and the performance styles change
// what a note plays: louder accents, shorter or longer notes, spread chord starts, swung pairs
// and random shifts. Plain numbers in and out, so that the MIDI groups only find the notes and
// place the results.

#include <cstdint>
#include <optional>
#include <vector>

namespace vq::ArticulationPlayback {

// A playback setting byte: bits 0 to 6 a percentage, bit 7 switches the effect off.
constexpr int kSettingOff = 0x80;
constexpr int kSettingPercent = 0x7F;
// The sforzando marks raise by this much whatever the setting.
constexpr int kSforzandoPercent = 30;

// The velocity an accent plays for a note of the score velocity: raised by the percentage, within
// 0..127. The sforzando marks always take 30 per cent; the other accents the setting's, none
// while the setting is switched off.
std::optional<int> AccentedVelocity(int nScoreVelocity, bool bSforzando, int nSetting);

// The length a staccato (shortening) or tenuto plays for a note of the length at the offset of
// its measure: the setting's percentage of it, or the length and that much more; at least 1. In
// the track's last measure the note never passes the measure's end. None when the setting is off
// or the note would not get a positive length there: it then keeps its length.
std::optional<int64_t> ArticulatedLength(int64_t nLength, bool bShortening, int nSetting, int64_t nOffset,
                                         int64_t nMeasureDuration, bool bLastMeasure);

// The length a slurred note starting at the time plays: its length and the percentage more
// (unless the slur's extension is off), never past the end of the slur's last note. None when
// that leaves no positive length.
std::optional<int64_t> SlurredLength(int64_t nTime, int64_t nLength, int nPercent, bool bOff, int64_t nSlurEnd);

struct ChordNote
{
    int64_t start = 0;
    int64_t end = 0;
    int pitch = 0;
};

struct SpreadStart
{
    size_t index = 0; // of the note in the chord given
    int64_t start = 0;

    bool operator==(const SpreadStart&) const = default;
};

// The starts of an arpeggio's notes: by ascending pitch (descending when downward), spread over
// the duration (128ths) of the shortest note, one equal step per distinct pitch, unisons together;
// every note keeps its end. Empty when the notes do not all start together, all have one pitch,
// or the spread is below one tick's worth (duration x length under 128).
std::vector<SpreadStart> ArpeggioStarts(const std::vector<ChordNote>& notes, int nDuration, bool bDownward);

// A swung pair of eighths of d ticks: the first plays 4d/3, the second starts d/3 later and
// plays 2d/3.
int64_t SwingFirstLength(int64_t nLength);
int64_t SwingSecondLength(int64_t nLength);

// Where a random style puts a note and how loud, from two draws of 0..2^31-1: the start moves by
// less than the time range (a start before the system's is reflected), the velocity by up to
// 1.27 times the velocity range. None when the new start is at or past the system's end: the
// note keeps its start and velocity.
struct RandomShift
{
    int64_t offset = 0;
    int velocity = 0;

    bool operator==(const RandomShift&) const = default;
};
std::optional<RandomShift> RandomlyShifted(int64_t nOffset, int nVelocity, uint32_t nTimeRange, uint32_t nVelocityRange,
                                           uint32_t nDraw1, uint32_t nDraw2, int64_t nSystemLength);

} // namespace vq::ArticulationPlayback
