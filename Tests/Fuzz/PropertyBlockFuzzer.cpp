// libFuzzer target: arbitrary bytes into the reader of property blocks, through the entry
// point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "Mac/MacMFC/Properties/PropertyBlockFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzPropertyBlock)
