/*
 * Computes changed velocities, lengths and starts from plain numbers, without keeping any state
 * between calls. An empty optional or an empty vector tells the caller to leave the note or chord
 * as it is. Percentages and swing lengths use integer division, which drops fractions of a tick.
 */
#include "Score/Time/ArticulationPlayback.h"

#include <algorithm>
#include <cmath>

namespace vq::ArticulationPlayback {

namespace {

constexpr int kArticulationMaxVelocity = 127;
// An arpeggio's duration counts in 128ths of the shortest note.
constexpr int64_t kArpeggioParts = 128;
constexpr double kRandomVelocityScale = 1.27;
constexpr double kRandomDrawScale = 2147483648.0;

} // namespace

std::optional<int> AccentedVelocity(int nScoreVelocity, bool bSforzando, int nSetting)
{
    int nPercent = kSforzandoPercent;
    if (!bSforzando) {
        if ((nSetting & kSettingOff) != 0)
            return std::nullopt;
        nPercent = nSetting & kSettingPercent;
    }
    // At 30 per cent, 80 becomes 80 + 24 = 104, while 110 would become 143 and is held at 127.
    return std::clamp(nScoreVelocity + nPercent * nScoreVelocity / 100, 0, kArticulationMaxVelocity);
}

std::optional<int64_t> ArticulatedLength(int64_t nLength, bool bShortening, int nSetting, int64_t nOffset,
                                         int64_t nMeasureDuration, bool bLastMeasure)
{
    if ((nSetting & kSettingOff) != 0)
        return std::nullopt;
    const int64_t nPercent = nSetting & kSettingPercent;
    // With 50 per cent, a length of 480 becomes 240 when shortening and 720 otherwise.
    int64_t nNew = bShortening ? nLength * nPercent / 100 : nLength + nLength * nPercent / 100;
    if (nNew < 2)
        nNew = 1;
    if (!bLastMeasure || nOffset + nNew <= nMeasureDuration)
        return nNew;
    // The track ends with this measure: nothing sounds past it.
    if (nMeasureDuration - nOffset > 0)
        return nMeasureDuration - nOffset;
    return std::nullopt;
}

std::optional<int64_t> SlurredLength(int64_t nTime, int64_t nLength, int nPercent, bool bOff, int64_t nSlurEnd)
{
    if (!bOff)
        nLength += nLength * nPercent / 100;
    // A note at 960 of length 480 with 10 per cent more would end at 1488; a slur end of 1440 cuts
    // it back to 480.
    if (nTime + nLength > nSlurEnd)
        nLength = nSlurEnd - nTime;
    if (nLength > 0)
        return nLength;
    return std::nullopt;
}

std::vector<SpreadStart> ArpeggioStarts(const std::vector<ChordNote>& notes, int nDuration, bool bDownward)
{
    std::vector<SpreadStart> starts;
    if (notes.empty())
        return starts;
    const int64_t t0 = notes.front().start;
    int64_t e = notes.front().end;
    bool bTogether = true;
    for (const ChordNote& note : notes) {
        // The earliest end bounds the spread, so that no note starts after it has ended.
        e = std::min(e, note.end);
        bTogether = bTogether && note.start == t0;
    }
    if (!bTogether || t0 >= e)
        return starts;
    std::vector<size_t> order(notes.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&notes](size_t a, size_t b) { return notes[a].pitch < notes[b].pitch; });
    if (bDownward)
        std::reverse(order.begin(), order.end());
    const int64_t w = static_cast<int64_t>(nDuration) * (e - t0);
    if (notes[order.front()].pitch == notes[order.back()].pitch || w < kArpeggioParts)
        return starts;
    // Sorting has put equal pitches side by side, so counting the changes counts the distinct
    // pitches.
    int nRuns = 1;
    for (size_t i = 1; i < order.size(); ++i) {
        if (notes[order[i]].pitch != notes[order[i - 1]].pitch)
            ++nRuns;
    }
    // Duration 64 on a shortest note of 480 spreads over 64 * 480 / 128 = 240 ticks; three pitches
    // give a step of 80 and starts at 0, 80 and 160 from the chord's start.
    const double step = static_cast<double>(w / kArpeggioParts) / nRuns;
    double c = static_cast<double>(t0);
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && notes[order[i]].pitch != notes[order[i - 1]].pitch)
            c += step;
        starts.push_back({order[i], static_cast<int64_t>(c + 0.5)});
    }
    return starts;
}

int64_t SwingFirstLength(int64_t nLength)
{
    // Multiplying first keeps precision: 240 gives 320 here and 160 for the second note.
    return 4 * nLength / 3;
}

int64_t SwingSecondLength(int64_t nLength)
{
    return 2 * nLength / 3;
}

std::optional<RandomShift> RandomlyShifted(int64_t nOffset, int nVelocity, uint32_t nTimeRange, uint32_t nVelocityRange,
                                           uint32_t nDraw1, uint32_t nDraw2, int64_t nSystemLength)
{
    const double o = 2.0 * nDraw1 / kRandomDrawScale - 1.0;
    const double d = 2.0 * nDraw2 / kRandomDrawScale - 1.0;
    // The draw is squared with its sign kept, so small shifts are more frequent than large ones.
    // With range 40 and o = -0.5 the shift is -10; an offset of 4 goes to -6 and is reflected to
    // 6.
    int64_t p = nOffset + static_cast<int64_t>(std::trunc(nTimeRange * o * std::fabs(o)));
    if (p < 0)
        p = -p;
    if (p >= nSystemLength)
        return std::nullopt;
    // Squaring d loses its sign, so the scale carries it: range 10 and d = -0.5 give -3.175, cut
    // to -3.
    const double scale = d > 0 ? kRandomVelocityScale : -kRandomVelocityScale;
    const auto shift = static_cast<int64_t>(std::trunc(nVelocityRange * scale * d * d));
    const int64_t v = std::clamp<int64_t>(nVelocity + shift, 0, kArticulationMaxVelocity);
    return RandomShift{p, static_cast<int>(v)};
}

} // namespace vq::ArticulationPlayback
