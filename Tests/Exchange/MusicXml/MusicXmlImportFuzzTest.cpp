// The committed inputs of the MusicXML import fuzz target, replayed in the normal test run.

#include "Exchange/MusicXml/MusicXmlImportFuzzEntry.h"
#include "Support/FuzzCorpus.h"
#include "TestsDir.h"

TEST(MusicXmlImportFuzzCorpusTest, EveryCommittedInputImportsIntoAScoreThatLoadsAgain)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/Exchange/Corpus/MusicXml", vq::test::FuzzMusicXmlImport);
}
