#pragma once
// The entry point through which arbitrary bytes reach the XML document reader: libFuzzer calls
// it for every generated input, and the corpus test replays the committed inputs through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// The bytes parsed into a document. False when an invariant broke: a parse that answers true
// without a root or with a reason, one that answers false without a reason, or a tree whose
// links disagree (parents, both sibling chains, child counts, attribute owners).
bool FuzzXmlDocument(const uint8_t* pData, size_t nSize);

} // namespace vq::test
