#include "Score/Time/PlaybackRamps.h"

#include <algorithm>
#include <cstdint>

namespace vq::PlaybackRamps {

namespace {

constexpr int kPlaybackRampsMaxVelocity = 127;
constexpr int64_t kMicrosecondsPerMinute = 60000000;
constexpr int64_t kPlaybackRampsSteps = 10;

} // namespace

std::vector<int> CrescendoVelocities(int nBegin, int nEnd, const std::vector<int64_t>& times)
{
    std::vector<int> velocities;
    if (nBegin == nEnd || times.empty())
        return velocities;
    velocities.reserve(times.size());
    for (int64_t t : times)
        velocities.push_back(CrescendoVelocityAt(nBegin, nEnd, times.front(), times.back(), t));
    return velocities;
}

int CrescendoVelocityAt(int nBegin, int nEnd, int64_t t0, int64_t t1, int64_t t)
{
    int64_t v = nBegin;
    if (t1 - t0 >= 1)
        v = nBegin + (t - t0) * (nEnd - nBegin) / (t1 - t0);
    return static_cast<int>(std::clamp<int64_t>(v, 0, kPlaybackRampsMaxVelocity));
}

DynamicsSpanVelocities DynamicsSpanEnds(const DynamicsSpanInput& input)
{
    const auto clamp = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, kPlaybackRampsMaxVelocity)); };
    DynamicsSpanVelocities velocities;
    velocities.begin = clamp(input.inForce);
    const bool bNextAhead =
        input.next >= 0 && (input.growing ? input.next > velocities.begin : input.next < velocities.begin);
    if (bNextAhead) {
        velocities.end = clamp(input.next);
    } else if (input.beginLevel > 0) {
        const int64_t nBegin = input.beginLevel;
        velocities.end =
            clamp((int64_t{velocities.begin} * std::max<int32_t>(input.endLevel, 0) + nBegin / 2) / nBegin);
    } else {
        // A span that sets out from nothing reaches as far as its end level goes.
        velocities.end = input.endLevel > 0 ? kPlaybackRampsMaxVelocity : velocities.begin;
    }
    return velocities;
}

uint32_t MicrosecondsForBPM(int64_t nBPM)
{
    if (nBPM < 1 || nBPM > kMicrosecondsPerMinute)
        return 0;
    return static_cast<uint32_t>(kMicrosecondsPerMinute / nBPM);
}

std::vector<TempoStep> TempoSteps(const TempoRampInput& in)
{
    std::vector<TempoStep> steps;
    const int64_t t0 = in.begin;
    const int64_t t1 = in.end;
    if (t0 >= t1)
        return steps;
    const int64_t b = static_cast<int64_t>(in.tempoBPM) * in.beginValue / 100;
    const int64_t e = static_cast<int64_t>(in.tempoBPM) * in.endValue / 100;
    if (t1 - t0 < kPlaybackRampsSteps || b == e)
        return steps;
    const int64_t h = (t1 - t0) / kPlaybackRampsSteps;
    const int64_t f = in.measureStart;
    const int64_t g = in.measureEnd;
    // The last step point of the span at or before the measure's start.
    const int64_t l = t0 >= f ? t0 : f - (f - t0) % h;
    // The ramp reaches the end tempo one step before the span ends.
    const int64_t divisor = t1 - t0 - h;
    for (int64_t s = l + h; s <= std::min(t1, g); s += h) {
        // A tempo below 1 bpm has no length in microseconds.
        const int64_t bpm = std::max<int64_t>(1, b + (s - t0) * (e - b) / divisor);
        steps.push_back({s, static_cast<int32_t>(std::min<int64_t>(bpm, INT32_MAX)), MicrosecondsForBPM(bpm)});
    }
    if (g >= t1) {
        // The last step may fall before the span's end, in the measure before this one: the
        // measure that reaches the end restores the tempo in any case.
        if (steps.empty())
            steps.push_back({t1, in.tempoBPM, in.tempoMicroseconds});
        else
            steps.back() = {steps.back().time, in.tempoBPM, in.tempoMicroseconds};
    }
    return steps;
}

} // namespace vq::PlaybackRamps
