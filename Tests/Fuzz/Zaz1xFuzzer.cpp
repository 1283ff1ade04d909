// libFuzzer target: arbitrary bytes into the 1.x reader through the entry point that the corpus
// test replays.

#include "Fuzz/FuzzMain.h"
#include "Score/File/Zaz1x/Zaz1xFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzZaz1x)
