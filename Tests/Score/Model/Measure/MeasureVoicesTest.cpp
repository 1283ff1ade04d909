// Which voices a measure's events use and the steps from stem to stem along them.

#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace vq;
using vq::test::ScoreBuilder;

constexpr uint32_t kMiddle = 0x88004;

// Events at 0 (voices 0 and 2), 1000 (voice 2, a rest) and 2000 (voice 0).
struct VoicedMeasure : ::testing::Test
{
    // Must stay the first member: the initialisers below run in declaration order and all build on
    // it.
    ScoreBuilder score{1, 1};
    CMeasure* measure = score.Measure(0, 0);
    CDurationChunk* first0 = score.Chord(0, 0, 0, 0, 4, 0, {kMiddle});
    CDurationChunk* first2 = score.Chord(0, 0, 0, 2, 4, 0, {kMiddle});
    CDurationChunk* rest2 = score.Rest(0, 0, 1000, 2, 4);
    CDurationChunk* last0 = score.Chord(0, 0, 2000, 0, 4, 0, {kMiddle});
};

TEST_F(VoicedMeasure, CountsTheVoicesInUse)
{
    int used[4];
    measure->GetVoices(used);
    // Packs the four flags into one number, so a single comparison proves voices 0 and 2 used and
    // 1 and 3 unused.
    EXPECT_EQ(used[0] + 2 * used[1] + 4 * used[2] + 8 * used[3], 1 + 4);
    EXPECT_EQ(measure->GetVoicesCount(), 2);
    // Voices -1 and 4 lie outside the array's range of 0 to 3 and are answered with false.
    for (int voice : {-1, 1, 3, 4})
        EXPECT_FALSE(measure->ContainsVoice(voice)) << voice;
    EXPECT_TRUE(measure->ContainsVoice(2));
    EXPECT_EQ(ScoreBuilder(1, 1).Measure(0, 0)->GetVoicesCount(), 0);
}

TEST_F(VoicedMeasure, StepsFromStemToStem)
{
    std::vector<CDurationChunk*> walk;
    for (CDurationChunk* p = measure->GetNextStem(nullptr); p; p = measure->GetNextStem(p))
        walk.push_back(p);
    // Within an event the lower voice comes first, then the next event; rests are part of the walk
    // too.
    EXPECT_EQ(walk, (std::vector<CDurationChunk*>{first0, first2, rest2, last0}));

    EXPECT_EQ(measure->FindNextStemInVoice(first0, 0), last0);
    EXPECT_EQ(measure->FindNextStemInVoice(nullptr, 2), first2);
    EXPECT_EQ(measure->FindNextStemInVoice(rest2, 2), nullptr);
    // A null start means the search begins beyond the end, so going backwards finds the voice's
    // last stem.
    EXPECT_EQ(measure->FindPrevStemInVoice(nullptr, 0), last0);
    EXPECT_EQ(measure->FindPrevStemInVoice(last0, 2), rest2);
    EXPECT_EQ(measure->FindNextStemInVoice(first0, 4), nullptr);

    // Both start non-null, so a null result below proves that FindNeighbours wrote it.
    CDurationChunk* prev = first0;
    CDurationChunk* next = first0;
    // The voice asked for need not be the chunk's own: rest2 at 1000 lies between voice 0's stems
    // at 0 and 2000.
    measure->FindNeighbours(rest2, 0, prev, next);
    EXPECT_EQ(prev, first0);
    EXPECT_EQ(next, last0);
    measure->FindNeighbours(first2, 2, prev, next);
    EXPECT_EQ(prev, nullptr);
    EXPECT_EQ(next, rest2);

    // A chunk of another measure is not followed.
    ScoreBuilder other(1, 1);
    CDurationChunk* stranger = other.Chord(0, 0, 0, 0, 4, 0, {kMiddle});
    EXPECT_EQ(measure->FindNextStemInVoice(stranger, 0), nullptr);
    EXPECT_EQ(measure->GetNextStem(stranger), nullptr);
}

} // namespace
