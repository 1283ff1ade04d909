#pragma once
// The entry point through which arbitrary bytes reach the reader of the typed settings file:
// libFuzzer calls it for every generated input, and the corpus test replays the committed
// inputs through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// Reads the bytes as a settings file. False when an invariant broke: the records read did not
// write out to a file that reads back whole and writes to the same bytes. Crashes and memory
// errors are the sanitizers'.
bool FuzzSettingsFile(const uint8_t* pData, size_t nSize);

} // namespace vq::test
