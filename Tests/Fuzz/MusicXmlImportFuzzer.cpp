// libFuzzer target: arbitrary bytes imported as MusicXML into a new score, which must save and
// load again, through the entry point that the corpus test replays.

#include "Exchange/MusicXml/MusicXmlImportFuzzEntry.h"
#include "Fuzz/FuzzMain.h"

VQ_FUZZ_MAIN(vq::test::FuzzMusicXmlImport)
