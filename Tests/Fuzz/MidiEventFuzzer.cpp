// libFuzzer target: arbitrary bytes read and written by the channel events, through the entry
// point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "MIDI/Events/MidiEventFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzMidiEvent)
