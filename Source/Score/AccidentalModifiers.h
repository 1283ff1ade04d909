#pragma once
// The alterations in force at one point of a staff: one entry per letter and octave (index =
// octave x 7 + letter, C = 0 to B = 6, 11 octaves). 0 is none or natural, 1 sharp, 2 double
// sharp, -1 flat, -2 double flat. Copied by value as a measure is walked.

#include <array>
#include <cstdint>

namespace vq {

class CAccidentalModifiers
{
public:
    static constexpr int kOctaves = 11;
    static constexpr int kLetters = 7;
    static constexpr int kCount = kOctaves * kLetters;

    void Clear() { m_entries.fill(0); }
    // Octaves outside the table wrap, as the letter-pitch numbering runs past octave 10 only for
    // positions far off the staff.
    int32_t Get(int nOctave, int nLetter) const { return m_entries[Index(nOctave, nLetter)]; }
    void Set(int nOctave, int nLetter, int32_t nValue)
    {
        m_entries[Index(nOctave, nLetter)] = static_cast<int8_t>(nValue);
    }
    // The alteration for a letter pitch (7 x octave + letter); 0 for a negative one.
    int32_t GetForLetterPitch(int nLetterPitch) const
    {
        return nLetterPitch < 0 ? 0 : Get(nLetterPitch / kLetters, nLetterPitch % kLetters);
    }
    bool operator==(const CAccidentalModifiers& other) const = default;

private:
    static size_t Index(int nOctave, int nLetter)
    {
        const int octave = ((nOctave % kOctaves) + kOctaves) % kOctaves;
        const int letter = ((nLetter % kLetters) + kLetters) % kLetters;
        return static_cast<size_t>(octave * kLetters + letter);
    }

    // The values run from -2 to 2: a byte each keeps the two tables of every vertical event small.
    std::array<int8_t, kCount> m_entries{};
};

} // namespace vq
