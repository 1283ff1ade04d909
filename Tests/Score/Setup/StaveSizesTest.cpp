/*
 * Checks a table of up to sixteen stave entries, keyed by line count, height and line spacing.
 * Entries come in through the add calls or from an old binary table, and the lookups give back an
 * index, or -1 when nothing fits. Since the tests expect exact indexes, the order in which entries
 * are added matters throughout.
 */
#include "Score/Setup/StaveSizes.h"

#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

#include <utility>

namespace vq {
namespace {

using test::Bytes;
using test::Fields;
using test::MakeLoader;

TEST(StaveSizes, StartsEmptyWithDefaultEntries)
{
    CStaveSizes sizes;
    EXPECT_EQ(sizes.GetCount(), 0);
    // Get answers for unused slots too: the count is 0, yet each of the sixteen slots reads 5
    // lines, height 100, spacing 25.
    for (int i = 0; i < CStaveSizes::kMaxEntries; ++i) {
        EXPECT_EQ(sizes.Get(i, CStaveSizes::kLines), 5);
        EXPECT_EQ(sizes.Get(i, CStaveSizes::kHeight), 100);
        EXPECT_EQ(sizes.Get(i, CStaveSizes::kSpacing), 25);
    }
    EXPECT_TRUE(sizes.LoadTemplate(3, 1));
    EXPECT_EQ(sizes.GetCount(), 0);
}

TEST(StaveSizes, AddsFindsAndRefusesGrowthBeyondSixteen)
{
    CStaveSizes sizes;
    EXPECT_EQ(sizes.AddTemplate(), 0);
    EXPECT_EQ(sizes.AddTemplateExt(5, 100, -1), 0) << "any spacing matches the default entry";
    EXPECT_EQ(sizes.AddTemplateExt(5, 100, 25), 0);
    EXPECT_EQ(sizes.AddTemplateExt(5, 100, 30), 1) << "another spacing is another entry";
    // A new entry needs a positive line count and height. Here -1 is a wildcard for the spacing
    // alone, while FindTemplate takes it for any of its three arguments.
    EXPECT_EQ(sizes.AddTemplateExt(0, 100, 25), -1);
    EXPECT_EQ(sizes.AddTemplateExt(5, 0, 25), -1);
    EXPECT_EQ(sizes.AddTemplateExt(-1, 100, 25), -1);
    EXPECT_EQ(sizes.FindTemplate(5, -1, 30), 1);
    EXPECT_EQ(sizes.FindTemplate(-1, -1, -1), 0);
    EXPECT_EQ(sizes.FindTemplate(6, -1, -1), -1);

    for (int i = 2; i < CStaveSizes::kMaxEntries; ++i)
        EXPECT_EQ(sizes.AddTemplateExt(1, i, 10), i);
    // AddTemplate does not look for an equal entry first: entry 0 already holds 5, 100, 25, yet
    // the full table gives -1.
    EXPECT_EQ(sizes.AddTemplate(), -1);
    EXPECT_EQ(sizes.AddTemplateExt(6, 120, 30), -1);
    EXPECT_EQ(sizes.AddTemplateExt(1, 7, 10), 7) << "a full table still finds what it holds";
    EXPECT_EQ(sizes.GetCount(), 16);
}

TEST(StaveSizes, FindsTheClosestHeightFirstAmongEquals)
{
    CStaveSizes sizes;
    for (const auto& [nLines, nHeight] : {std::pair{5, 100}, {1, 90}, {5, 80}, {5, 95}})
        sizes.AddTemplateExt(nLines, nHeight, 25);
    // Among five-line entries, 100 and 80 are 10 away from 90 and 95 is 5 away, so index 3 wins.
    // The one-line entry of exactly 90 does not count.
    EXPECT_EQ(sizes.FindWithClosestHeight(90, 5), 3);
    EXPECT_EQ(sizes.FindWithClosestHeight(90, 1), 1);
    EXPECT_EQ(sizes.FindWithClosestHeight(90, 6), -1);
    sizes.AddTemplateExt(5, 120, 25);
    EXPECT_EQ(sizes.FindWithClosestHeight(110, 5), 0) << "100 and 120 are as near: 100 comes first";
    sizes.AddTemplateExt(5, 85, 25);
    EXPECT_EQ(sizes.FindWithClosestHeight(90, 5), 3) << "95 and 85 are as near: 95 comes first";
}

TEST(StaveSizes, EqualityIgnoresTheLineSpacing)
{
    CStaveSizes a;
    CStaveSizes b;
    a.AddTemplateExt(5, 100, 25);
    b.AddTemplateExt(5, 100, 40);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsNotEqual(&b));
    b.AddTemplateExt(1, 40, 25);
    EXPECT_TRUE(a != b) << "counts differ";
    a.AddTemplateExt(1, 41, 25);
    EXPECT_TRUE(a != b) << "heights differ";
    EXPECT_FALSE(a.IsEqual(nullptr));
}

TEST(StaveSizes, ImportsTheOldTable)
{
    struct Case
    {
        const char* pszName;
        Bytes bytes;
        bool bOk;
        int nCount;
        int nLastHeight;
    };
    Bytes seventeen = Fields({{17, 2}});
    // Seventeen entries with heights 100 to 116: the table keeps sixteen, so the last height kept
    // is 115, and the seventeenth is still read from the stream.
    for (int i = 0; i < 17; ++i)
        seventeen = test::Join(seventeen, Fields({{5, 2}, {static_cast<uint32_t>(100 + i), 2}}));
    const Case cases[] = {
        {"empty", Fields({{0, 2}}), true, 0, 0},
        {"two", Fields({{2, 2}, {5, 2}, {90, 2}, {1, 2}, {40, 2}}), true, 2, 40},
        {"seventeen", seventeen, true, 16, 115},
        {"negative", Fields({{0xFFFF, 2}}), true, 0, 0},
        {"cut", Fields({{3, 2}, {5, 2}, {90, 2}, {5, 2}}), false, 1, 90},
        {"no count", Fields({{1, 1}}), false, 0, 0},
    };
    for (const Case& c : cases) {
        auto loader = MakeLoader(c.bytes);
        CStaveSizes sizes;
        // An entry present beforehand shows that the import replaces the table: the count is 0
        // afterwards even when the stream lacks a count.
        sizes.AddTemplate();
        EXPECT_EQ(sizes.ImportFromZAZ1x(*loader), c.bOk) << c.pszName;
        EXPECT_EQ(loader->HasFailed(), !c.bOk) << c.pszName;
        EXPECT_EQ(sizes.GetCount(), c.nCount) << c.pszName;
        if (c.nCount > 0) {
            EXPECT_EQ(sizes.Get(c.nCount - 1, CStaveSizes::kHeight), c.nLastHeight) << c.pszName;
        }
        EXPECT_EQ(loader->GetBytesLeft(), 0u) << c.pszName << ": every stored entry is read, or none";
    }
}

} // namespace
} // namespace vq
