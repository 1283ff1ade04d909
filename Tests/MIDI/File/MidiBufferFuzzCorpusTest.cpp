/*
 * Replays the committed MIDI buffer inputs through FuzzMidiBuffer as an ordinary unit test.
 */
#include "MIDI/File/MidiBufferFuzzEntry.h"
#include "TestsDir.h"

#include "Support/FuzzCorpus.h"

namespace {

TEST(MidiBufferFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/MIDI/Corpus/Buffer", vq::test::FuzzMidiBuffer);
}

} // namespace
