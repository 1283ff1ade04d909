/*
 * Checks a drum map that ties staff positions to MIDI keys, with one row per staff line count, and
 * a small counter keyed by tag. The map tests look keys up in both directions, then change rows by
 * swapping and by fitting them to a set of used keys. Expected keys are literals, so a change to
 * the default map has to be carried over here.
 */
#include <cstddef>

#include "Score/File/ZAZTag.h"
#include "Score/Model/Part/DrumSet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using vq::CDrumSet;

constexpr int kWord0 = CDrumSet::kFirstPositionWord;

TEST(DrumSetTest, DefaultMapAnswersByLineCountAndPosition)
{
    const CDrumSet drums;
    struct Case
    {
        int lines, word, key;
    };
    // Line counts above five wrap round: 6 answers from row 1 and 10 from row 5. Counts below 1
    // and positions outside 0 to 24 give key 0.
    const Case cases[] = {
        {5, kWord0 + 12, 49}, {1, kWord0 + 12, 49}, {1, kWord0, 0},       {5, kWord0 - 1, 0},
        {5, kWord0 + 25, 0},  {6, kWord0 + 8, 46},  {6, kWord0 + 7, 0},   {2, kWord0 + 6, 38},
        {5, kWord0 + 24, 81}, {0, kWord0 + 12, 0},  {-3, kWord0 + 12, 0}, {10, kWord0, 36},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drums.GetMidiPitch(c.lines, c.word), c.key) << c.lines << " lines, position " << c.word - kWord0;
    EXPECT_EQ(drums.GetStaffPitchForMidiPitch(5, 38), kWord0 + 6);
    EXPECT_EQ(drums.GetStaffPitchForMidiPitch(5, 39), -1);
    EXPECT_EQ(drums.GetStaffPitchForMidiPitch(0, 38), -1);
    EXPECT_EQ(drums.GetStaffPitchForMidiPitch(-1, 0), -1);

    uint8_t row[CDrumSet::kPositions];
    CDrumSet::MakeDefault(1, row);
    EXPECT_EQ(row[7], 0);
    EXPECT_EQ(row[8], 46);
    EXPECT_EQ(row[16], 54);
    EXPECT_EQ(row[17], 0);
    // MakeDefault does not wrap: for row 6 the buffer, still filled from row 1, must come back as
    // zeros.
    CDrumSet::MakeDefault(6, row);
    EXPECT_EQ(std::count(row, row + CDrumSet::kPositions, 0), CDrumSet::kPositions);
}

TEST(DrumSetTest, SwapsKeepEveryKeyOnceInItsRow)
{
    CDrumSet drums;
    // Position 12 held 49 and position 6 held 38, so the two trade places.
    drums.SetWithSwap(5, 12, 38);
    EXPECT_EQ(drums.GetEntry(5, 12), 38);
    EXPECT_EQ(drums.GetEntry(5, 6), 49);
    EXPECT_NE(drums, CDrumSet());
    drums.ResetToDefault();
    EXPECT_EQ(drums, CDrumSet());

    uint8_t used[256] = {};
    used[36] = used[38] = 1;
    // Two used keys choose the two-line row; 38 moves from position 6 to 14, and 6 ends with 53.
    EXPECT_EQ(drums.SetupForPitches(used), 2);
    EXPECT_EQ(drums.GetEntry(2, 10), 36);
    EXPECT_EQ(drums.GetEntry(2, 14), 38);
    EXPECT_EQ(drums.GetEntry(2, 6), 53);

    CDrumSet full;
    uint8_t seven[256] = {};
    for (int key : {36, 61, 60, 63, 35, 37, 38})
        seven[key] = 1;
    EXPECT_EQ(full.SetupForPitches(seven), 5);
    EXPECT_EQ(full, CDrumSet());

    CDrumSet fresh;
    uint8_t others[256] = {};
    for (int key : {1, 2, 3, 4, 5, 6, 7})
        others[key] = 1;
    EXPECT_EQ(fresh.SetupForPitches(others), 5);
    // The new keys are placed outwards from the middle position 12, so 36 and 81 at the ends
    // survive.
    EXPECT_EQ(fresh.GetEntry(5, 12), 1);
    EXPECT_EQ(fresh.GetEntry(5, 13), 2);
    EXPECT_EQ(fresh.GetEntry(5, 11), 3);
    EXPECT_EQ(fresh.GetEntry(5, 0), 36);
    EXPECT_EQ(fresh.GetEntry(5, 24), 81);
    uint8_t none[256] = {};
    EXPECT_EQ(fresh.SetupForPitches(none), 5);
}

TEST(DrumSetTest, ExistanceMapCountsByTag)
{
    vq::CExistanceMap map;
    EXPECT_EQ(map.Get(vq::ZAZTag("vert")), 0);
    map.Add(vq::ZAZTag("vert"));
    map.Add(vq::ZAZTag("vert"), 2);
    map.Add(vq::ZAZTag("kysg"));
    EXPECT_EQ(map.Get(vq::ZAZTag("vert")), 3);
    EXPECT_EQ(map.Get(vq::ZAZTag("kysg")), 1);
    EXPECT_EQ(map.Get(vq::ZAZTag("tmsg")), 0);
}

} // namespace
