// The arithmetic of articulations, slurs, arpeggios and styles in playback, case by case.

#include "Score/Time/ArticulationPlayback.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

namespace {

using namespace vq::ArticulationPlayback;

// The setting is a percentage added to the velocity: 80 with 15 gives 92. Sforzando adds it twice,
// giving 104, and results stop at 127, so 110 with sforzando does not reach 143.
TEST(ArticulationPlaybackTest, AccentsRaiseTheScoreVelocity)
{
    struct Case
    {
        const char* name;
        int nVelocity;
        bool bSforzando;
        int nSetting;
        // Empty means the accent is switched off and leaves the velocity alone, which differs from
        // a computed 0.
        std::optional<int> expected;
    };
    // Bit 7 of the setting switches the plain accent off. Sforzando disregards that bit and still
    // uses the low seven bits, here 15.
    const Case cases[] = {
        {"default accent", 80, false, 15, 92},
        {"sf", 80, true, 15, 104},
        {"capped", 110, true, 15, 127},
        {"off by bit 7", 80, false, 0x80 | 15, std::nullopt},
        {"sf ignores bit 7", 80, true, 0x80 | 15, 104},
        {"setting 127", 100, false, 127, 127},
        {"zero", 0, false, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AccentedVelocity(c.nVelocity, c.bSforzando, c.nSetting), c.expected);
    }
}

// For staccato the setting is the percentage of the length that is kept, for tenuto the percentage
// that is added: 120 becomes 60 with staccato 50 and 156 with tenuto 30.
TEST(ArticulationPlaybackTest, StaccatoAndTenutoLengths)
{
    struct Case
    {
        const char* name;
        int64_t nLength;
        bool bShortening;
        int nSetting;
        int64_t nOffset;
        bool bLast;
        std::optional<int64_t> expected;
    };
    // Fractions are dropped, so half of 3 ticks is 1, and a result of 0 is raised to 1 tick so
    // that the note still sounds. In the last measure a note may not pass the end: from 360 only
    // 120 of the 240 ticks fit before 480. At 480 nothing fits, and there is no result.
    const Case cases[] = {
        {"staccato 50", 120, true, 50, 0, false, 60},
        {"tenuto 30", 120, false, 30, 0, false, 156},
        {"staccato 0 plays a tick", 120, true, 0, 0, false, 1},
        {"staccato of a 3-tick note", 3, true, 50, 0, false, 1},
        {"tenuto 100 on the last quarter of the last measure", 120, false, 100, 360, true, 120},
        {"tenuto past the end of a measure that is not the last", 120, false, 100, 360, false, 240},
        {"off", 120, true, 0x80 | 50, 0, false, std::nullopt},
        {"no room left in the last measure", 120, false, 30, 480, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 480 is the length of the measure, four quarters of 120 ticks.
        EXPECT_EQ(ArticulatedLength(c.nLength, c.bShortening, c.nSetting, c.nOffset, 480, c.bLast), c.expected);
    }
}

TEST(ArticulationPlaybackTest, SlurredLengths)
{
    struct Case
    {
        const char* name;
        int64_t nTime;
        int64_t nLength;
        int nPercent;
        bool bOff;
        std::optional<int64_t> expected;
    };
    // Three quarters at 0, 120 and 240: the slur ends at 360.
    const Case cases[] = {
        {"first", 0, 120, 25, false, 150},
        {"second", 120, 120, 25, false, 150},
        {"last capped at the end", 240, 120, 25, false, 120},
        {"extension off", 0, 120, 25, true, 120},
        {"127 per cent", 0, 120, 127, false, 272},
        {"a note past the end", 400, 120, 25, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SlurredLength(c.nTime, c.nLength, c.nPercent, c.bOff, 360), c.expected);
    }
}

TEST(ArticulationPlaybackTest, ArpeggioStarts)
{
    // A note is given as start, end and pitch, so these last 120 ticks. The spread is 120 x 32 /
    // 128 = 30 ticks over four pitches, steps of 7.5 that round to 8, 15 and 23. The results carry
    // each note's index in the input, and the flag starts from the top.
    const std::vector<ChordNote> chord = {{480, 600, 60}, {480, 600, 64}, {480, 600, 67}, {480, 600, 72}};
    EXPECT_EQ(ArpeggioStarts(chord, 32, false), (std::vector<SpreadStart>{{0, 480}, {1, 488}, {2, 495}, {3, 503}}));
    EXPECT_EQ(ArpeggioStarts(chord, 32, true), (std::vector<SpreadStart>{{3, 480}, {2, 488}, {1, 495}, {0, 503}}));
    // Notes given in another order are ordered by pitch; unisons start together.
    EXPECT_EQ(ArpeggioStarts({{0, 120, 67}, {0, 120, 60}, {0, 120, 60}}, 64, false),
              (std::vector<SpreadStart>{{1, 0}, {2, 0}, {0, 30}}));
    struct Case
    {
        const char* name;
        std::vector<ChordNote> notes;
        int nDuration;
    };
    // An empty result tells the caller to leave the chord as it is. In the third case w is the
    // length times the duration, 3 x 32 = 96, too little for a single tick.
    const Case unchanged[] = {
        {"starts apart", {{0, 120, 60}, {10, 120, 64}}, 32},
        {"unison", {{0, 120, 60}, {0, 120, 60}}, 32},
        {"w below 128", {{0, 3, 60}, {0, 3, 64}}, 32},
        {"duration 0", {{0, 120, 60}, {0, 120, 64}}, 0},
        {"empty", {}, 32},
    };
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ArpeggioStarts(c.notes, c.nDuration, false).empty());
    }
    // Duration 255 spreads over nearly twice the shortest note: the notes keep their ends, so the
    // group leaves those whose start would pass it.
    const auto wide = ArpeggioStarts({{0, 120, 60}, {0, 120, 64}}, 255, false);
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[1].start, 120);
}

TEST(ArticulationPlaybackTest, SwungEighths)
{
    // The pair is split two to one: 60 and 60 become 80 and 40. Fractions are dropped, so 61 gives
    // 81 and 40.
    EXPECT_EQ(SwingFirstLength(60), 80);
    EXPECT_EQ(SwingSecondLength(60), 40);
    EXPECT_EQ(SwingFirstLength(61), 81);
    EXPECT_EQ(SwingSecondLength(61), 40);
}

TEST(ArticulationPlaybackTest, RandomShifts)
{
    constexpr uint32_t kMiddle = 1u << 30; // draws 0: no change
    constexpr uint32_t kTop = 0x7FFFFFFF;
    struct Case
    {
        const char* name;
        int64_t nOffset;
        uint32_t nDraw1;
        uint32_t nDraw2;
        std::optional<RandomShift> expected;
    };
    // With ranges 5 and 15 the top draws add 4 and 19, the lowest take away 5 and 19. A start of 2
    // - 5 = -3 is mirrored to 3, while 478 + 4 would pass 480 and so gives no shift at all, for
    // the velocity either.
    const Case cases[] = {
        {"middle draws change nothing", 100, kMiddle, kMiddle, RandomShift{100, 64}},
        {"largest draws", 100, kTop, kTop, RandomShift{104, 83}},
        {"smallest draws", 100, 0, 0, RandomShift{95, 45}},
        {"a start before the system is reflected", 2, 0, kMiddle, RandomShift{3, 64}},
        {"at the system end nothing moves", 478, kTop, kTop, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RandomlyShifted(c.nOffset, 64, 5, 15, c.nDraw1, c.nDraw2, 480), c.expected);
    }
    // Over many draws the start moves less than the time range and the velocity by at most
    // 1.27 times the velocity range.
    std::set<int64_t> offsets;
    for (uint32_t i = 1; i < 1000; ++i) {
        // The largest product, 999 x 2147483, stays below 2^31, so the draws cover nearly the
        // whole range without overflowing.
        const uint32_t a = i * 2147483u;
        const uint32_t b = (1000 - i) * 2147483u;
        const auto shift = RandomlyShifted(240, 64, 5, 15, a, b, 480);
        ASSERT_TRUE(shift);
        EXPECT_LT(std::abs(shift->offset - 240), 5);
        EXPECT_LE(std::abs(shift->velocity - 64), 19);
        offsets.insert(shift->offset);
    }
    // Guards against a shift that keeps within the limits merely by hardly moving.
    EXPECT_GT(offsets.size(), 5u);
}

} // namespace
