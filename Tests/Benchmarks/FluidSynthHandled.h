#pragma once
// The end of every note-on FluidSynth handles, as the benchmarks that play through it measure
// it: the benchmark program's own fluid_synth_handle_midi_event stands in front of the
// library's, calls it and, while recording, notes the time its call ended (on the timer's
// thread, without a lock).

#include <cstddef>
#include <cstdint>

namespace vq::test {

// The steady clock in microseconds.
int64_t SteadyMicroseconds();

// Starts recording anew (forgetting what was recorded) or stops it.
void RecordHandledNoteOns(bool bRecord);
size_t HandledNoteOnCount();
// The end of the k-th recorded note-on's call, on the steady clock in microseconds.
int64_t HandledNoteOnEnd(size_t k);

} // namespace vq::test
