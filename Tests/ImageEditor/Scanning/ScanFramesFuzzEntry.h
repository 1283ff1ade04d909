#pragma once
// The entry point through which arbitrary bytes reach the scanner's page collection as a back
// end would hand them over: libFuzzer calls it for every generated input, and the corpus test
// replays the committed inputs through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// Bytes 0 to 6 describe the frames (format, depth, pixels and bytes a line as little-endian
// 16-bit words, number of frames); the rest are their lines, shared out evenly. False when an
// invariant broke: frames taken whose page gives no image or a record of another size.
bool FuzzScanFrames(const uint8_t* pData, size_t nSize);

} // namespace vq::test
