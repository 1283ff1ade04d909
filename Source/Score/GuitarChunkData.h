#pragma once
// The guitar-chord record: the chord symbol's musical content and one entry of the chord
// library, copied whole as bytes between them.

#include <cstdint>
#include <type_traits>

namespace vq {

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
};

static_assert(sizeof(CGuitarChunkData) == 56, "the chord record is stored as 56 bytes");
static_assert(std::is_trivially_copyable_v<CGuitarChunkData>);

} // namespace vq
