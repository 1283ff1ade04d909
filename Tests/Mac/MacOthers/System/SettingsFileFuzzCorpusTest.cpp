#include "Mac/MacOthers/System/SettingsFileFuzzEntry.h"

#include "Support/FuzzCorpus.h"

namespace {

TEST(SettingsFileFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    vq::test::ReplayFuzzCorpus(VQ_FUZZ_CORPUS, vq::test::FuzzSettingsFile);
}

} // namespace
