#pragma once
// The entry point through which arbitrary bytes reach the classifier nets' weight loader as a
// net's array (the bytes as little-endian float32): libFuzzer calls it for every generated input,
// and the corpus test replays the committed inputs through it. The first byte is the number of
// outputs the net claims, the rest its array (little-endian float32).

#include <cstddef>
#include <cstdint>

namespace vq::test {

// Loaded or refused with FileReadException; a loaded net classifies a white and a black area.
// False when an invariant broke: a net loaded with layers that do not chain or do not use the
// whole array, or outputs outside -1 ... +1 from finite weights.
bool FuzzNetWeights(const uint8_t* pData, size_t nSize);

} // namespace vq::test
