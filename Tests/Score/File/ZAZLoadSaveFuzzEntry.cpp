#include "Score/File/ZAZLoadSaveFuzzEntry.h"

#include "Support/MirrorFileCheck.h"
#include "Support/QuietScoreLoad.h"
#include "Support/ScoreBuilder.h"
#include "Support/ZAZStreamBuilder.h"

#include <optional>

namespace vq::test {

namespace {

// The load a program's document makes, but for the layout that only a view needs.
LoadedScore LoadWithoutLayout(const Bytes& stream)
{
    LoadedScore result{std::make_unique<TestScoreDocument>(), std::make_unique<CScore>(), false};
    auto loader = MakeLoader(stream);
    result.bLoaded = result.score->CreateScore(result.document.get(), *loader, false);
    return result;
}

// One round: the bytes saved by the score they open as; nothing when they do not open or the
// score cannot be written. The score's mirror writes a file that reads back (bMirrored false
// when it does not).
std::optional<Bytes> LoadAndSave(const Bytes& stream, bool& bMirrored)
{
    const LoadedScore loaded = LoadWithoutLayout(stream);
    if (!loaded.bLoaded)
        return std::nullopt;
    bMirrored = MirrorWritesAFileThatReadsBack(*loaded.document, *loaded.score);
    return loaded.Save();
}

} // namespace

bool FuzzZAZLoadAndSave(const uint8_t* pData, size_t nSize)
{
    const ScopedQuietScoreLoad quiet;
    bool bMirrored = true;
    const std::optional<Bytes> once = LoadAndSave(Bytes(pData, pData + nSize), bMirrored);
    if (!once)
        return bMirrored;
    // One save reaches a fixed point: what it wrote opens and saves to the same bytes.
    const std::optional<Bytes> twice = LoadAndSave(*once, bMirrored);
    return bMirrored && twice && *twice == *once;
}

} // namespace vq::test
