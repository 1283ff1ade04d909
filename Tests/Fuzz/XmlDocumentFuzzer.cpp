// libFuzzer target: arbitrary bytes parsed into an XML document whose tree must hold together,
// through the entry point that the corpus test replays.

#include "Exchange/Xml/XmlDocumentFuzzEntry.h"
#include "Fuzz/FuzzMain.h"

VQ_FUZZ_MAIN(vq::test::FuzzXmlDocument)
