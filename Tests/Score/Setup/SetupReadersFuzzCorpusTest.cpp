/*
 * Replays stored inputs through ten reader checks, driven by a table that pairs a corpus folder
 * with the function its files are meant for. The folder's last name matches the function's name
 * after the word Fuzz, so a new reader needs one row and one folder.
 */
#include "Score/Setup/SetupReadersFuzzEntry.h"
#include "TestsDir.h"

#include "Support/FuzzCorpus.h"

namespace {

// Every committed input of each set-up reader, among them every one that once broke it, goes
// through that reader's fuzz entry point with the normal compiler.
TEST(SetupReadersFuzzCorpusTest, CommittedInputsPassEachReadersEntryPoint)
{
    struct Case
    {
        const char* corpus;
        // The entry points share this signature, which lets one loop drive them all.
        bool (*entry)(const uint8_t*, size_t);
    } const cases[] = {
        {VQ_TESTS_DIR "/Score/Setup/Corpora/VoiceTemplateText", vq::test::FuzzVoiceTemplateText},
        {VQ_TESTS_DIR "/Score/Setup/Corpora/VoiceTableFile", vq::test::FuzzVoiceTableFile},
        {VQ_TESTS_DIR "/Score/Setup/Corpora/NewScoreTemplateList", vq::test::FuzzNewScoreTemplateList},
        {VQ_TESTS_DIR "/Score/Setup/Corpora/CustomInstrumentNames", vq::test::FuzzCustomInstrumentNames},
        {VQ_TESTS_DIR "/Score/Setup/Corpora/TextStyleLibrary", vq::test::FuzzTextStyleLibrary},
        {VQ_TESTS_DIR "/Score/Setup/Corpora/StaveSizes", vq::test::FuzzStaveSizes},
        {VQ_TESTS_DIR "/Score/Setup/Corpora/PaletteBlock", vq::test::FuzzPaletteBlock},
        {VQ_TESTS_DIR "/Score/Setup/Corpora/TabTemplates", vq::test::FuzzTabTemplates},
        {VQ_TESTS_DIR "/Score/Setup/Corpora/DrumSetTemplates", vq::test::FuzzDrumSetTemplates},
        {VQ_TESTS_DIR "/Score/Setup/Corpora/PageLayouts", vq::test::FuzzPageLayouts},
    };
    for (const Case& c : cases) {
        // Adds the folder to any failure reported inside the replay helper, and lasts for one pass
        // of the loop. A fatal assertion in the helper leaves only the helper, so the remaining
        // rows still run.
        SCOPED_TRACE(c.corpus);
        vq::test::ReplayFuzzCorpus(c.corpus, c.entry);
    }
}

} // namespace
