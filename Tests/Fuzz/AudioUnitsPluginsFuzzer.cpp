// libFuzzer target: arbitrary bytes into the Audio Units plug-in lists' reader and the plug-in
// text reader, through the entry point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "Playback/AudioUnits/AudioUnitsPluginsFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzAudioUnitsPlugins)
