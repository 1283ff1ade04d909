// libFuzzer target: arbitrary bytes read as a recognised-symbol document, which must then save
// and read again to the same text, through the entry point that the corpus test replays.

#include "Exchange/DocData/DocDataFuzzEntry.h"
#include "Fuzz/FuzzMain.h"

VQ_FUZZ_MAIN(vq::test::FuzzDocData)
