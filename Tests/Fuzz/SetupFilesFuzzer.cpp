// libFuzzer target: arbitrary bytes into the drum-pattern and chord-library readers through the
// entry point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "Score/Setup/SetupFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzSetupFiles)
