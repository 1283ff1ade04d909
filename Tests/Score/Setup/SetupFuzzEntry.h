#pragma once
// The entry point through which arbitrary bytes reach the drum-pattern and chord-library
// readers: libFuzzer calls it for every generated input, and the corpus test replays the
// committed inputs through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// Reads the bytes as a pattern file and as a chord library. False when an invariant broke: a
// pattern or library that loaded did not write back to bytes that load to the same bytes, or
// a pattern holds more events than its bytes, or a count below one.
bool FuzzSetupFiles(const uint8_t* pData, size_t nSize);

} // namespace vq::test
