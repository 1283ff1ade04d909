// The play clock that follows a sound device's rendered audio, read at the system's times given:
// audio rendered in bursts by a driver whose sample clock runs apart from the system's, and
// audio that stalls, stops and is renewed; and audio rendered ahead into a stream that the
// sink plays on through its gaps.

#include "Playback/Devices/RenderedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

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

// A PulseAudio stream: the sink plays at its own rate, the stream's audio while there is any and
// silence when it has run dry, and the rendering thread renders a period whenever the stream has
// room for one, a little late by the scheduler and now and then much later.
struct FakeStream
{
    double dPeriodMs;
    double dRate; // sink ms per system ms
    // The stream's lead over what is heard when it has room for a period (its buffer).
    double dBufferMs = dPeriodMs;
    double dSinkMs = 0.0;
    double dGapsMs = 0.0;
    double dRenderedMs = 0.0;
    double dReadyAtMs = -1.0;
    double dHeldUntilMs = 0.0;
    uint32_t nRandom = 12345;

    unsigned int Rendered() const { return static_cast<unsigned int>(dRenderedMs); }
    // Runs on to the system's time given, in steps of 0.05 ms.
    void RunTo(double dFromMs, double dToMs)
    {
        constexpr double kStepMs = 0.05;
        for (double t = dFromMs + kStepMs; t <= dToMs + 1e-9; t += kStepMs) {
            dSinkMs += kStepMs * dRate;
            const double dHeard = dSinkMs - dGapsMs;
            if (dHeard > dRenderedMs)
                dGapsMs += dHeard - dRenderedMs;
            if (dReadyAtMs < 0.0 && dRenderedMs - (dSinkMs - dGapsMs) <= dBufferMs) {
                // Woken 0 to 2 ms after the room is there.
                nRandom = nRandom * 1664525u + 1013904223u;
                dReadyAtMs = t + 2.0 * static_cast<double>(nRandom >> 8) / static_cast<double>(1u << 24);
            }
            if (dReadyAtMs >= 0.0 && t >= std::max(dReadyAtMs, dHeldUntilMs)) {
                dRenderedMs += dPeriodMs;
                dReadyAtMs = -1.0;
            }
        }
    }
    // The rendering thread kept from running this long from now on.
    void Stall(double dNowMs, double dForMs) { dHeldUntilMs = dNowMs + dForMs; }
};

struct StreamCase
{
    const char* pszName;
    double dPeriodMs;
    double dRate;
    // Every so many seconds from the tenth on, the rendering thread is held this long: longer
    // than the stream's buffer, the sink runs dry and plays the rest as silence.
    double dStallEveryS;
    double dStallMs;
    // Instead, the stream's lead falls by so much for two seconds (the sink's latency changed),
    // and the stream does not run dry.
    double dLeadDropMs = 0.0;
};

// Over five minutes of a sink whose clock runs hundreds of ppm apart from the system's, with the
// stream run dry again and again, the clock keeps within 5 ms of the sink's (what is heard, the
// silence of the gaps included), and never goes back; and a message placed in the audio where
// the clock says is heard the same time later, within 3 ms, but in the seconds after a gap,
// before the tops show it. Following the audio rendered would take every gap into the music.
TEST(RenderedClock, FollowsABufferedSinkThroughItsGapsWithinFiveMillisecondsOverFiveMinutes)
{
    const StreamCase cases[] = {
        {"a null sink 130 ppm fast in 2048-frame periods, a gap every 30 s", 46.44, 1.00013, 30.0, 110.0},
        {"a card 300 ppm slow in 2048-frame periods, a gap every 20 s", 46.44, 0.9997, 20.0, 150.0},
        {"a sink 900 ppm fast in 1024-frame periods, a gap every 7 s", 23.22, 1.0009, 7.0, 60.0},
        {"a card 50 ppm slow in 2048-frame periods, late but never dry", 46.44, 0.99995, 5.0, 30.0},
        {"the system's own clock in 2048-frame periods, no gaps", 46.44, 1.0, 0.0, 0.0},
        {"a sink 130 ppm fast whose lead falls by 10 ms now and then", 46.44, 1.00013, 15.0, 0.0, 10.0},
    };
    for (const StreamCase& c : cases) {
        FakeStream stream{c.dPeriodMs, c.dRate};
        stream.RunTo(0.0, 1000.0);
        CRenderedClock clock;
        clock.Attach([&stream] { return stream.Rendered(); }, CRenderedClock::Output::Buffered);
        clock.Restart();
        const double dStart = clock.At(1000.0);
        const double dSinkAtStart = stream.dSinkMs;
        double dLast = dStart;
        double dWorst = 0.0;
        double dNextStallMs = 10000.0;
        double dLastStallMs = -1e9;
        double dLeastLatency = 1e9;
        double dMostLatency = -1e9;
        for (int nMs = 1001; nMs <= 301000; ++nMs) {
            stream.RunTo(nMs - 1, nMs);
            if (c.dLeadDropMs > 0.0 && nMs >= dNextStallMs + 2000.0 - c.dStallEveryS * 1000.0)
                stream.dBufferMs = c.dPeriodMs;
            if (c.dStallEveryS > 0.0 && nMs >= dNextStallMs) {
                if (c.dLeadDropMs > 0.0)
                    stream.dBufferMs = c.dPeriodMs - c.dLeadDropMs;
                else
                    stream.Stall(nMs, c.dStallMs);
                dLastStallMs = nMs;
                dNextStallMs += c.dStallEveryS * 1000.0;
            }
            const double dClock = clock.At(nMs);
            ASSERT_GE(dClock, dLast) << c.pszName << " at " << nMs << " ms";
            dLast = dClock;
            const std::optional<double> placed = clock.HeardPositionAt(nMs + 0.5);
            ASSERT_TRUE(placed.has_value()) << c.pszName << " at " << nMs << " ms";
            ASSERT_GE(*placed + 1.0, stream.dRenderedMs) << c.pszName << ": placed in audio rendered at " << nMs;
            if (nMs > 5000 && nMs - dLastStallMs > 3000.0) {
                // The audio placed is heard once the sink has played what comes before it.
                const double dLatency = *placed - (stream.dSinkMs - stream.dGapsMs);
                dLeastLatency = std::min(dLeastLatency, dLatency);
                dMostLatency = std::max(dMostLatency, dLatency);
            }
            const double dErr = std::abs((dClock - dStart) - (stream.dSinkMs - dSinkAtStart));
            dWorst = std::max(dWorst, dErr);
        }
        EXPECT_LT(dWorst, 5.0) << c.pszName << "; the gaps came to " << stream.dGapsMs << " ms";
        EXPECT_LT(dMostLatency - dLeastLatency, 3.0)
            << c.pszName << ": heard from " << dLeastLatency << " to " << dMostLatency << " ms after placing";
        if (c.dStallMs > c.dPeriodMs * 2) {
            EXPECT_GT(stream.dGapsMs, 100.0) << c.pszName << ": the stream ran dry";
        }
    }
}

} // namespace
} // namespace vq
