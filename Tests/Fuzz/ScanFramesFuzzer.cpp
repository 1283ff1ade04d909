// libFuzzer target: arbitrary bytes taken as the frames a scanner back end hands over, laid into
// rows and converted into an image record, through the entry point the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "ImageEditor/Scanning/ScanFramesFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzScanFrames)
