/*
 * Replays the inputs stored under Playback/Corpus/SoundSettings through FuzzSoundSettings as one
 * ordinary gtest case.
 */
#include "Playback/Devices/SoundSettingsFuzzEntry.h"
#include "TestsDir.h"

#include "Support/FuzzCorpus.h"

namespace {

TEST(SoundSettingsFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/Playback/Corpus/SoundSettings", vq::test::FuzzSoundSettings);
}

} // namespace
