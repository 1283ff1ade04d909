// libFuzzer target: arbitrary bytes read as a Standard MIDI File, quantised and converted into
// notation, through the entry point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "MIDI/Midi2ScoreFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzMidi2Score)
