#pragma once
// The entry point through which arbitrary bytes reach the reader of property blocks: libFuzzer
// calls it for every generated input, and the corpus test replays the committed inputs
// through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// Reads the bytes as a property block into a set with an item of every kind, at a file
// version taken from the input's size. False when an invariant broke: the cursor left the
// block, or the block written from the loaded set did not load into a fresh set that writes
// the same bytes (values drifting on every save). Crashes and memory errors are the
// sanitizers'.
bool FuzzPropertyBlock(const uint8_t* pData, size_t nSize);

} // namespace vq::test
