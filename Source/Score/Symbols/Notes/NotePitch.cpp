/*
 * Computes a MIDI pitch in stages: GetMidiPitch strips the selector bits and has the clef turn the
 * position into a letter pitch, GetAlteration picks the accidental's effect, and
 * GetMidiPitchForLetterPitch adds up the semitones. Nothing is kept between calls, so a result
 * depends only on the arguments.
 */
#include "Score/Symbols/Notes/NotePitch.h"

#include "Score/IntRange.h"
#include "Score/Symbols/Notes/AccidentalModifiers.h"
#include "Score/Symbols/Signatures/ClefChunk.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vq::NotePitch {

namespace {

constexpr int kSemitones[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr uint32_t kLowBits = 0x07;

} // namespace

int32_t StripSelector(uint32_t nPosition)
{
    return static_cast<int32_t>(nPosition & ~kSelectorBits);
}

int32_t GetAlteration(uint32_t nAccidental, int nLetterPitch, const CAccidentalModifiers& modifiers)
{
    // The low three bits do not affect the choice of case. A parenthesised code becomes 0 and so
    // falls back to the accidentals in force.
    const uint32_t accidental = (nAccidental & kParenthesis) ? 0 : (nAccidental & ~kLowBits);
    switch (accidental) {
    case 0:
        return modifiers.GetForLetterPitch(nLetterPitch);
    case kFlat:
        return -1;
    case kDoubleFlat:
        return -2;
    case kSharp:
        return 1;
    case kDoubleSharp:
        return 2;
    default:
        // A natural ends up here and gives 0, which overrides the key signature.
        return 0;
    }
}

int GetMidiPitchForLetterPitch(int nLetterPitch, int32_t nAlteration)
{
    // A negative letter would give a negative index into the table. Otherwise letter 37 with a
    // sharp is 1 + 4 + 60 = 65.
    if (nLetterPitch < 0)
        return 0;
    // A damaged note's letter pitch can lie near the end of the int range; the pitch stays inside it.
    const int64_t pitch = int64_t{nAlteration} + kSemitones[nLetterPitch % 7] + 12 * int64_t{nLetterPitch / 7};
    return ClampToInt32(pitch);
}

int GetMidiPitch(const CClefChunk* pClef, uint32_t nPosition, uint32_t nAccidental,
                 const CAccidentalModifiers& modifiers)
{
    const int32_t position = StripSelector(nPosition);
    if (!pClef)
        return position;
    const int32_t type = pClef->GetEffectiveType();
    if (type == CLEF_TABULATURE || type == CLEF_PERCUSSION)
        return 0;
    const int letter = pClef->GetLetterPitchForStaffPitch(position);
    if (letter < 0)
        return 0;
    return GetMidiPitchForLetterPitch(letter, GetAlteration(nAccidental, letter, modifiers));
}

} // namespace vq::NotePitch
