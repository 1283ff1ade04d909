/*
 * Replays the committed corpus inputs through the fuzz entry point as one ordinary gtest case.
 */
#include "Mac/MacMFC/Properties/PropertyBlockFuzzEntry.h"
#include "TestsDir.h"

#include "Support/FuzzCorpus.h"

namespace {

TEST(PropertyBlockFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/Mac/MacMFC/Properties/Corpus", vq::test::FuzzPropertyBlock);
}

} // namespace
