#include "Score/File/ZAZLoadSaveFuzzEntry.h"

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
// score cannot be written.
std::optional<Bytes> LoadAndSave(const Bytes& stream)
{
    const LoadedScore loaded = LoadWithoutLayout(stream);
    return loaded.bLoaded ? loaded.Save() : std::nullopt;
}

} // namespace

bool FuzzZAZLoadAndSave(const uint8_t* pData, size_t nSize)
{
    const ScopedQuietScoreLoad quiet;
    const std::optional<Bytes> once = LoadAndSave(Bytes(pData, pData + nSize));
    if (!once)
        return true;
    // One save reaches a fixed point: what it wrote opens and saves to the same bytes.
    const std::optional<Bytes> twice = LoadAndSave(*once);
    return twice && *twice == *once;
}

} // namespace vq::test
