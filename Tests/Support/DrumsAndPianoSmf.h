#pragma once
// A Standard MIDI File of drums beside a piano, for the tests of what is made from percussion
// notes: eight bars of drums on channel 10 and ten bars of piano on channel 1, 4/4 at 120 ticks
// a quarter.

#include "Support/SmfBuilder.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vq::test {

inline constexpr int kDrumsDivision = 120;
inline constexpr int kDrumsBar = 4 * kDrumsDivision;

// Channel messages at absolute ticks, written as one track (ends before starts at one tick).
inline Bytes TrackOf(std::vector<std::pair<int, std::vector<uint8_t>>> events)
{
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : (a.second[0] & 0xF0) == 0x80 && (b.second[0] & 0xF0) != 0x80;
    });
    Bytes track;
    int nLast = 0;
    for (const auto& [nTime, bytes] : events) {
        track = Cat({track, Vlq(static_cast<uint64_t>(nTime - nLast)), Bytes(bytes.begin(), bytes.end())});
        nLast = nTime;
    }
    return SmfTrack(Cat({track, EndOfTrack()}));
}

// Eight bars of drums on channel 10: a kick on beat 1, a closed hi-hat on beat 3 whose
// velocity counts the bar, and in bar 6 a snare on beat 4 held a whole bar into bar 7 (a tie
// over the barline). Ten bars of piano on channel 1 beside it.
inline Bytes DrumsAndPiano()
{
    std::vector<std::pair<int, std::vector<uint8_t>>> drums;
    for (int bar = 0; bar < 8; ++bar) {
        const int t = bar * kDrumsBar;
        drums.push_back({t, {0x99, 36, 100}});
        drums.push_back({t + kDrumsDivision, {0x89, 36, 0}});
        drums.push_back({t + 2 * kDrumsDivision, {0x99, 42, static_cast<uint8_t>(60 + bar)}});
        drums.push_back({t + 2 * kDrumsDivision + kDrumsDivision / 2, {0x89, 42, 0}});
    }
    drums.push_back({5 * kDrumsBar + 3 * kDrumsDivision, {0x99, 38, 90}});
    drums.push_back({6 * kDrumsBar + 3 * kDrumsDivision, {0x89, 38, 0}});
    std::vector<std::pair<int, std::vector<uint8_t>>> piano;
    for (int bar = 0; bar < 10; ++bar) {
        piano.push_back({bar * kDrumsBar, {0x90, 60, 80}});
        piano.push_back({(bar + 1) * kDrumsBar, {0x80, 60, 0}});
    }
    return Cat({SmfHeader(1, 2, kDrumsDivision), TrackOf(drums), TrackOf(piano)});
}

} // namespace vq::test
