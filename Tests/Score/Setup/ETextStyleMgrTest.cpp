// Its header names size_t without including it; a build without precompiled headers needs it first.
#include <cstddef>

#include "Score/Setup/ETextStyleMgr.h"

#include "Score/File/ZAZSaver.h"
#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace vq;

// Callers reach these styles by index, so their order counts as well as their content. Some names
// begin with a blank that is part of the name.
TEST(ETextStyleMgr, ANewTableHoldsTheSixStandardStyles)
{
    const CETextStyleMgr styles;
    ASSERT_EQ(styles.GetSize(), 6);
    EXPECT_STREQ(styles.GetAt(1).name, "Lyric");
    EXPECT_EQ(styles.GetAt(1).colour, 0xFF0000u);
    EXPECT_STREQ(styles.GetAt(2).name, " Title");
    EXPECT_EQ(styles.GetAt(2).weight, 700);
    EXPECT_EQ(styles.GetAt(5).attributes, 1u);
    EXPECT_EQ(styles.GetAt(5).charSet, 0);
    EXPECT_STREQ(styles.GetAt(0).faceName, "Times New Roman");
    EXPECT_EQ(styles.GetAt(0).escapement, 0);
}

TEST(ETextStyleMgr, RecognitionStylesAreFoundBySizeAndItalic)
{
    CETextStyleMgr styles;
    EXPECT_EQ(styles.FindRecogStyle(12, true), -1);
    EXPECT_EQ(styles.AddRecogStyle(12, true), 6);
    EXPECT_EQ(styles.FindRecogStyle(12, true), 6);
    EXPECT_EQ(styles.FindRecogStyle(12, false), -1);
    EXPECT_STREQ(styles.GetAt(6).name, "Recognition 12");
    // The size is stored as a negative height, so size 12 becomes -12.
    EXPECT_EQ(styles.GetAt(6).height, -12);
    tagETextStyle heavier = styles.GetAt(0);
    heavier.weight = 900;
    // A different weight alone does not make a style new to Find.
    EXPECT_EQ(styles.Find(heavier), 0);
}

TEST(ETextStyleMgr, MergingMapsEveryStyleToTheFirstEqualOne)
{
    CETextStyleMgr mine;
    // The copy gets index 6. When the table is merged with itself, index 6 maps to its first
    // equal, 1, and nothing is added.
    mine.Add(mine.GetAt(1));
    std::multimap<int, int> self;
    mine.AddNonExistTextStyles(mine, self);
    EXPECT_EQ(mine.GetSize(), 7);
    EXPECT_EQ(self.find(6)->second, 1);

    CETextStyleMgr other;
    // Style 3 now matches nothing in the first table, so it is appended as index 7, while the
    // unchanged style 4 maps to its equal at 4.
    other.GetAt(3).height = -40;
    std::multimap<int, int> map;
    mine.AddNonExistTextStyles(other, map);
    EXPECT_EQ(mine.GetSize(), 8);
    EXPECT_EQ(map.find(3)->second, 7);
    EXPECT_EQ(map.find(4)->second, 4);
    // An index outside the other table gives style 0.
    EXPECT_EQ(mine.AddTextStyleExt(other, 99), 0);
}

TEST(ETextStyleMgr, SevenStylesOfAnOlderFileBecomeEight)
{
    CETextStyleMgr written;
    written.AddRecogStyle(10, false);
    CZAZSaver saver(CString(""));
    written.Save(saver);
    // The same bytes are read under both versions, so any difference comes from the version alone.
    for (int version : {586, 585}) {
        auto loader = test::MakeLoader(saver.CopyBuffer(), version);
        CETextStyleMgr read;
        // Overwrites the default name to show that Load replaces the existing table.
        std::memset(read.GetAt(0).name, 'x', sizeof read.GetAt(0).name);
        read.Load(*loader);
        ASSERT_FALSE(loader->HasFailed());
        if (version == 586) {
            EXPECT_TRUE(read == written);
            continue;
        }
        // Below 586 a style is inserted after index 5 with the same name, so the six standard
        // styles become seven and the recognition style moves from 6 to 7.
        ASSERT_EQ(read.GetSize(), 8);
        EXPECT_STREQ(read.GetAt(0).name, "Default");
        EXPECT_STREQ(read.GetAt(5).name, " Rehearsal Marks");
        EXPECT_STREQ(read.GetAt(6).name, " Rehearsal Marks");
        EXPECT_STREQ(read.GetAt(7).name, "Recognition 10");
    }
}

} // namespace
