#pragma once
// The alterations in force at one point of a staff: one entry per letter and octave (index =
// octave x 7 + letter, C = 0 to B = 6, 11 octaves). 0 is none or natural, 1 sharp, 2 double
// sharp, -1 flat, -2 double flat. Copied by value as a measure is walked.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vq {

class CAccidentalModifiers
{
public:
    static constexpr int kOctaves = 11;
    static constexpr int kLetters = 7;
    static constexpr int kCount = kOctaves * kLetters;

    void Clear() { m_words.fill(0); }
    // Octaves outside the table wrap, as the letter-pitch numbering runs past octave 10 only for
    // positions far off the staff.
    int32_t Get(int nOctave, int nLetter) const { return GetAt(Index(nOctave, nLetter)); }
    void Set(int nOctave, int nLetter, int32_t nValue) { SetAt(Index(nOctave, nLetter), nValue); }
    // The same alteration for a letter in every octave, as a key signature gives it.
    void SetForLetter(int nLetter, int32_t nValue)
    {
        for (size_t index = Index(0, nLetter); index < static_cast<size_t>(kCount); index += kLetters)
            SetAt(index, nValue);
    }
    // The alteration for a letter pitch (7 x octave + letter); 0 for a negative one.
    int32_t GetForLetterPitch(int nLetterPitch) const
    {
        // The index of its octave (wrapped) and letter is the letter pitch itself, wrapped at
        // the table's end: asked for every note as it is read, laid out and saved.
        if (nLetterPitch < 0)
            return 0;
        return GetAt(static_cast<size_t>(nLetterPitch < kCount ? nLetterPitch : nLetterPitch % kCount));
    }
    bool operator==(const CAccidentalModifiers& other) const = default;

private:
    // The values run from -2 to 2: three bits each, 21 to a word, keep the two tables of every
    // vertical event at 32 bytes each, copied and compared a word at a time.
    static constexpr int kBits = 3;
    static constexpr uint64_t kMask = (uint64_t{1} << kBits) - 1;
    static constexpr int32_t kSignBit = 1 << (kBits - 1);
    static constexpr size_t kPerWord = 64 / kBits;
    static constexpr size_t kWords = (kCount + kPerWord - 1) / kPerWord;

    static size_t Index(int nOctave, int nLetter)
    {
        if (static_cast<unsigned>(nOctave) < static_cast<unsigned>(kOctaves)
            && static_cast<unsigned>(nLetter) < static_cast<unsigned>(kLetters))
            return static_cast<size_t>(nOctave * kLetters + nLetter);
        const int octave = ((nOctave % kOctaves) + kOctaves) % kOctaves;
        const int letter = ((nLetter % kLetters) + kLetters) % kLetters;
        return static_cast<size_t>(octave * kLetters + letter);
    }
    int32_t GetAt(size_t nIndex) const
    {
        const auto bits = static_cast<int32_t>((m_words[nIndex / kPerWord] >> Shift(nIndex)) & kMask);
        // Three-bit two's complement back to -4..3.
        return (bits ^ kSignBit) - kSignBit;
    }
    static int Shift(size_t nIndex) { return static_cast<int>(nIndex % kPerWord) * kBits; }
    void SetAt(size_t nIndex, int32_t nValue)
    {
        uint64_t& word = m_words[nIndex / kPerWord];
        word = (word & ~(kMask << Shift(nIndex))) | ((static_cast<uint64_t>(nValue) & kMask) << Shift(nIndex));
    }

    std::array<uint64_t, kWords> m_words{};
};

} // namespace vq
