#include "MIDI/File/MidiFileFuzzEntry.h"
#include "TestsDir.h"

#include "Support/FuzzCorpus.h"

namespace {

TEST(MidiFileFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/MIDI/Corpus/Files", vq::test::FuzzMidiFile);
}

} // namespace
