// The committed inputs of the XML document fuzz target, replayed in the normal test run.

#include "Exchange/Xml/XmlDocumentFuzzEntry.h"
#include "Support/FuzzCorpus.h"
#include "TestsDir.h"

TEST(XmlDocumentFuzzCorpusTest, EveryCommittedInputKeepsTheTreeSound)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/Exchange/Corpus/Xml", vq::test::FuzzXmlDocument);
}
