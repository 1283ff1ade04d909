// libFuzzer target: arbitrary bytes read as a multi-page TIFF in memory, unchanged and in black
// and white, written as LZW and read again, through the entry point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "ImageEditor/ImageFilesFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzTiffSets)
