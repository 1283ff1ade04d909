// The tablature duration guesser: the length the system votes for, the measure's spacing in
// percent, and the values the greedy fit gives.
#include "Score/Symbols/Notes/TabulatureDurationGuess.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

using vq::CDurationChunk;
using vq::CGuessTABDuration;
using vq::test::ScoreBuilder;

constexpr int32_t kWhole = CDurationChunk::kTicksPerWhole;
constexpr vq::ZAZ_DURATION kEighth = 5;
constexpr vq::ZAZ_DURATION k128th = 9;

// Chords of one value, evenly spaced from position 0, in voice 0 of a measure.
void Fill(ScoreBuilder& grid, int nRow, int nCount, vq::ZAZ_DURATION nValue)
{
    for (int i = 0; i < nCount; ++i)
        grid.Chord(nRow, 0, i * 32768 / nCount, 0, nValue, 0, {0x88004});
}

TEST(TabulatureDurationGuessTest, SystemVotesForTheLength)
{
    struct Case
    {
        const char* pszName;
        // Chords per standard row (value, count); the last row is a tablature.
        std::initializer_list<std::pair<vq::ZAZ_DURATION, int>> rows;
        int32_t nNumerator;
        int32_t nDenominator;
        uint32_t nExpected;
    };
    const Case cases[] = {
        {"full 4/4 staves", {{4, 4}, {4, 4}}, 4, 4, kWhole},
        {"no signature, no votes", {}, 0, 0, kWhole},
        // The signature's vote breaks the tie that the half would win as the first entered.
        {"2/0 is 2/2", {{CDurationChunk::kHalf, 1}, {CDurationChunk::kWhole, 1}}, 2, 0, kWhole},
        {"without a signature the first of equals",
         {{CDurationChunk::kHalf, 1}, {CDurationChunk::kWhole, 1}},
         0,
         0,
         kWhole / 2},
        {"3/4 over an empty staff", {{4, 0}}, 3, 4, kWhole * 3 / 4},
        // A 128th rounds to no eighth and casts no vote.
        {"tiny measures", {{k128th, 1}, {k128th, 1}}, 0, 0, kWhole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ScoreBuilder grid(static_cast<int>(c.rows.size()) + 1, 1);
        int row = 0;
        for (const auto& [value, count] : c.rows) {
            // Hidden measures cast no vote.
            grid.Measure(row, 0)->Show(nullptr, true);
            Fill(grid, row++, count, value);
        }
        grid.Measure(row, 0)->Show(nullptr, true);
        // The tablature row votes for nothing, though its half would win a tie.
        grid.Tablature(row, 0);
        Fill(grid, row, 1, CDurationChunk::kHalf);
        if (c.nNumerator != 0)
            grid.Time(0, c.nNumerator, c.nDenominator);
        grid.System(0)->SetupTimePositions();
        CGuessTABDuration guess;
        const uint32_t target = guess.CalcDestMeasureDuration(grid.System(0));
        EXPECT_EQ(target, c.nExpected);
        guess.SetDestDuration(target);
        guess.GenerateInfo();
        ASSERT_EQ(guess.GetInfo().size(), 18u);
        EXPECT_TRUE(std::isfinite(guess.GetInfo().back().percent));
    }
}

TEST(TabulatureDurationGuessTest, RoundsToEighths)
{
    const std::pair<unsigned, unsigned> cases[] = {{0, 0},         {10751, 0},     {10752, 21504},
                                                   {21504, 21504}, {32255, 21504}, {32256, 43008}};
    for (const auto& [ticks, rounded] : cases)
        EXPECT_EQ(CGuessTABDuration::RoundDuration(ticks), rounded) << ticks;
}

TEST(TabulatureDurationGuessTest, EvenEventsBecomeQuarters)
{
    ScoreBuilder grid(2, 1);
    Fill(grid, 0, 4, 4);
    grid.Tablature(1, 0);
    for (int32_t x : {0, 8192, 16384, 24576})
        grid.TabStem(1, 0, x, 0, kEighth, 1, {{0, 3}});
    grid.Time(0, 4, 4);
    grid.System(0)->SetupTimePositions();

    CGuessTABDuration guess;
    guess.CalculateForMeasure(grid.Measure(1, 0));
    const auto& structure = guess.GetMeasureStructure();
    ASSERT_EQ(structure.size(), 4u);
    for (size_t i = 0; i < structure.size(); ++i) {
        EXPECT_DOUBLE_EQ(structure[i].start, 25.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(structure[i].end, 25.0 * static_cast<double>(i + 1));
        EXPECT_EQ(structure[i].pChunk->GetDuration(), CDurationChunk::kQuarter);
        EXPECT_EQ(structure[i].pChunk->GetNumDots(), 0);
    }
}

TEST(TabulatureDurationGuessTest, SingleEventFillsTheMeasure)
{
    ScoreBuilder grid(1, 1);
    grid.Tablature(0, 0);
    vq::CTabulatureStemChunk* pStem = grid.TabStem(0, 0, 0, 0, kEighth, 0, {{0, 0}});
    grid.Time(0, 3, 4);
    CGuessTABDuration guess;
    guess.CalculateForMeasure(grid.Measure(0, 0));
    EXPECT_EQ(pStem->GetDuration(), CDurationChunk::kHalf);
    EXPECT_EQ(pStem->GetNumDots(), 1);
}

TEST(TabulatureDurationGuessTest, EqualDistancesTakeTheLongerValue)
{
    ScoreBuilder grid(1, 1);
    vq::CTabulatureStemChunk* pStem = grid.TabStem(0, 0, 0, 0, kEighth, 0, {{0, 0}});
    CGuessTABDuration guess;
    // A quarter reaches 80 %, a dotted quarter 120 %.
    guess.SetDestDuration(53760);
    guess.GenerateInfo();
    guess.GenerateMeasureStructure(grid.Measure(0, 0));
    guess.GenerateFitFast();
    guess.ApplyBestFit();
    EXPECT_EQ(pStem->GetDuration(), CDurationChunk::kQuarter);
    EXPECT_EQ(pStem->GetNumDots(), 1);
}

TEST(TabulatureDurationGuessTest, FirstEventFixesTheStartWithoutFirstVoice)
{
    ScoreBuilder grid(1, 1);
    grid.TabStem(0, 0, 4096, 1, kEighth, 0, {{0, 0}});
    vq::CTabulatureStemChunk* pStem = grid.TabStem(0, 0, 18432, 0, kEighth, 0, {{0, 0}});
    CGuessTABDuration guess;
    guess.GenerateInfo();
    guess.GenerateMeasureStructure(grid.Measure(0, 0));
    const auto& structure = guess.GetMeasureStructure();
    ASSERT_EQ(structure.size(), 1u);
    EXPECT_EQ(structure[0].pChunk, pStem);
    EXPECT_DOUBLE_EQ(structure[0].start, 50.0);
    EXPECT_DOUBLE_EQ(structure[0].end, 100.0);
    // The greedy fit runs from 0, so a whole reaches the end.
    guess.GenerateFitFast();
    guess.ApplyBestFit();
    EXPECT_EQ(pStem->GetDuration(), CDurationChunk::kWhole);
}

TEST(TabulatureDurationGuessTest, ExhaustiveSearchScoresAnExactFitZero)
{
    ScoreBuilder grid(1, 1);
    for (int32_t x : {0, 8192, 16384, 24576})
        grid.TabStem(0, 0, x, 0, kEighth, 0, {{0, 0}});
    CGuessTABDuration guess;
    guess.GenerateInfo();
    guess.GenerateMeasureStructure(grid.Measure(0, 0));
    guess.GenerateFit({}, 0, 0.0);
    ASSERT_FALSE(guess.GetFits().empty());
    EXPECT_DOUBLE_EQ(guess.GetFits().back().score, 0.0);
    guess.ApplyBestFit();
    // Only the starts are scored: the last value is whatever reached the end first.
    const auto& structure = guess.GetMeasureStructure();
    for (size_t i = 0; i + 1 < structure.size(); ++i)
        EXPECT_EQ(structure[i].pChunk->GetDuration(), CDurationChunk::kQuarter) << i;
}

} // namespace
