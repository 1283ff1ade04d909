#pragma once
// The entry point through which arbitrary bytes reach the Audio Units plug-in lists' reader and
// the plug-in text reader: libFuzzer calls it for every generated input, and the corpus test
// replays the committed inputs.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// Reads the bytes as a plug-in list and as a plug-in text. False when an invariant broke: a list
// written and read again must write the same string and keep its rows (a main plug-in only in row
// 0, unique names, the others in name order); a plug-in text read must write a text that reads the
// same codes.
bool FuzzAudioUnitsPlugins(const uint8_t* pData, size_t nSize);

} // namespace vq::test
