// libFuzzer targets: arbitrary bytes into one reader of the user's set-up files, named by the
// build (VQ_FUZZ_ENTRY), through the entry point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "Score/Setup/SetupReadersFuzzEntry.h"

VQ_FUZZ_MAIN(VQ_FUZZ_ENTRY)
