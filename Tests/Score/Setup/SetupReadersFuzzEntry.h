#pragma once
// Entry points through which arbitrary bytes reach the readers of the user's set-up files and
// blocks: libFuzzer calls one of them for every generated input (a target each), and the corpus
// test replays each one's committed inputs (Tests/Score/Setup/Corpora/<reader>) through it.
// Each is false when an invariant broke; crashes and memory errors are the sanitizers'.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// The voice-table text: a table that reads writes a text that reads and writes the same.
bool FuzzVoiceTemplateText(const uint8_t* pData, size_t nSize);
// The user's voice-table file: a file that reads saves a file that reads the same; one that does
// not read leaves the built-in table whole and names a reason.
bool FuzzVoiceTableFile(const uint8_t* pData, size_t nSize);
// The new-score template list: at most 20 templates of at most 32 staves, each found by its id.
bool FuzzNewScoreTemplateList(const uint8_t* pData, size_t nSize);
// The custom instrument-names file: the names read are the names a save and a load give back,
// and the second and third saves write the same bytes.
bool FuzzCustomInstrumentNames(const uint8_t* pData, size_t nSize);
// The text-style library file: a library that reads is written back whole and reads the same;
// one that does not read is left as it was.
bool FuzzTextStyleLibrary(const uint8_t* pData, size_t nSize);
// The staff-size table of older scores: at most 16 entries, the cursor inside the stream.
bool FuzzStaveSizes(const uint8_t* pData, size_t nSize);
// The saved-palette block of a score: skipped within the stream, failing only with the loader.
bool FuzzPaletteBlock(const uint8_t* pData, size_t nSize);
// The user's tablature tunings: every record held to 1 to 20 strings of pitches 0 to 127, and
// what is written reads back as the same records.
bool FuzzTabTemplates(const uint8_t* pData, size_t nSize);
// The percussion map library: a file that reads is written and reads back the same; one that
// does not gives the default map alone.
bool FuzzDrumSetTemplates(const uint8_t* pData, size_t nSize);
// The page layouts file: a file that reads holds at most 255 layouts and is written back to the
// same bytes; one that does not read gives no layouts and names a reason.
bool FuzzPageLayouts(const uint8_t* pData, size_t nSize);

} // namespace vq::test
