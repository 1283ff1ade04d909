#pragma once
// The entry point through which arbitrary bytes reach the readers of the channel events:
// libFuzzer calls it for every generated input, and the corpus test replays the committed inputs
// through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// The first byte picks a channel status (note on, key pressure, controller, program change,
// channel pressure, pitch bend); the event of that status reads the rest and, when that
// succeeds, writes itself into a buffer without a measure. False when an invariant broke: a
// failed read moved the position, or the written bytes do not start with the event's status.
bool FuzzMidiEvent(const uint8_t* pData, size_t nSize);

} // namespace vq::test
