#pragma once
// The entry point through which arbitrary bytes reach the engine's TIFF reader: libFuzzer calls
// it for every generated input, and the corpus test replays the committed inputs through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// The bytes as a file (a memory file opened by its /proc path): every page described, read raw
// and read into an engine image, and the same file loaded as an engine image through a name
// ending in .tif. False when an invariant broke: a page count out of its bounds, or an image that
// disagrees with its page's description.
bool FuzzEngineTiff(const uint8_t* pData, size_t nSize);

} // namespace vq::test
