// libFuzzer target: arbitrary bytes read as a PDF (pages counted, each rendered in grey at
// 20 dpi), through the entry point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "ImageEditor/Pdf/PdfFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzPdf)
