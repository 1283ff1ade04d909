#pragma once
// The entry point through which arbitrary bytes reach MIDI input: libFuzzer calls it for every
// generated input, and the corpus test replays the committed inputs.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// The first byte chooses the recording type and the split key, the rest is cut into messages of
// 1 to 3 bytes (a length byte before each) that go through the port manager's input procedure
// into the record callback and, notice by notice, into a record state over a small model. False
// when the model is inconsistent afterwards (an event outside its measure or out of order, a key,
// controller or velocity outside 7 bits, a note without length) or when undoing the take does
// not give the model of before.
bool FuzzMidiInput(const uint8_t* pData, size_t nSize);

} // namespace vq::test
