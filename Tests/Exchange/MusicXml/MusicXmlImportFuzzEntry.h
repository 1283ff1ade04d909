#pragma once
// The entry point through which arbitrary bytes reach the MusicXML import: libFuzzer calls it for
// every generated input, and the corpus test replays the committed inputs through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// The bytes imported into the score of a new test document. False when an invariant broke: an
// import that failed yet changed the score or gave no reason, or an imported score that does not
// save, or whose saved file does not load again.
bool FuzzMusicXmlImport(const uint8_t* pData, size_t nSize);

} // namespace vq::test
