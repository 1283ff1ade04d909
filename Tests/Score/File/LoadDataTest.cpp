/*
 * Checks two helpers of loading: an index that finds where an id stands in a list, and the id
 * lists an object holds together with its owner claim. The index keeps no reference the caller can
 * rely on, so each call passes the ids again. The lists are resized up and down to show that ids
 * and claim survive until a clear.
 */
#include "Score/File/LoadIDLists.h"
#include "Score/File/LoadIndex.h"
#include "Score/File/ScoreObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vq::CLoadIDList;
using vq::CLoadIDLists;
using vq::CLoadIndex;

std::vector<uint32_t> Ids(const CLoadIDList& list)
{
    return std::vector<uint32_t>(list.begin(), list.end());
}

// Short lists are searched in place, long ones through a sorted table: both give the first
// position of an id, and none for an id the list lacks.
TEST(LoadIndexTest, FindsTheFirstPositionOfShortAndLongLists)
{
    struct Case
    {
        std::vector<uint32_t> ids;
        uint32_t id;
        size_t position;
    };
    // Repeated ids tell the first position from a later one: 9 stands at 0 and 6, 4 at 1 and 3, 30
    // at 4 and 10.
    const std::vector<uint32_t> longList = {9, 4, 12, 4, 30, 7, 9, 2, 15, 11, 30, 5};
    const Case cases[] = {
        {{}, 3, CLoadIndex::kNotListed},
        {{3}, 3, 0},
        {{5, 3, 3}, 3, 1},
        {{5, 3}, 4, CLoadIndex::kNotListed},
        {longList, 4, 1},
        {longList, 9, 0},
        {longList, 30, 4},
        {longList, 5, 11},
        {longList, 6, CLoadIndex::kNotListed},
    };
    for (const Case& c : cases) {
        CLoadIndex index;
        index.Build(c.ids);
        EXPECT_EQ(index.Find(c.ids, c.id), c.position) << c.ids.size() << " ids, id " << c.id;
    }
}

TEST(LoadIndexTest, IdsAppendedOneByOneKeepTheirFirstPositions)
{
    std::vector<uint32_t> ids;
    CLoadIndex index;
    index.Build(ids);
    for (uint32_t id : {8u, 3u, 8u, 20u, 1u, 3u, 40u, 41u, 42u, 43u, 44u, 1u, 45u}) {
        ids.push_back(id);
        // The id is appended before the index is told, so Added sees it as the last element. The
        // second 8, at position 2, must not replace position 0.
        index.Added(ids);
    }
    EXPECT_EQ(index.Find(ids, 8), 0u);
    EXPECT_EQ(index.Find(ids, 3), 1u);
    EXPECT_EQ(index.Find(ids, 1), 4u);
    EXPECT_EQ(index.Find(ids, 45), 12u);
    EXPECT_EQ(index.Find(ids, 2), CLoadIndex::kNotListed);
}

TEST(LoadIDListsTest, ListsGrowAndShrinkKeepingTheirIdsAndTheClaim)
{
    CLoadIDLists lists;
    EXPECT_TRUE(lists.empty());
    EXPECT_EQ(lists.GetOwner(), nullptr);

    vq::CScoreObject owner(1, 1);
    vq::CScoreObject* pOwner = &owner;
    // The claim is set before there is a list, and it leaves the size at 0.
    lists.SetOwner(pOwner);
    EXPECT_EQ(lists.size(), 0u);
    lists.resize(2);
    lists[0].push_back(1);
    lists[0].push_back(2);
    lists[1].push_back(7);
    lists.resize(4);
    ASSERT_EQ(lists.size(), 4u);
    EXPECT_EQ(Ids(lists[0]), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(Ids(lists[1]), (std::vector<uint32_t>{7}));
    EXPECT_TRUE(lists[3].empty());
    EXPECT_EQ(lists.GetOwner(), pOwner);

    lists.resize(1);
    EXPECT_EQ(lists.size(), 1u);
    EXPECT_EQ(Ids(lists[0]), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(lists.GetOwner(), pOwner);

    lists.clear();
    EXPECT_TRUE(lists.empty());
    EXPECT_EQ(lists.GetOwner(), nullptr);
}

} // namespace
