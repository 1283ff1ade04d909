/*
 * Pins the level that each sampled record tag gets from the shared hierarchy, then checks the
 * record-kind table itself for repeated tags and for levels that must stay unused.
 */
#include "Score/File/Hierarchy.h"

#include <gtest/gtest.h>

namespace {

using vq::ZAZTag;

TEST(HierarchyTest, LevelsOfTheTableAndOfTagsOutsideIt)
{
    struct Case
    {
        uint32_t tag;
        int level;
    };
    const Case cases[] = {
        {ZAZTag("scor"), 0},
        {ZAZTag("part"), 1},
        {ZAZTag("staf"), 2},
        {ZAZTag("syst"), 3},
        {ZAZTag("brln"), 4},
        {ZAZTag("meas"), 5},
        {ZAZTag("vert"), 6},
        {ZAZTag("stem"), 7},
        {ZAZTag("tstm"), 7},
        {ZAZTag("rest"), 8},
        {ZAZTag("note"), 9},
        {ZAZTag("tnot"), 9},
        {ZAZTag("clef"), 10},
        {ZAZTag("acc]"), 37},
        {ZAZTag("al8~"), 42},
        {ZAZTag("expr"), 73},
        {ZAZTag("pchg"), 76},
        {ZAZTag("pdv~"), 77},
        {ZAZTag("lpv~"), 78},
        // outside the table: the entry count
        {ZAZTag("temk"), 77},
        {ZAZTag("temr"), 77},
        {ZAZTag("vis~"), 77},
        {ZAZTag("zzzz"), 77},
    };
    // An unlisted tag gets the entry count, 77, which is also the level of the listed "pdv~", so a
    // level of 77 alone does not tell whether a tag is in the table.
    const vq::CHierarchy& hierarchy = vq::HierarchyCompare::hierarchy;
    EXPECT_EQ(hierarchy.GetCount(), 77u);
    for (const Case& c : cases)
        EXPECT_EQ(hierarchy.GetHierarchy(c.tag), c.level) << vq::ZAZTagText(c.tag);
}

TEST(HierarchyTest, TableHasNoDuplicateTagsAndLeavesLevels38To41Free)
{
    const auto table = vq::GetRecordKinds();
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_TRUE(table[i].level < 38 || table[i].level > 41) << vq::ZAZTagText(table[i].tag);
        // Starting at i + 1 compares each pair once and no entry with itself. Only tags must
        // differ: levels may repeat, as "stem" and "tstm" share 7.
        for (size_t j = i + 1; j < table.size(); ++j)
            EXPECT_NE(table[i].tag, table[j].tag) << vq::ZAZTagText(table[i].tag);
    }
}

} // namespace
