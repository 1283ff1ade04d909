#pragma once
// Numbers appended to a byte vector least significant byte first, as the file builders write them.

#include <cstdint>
#include <vector>

namespace vq::test {

inline void Append16(std::vector<uint8_t>& bytes, uint16_t n)
{
    bytes.push_back(static_cast<uint8_t>(n));
    bytes.push_back(static_cast<uint8_t>(n >> 8));
}

inline void Append32(std::vector<uint8_t>& bytes, uint32_t n)
{
    Append16(bytes, static_cast<uint16_t>(n));
    Append16(bytes, static_cast<uint16_t>(n >> 16));
}

} // namespace vq::test
