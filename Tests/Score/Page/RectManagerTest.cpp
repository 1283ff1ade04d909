#include "Score/Page/RectManager.h"
#include "Score/Page/StaffRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using namespace vq;

TEST(RectManager, HandsOutTheHighestFreeIndexAndKeepsRecordsWhenGrowing)
{
    CStaffRect::Pool pool(1000);
    EXPECT_EQ(pool.Take(), 999);
    const int32_t second = pool.Take();
    EXPECT_EQ(second, 998);
    pool[second].Set(nullptr, 10, 50, 2, 30, 7);
    EXPECT_EQ(pool[second].GetPool(), &pool);
    for (int i = 0; i < 998; ++i)
        pool.Take();
    // The pool is used up: the next take grows it by a thousand.
    EXPECT_EQ(pool.Take(), 1999);
    EXPECT_EQ(pool.GetCapacity(), 2000);
    const CRect& rect = pool[second].GetRect();
    EXPECT_EQ(rect.left, 2);
    EXPECT_EQ(rect.top, 30);
    EXPECT_EQ(rect.right, 10);
    EXPECT_EQ(rect.bottom, 50);
    EXPECT_EQ(pool[second].m_nAnchorX, 7);
    pool.Return(second);
    EXPECT_EQ(pool[second].GetPool(), nullptr);
    EXPECT_EQ(pool.Take(), second);
}

// The storage grows ahead of the capacity; the pool still grows by a thousand at a time, hands
// out the new indexes from the highest, and keeps every record it held.
TEST(RectManager, GrowsInThousandsWhileItsStorageGrowsAhead)
{
    CStaffRect::Pool pool(1000);
    std::vector<int32_t> taken;
    for (int i = 0; i < 7500; ++i) {
        taken.push_back(pool.Take());
        pool[taken.back()].Set(nullptr, i, 0, i + 1, 1, i);
    }
    EXPECT_EQ(pool.GetCapacity(), 8000);
    EXPECT_EQ(pool.GetFreeCount(), 500);
    for (int block = 0; block < 8; ++block)
        EXPECT_EQ(taken[static_cast<size_t>(block) * 1000], 999 + 1000 * block) << block;
    for (size_t i = 0; i < taken.size(); ++i)
        ASSERT_EQ(pool[taken[i]].m_nAnchorX, static_cast<int32_t>(i)) << i;
    // The records not yet handed out are fresh.
    EXPECT_EQ(pool[7000].GetPool(), nullptr);
    EXPECT_EQ(pool[7000].GetRect().right, 0);
}

// A large score's pool takes its later blocks from huge-page regions: records there stay where
// they are, keep what they hold and are handed out like the first ones, over several regions.
TEST(RectManager, RecordsOfALargePoolStayPutAcrossItsRegions)
{
    constexpr int kRecords = 200000;
    CStaffRect::Pool pool;
    std::vector<int32_t> taken;
    std::vector<const CStaffRect*> places;
    for (int i = 0; i < kRecords; ++i) {
        taken.push_back(pool.Take());
        pool[taken.back()].Set(nullptr, i, 0, i + 1, 1, i);
        places.push_back(&pool[taken.back()]);
    }
    EXPECT_EQ(pool.GetCapacity(), kRecords);
    for (size_t i = 0; i < taken.size(); ++i) {
        ASSERT_EQ(&pool[taken[i]], places[i]) << i;
        ASSERT_EQ(pool[taken[i]].m_nAnchorX, static_cast<int32_t>(i)) << i;
        ASSERT_EQ(reinterpret_cast<uintptr_t>(places[i]) % alignof(CStaffRect), 0u) << i;
    }
    // No two records share room.
    std::vector<const CStaffRect*> sorted = places;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < sorted.size(); ++i)
        ASSERT_GE(reinterpret_cast<uintptr_t>(sorted[i]) - reinterpret_cast<uintptr_t>(sorted[i - 1]),
                  sizeof(CStaffRect))
            << i;
    pool.Return(taken[150000]);
    EXPECT_EQ(pool[taken[150000]].GetPool(), nullptr);
    EXPECT_EQ(pool.Take(), taken[150000]);
}

TEST(StaffRect, WithoutAChunkItHasNoVoiceAndAllowsNothing)
{
    CStaffRect::Pool pool(1);
    CStaffRect& rect = pool[pool.Take()];
    rect.Set(nullptr, 0, 0, 10, 10, 0);
    EXPECT_EQ(rect.GetVoice(), -1);
    EXPECT_FALSE(rect.IsOperationRealizable(0, 0, 0));
    // Rectangles that touch at one edge meet.
    EXPECT_TRUE(rect.ClippingRects(CRect(10, 0, 20, 10)));
    EXPECT_FALSE(rect.ClippingRects(CRect(21, 0, 31, 10)));
    EXPECT_TRUE(rect.IsInUpperPart(6));
    EXPECT_FALSE(rect.IsInUpperPart(5));
}

} // namespace
