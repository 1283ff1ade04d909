// libFuzzer target: arbitrary bytes read by the recognition engine's TIFF reader (every page
// described, read raw and into an image) and loaded as an engine image, through the entry point
// that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "Recognition/EngineTiffFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzEngineTiff)
