#pragma once
// Four-letter type tags of score objects: four ASCII characters in a 32-bit value, the first
// character in the most significant byte, so that a tag written most significant byte first
// reads as its letters.

#include <cstdint>
#include <string>

namespace vq {

constexpr uint32_t ZAZTag(const char (&letters)[5])
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(letters[0])) << 24)
           | (static_cast<uint32_t>(static_cast<unsigned char>(letters[1])) << 16)
           | (static_cast<uint32_t>(static_cast<unsigned char>(letters[2])) << 8)
           | static_cast<uint32_t>(static_cast<unsigned char>(letters[3]));
}

// The tag's letters, for messages; bytes outside printable ASCII show as '?'.
inline std::string ZAZTagText(uint32_t tag)
{
    std::string text(4, '?');
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((tag >> (24 - 8 * i)) & 0xFF);
        if (c >= 0x20 && c < 0x7F)
            text[static_cast<size_t>(i)] = c;
    }
    return text;
}

// The span families name their objects by a three-letter stem and a last character.
constexpr char ZAZTagLastLetter(uint32_t tag)
{
    return static_cast<char>(tag & 0xFF);
}

constexpr uint32_t ZAZTagWithLastLetter(uint32_t tag, char last)
{
    return (tag & 0xFFFFFF00u) | static_cast<uint32_t>(static_cast<unsigned char>(last));
}

} // namespace vq
