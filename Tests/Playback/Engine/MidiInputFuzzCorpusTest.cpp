/*
 * Runs FuzzMidiInput over the inputs kept in Playback/Corpus/MidiInput, so an ordinary test run
 * covers them.
 */
#include "Playback/Engine/MidiInputFuzzEntry.h"
#include "TestsDir.h"

#include "Support/FuzzCorpus.h"

#include <gtest/gtest.h>

namespace {

TEST(MidiInputFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/Playback/Corpus/MidiInput", vq::test::FuzzMidiInput);
}

} // namespace
