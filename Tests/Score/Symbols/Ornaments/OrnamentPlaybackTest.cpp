// The notes mordents, turns, one-stem tremolos and glissandos play, case by case.

#include "Score/Symbols/Ornaments/OrnamentPlayback.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vq::OrnamentPlayback;

TEST(OrnamentPlaybackTest, MordentsAndTurns)
{
    EXPECT_EQ(SplitMordentNote({0, 80, 60}, 62), (std::vector<PlayedNote>{{0, 10, 60}, {10, 10, 62}, {20, 60, 60}}));
    EXPECT_TRUE(SplitMordentNote({0, 7, 60}, 62).empty());
    EXPECT_EQ(SplitMordentNote({100, 8, 60}, 59), (std::vector<PlayedNote>{{100, 1, 60}, {101, 1, 59}, {102, 6, 60}}));
    // A turn on 102 ticks: five notes of 20, main, lower, main, upper, main; 2 ticks silent.
    EXPECT_EQ(SplitTurnNote({0, 102, 64}, 62, 65),
              (std::vector<PlayedNote>{{0, 20, 64}, {20, 20, 62}, {40, 20, 64}, {60, 20, 65}, {80, 20, 64}}));
    EXPECT_TRUE(SplitTurnNote({0, 4, 64}, 62, 65).empty());
}

TEST(OrnamentPlaybackTest, TremoloStrokesOnOneNote)
{
    struct Case
    {
        const char* name;
        int32_t nLength;
        int nStrokes;
        std::vector<PlayedNote> expected;
    };
    const Case cases[] = {
        {"one stroke on a quarter", 120, 1, {{0, 40, 60}, {60, 40, 60}}},
        {"no stroke repeats every quarter", 240, 0, {{0, 80, 60}, {120, 80, 60}}},
        {"no stroke on a quarter: no room", 120, 0, {}},
        {"two strokes", 120, 2, {{0, 20, 60}, {30, 20, 60}, {60, 20, 60}, {90, 20, 60}}},
        {"a note between one and two periods keeps only itself", 90, 1, {{0, 40, 60}}},
        {"a period under a tick plays the note as written", 120, 7, {}},
        {"127 strokes", 120, 127, {}},
        {"-128 strokes", 120, -128, {}},
        {"20 strokes", 120, 20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RepeatTremoloNote({0, c.nLength, 60}, 120, c.nStrokes), c.expected);
    }
    // Six strokes at division 120: a period of 1.875 ticks, never more than one note a tick.
    const auto fine = RepeatTremoloNote({0, 120, 60}, 120, 6);
    EXPECT_LE(fine.size(), 120u);
    EXPECT_GT(fine.size(), 60u);
}

TEST(OrnamentPlaybackTest, GlissandoSteps)
{
    const auto up = GlideBetween(0, 60, 80, 120, 64, 80);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->firstLength, 30);
    EXPECT_EQ(up->steps, (std::vector<GlideNote>{{30, 30, 61, 80}, {60, 30, 62, 80}, {90, 30, 63, 80}}));
    const auto down = GlideBetween(0, 67, 40, 210, 60, 110);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->firstLength, 30);
    ASSERT_EQ(down->steps.size(), 6u);
    EXPECT_EQ(down->steps.front(), (GlideNote{30, 30, 66, 40}));
    EXPECT_EQ(down->steps[1], (GlideNote{60, 30, 65, 50}));
    EXPECT_EQ(down->steps.back(), (GlideNote{180, 30, 61, 90}));
    // Steps shorter than half a tick make no note, but the velocity still steps on.
    const auto dense = GlideBetween(0, 0, 0, 10, 127, 127);
    ASSERT_TRUE(dense);
    EXPECT_EQ(dense->firstLength, 1);
    EXPECT_LE(dense->steps.size(), 10u);
    for (const GlideNote& step : dense->steps) {
        EXPECT_GE(step.length, 1);
        // The velocity follows the pitch: one step of both per semitone.
        EXPECT_EQ(step.velocity, step.pitch - 1);
    }
    // A semitone, or a target that does not start later, plays as written.
    EXPECT_FALSE(GlideBetween(0, 60, 80, 120, 61, 80));
    EXPECT_FALSE(GlideBetween(120, 60, 80, 120, 64, 80));
    EXPECT_FALSE(GlideBetween(120, 60, 80, 0, 64, 80));
}

} // namespace
