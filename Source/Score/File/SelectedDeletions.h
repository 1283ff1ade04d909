#pragma once
// How many selected score objects have been deleted so far: a selection made before the count
// moved may name an object that is gone.

#include <cstdint>

namespace vq {

uint64_t GetSelectedDeletions();

} // namespace vq
