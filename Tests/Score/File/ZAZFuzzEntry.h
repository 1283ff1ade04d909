#pragma once
// The entry point through which arbitrary bytes reach the ZAZ reader: libFuzzer calls it for
// every generated input, and the corpus test replays the committed inputs through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// Reads the bytes as a score stream (the grid alone and a whole score) and as a sequence of fields. False when an invariant broke:
// a stream written from a load did not read back to the same bytes, a fixed-size field came back
// unterminated, or the cursor left the stream. Crashes and memory errors are the sanitizers'.
bool FuzzZAZStream(const uint8_t* pData, size_t nSize);

} // namespace vq::test
