#pragma once
// The entry point through which arbitrary bytes reach the PDF reader: libFuzzer calls it for
// every generated input, and the corpus test replays the committed inputs through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// The bytes as a PDF: its pages counted and each rendered in grey at 20 dpi under the limits.
// False when an invariant broke: a page count out of its bounds, or a rendered page whose size
// differs from the size the page gives.
bool FuzzPdf(const uint8_t* pData, size_t nSize);

} // namespace vq::test
