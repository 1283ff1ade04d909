// libFuzzer target: arbitrary bytes read as a Standard MIDI File, written and read again, through
// the entry point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "MIDI/File/MidiFileFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzMidiFile)
