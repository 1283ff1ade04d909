#pragma once
// The sounding pitch of a written note: its staff position becomes a letter pitch through the
// clef in force, and the letter a MIDI pitch through its own accidental or the accidentals in
// force (key signature and earlier accidentals of the bar).

#include <cstdint>

namespace vq {

class CAccidentalModifiers;
class CClefChunk;

namespace NotePitch {

// The bits of a note's position word that say which staff it is written on.
constexpr uint32_t kOwnStaff = 0x80000;
constexpr uint32_t kStaffAbove = 0x200000;
constexpr uint32_t kStaffBelow = 0x10000;
constexpr uint32_t kSelectorBits = kOwnStaff | kStaffAbove | kStaffBelow;

// Accidental codes.
constexpr uint32_t kSharp = 0x80;
constexpr uint32_t kDoubleSharp = 0xC0;
constexpr uint32_t kFlat = 0x20;
constexpr uint32_t kDoubleFlat = 0x30;
constexpr uint32_t kNatural = 0x08;
// A parenthesised accidental is a reminder only: the pitch in force applies.
constexpr uint32_t kParenthesis = 0x04;

// Whether a position of the own staff, in steps, lies on one of the five lines of a staff:
// its bottom line at 0x88000 and a line every second step above it.
constexpr bool IsOnFiveLineStaffLine(int64_t nPosition)
{
    constexpr int64_t kBottomLine = 0x88000;
    constexpr int64_t kTopLine = kBottomLine + 8;
    return nPosition >= kBottomLine && nPosition <= kTopLine && (nPosition - kBottomLine) % 2 == 0;
}

int32_t StripSelector(uint32_t nPosition);
// The alteration a written accidental gives, or the one in force for the letter pitch.
int32_t GetAlteration(uint32_t nAccidental, int nLetterPitch, const CAccidentalModifiers& modifiers);
// Semitones of a letter pitch (7 x octave + letter) plus an alteration; C of octave 5 is 60.
int GetMidiPitchForLetterPitch(int nLetterPitch, int32_t nAlteration);
// The MIDI pitch of a position under the clef in force: the position without selector bits
// without a clef, 0 under a tablature or percussion clef (their notes take the string or the
// drum set), 0 for a negative letter pitch. The octave-line shift is the caller's.
int GetMidiPitch(const CClefChunk* pClef, uint32_t nPosition, uint32_t nAccidental,
                 const CAccidentalModifiers& modifiers);

} // namespace NotePitch
} // namespace vq
