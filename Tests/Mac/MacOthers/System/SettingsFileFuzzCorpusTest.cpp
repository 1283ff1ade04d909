/*
 * Runs the committed fuzz inputs through FuzzSettingsFile as part of the ordinary test run.
 */
#include "Mac/MacOthers/System/SettingsFileFuzzEntry.h"
#include "TestsDir.h"

#include "Support/FuzzCorpus.h"

namespace {

TEST(SettingsFileFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/Mac/MacOthers/System/Corpus", vq::test::FuzzSettingsFile);
}

} // namespace
