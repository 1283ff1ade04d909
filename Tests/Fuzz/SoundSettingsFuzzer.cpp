// libFuzzer target: arbitrary bytes into the sound settings' readers and the short-message
// parser, through the entry point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "Playback/Devices/SoundSettingsFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzSoundSettings)
