// libFuzzer target: arbitrary bytes into the ZAZ reader through the entry point that the corpus
// test replays.

#include "Fuzz/FuzzMain.h"
#include "Score/File/ZAZFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzZAZStream)
