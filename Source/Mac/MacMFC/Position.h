#pragma once
// The opaque iteration position of the framework's lists and maps: a list hands out its
// nodes, a map its entries, both disguised as this pointer type.

#include <cstdint>

namespace vq {

struct __POSITION
{};
using POSITION = __POSITION*;

} // namespace vq

// A map's position before its first entry; all bits set so that it can never be an entry.
#define BEFORE_START_POSITION (reinterpret_cast<::vq::POSITION>(static_cast<intptr_t>(-1)))
