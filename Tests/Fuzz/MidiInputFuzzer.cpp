// libFuzzer target: arbitrary bytes as MIDI input through the port manager's input procedure and
// the record callback into a record state over a small model, through the entry point that the
// corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "Playback/Engine/MidiInputFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzMidiInput)
