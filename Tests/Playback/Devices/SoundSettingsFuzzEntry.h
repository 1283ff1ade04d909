#pragma once
// The entry point through which arbitrary bytes reach the sound settings' readers: libFuzzer
// calls it for every generated input, and the corpus test replays the committed inputs.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// Reads the bytes as each of the three stores' text and as short-message words. False when an
// invariant broke: a record composed and read again must keep every named soundfont, every
// setting with a value and every editor size; a word that parses must have a status of known
// size.
bool FuzzSoundSettings(const uint8_t* pData, size_t nSize);

} // namespace vq::test
