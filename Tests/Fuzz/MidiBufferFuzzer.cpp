// libFuzzer target: arbitrary bytes read through the MIDI file byte buffer, through the entry
// point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "MIDI/File/MidiBufferFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzMidiBuffer)
