#include "MIDI/Midi2ScoreFuzzEntry.h"
#include "TestsDir.h"

#include "Support/FuzzCorpus.h"

namespace {

// Every committed MIDI input, the damaged ones among them, converts into notation to its end.
TEST(Midi2ScoreFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/MIDI/Corpus/Files", vq::test::FuzzMidi2Score);
}

} // namespace
