/*
 * Checks how the allocator raises small sizes, hands out elements and grows by blocks. A probe
 * subclass reads the protected block size and walks the block chain, so the tests can tell a
 * reused element from a newly allocated block.
 */
#include "Mac/MacMFC/Threads/FixedAlloc.h"

#include "Mac/MacMFC/Plex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vq::test_fixed_alloc {

namespace {

// Sees the block chain that the allocator keeps.
class CFixedAllocProbe : public CFixedAllocNoSync
{
public:
    using CFixedAllocNoSync::CFixedAllocNoSync;

    uint32_t BlockSize() const { return m_nBlockSize; }
    int BlockCount() const
    {
        int n = 0;
        for (const CPlex* p = m_pBlocks; p != nullptr; p = p->pNext)
            ++n;
        return n;
    }
};

TEST(FixedAllocTest, SizesBelowTheMinimumAreRaised)
{
    struct Case
    {
        const char* name;
        uint32_t allocSize;
        uint32_t blockSize;
        uint32_t expectedAllocSize;
        uint32_t expectedBlockSize;
    };
    // Elements grow to at least 8 bytes. Block sizes 0 and 1 become 64, yet 2 is kept as it is.
    const Case cases[] = {
        {"element size 4", 4, 64, 8, 64}, {"element size 8", 8, 64, 8, 64}, {"element size 24", 24, 64, 24, 64},
        {"block size 0", 16, 0, 16, 64},  {"block size 1", 16, 1, 16, 64},  {"block size 2", 16, 2, 16, 2},
    };
    for (const Case& c : cases) {
        CFixedAllocProbe alloc(c.allocSize, c.blockSize);
        EXPECT_EQ(alloc.GetAllocSize(), c.expectedAllocSize) << c.name;
        EXPECT_EQ(alloc.BlockSize(), c.expectedBlockSize) << c.name;
    }
}

TEST(FixedAllocTest, ElementsComeInAddressOrderAndANewBlockOnlyWhenNoneIsFree)
{
    CFixedAllocProbe alloc(4, 64);
    std::vector<char*> elements;
    for (int i = 0; i < 64; ++i)
        elements.push_back(static_cast<char*>(alloc.Alloc()));
    EXPECT_EQ(alloc.BlockCount(), 1);
    // The requested 4 bytes were raised to 8, so neighbours lie 8 bytes apart.
    for (int i = 1; i < 64; ++i)
        ASSERT_EQ(elements[i] - elements[i - 1], 8) << i;

    alloc.Free(elements[10]);
    // Freeing null must not disturb the free list: the next Alloc still returns element 10.
    alloc.Free(nullptr);
    EXPECT_EQ(alloc.Alloc(), elements[10]);
    EXPECT_EQ(alloc.BlockCount(), 1);

    // All 64 elements are in use again, so this one needs a second block.
    alloc.Alloc();
    EXPECT_EQ(alloc.BlockCount(), 2);

    alloc.FreeAll();
    EXPECT_EQ(alloc.BlockCount(), 0);
    alloc.Alloc();
    EXPECT_EQ(alloc.BlockCount(), 1);
}

} // namespace

} // namespace vq::test_fixed_alloc
