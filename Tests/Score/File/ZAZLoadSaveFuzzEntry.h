#pragma once
// The fast entry point through which arbitrary bytes reach the score loader: a whole load and a
// save, twice, without laying out, drawing or checking the grid on its own, so that a
// fuzzer reaches hundreds of inputs a second. The corpus test replays the committed inputs
// through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// Loads the bytes as a score and saves it; what was saved loads and saves again. False when an
// invariant broke: a saved score did not load, or the second save differs from the first (one
// save must reach a fixed point). Crashes and memory errors are the sanitizers'.
bool FuzzZAZLoadAndSave(const uint8_t* pData, size_t nSize);

} // namespace vq::test
