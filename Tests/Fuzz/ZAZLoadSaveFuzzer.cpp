// libFuzzer target: arbitrary bytes into the score loader and saver, without layout, through the
// entry point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "Score/File/ZAZLoadSaveFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzZAZLoadAndSave)
