#pragma once
// The entry point through which arbitrary bytes reach the Standard MIDI File reader: libFuzzer
// calls it for every generated input, and the corpus test replays the committed inputs through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// Reads the bytes as a file into a fresh document. A failed read must leave the document empty;
// a read that succeeds is written and the written file must read again. False when one of these
// breaks; crashes, leaks and memory errors are the sanitizers'.
bool FuzzMidiFile(const uint8_t* pData, size_t nSize);

} // namespace vq::test
