#pragma once
// Bodies of the score's own record and of a part record as a given version of the format lays
// them out, for whole-score streams that tests write byte by byte.

#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Support/RecordBodies.h"

#include <initializer_list>

namespace vq::test {

// The score's record of the version listing the parts, titled "Old", with the fields that
// version's record holds: one drum voice, no text styles, empty property blocks, the default
// drum map.
inline Bytes ScoreBody(int version, std::initializer_list<uint32_t> parts = {})
{
    Bytes body = IdList(parts);
    body = Join(body, VersionString("Old", version));
    body = Join(body, VersionString("", version));
    body = Join(body, Fields({{4, 2}, {0, 1}, {90, 2}}));
    // One voice; at 275 and before each voice carried 4 more bytes.
    body = Join(body, Fields({{1, 2}, {0, 2}, {0x8000, 2}}));
    body = Join(body, Join(VersionString("Drum", version), VersionString("Dr", version)));
    body = Join(body, Fields({{35, 2}}));
    if (version <= CVoices::kOldVoiceVersion)
        body = Join(body, Fields({{0, 4}}));
    body = Join(body, Fields({{0, 2}, {0xFF, 4}}));
    body = Join(body, Fields({{0, 4}}));         // no text styles
    body = Join(body, Fields({{0, 4}, {0, 4}})); // property blocks, both empty
    if (version >= CScore::kPaletteVersion)
        body = Join(body, Fields({{0, 1}}));
    if (version <= CDrumPatternList::kOldBlockVersion)
        body = Join(body, VersionString("", version));
    else
        body = Join(body, Fields({{0, 2}}));
    if (version >= CScore::kDrumPartVersion)
        body = Join(body, Fields({{0, 4}}));
    if (version <= CScore::kDrumMapLastVersion) {
        // The drum map the staves of these versions share: the default set's last row.
        const CDrumSet drums;
        for (int i = 0; i < CDrumSet::kPositions; ++i)
            body.push_back(drums.GetEntry(CDrumSet::kRows, i));
    }
    if (version >= CScore::kVolumesVersion) {
        for (int i = 0; i < CScore::kNumChannels; ++i)
            body = Join(body, Fields({{100, 2}, {101, 2}}));
    }
    if (version >= CScore::kPercussionVersion)
        body = Join(body, Fields({{30, 4}, {120, 4}}));
    if (version >= CScore::kTiffSyncVersion)
        body = Join(body, Fields({{1, 1}}));
    return body;
}

// A part record body of the version: "Flute", title shown, title and composer positions 7 and
// 8 from 523, the template set (old templates with 2-byte margins before 518, side fits from
// 578), its staves and systems, no images. The fields that a part of version `stored` does not
// hold keep their defaults (0), as such a part loads.
inline Bytes PartBody(int version, uint32_t staff = 5, uint32_t system = 6, int stored = CZAZSaver::kVersion)
{
    const auto held = [stored](int since, uint32_t value) { return stored >= since ? value : 0; };
    Bytes body = Join(VersionString("Flute", version), Fields({{1, 1}, {0, 1}}));
    if (version >= CPart::kPositionsVersion)
        body = Join(body, Fields({{held(CPart::kPositionsVersion, 7), 4}, {held(CPart::kPositionsVersion, 8), 4}}));
    body = Join(body, Fields({{3, 2}, {1, 2}, {0, 2}}));
    for (int i = 0; i < 5; ++i) {
        if (i == 4)
            body = Join(body, Fields({{1, 4}}));
        body = Join(body, Fields({{75600, 4}, {106920, 4}}));
        const int margin = version < CPageInfo::kWideMarginsVersion ? 2 : 4;
        body = Join(body, Fields({{100, margin}, {200, margin}, {300, margin}, {400, margin}, {1, 1}, {0, 1}}));
        body = Join(body, Join(VersionString("T", version), Fields({{static_cast<uint32_t>(i), 1}})));
        if (version >= CPageInfo::kWideMarginsVersion) {
            const int since = CPageInfo::kWideMarginsVersion;
            body = Join(body, Fields({{held(since, 11), 4}, {held(since, 12), 4}}));
        }
        if (version >= CPageInfo::kSideFitVersion) {
            const int since = CPageInfo::kSideFitVersion;
            body = Join(body, Fields({{held(since, 13), 4}, {held(since, 14), 4}}));
        }
    }
    return Join(body, Fields({{1, 2}, {staff, 4}, {1, 2}, {system, 4}, {0, 2}}));
}

} // namespace vq::test
