#pragma once
// The entry point through which arbitrary bytes reach the conversion into notation: libFuzzer
// calls it for every generated input, and the corpus test replays the committed inputs through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// Reads the bytes as a Standard MIDI File, quantises it at a sixteenth as the convert command
// does, splits it by channel and converts it into a new score. True whenever the conversion
// ends; a file the reader refuses converts nothing. Crashes, leaks and memory errors are the
// sanitizers'.
bool FuzzMidi2Score(const uint8_t* pData, size_t nSize);

} // namespace vq::test
