#pragma once
// The entry point through which arbitrary bytes reach the 1.x reader: libFuzzer calls it for
// every generated input, and the corpus test replays the committed inputs through it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq::test {

// The first two bytes fold into a version from 265 to 511; the rest is read as a 1.x file from
// the end of its header on. False when an invariant broke: the reader answered true for a file
// it failed to read, its cursor left the data, or a text, a lyric or a chord's text came back
// longer than its field or block; or the whole load (below) broke one. Crashes and memory
// errors are the sanitizers'.
bool FuzzZaz1x(const uint8_t* pData, size_t nSize);
// The same input opened as a score as the program opens it (without the layout): a file that
// does not open leaves no part; one that opens, saved in the current format, opens again and
// saves to the same bytes.
bool FuzzZaz1xLoad(const uint8_t* pData, size_t nSize);

// The input that reads a whole file written at nVersion (its magic and version included) as
// the entry point reads it.
std::vector<uint8_t> Zaz1xFuzzInput(const std::vector<uint8_t>& file, int nVersion);

} // namespace vq::test
