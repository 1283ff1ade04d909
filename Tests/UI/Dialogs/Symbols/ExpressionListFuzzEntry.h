#pragma once
// The entry point through which arbitrary bytes reach the expression dictionary's reader:
// libFuzzer calls it for every generated input, and the corpus test replays the committed
// inputs through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// Reads the bytes as a dictionary. False when an invariant broke: a term of no language, a
// term holding "|", more terms than lines, or a look-up answering another term's language.
bool FuzzExpressionList(const uint8_t* pData, size_t nSize);

} // namespace vq::test
