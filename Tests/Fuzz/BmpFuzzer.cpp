// libFuzzer target: arbitrary bytes read as a BMP in memory, converted unchanged and in black and
// white, through the entry point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "ImageEditor/ImageFilesFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzBmpMemory)
