/*
 * Replays the committed clipboard inputs through FuzzMidiClipboard, so an ordinary test run covers
 * them.
 */
#include "MIDI/Model/MidiClipboardFuzzEntry.h"
#include "TestsDir.h"

#include "Support/FuzzCorpus.h"

namespace {

TEST(MidiClipboardFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/MIDI/Corpus/Clipboard", vq::test::FuzzMidiClipboard);
}

} // namespace
