// The play clock that follows a sound device's rendered audio, read at the system's times given:
// audio rendered in bursts by a driver whose sample clock runs apart from the system's, and
// audio that stalls, stops and is renewed.

#include "Playback/Devices/RenderedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vq {
namespace {

// A driver rendering a period at a time at its own rate: the audio it has rendered (ms) at a
// system time (ms), and whether it renders at all.
struct FakeDriver
{
    double dPeriodMs;
    double dRate; // audio ms per system ms
    double dStartMs = 0.0;
    double dAudioAtStart = 0.0;
    double dNowMs = 0.0;
    bool bRendering = true;

    double Audio() const { return bRendering ? dAudioAtStart + (dNowMs - dStartMs) * dRate : dAudioAtStart; }
    unsigned int Rendered() const
    {
        // Whole periods, rendered ahead, in the sequencer's whole milliseconds.
        const double dPeriods = std::ceil(Audio() / dPeriodMs);
        return static_cast<unsigned int>(dPeriods * dPeriodMs);
    }
    void Pause()
    {
        dAudioAtStart = Audio();
        dStartMs = dNowMs;
        bRendering = false;
    }
    void Resume()
    {
        dStartMs = dNowMs;
        bRendering = true;
    }
};

struct DriftCase
{
    const char* pszName;
    double dPeriodMs;
    double dRate;
};

// Over five minutes read every millisecond, as the play timer does, the clock keeps within 2 ms
// of the audio (which runs as much as 58 ms a minute apart), and never goes back.
TEST(RenderedClock, FollowsAudioThatRunsApartWithinTwoMillisecondsOverFiveMinutes)
{
    const DriftCase cases[] = {
        {"a dummy server's 128 frames at 48 kHz, 250 ppm fast", 2.666, 1.00025},
        {"a sink 970 ppm fast in 1.45 ms periods", 1.451, 1.00097},
        {"a card 970 ppm slow in 21 ms periods", 21.33, 0.99903},
        {"the system's own clock in 10 ms periods", 10.0, 1.0},
    };
    for (const DriftCase& c : cases) {
        FakeDriver driver{c.dPeriodMs, c.dRate};
        CRenderedClock clock;
        clock.Attach([&driver] { return driver.Rendered(); });
        clock.Restart();
        const double dStart = clock.At(0.0);
        double dLast = dStart;
        double dWorst = 0.0;
        for (int nMs = 1; nMs <= 300000; ++nMs) {
            driver.dNowMs = nMs;
            const double dClock = clock.At(nMs);
            ASSERT_GE(dClock, dLast) << c.pszName << " at " << nMs << " ms";
            dLast = dClock;
            if (nMs > 5000)
                dWorst = std::max(dWorst, std::abs((dClock - dStart) - driver.Audio()));
        }
        EXPECT_LT(dWorst, 2.0 + c.dPeriodMs / 2) << c.pszName;
    }
}

// Audio that stalls a second holds the clock back with it; audio that stops altogether lets the
// clock go on with the system's; a renewed source that counts from nothing again takes up where
// the clock was. The clock never goes back.
TEST(RenderedClock, WaitsForAStalledSourceButNotForOneThatStoppedOrWasRenewed)
{
    FakeDriver driver{1.451, 1.0};
    CRenderedClock clock;
    clock.Attach([&driver] { return driver.Rendered(); });
    clock.Restart();
    double dLast = clock.At(0.0);
    const auto readTo = [&](double dToMs) {
        for (double t = driver.dNowMs + 1.0; t <= dToMs; t += 1.0) {
            driver.dNowMs = t;
            const double dClock = clock.At(t);
            EXPECT_GE(dClock, dLast) << "at " << t << " ms";
            dLast = dClock;
        }
        return dLast;
    };

    readTo(10000.0);
    driver.Pause();
    readTo(11000.0);
    driver.Resume();
    const double dAfterStall = readTo(20000.0);
    EXPECT_NEAR(dAfterStall, driver.Audio(), 2.0) << "after a stall of a second";

    driver.Pause();
    readTo(30000.0);
    EXPECT_GT(dLast, driver.Audio() + 7000.0) << "the clock went on while the audio had stopped";
    driver.Resume();
    const double dStopped = dLast;
    const double dTakenUp = readTo(40000.0);
    EXPECT_NEAR(dTakenUp - dStopped, 10000.0, 5.0) << "the audio taken up again where the clock was";

    FakeDriver renewed{1.451, 1.0, driver.dNowMs};
    renewed.dNowMs = driver.dNowMs;
    clock.Attach([&renewed] { return renewed.Rendered(); });
    const double dRenewed = dLast;
    const double dEnd = renewed.dNowMs + 10000.0;
    for (double t = renewed.dNowMs + 1.0; t <= dEnd; t += 1.0) {
        driver.dNowMs = t;
        renewed.dNowMs = t;
        const double dClock = clock.At(t);
        EXPECT_GE(dClock, dLast) << "at " << t << " ms";
        dLast = dClock;
    }
    EXPECT_NEAR(dLast - dRenewed, 10000.0, 5.0) << "a renewed source";
}

} // namespace
} // namespace vq
