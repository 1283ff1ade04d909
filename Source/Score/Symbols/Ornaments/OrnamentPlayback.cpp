#include "Score/Symbols/Ornaments/OrnamentPlayback.h"

#include <cmath>

namespace vq::OrnamentPlayback {

std::vector<PlayedNote> SplitTrillNote(const PlayedNote& note, int nTicksPerQuarter, int nValue, int nUpperPitch)
{
    if (nValue <= 0 || nTicksPerQuarter <= 0)
        return {};
    const int64_t length = note.length < 2 ? 1 : note.length;
    // An even count of notes: twice the rounded-up half of the notes the length takes.
    const int64_t half = (length * nValue + 2 * int64_t{nTicksPerQuarter} - 1) / (2 * int64_t{nTicksPerQuarter});
    const int64_t count = 2 * half;
    if (count == 0)
        return {};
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

} // namespace vq::OrnamentPlayback
