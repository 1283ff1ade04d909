#pragma once
// The entry points through which arbitrary bytes reach the page-file readers: libFuzzer calls
// them for every generated input, and the corpus tests replay the committed inputs through them.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// The bytes as a TIFF in memory, every page unchanged and in black and white; what was read in
// black and white (and unchanged, when every page is 1-bit or grey) is written as LZW and read
// again. False when an invariant broke: the two reads disagree on the pages, a page out of its
// bounds, or a written set that does not read back with the same pixels.
bool FuzzTiffSets(const uint8_t* pData, size_t nSize);
// The bytes as a BMP in memory, converted unchanged and in black and white. False when a file
// checked valid gave no image (or an image of another size), or the reduction gave no 1-bit image.
bool FuzzBmpMemory(const uint8_t* pData, size_t nSize);

} // namespace vq::test
