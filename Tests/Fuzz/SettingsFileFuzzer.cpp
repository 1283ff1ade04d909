// libFuzzer target: arbitrary bytes into the reader of the typed settings file, through the
// entry point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "Mac/MacOthers/System/SettingsFileFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzSettingsFile)
