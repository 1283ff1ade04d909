// The association tables a paste fills and reads, and the options that decide whether a
// measure paste takes the measure's own properties along.

#include "Score/Model/Selection/PasteData.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(PasteAssociationsMapTest, FindMeasureTakesTheGreatestPositionNotAbove)
{
    CMeasure first(1);
    CMeasure second(2);
    CPasteAssociationsMap map;
    map.insertMeasure(7, 0, &first);
    map.insertMeasure(7, 20000, &second);
    // Position 20000 is already taken for this id, so the earlier entry stays and the lookups from
    // 20000 on still give the second measure.
    map.insertMeasure(7, 20000, &first);
    struct Case
    {
        int oldID;
        int position;
        CMeasure* expected;
    };
    // With entries at 0 and 20000, position 19999 still belongs to the first measure. Position -1
    // lies below every entry and id 8 has none, so both give null.
    const Case cases[] = {
        {7, 0, &first}, {7, 19999, &first}, {7, 20000, &second}, {7, 32767, &second}, {7, -1, nullptr}, {8, 0, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.findMeasure(c.oldID, c.position), c.expected) << c.oldID << " at " << c.position;
    map.clear();
    EXPECT_EQ(map.findMeasure(7, 0), nullptr);
}

TEST(PasteAssociationsMapTest, TheFirstObjectOfAnIdStaysAndMeasuresStayOut)
{
    CVerticalEventChunk first(10);
    CVerticalEventChunk second(11);
    CMeasure measure(12);
    CPasteAssociationsMap map;
    map.insert({3, &first});
    map.insert({3, &second});
    // A measure given to insert is left out of the table, so id 4 finds nothing although it was
    // never used before.
    map.insert({4, &measure});
    EXPECT_EQ(map.find(3), &first);
    EXPECT_EQ(map.find(4), nullptr);
    // Staff pairs of a paste overwrite.
    map.assign(3, &second);
    EXPECT_EQ(map.find(3), &second);
}

TEST(ClipboardDataTest, MeasurePropertiesGoWithoutOptionsACompleteCopyOrSignedInsertion)
{
    struct Case
    {
        const char* name;
        bool insert;
        bool signatures;
        bool complete;
        bool expected;
    };
    // The properties go along when the copy is complete, or when insertion and signatures are both
    // set. Either of those two alone is not enough.
    const Case cases[] = {
        {"merge", false, false, false, false},          {"insert only", true, false, false, false},
        {"signatures only", false, true, false, false}, {"insert with signatures", true, true, false, true},
        {"complete", false, false, true, true},
    };
    // A null pointer stands for a paste without options, which takes the properties along.
    EXPECT_TRUE(ClipboardData::PastesMeasureProperties(nullptr));
    for (const Case& c : cases) {
        ClipboardData data;
        data.insert = c.insert;
        data.signatures = c.signatures;
        data.complete = c.complete;
        EXPECT_EQ(ClipboardData::PastesMeasureProperties(&data), c.expected) << c.name;
    }
    // Fresh options merge: the last two checks would fail if insertion, replacement or a complete
    // copy were on by default.
    const ClipboardData defaults;
    EXPECT_TRUE(defaults.before);
    EXPECT_FALSE(defaults.insert || defaults.replace || defaults.complete);
}

} // namespace
} // namespace vq
