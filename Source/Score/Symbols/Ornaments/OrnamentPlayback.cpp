/*
 * Turns written notes into the notes an ornament plays, each function working from its arguments
 * alone, so calls share no state and need no order. The functions that return a list derive a step
 * in ticks, give back an empty list when it would be under one tick, and otherwise lay notes from
 * the start onwards.
 */
#include "Score/Symbols/Ornaments/OrnamentPlayback.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vq::OrnamentPlayback {

std::vector<PlayedNote> SplitTrillNote(const PlayedNote& note, int nTicksPerQuarter, int nValue, int nUpperPitch)
{
    if (nValue <= 0 || nTicksPerQuarter <= 0)
        return {};
    // A zero or negative length counts as one tick. As count is at least 2, the step is then 0,
    // which is refused below because the loop would never advance.
    const int64_t length = note.length < 2 ? 1 : note.length;
    // An even count of notes: twice the rounded-up half of the notes the length takes.
    const int64_t half = (length * nValue + 2 * int64_t{nTicksPerQuarter} - 1) / (2 * int64_t{nTicksPerQuarter});
    const int64_t count = 2 * half;
    if (count == 0)
        return {};
    // With 480 ticks per quarter, value 8 and length 485, half is 5, count 10 and step 48; the
    // tenth note starts at 432 and is stretched to 53 ticks to reach the end.
    const int64_t step = length / count;
    if (step < 1 || step > length - 1)
        return {};
    const int64_t end = note.start + length;
    std::vector<PlayedNote> notes{{note.start, static_cast<int32_t>(step), note.pitch}};
    bool upper = true;
    for (int64_t t = note.start + step; t + step <= end; t += step) {
        notes.push_back({static_cast<int32_t>(t), static_cast<int32_t>(step), upper ? nUpperPitch : note.pitch});
        upper = !upper;
    }
    PlayedNote& last = notes.back();
    last.length = static_cast<int32_t>(end - last.start);
    return notes;
}

std::vector<PlayedNote> AlternateTremolo(const PlayedNote& first, const PlayedNote& second, int nTicksPerQuarter,
                                         int nStrokes)
{
    if (nTicksPerQuarter <= 0 || nStrokes < 0 || second.start != first.start + first.length)
        return {};
    // A step below one tick would never leave the notes: then they play as written.
    const double step = std::ldexp(static_cast<double>(nTicksPerQuarter), -nStrokes);
    if (step < 1.0)
        return {};
    const auto length = static_cast<int32_t>(std::lround(2.0 * step / 3.0));
    // Two quarters of 480 ticks with 2 strokes give step 120 and end 840: the loop fills 120 to
    // 720 and the closing note falls on 840. It takes the second pitch even where that repeats the
    // note before, as with lengths 240 and 360.
    const double end = static_cast<double>(first.start) + first.length + second.length - step;
    std::vector<PlayedNote> notes{{first.start, length, first.pitch}};
    bool secondPitch = true;
    double t = first.start + step;
    for (; t < end; t += step) {
        notes.push_back({static_cast<int32_t>(std::lround(t)), length, secondPitch ? second.pitch : first.pitch});
        secondPitch = !secondPitch;
    }
    notes.push_back({static_cast<int32_t>(std::lround(t)), length, second.pitch});
    return notes;
}

std::vector<PlayedNote> SplitMordentNote(const PlayedNote& note, int nNeighbourPitch)
{
    constexpr int32_t kParts = 8;
    if (note.length < kParts)
        return {};
    // Length 100 gives c = 12 and notes of 12, 12 and 76 ticks.
    const int32_t c = note.length / kParts;
    return {{note.start, c, note.pitch},
            {note.start + c, c, nNeighbourPitch},
            {note.start + 2 * c, note.length - 2 * c, note.pitch}};
}

std::vector<PlayedNote> SplitTurnNote(const PlayedNote& note, int nLowerPitch, int nUpperPitch)
{
    constexpr int32_t kParts = 5;
    if (note.length < kParts)
        return {};
    // Length 104 gives c = 20, so the fifth note ends at tick 100.
    const int32_t c = note.length / kParts;
    const int pitches[kParts] = {note.pitch, nLowerPitch, note.pitch, nUpperPitch, note.pitch};
    std::vector<PlayedNote> notes;
    for (int32_t i = 0; i < kParts; ++i)
        notes.push_back({note.start + i * c, c, pitches[i]});
    return notes;
}

std::vector<PlayedNote> RepeatTremoloNote(const PlayedNote& note, int nTicksPerQuarter, int nStrokes)
{
    const double period = std::ldexp(static_cast<double>(nTicksPerQuarter), -nStrokes);
    if (period < 1.0 || note.length <= period)
        return {};
    const auto length = static_cast<int32_t>(period - period / 3.0 + 0.5);
    std::vector<PlayedNote> notes{{note.start, length, note.pitch}};
    // The latest start that leaves a whole period: 360 for 480 ticks and period 120, so four
    // notes. g stays fractional and is rounded per note, so rounding errors do not add up.
    const double last = static_cast<double>(note.start) + note.length - period;
    for (double g = note.start + period; g <= last; g += period)
        notes.push_back({static_cast<int32_t>(g + 0.5), length, note.pitch});
    return notes;
}

std::optional<Glide> GlideBetween(int64_t nFirstTime, int nFirstPitch, int nFirstVelocity, int64_t nSecondTime,
                                  int nSecondPitch, int nSecondVelocity)
{
    constexpr int kMaxVelocity = 127;
    const int n = std::abs(nSecondPitch - nFirstPitch);
    if (n < 2 || nSecondTime <= nFirstTime)
        return std::nullopt;
    const int dir = nSecondPitch > nFirstPitch ? 1 : -1;
    const double f = static_cast<double>(nSecondTime - nFirstTime) / n;
    Glide glide;
    // Rounded up, so the first note keeps at least one tick however many semitones share the time.
    glide.firstLength = static_cast<int64_t>(std::ceil(f));
    const double vstep = static_cast<double>(nSecondVelocity - nFirstVelocity) / n;
    double t = static_cast<double>(nFirstTime + glide.firstLength);
    auto b = static_cast<int64_t>(t);
    double v = nFirstVelocity;
    // From 60 to 64 over 480 ticks, velocity 80 to 100, f is 120 and vstep 5: 61, 62 and 63 start
    // at 120, 240 and 360 with velocities 80, 85 and 90.
    for (int p = nFirstPitch + dir; p != nSecondPitch; p += dir, v += vstep) {
        t += f;
        const auto u = static_cast<int64_t>(t + 0.5);
        // A step shorter than half a tick makes no note; its velocity step still counts.
        if (u == b)
            continue;
        glide.steps.push_back({b, u - b, p, std::clamp(static_cast<int>(v + 0.5), 0, kMaxVelocity)});
        b = u;
    }
    return glide;
}

} // namespace vq::OrnamentPlayback
