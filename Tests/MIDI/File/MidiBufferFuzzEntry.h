#pragma once
// The entry point through which arbitrary bytes reach the MIDI file byte buffer: libFuzzer calls
// it for every generated input, and the corpus test replays the committed inputs through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// Reads the bytes through a buffer over them, each read chosen by the byte at the position.
// False when an invariant broke: a position left the data, a failed read moved it, or a value
// read did not write back to the bytes it came from. Crashes and memory errors are the
// sanitizers'.
bool FuzzMidiBuffer(const uint8_t* pData, size_t nSize);

} // namespace vq::test
