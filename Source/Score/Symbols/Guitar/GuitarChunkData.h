#pragma once
// The guitar-chord record: the chord symbol's musical content and one entry of the chord
// library, copied whole as bytes between them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace vq {

struct MusicXmlHarmony;
class CZAZLoader;

struct CGuitarChunkData
{
    // Bits of the root and bass bytes.
    static constexpr unsigned char kLetterMask = 0x3f;
    static constexpr unsigned char kSharp = 0x40;
    static constexpr unsigned char kFlat = 0x80;
    // Bits of the position byte.
    static constexpr unsigned char kFirstFretMask = 0x0f;
    static constexpr unsigned char kPrimary = 0x80;
    // Bits of a string word.
    static constexpr std::uint16_t kFretMask = 0x000f;
    static constexpr std::uint16_t kPlayed = 0x0010;
    static constexpr std::uint16_t kNotPlayed = 0x0020;
    static constexpr std::uint16_t kBarreStart = 0x0080;
    static constexpr int kBarreFretShift = 8;
    static constexpr int kBarreEndShift = 12;
    static constexpr int kMaxStrings = 16;

    unsigned char root = 0;
    unsigned char bass = 0;
    // Texts ending in a zero byte when made here; a record read from a file may fill a field.
    char kind[4] = {};
    char degree[6] = {};
    char addition[10] = {};
    // Strings in bits 4-7, fret lines in bits 0-3.
    unsigned char layout = 0;
    // First fret shown in bits 0-3, further flags in bits 4-6, primary diagram in bit 7.
    unsigned char position = 0;
    std::uint16_t strings[kMaxStrings] = {};

    int GetStringCount() const { return layout >> 4; }
    int GetFretLines() const { return layout & 0x0f; }
    int GetFirstFret() const { return position & kFirstFretMask; }
    bool IsPrimary() const { return (position & kPrimary) != 0; }

    // Names. The long style spells major and minor "maj" and "min", the short one "M" and "m".
    static char GetRootName(unsigned char nNote);
    static void ConstructChordRootName(std::string& strText, unsigned char nNote);
    static std::string GetNormTonality(const char* pszKind, bool bLongStyle);
    void ConstructChordName(std::string& strText, bool bLongStyle) const;
    // Each answers whether anything changed; a null kind is left alone.
    bool SetChordData(unsigned char nRoot, unsigned char nBass, const char* pszKind, const char* pszExtension,
                      const char* pszAlterations);
    static bool SetChordDataString(char* pDest, const char* pszSource, size_t nSize);
    bool SetDefault();

    // Diagram editing. Indexes outside the diagram are clamped into it; a diagram without
    // strings is left as it is.
    void Reset();
    int MxReset();
    void MxSetDefault();
    void MxSetFlags(unsigned char nMask, unsigned char nBits);
    void MxClearString(int nString);
    // Throws std::out_of_range for an index outside the strings.
    void MxGetShape(int nString, int& nFret, int& nMarker) const;
    void MxSetShape(int nString, int nFret, int nMarker);
    void MxSetTieBeg(int nString, int nFret);
    void MxSetTieEnd(int nString, int nEnd);
    void MxClearNotEndedTies();

    // The chord of a 1.x record, in the record's own order: root, bass, the three texts (cut to
    // their fields), layout, position, then one word for each of the layout's strings.
    void Load(CZAZLoader& loader);

    // Same fingering shape, wherever on the neck it lies.
    bool IsSimilarTo(const CGuitarChunkData& other) const;
    // Takes over the musical content of a library entry, keeping this diagram's string and fret
    // counts.
    void TakeChordFrom(const CGuitarChunkData& other);

    // The chord tones of a MusicXML kind, in semitones above the root; 0 = absent.
    struct IntegerNotationChord
    {
        std::array<int, 6> tones{};
        // Degrees 2..13 map to the third, fifth, seventh, ninth, eleventh and thirteenth.
        int ValueOf(int nDegree) const;
        static IntegerNotationChord ForKind(const std::string& strKind);
    };
    // False, with the harmony untouched, for a chord without a root letter.
    bool ToMusicXmlHarmony(bool bLongStyle, MusicXmlHarmony& harmony) const;
};

static_assert(sizeof(CGuitarChunkData) == 56, "the chord record is stored as 56 bytes");
static_assert(std::is_trivially_copyable_v<CGuitarChunkData>);

} // namespace vq
