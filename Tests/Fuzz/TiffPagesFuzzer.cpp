// libFuzzer target: arbitrary bytes read as TIFF pages and handed to the image facade's
// correction and scaling, through the entry point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "ImageEditor/TiffFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzTiffPages)
