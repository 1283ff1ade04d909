#pragma once

#include <algorithm>
#include <cstdint>

namespace vq {

// Positions, lengths and pitches read from a damaged file can lie at the ends of the int range.
// Sums and products of them are made in 64 bits and brought back into the range here.
inline int32_t ClampToInt32(int64_t nValue)
{
    return static_cast<int32_t>(std::clamp<int64_t>(nValue, INT32_MIN, INT32_MAX));
}

} // namespace vq
