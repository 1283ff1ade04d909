/*
 * Replays the committed event corpus through FuzzMidiEvent as an ordinary test, without a fuzzer.
 */
#include "MIDI/Events/MidiEventFuzzEntry.h"
#include "TestsDir.h"

#include "Support/FuzzCorpus.h"

namespace {

TEST(MidiEventFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/MIDI/Corpus/Events", vq::test::FuzzMidiEvent);
}

} // namespace
