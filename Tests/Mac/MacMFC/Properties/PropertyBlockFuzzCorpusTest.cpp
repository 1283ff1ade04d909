#include "Mac/MacMFC/Properties/PropertyBlockFuzzEntry.h"

#include "Support/FuzzCorpus.h"

namespace {

TEST(PropertyBlockFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    vq::test::ReplayFuzzCorpus(VQ_FUZZ_CORPUS, vq::test::FuzzPropertyBlock);
}

} // namespace
