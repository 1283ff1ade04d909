#pragma once
// The entry point through which arbitrary bytes reach the readers of the channel events:
// libFuzzer calls it for every generated input, and the corpus test replays the committed inputs
// through it.

#include <cstddef>
#include <cstdint>

namespace vq::test {

// The first byte picks a status (note on, key pressure, controller, program change, channel
// pressure, pitch bend, 0xF0, 0xF7, meta); a meta event takes its type from the next byte, and
// the system and meta events a 32-bit big-endian body length from the four after it. The event
// of that status reads the rest and, when that succeeds, writes itself into a buffer without a
// measure. False when an invariant broke: a failed channel read moved the position, or the
// written bytes do not start with the event's status.
bool FuzzMidiEvent(const uint8_t* pData, size_t nSize);

} // namespace vq::test
