#pragma once
// The entry point through which arbitrary bytes reach the Standard MIDI File reader: libFuzzer
// calls it for every generated input, and the corpus test replays the committed inputs through it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vq::test {

// Reads the bytes as a file into a fresh document, writes what was read, reads that, writes and
// reads once more. A failed first read leaves the document empty; what was read writes, and the
// written files read again; the first and second readings play the same, and the second and
// third hold the same model (each unless the earlier reading was cut short by the grid's cap or
// the read's work, which bound a damaged file instead of keeping it). The first broken promise, with the dumps that differ; empty when
// all hold. Crashes, leaks and memory errors are the sanitizers'.
std::string CheckMidiFileRoundTrip(const uint8_t* pData, size_t nSize);
// The same, true when all hold: libFuzzer's entry.
bool FuzzMidiFile(const uint8_t* pData, size_t nSize);

} // namespace vq::test
