// libFuzzer target: Standard MIDI Files copied, cut and pasted through the MIDI clipboard as a
// request of eight bytes asks, and texts given to every kind of event parameter, through the
// entry point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "MIDI/Model/MidiClipboardFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzMidiClipboard)
