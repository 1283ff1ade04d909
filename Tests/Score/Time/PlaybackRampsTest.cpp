// The velocity ramp of dynamics spans and the tempo ramp of accelerandos, across measure
// boundaries.

#include "Score/Time/PlaybackRamps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vq::PlaybackRamps::CrescendoVelocities;
using vq::PlaybackRamps::DynamicsSpanEnds;
using vq::PlaybackRamps::DynamicsSpanInput;
using vq::PlaybackRamps::TempoRampInput;
using vq::PlaybackRamps::TempoStep;
using vq::PlaybackRamps::TempoSteps;

constexpr uint32_t k120 = 500000; // microseconds per quarter at 120 bpm

std::vector<int> Bpms(const std::vector<TempoStep>& steps)
{
    std::vector<int> bpms;
    for (const TempoStep& step : steps)
        bpms.push_back(step.bpm);
    return bpms;
}

TEST(PlaybackRampsTest, CrescendoVelocitiesRunOnALineBetweenTheEnds)
{
    EXPECT_EQ(CrescendoVelocities(60, 111, {0, 60, 120}), (std::vector<int>{60, 85, 111}));
    EXPECT_EQ(CrescendoVelocities(111, 60, {0, 60, 120}), (std::vector<int>{111, 86, 60}));
    // Notes at one time all get the begin velocity.
    EXPECT_EQ(CrescendoVelocities(60, 111, {480, 480}), (std::vector<int>{60, 60}));
    // Equal velocities or no notes leave the notes as they are.
    EXPECT_TRUE(CrescendoVelocities(85, 85, {0, 10}).empty());
    EXPECT_TRUE(CrescendoVelocities(60, 111, {}).empty());
    EXPECT_EQ(CrescendoVelocities(-20, 300, {0, 50, 100}), (std::vector<int>{0, 127, 127}));
}

// A dynamics span sets out from the velocity in force and ends at the next mark in its direction,
// else where the ratio of its levels takes the velocity in force.
TEST(PlaybackRampsTest, ADynamicsSpanSetsOutFromTheVelocityInForce)
{
    struct Case
    {
        const char* name;
        DynamicsSpanInput input;
        int begin;
        int end;
    };
    const Case cases[] = {
        {"crescendo after f, no mark after it", {90, 700, 1300, true, -1}, 90, 127},
        {"crescendo after p, no mark after it", {60, 700, 1300, true, -1}, 60, 111},
        {"diminuendo after f, no mark after it", {90, 1300, 700, false, -1}, 90, 48},
        {"crescendo to the ff after it", {60, 700, 1300, true, 100}, 60, 100},
        {"diminuendo to the p after it", {90, 1300, 700, false, 60}, 90, 60},
        {"a subito p after a crescendo", {90, 700, 1300, true, 60}, 90, 127},
        {"a subito f after a diminuendo", {60, 1300, 700, false, 90}, 60, 32},
        {"the same mark after it", {90, 700, 1300, true, 90}, 90, 127},
        {"equal levels", {85, 1000, 1000, true, -1}, 85, 85},
        {"a begin level of nothing", {85, 0, 500, true, -1}, 85, 127},
        {"a velocity in force out of range", {200, 700, 700, true, -1}, 127, 127},
    };
    for (const Case& c : cases) {
        const auto velocities = DynamicsSpanEnds(c.input);
        EXPECT_EQ(velocities.begin, c.begin) << c.name;
        EXPECT_EQ(velocities.end, c.end) << c.name;
    }
}

TEST(PlaybackRampsTest, AnAccelerandoStepsTenTimesAndRestoresTheTempo)
{
    TempoRampInput in;
    in.begin = 1000;
    in.end = 2200;
    in.tempoBPM = 120;
    in.tempoMicroseconds = k120;
    in.beginValue = 100;
    in.endValue = 150;
    in.measureStart = 0;
    in.measureEnd = 5000;
    const auto steps = TempoSteps(in);
    EXPECT_EQ(Bpms(steps), (std::vector<int>{126, 133, 140, 146, 153, 160, 166, 173, 180, 120}));
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps.front().time, 1120);
    EXPECT_EQ(steps.back().time, 2200);
    EXPECT_EQ(steps.back().microsecondsPerQuarter, k120);
    EXPECT_EQ(steps.front().microsecondsPerQuarter, 60000000u / 126);

    // Over two measures: the first takes the steps before its end and does not restore; the
    // second takes the rest and restores.
    in.measureEnd = 1600;
    const auto firstPart = TempoSteps(in);
    EXPECT_EQ(Bpms(firstPart), (std::vector<int>{126, 133, 140, 146, 153}));
    in.measureStart = 1600;
    in.measureEnd = 5000;
    const auto secondPart = TempoSteps(in);
    EXPECT_EQ(Bpms(secondPart), (std::vector<int>{160, 166, 173, 180, 120}));
    EXPECT_EQ(secondPart.front().time, 1720);

    // Too short, or no change: nothing.
    in.end = 1009;
    EXPECT_TRUE(TempoSteps(in).empty());
    in.end = 2200;
    in.endValue = 100;
    EXPECT_TRUE(TempoSteps(in).empty());
}

TEST(PlaybackRampsTest, TheMeasureThatReachesTheEndAlwaysRestores)
{
    // h = 120, so the last step t0 + 1200 = 2200 falls before the end 2209; a boundary at
    // 2205 leaves the last measure without a step of its own.
    TempoRampInput in;
    in.begin = 1000;
    in.end = 2209;
    in.tempoBPM = 120;
    in.tempoMicroseconds = k120;
    in.beginValue = 100;
    in.endValue = 50;
    in.measureStart = 0;
    in.measureEnd = 2205;
    const auto first = TempoSteps(in);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.back().microsecondsPerQuarter, k120);
    in.measureStart = 2205;
    in.measureEnd = 4000;
    const auto last = TempoSteps(in);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].time, 2209);
    EXPECT_EQ(last[0].microsecondsPerQuarter, k120);

    // An end value of 0 never asks for less than 1 bpm.
    in.measureStart = 0;
    in.endValue = 0;
    for (const TempoStep& step : TempoSteps(in)) {
        EXPECT_GE(step.bpm, 1) << step.time;
        EXPECT_GT(step.microsecondsPerQuarter, 0u) << step.time;
    }
}

} // namespace
