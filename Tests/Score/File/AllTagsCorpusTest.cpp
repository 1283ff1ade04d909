// One score holding a record of every tag the writer saves: it saves, loads and saves again
// byte-identical, and the fuzz corpus keeps it as the builder wrote it (an input that reaches
// every record reader at once).

#include "Score/File/RecordKinds.h"
#include "Score/File/ZAZTag.h"
#include "Support/CorpusFile.h"
#include "Support/EveryRecordScore.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::Bytes;

constexpr const char* kCorpusName = "all-tags-586.zaz";

// Every record tag the writer saves but the score's header record, which comes first: the
// record kinds that the record loop makes.
std::vector<std::string> SavedTags()
{
    std::vector<std::string> tags;
    for (const RecordKind& kind : GetRecordKinds()) {
        if (kind.IsSaved() && kind.create)
            tags.push_back(ZAZTagText(kind.tag));
    }
    return tags;
}

Bytes BuildScore()
{
    test::WholeScoreBuilder builder;
    builder.WithNameEvents();
    test::AddEveryRecordKindPart(builder);
    return builder.Save();
}

// The records of a saved stream by tag, counted; the header's six bytes are skipped.
std::map<std::string, int> RecordTags(const Bytes& stream)
{
    std::map<std::string, int> tags;
    size_t pos = 6;
    while (pos + 6 <= stream.size()) {
        const std::string tag(stream.begin() + static_cast<std::ptrdiff_t>(pos),
                              stream.begin() + static_cast<std::ptrdiff_t>(pos + 4));
        const size_t length = (static_cast<size_t>(stream[pos + 4]) << 8) | stream[pos + 5];
        if (length == 0)
            break;
        ++tags[tag];
        pos += length;
    }
    return tags;
}

TEST(AllTagsCorpusTest, ScoreWithEveryRecordTagSavesLoadsAndSavesAgainByteIdentical)
{
    const Bytes saved = BuildScore();
    ASSERT_FALSE(saved.empty());
    const std::map<std::string, int> tags = RecordTags(saved);
    const std::vector<std::string> savedTags = SavedTags();
    EXPECT_EQ(tags.count("scor"), 1u);
    EXPECT_EQ(savedTags.size(), 63u);
    for (const std::string& tag : savedTags)
        EXPECT_GE(tags.count(tag), 1u) << tag;
    EXPECT_EQ(tags.size(), savedTags.size() + 1) << "no tag beyond the saved ones";

    // The first load numbers the objects in file order; from then on the bytes stay.
    const test::LoadedScore loaded = test::LoadScore(saved);
    ASSERT_TRUE(loaded.bLoaded);
    const std::optional<Bytes> again = loaded.Save();
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(RecordTags(*again), tags);
    const test::LoadedScore reloaded = test::LoadScore(*again);
    ASSERT_TRUE(reloaded.bLoaded);
    EXPECT_EQ(reloaded.Save(), again);

    // VQ_WRITE_CORPUS names a folder to write the input into when the score changes on purpose.
    if (const char* pszFolder = std::getenv("VQ_WRITE_CORPUS")) {
        std::ofstream file(std::string(pszFolder) + "/" + kCorpusName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(again->data()), static_cast<std::streamsize>(again->size()));
    }
}

TEST(AllTagsCorpusTest, CommittedInputHoldsEveryTagAndRoundTrips)
{
    const Bytes committed = test::CorpusFile(kCorpusName);
    ASSERT_FALSE(committed.empty());
    const std::map<std::string, int> tags = RecordTags(committed);
    for (const std::string& tag : SavedTags())
        EXPECT_GE(tags.count(tag), 1u) << tag;
    const test::LoadedScore loaded = test::LoadScore(committed);
    ASSERT_TRUE(loaded.bLoaded);
    EXPECT_EQ(loaded.Save(), committed);
}

} // namespace
} // namespace vq
