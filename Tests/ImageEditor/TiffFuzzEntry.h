#pragma once
// The entry point through which arbitrary bytes reach the TIFF page reader and the image facade's
// work on what it read: libFuzzer calls it for every generated input, and the corpus test replays
// the committed inputs through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// Reads the page count and the first and last pages; a page read corrects and scales down as the
// facade does. False when an invariant broke: a failure with an image, a success without one,
// sizes or page counts out of their bounds.
bool FuzzTiffPages(const uint8_t* pData, size_t nSize);

} // namespace vq::test
