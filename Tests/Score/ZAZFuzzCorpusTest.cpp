#include "Score/ZAZFuzzEntry.h"

#include "Support/FuzzCorpus.h"

namespace {

// Every committed input, among them every one that once crashed the reader, goes through the
// fuzzer's own entry point with the normal compiler.
TEST(ZAZFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/Score/Corpus", vq::test::FuzzZAZStream);
}

} // namespace
