#pragma once
// The entry point through which arbitrary bytes reach the recognised-symbol document's reader:
// libFuzzer calls it for every generated input, and the corpus test replays the committed inputs.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// The bytes read as a document's text. False when an invariant broke: a failed read that
// changed the document or threw anything but the reader's own errors, or a document read that
// does not save and read again to the same text.
bool FuzzDocData(const uint8_t* pData, size_t nSize);

} // namespace vq::test
