// libFuzzer target: arbitrary bytes loaded as a classifier net's weight array, and a loaded net
// run, through the entry point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "Recognition/Nets/NetWeightsFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzNetWeights)
