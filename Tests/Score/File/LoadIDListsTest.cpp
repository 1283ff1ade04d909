#include "Score/File/LoadIDLists.h"
#include "Score/File/HugePageBlocks.h"

#include "Score/File/ScoreObject.h"
#include "Score/File/ZAZLoader.h"
#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <vector>

namespace {

using vq::CLoadArena;
using vq::CLoadIDList;
using vq::CLoadIDLists;
using vq::CScoreObject;

class ListHolder : public CScoreObject
{
public:
    ListHolder() : CScoreObject(0x6c697374, 1) {}
    CLoadIDLists& Lists() { return m_IDLists; }
};

// An arena current while it lives, or none: lists then take their room from the heap.
struct MaybeArena
{
    explicit MaybeArena(bool bInArena)
    {
        if (bInArena) {
            arena.emplace();
            scope.emplace(*arena);
        }
    }
    std::optional<CLoadArena> arena;
    std::optional<CLoadArena::CScope> scope;
};

// Lists made while a load's arena is current go when the load ends, whatever happened to their
// objects meanwhile; lists made outside a load stay. (Under the sanitizer a block given back
// twice or kept past its arena is reported.)
TEST(LoadArena, ListsGoWhenTheLoadEnds)
{
    auto owner = std::make_unique<ListHolder>();
    auto kept = std::make_unique<ListHolder>();
    auto grown = std::make_unique<ListHolder>();
    auto gone = std::make_unique<ListHolder>();
    {
        CLoadArena arena;
        const CLoadArena::CScope scope(arena);
        EXPECT_EQ(CLoadArena::Current(), &arena);
        kept->Lists().resize(2);
        kept->Lists()[1].push_back(7);
        EXPECT_TRUE(kept->ClaimLoadOwnership(owner.get()));
        EXPECT_TRUE(kept->IsOnList(1, 7));
        grown->Lists().resize(1);
        grown->Lists()[0].push_back(5);
        grown->Lists().resize(3);
        grown->Lists()[2].push_back(9);
        EXPECT_TRUE(grown->IsOnList(0, 5));
        gone->Lists().resize(1);
        gone->Lists()[0].push_back(3);
        gone.reset();
        // A clone inside a load has its own arena.
        {
            CLoadArena inner;
            const CLoadArena::CScope innerScope(inner);
            owner->Lists().resize(1);
            owner->Lists()[0].push_back(4);
        }
        EXPECT_FALSE(owner->IsOnList(0, 4));
        EXPECT_EQ(CLoadArena::Current(), &arena);
    }
    EXPECT_EQ(CLoadArena::Current(), nullptr);
    EXPECT_FALSE(kept->IsOnList(1, 7));
    EXPECT_EQ(kept->GetLoadOwner(), nullptr);
    EXPECT_FALSE(grown->IsOnList(2, 9));
    EXPECT_TRUE(grown->Lists().empty());

    kept->Lists().resize(1);
    kept->Lists()[0].push_back(3);
    EXPECT_TRUE(kept->IsOnList(0, 3));
}

// An object that goes during a load leaves nothing the arena writes to when it goes: the room
// the object stood in may already hold another object. (An optimiser may drop a store made just
// before an object's lifetime ends, so the block that clears its holder must stay alive.)
TEST(LoadArena, AnObjectGoneDuringTheLoadIsNotWrittenWhenTheLoadEnds)
{
    alignas(ListHolder) std::array<std::byte, sizeof(ListHolder)> room{};
    {
        CLoadArena arena;
        const CLoadArena::CScope scope(arena);
        auto* pHolder = ::new (room.data()) ListHolder;
        pHolder->Lists().resize(2);
        pHolder->Lists()[0].push_back(1);
        pHolder->~ListHolder();
        std::fill(room.begin(), room.end(), std::byte{0xA5});
    }
    EXPECT_TRUE(std::all_of(room.begin(), room.end(), [](std::byte b) { return b == std::byte{0xA5}; }));
}

// A list keeps its ids whether they sit in place or in room of the heap or an arena, as it
// grows by one, by a resize (new ids 0), and when its object takes more lists.
TEST(LoadIDList, KeepsItsIdsAsItGrows)
{
    for (const bool bInArena : {false, true}) {
        for (const size_t length : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{17}, size_t{1000}}) {
            SCOPED_TRACE(testing::Message() << (bInArena ? "arena" : "heap") << ", " << length << " ids");
            const MaybeArena arena(bInArena);
            ListHolder holder;
            holder.Lists().resize(2);
            std::vector<uint32_t> expected;
            for (size_t i = 0; i < length; ++i) {
                holder.Lists()[1].push_back(static_cast<uint32_t>(i + 1));
                expected.push_back(static_cast<uint32_t>(i + 1));
            }
            holder.Lists()[0].resize(3);
            holder.Lists()[0][2] = 9;
            holder.Lists().resize(5);
            holder.Lists()[1].resize(length + 2);
            expected.resize(length + 2, 0);
            const CLoadIDList& list = holder.Lists()[1];
            EXPECT_EQ(std::vector<uint32_t>(list.begin(), list.end()), expected);
            const CLoadIDList& first = holder.Lists()[0];
            EXPECT_EQ(std::vector<uint32_t>(first.begin(), first.end()), (std::vector<uint32_t>{0, 0, 9}));
            EXPECT_TRUE(holder.Lists()[4].empty());
            holder.Lists().resize(1);
            EXPECT_EQ(holder.Lists().size(), 1u);
            EXPECT_EQ(holder.Lists()[0][2], 9u);
        }
    }
}

// A list takes more room from the arena its block was made in, not from a clone's arena that
// is current meanwhile and goes first. (Under the sanitizer a list left in a gone arena is
// reported when read.)
TEST(LoadArena, AListGrowsInTheArenaOfItsLoad)
{
    CLoadArena arena;
    const CLoadArena::CScope scope(arena);
    ListHolder holder;
    holder.Lists().resize(1);
    {
        CLoadArena clone;
        const CLoadArena::CScope cloneScope(clone);
        for (uint32_t id = 1; id <= 100; ++id)
            holder.Lists()[0].push_back(id);
    }
    // Room the clone's arena gave back is taken again before the list is read.
    std::vector<std::unique_ptr<uint32_t[]>> reuse;
    for (int i = 0; i < 16; ++i)
        reuse.emplace_back(new uint32_t[128]());
    ASSERT_EQ(holder.Lists()[0].size(), 100u);
    for (uint32_t id = 1; id <= 100; ++id)
        EXPECT_EQ(holder.Lists()[0][id - 1], id);
}

// The lists of one object share its block, one after another: each keeps its ids while the
// others grow, shrink or are added, whether the block grows where it stands (the arena's newest)
// or moves (another object's block came after it, or the block is on the heap), and when one
// list grows past the 65,535 ids a stored list can hold. Checked against plain vectors after
// every step.
TEST(LoadIDLists, EachListKeepsItsIdsWhileTheOthersChange)
{
    enum class Op
    {
        Lists,
        Resize,
        Push,
        Clear,
        Other
    };
    struct Step
    {
        Op op;
        size_t list;
        size_t value;
    };
    const Step steps[] = {
        {Op::Lists, 3, 0},      {Op::Push, 2, 30},   {Op::Push, 0, 10},  {Op::Resize, 1, 4}, {Op::Push, 1, 21},
        {Op::Other, 0, 0},      {Op::Push, 0, 11},   {Op::Resize, 0, 7}, {Op::Push, 2, 31},  {Op::Resize, 1, 2},
        {Op::Lists, 5, 0},      {Op::Push, 4, 50},   {Op::Push, 3, 40},  {Op::Clear, 0, 0},  {Op::Other, 0, 0},
        {Op::Resize, 2, 9},     {Op::Push, 0, 12},   {Op::Lists, 2, 0},  {Op::Push, 1, 22},  {Op::Lists, 4, 0},
        {Op::Push, 3, 41},      {Op::Resize, 0, 40}, {Op::Push, 1, 23},  {Op::Clear, 1, 0},  {Op::Push, 1, 24},
        {Op::Resize, 2, 65535}, {Op::Push, 2, 32},   {Op::Push, 3, 42},  {Op::Other, 0, 0},  {Op::Lists, 6, 0},
        {Op::Push, 5, 60},      {Op::Resize, 2, 3},  {Op::Push, 2, 33},
    };
    for (const bool bInArena : {false, true}) {
        SCOPED_TRACE(bInArena ? "arena" : "heap");
        const MaybeArena arena(bInArena);
        ListHolder holder;
        std::vector<std::unique_ptr<ListHolder>> others;
        std::vector<std::vector<uint32_t>> expected;
        uint32_t nextOther = 1000;
        for (size_t i = 0; i < std::size(steps); ++i) {
            const Step& step = steps[i];
            switch (step.op) {
            case Op::Lists:
                holder.Lists().resize(step.list);
                expected.resize(step.list);
                break;
            case Op::Resize:
                holder.Lists()[step.list].resize(step.value);
                expected[step.list].resize(step.value, 0);
                break;
            case Op::Push:
                holder.Lists()[step.list].push_back(static_cast<uint32_t>(step.value));
                expected[step.list].push_back(static_cast<uint32_t>(step.value));
                break;
            case Op::Clear:
                holder.Lists()[step.list].clear();
                expected[step.list].clear();
                break;
            case Op::Other:
                // Another object's lists come after this one's block.
                others.push_back(std::make_unique<ListHolder>());
                others.back()->Lists().resize(1);
                others.back()->Lists()[0].push_back(nextOther++);
                break;
            }
            ASSERT_EQ(holder.Lists().size(), expected.size()) << "step " << i;
            for (size_t list = 0; list < expected.size(); ++list) {
                const CLoadIDList ids = holder.Lists()[list];
                EXPECT_EQ(std::vector<uint32_t>(ids.begin(), ids.end()), expected[list])
                    << "step " << i << ", list " << list;
            }
        }
        for (size_t i = 0; i < others.size(); ++i)
            EXPECT_EQ(others[i]->Lists()[0][0], 1000u + i);
    }
}

// The arena walks its blocks one after another through every chunk when it goes: every object
// that still holds lists loses them and its claim, whether its block moved (the moved-from room
// stays in the walk) or its object went before. Enough objects for several chunks.
TEST(LoadArena, ItsWalkReachesTheBlocksOfEveryChunk)
{
    constexpr size_t kObjects = 30000;
    ListHolder owner;
    std::vector<std::unique_ptr<ListHolder>> holders;
    std::vector<std::vector<uint32_t>> pushed(kObjects);
    {
        CLoadArena arena;
        const CLoadArena::CScope scope(arena);
        for (size_t i = 0; i < kObjects; ++i) {
            holders.push_back(std::make_unique<ListHolder>());
            CLoadIDLists& lists = holders.back()->Lists();
            lists.resize(1 + i % 3);
            lists[i % 3].resize(i % 7);
            if (i % 5 == 0) {
                EXPECT_TRUE(holders.back()->ClaimLoadOwnership(&owner));
            }
            // An earlier object's list grows after others were made: its block moves.
            if (i % 97 == 0 && i > 0) {
                holders[i / 2]->Lists()[0].push_back(static_cast<uint32_t>(i));
                pushed[i / 2].push_back(static_cast<uint32_t>(i));
            }
        }
        for (size_t i = 0; i < kObjects; i += 11)
            holders[i].reset();
        for (size_t i = 0; i < kObjects; ++i) {
            if (!holders[i])
                continue;
            const CLoadIDLists& lists = holders[i]->Lists();
            ASSERT_EQ(lists.size(), 1 + i % 3) << i;
            const size_t nRead = i % 3 == 0 ? i % 7 : 0;
            ASSERT_EQ(lists[0].size(), nRead + pushed[i].size()) << i;
            EXPECT_TRUE(std::equal(pushed[i].begin(), pushed[i].end(), lists[0].begin() + nRead)) << i;
            EXPECT_EQ(lists[i % 3].size(), i % 7 + (i % 3 == 0 ? pushed[i].size() : 0)) << i;
        }
    }
    for (size_t i = 0; i < kObjects; ++i) {
        if (!holders[i])
            continue;
        EXPECT_TRUE(holders[i]->Lists().empty()) << i;
        EXPECT_EQ(holders[i]->GetLoadOwner(), nullptr) << i;
    }
}

// Once the objects of a load are connected, their lists go while their claims stay to the end
// of the load: the arena keeps only the claims, two pointers each, in less room than the lists
// took, and gives the chunks of the lists back. Lists and claims made afterwards live in the
// arena as before, and the load's end clears every holder.
TEST(LoadArena, ListsGoBeforeTheClaims)
{
    constexpr size_t kObjects = 30000;
    ListHolder owner;
    std::vector<std::unique_ptr<ListHolder>> holders;
    {
        CLoadArena arena;
        const CLoadArena::CScope scope(arena);
        for (size_t i = 0; i < kObjects; ++i) {
            holders.push_back(std::make_unique<ListHolder>());
            CLoadIDLists& lists = holders.back()->Lists();
            lists.resize(3);
            lists[i % 3].resize(1 + i % 5);
            if (i % 4 != 0) {
                EXPECT_TRUE(holders.back()->ClaimLoadOwnership(&owner));
            }
        }
        for (size_t i = 0; i < kObjects; i += 7)
            holders[i].reset();
        const size_t nListBytes = arena.GetChunkBytes();
        arena.DropLists();
        size_t nClaimed = 0;
        for (size_t i = 0; i < kObjects; ++i) {
            if (!holders[i])
                continue;
            EXPECT_TRUE(holders[i]->Lists().empty()) << i;
            EXPECT_FALSE(holders[i]->IsOnList(i % 3, 0)) << i;
            EXPECT_EQ(holders[i]->GetLoadOwner(), i % 4 != 0 ? &owner : nullptr) << i;
            nClaimed += i % 4 != 0 ? 1 : 0;
        }
        EXPECT_LE(arena.GetChunkBytes(), nClaimed * 16 + 64);
        EXPECT_LT(arena.GetChunkBytes(), nListBytes / 2);
        // An object that goes while it holds only its claim leaves the arena nothing to clear.
        for (size_t i = 3; i < kObjects; i += 11)
            holders[i].reset();
        // Once claimed, an object stays claimed; one without a claim can still take one, and a
        // list that grows again lives in the arena.
        EXPECT_FALSE(holders[1]->ClaimLoadOwnership(holders[2].get()));
        EXPECT_TRUE(holders[4]->ClaimLoadOwnership(&owner));
        holders[5]->Lists().resize(2);
        holders[5]->Lists()[1].push_back(11);
        EXPECT_TRUE(holders[5]->IsOnList(1, 11));
        EXPECT_EQ(holders[5]->GetLoadOwner(), &owner);
        EXPECT_EQ(holders[4]->GetLoadOwner(), &owner);
    }
    for (size_t i = 0; i < kObjects; ++i) {
        if (!holders[i])
            continue;
        EXPECT_TRUE(holders[i]->Lists().empty()) << i;
        EXPECT_EQ(holders[i]->GetLoadOwner(), nullptr) << i;
    }
}

// A large load's claims can end more than halfway into a huge chunk, after which the lists'
// later chunks go back: the last claims then move into room of their exact size, so that the
// huge chunk's unused part goes back as well, and each object keeps its claim.
TEST(LoadArena, TheLastClaimsLeaveTheHugeChunkTheyEndIn)
{
    constexpr size_t kObjects = 200000;
    ListHolder owner;
    std::vector<std::unique_ptr<ListHolder>> holders;
    holders.reserve(kObjects);
    CLoadArena arena;
    const CLoadArena::CScope scope(arena);
    for (size_t i = 0; i < kObjects; ++i) {
        auto pHolder = std::make_unique<ListHolder>();
        pHolder->Lists().resize(3);
        pHolder->Lists()[1].resize(5);
        ASSERT_TRUE(pHolder->ClaimLoadOwnership(&owner));
        holders.push_back(std::move(pHolder));
    }
    // 56 bytes of lists an object, in chunks doubling up to huge ones: the claims fill the
    // small chunks and more than half of the first huge one.
    ASSERT_GT(arena.GetChunkBytes(), 5 * vq::CHugePageBlocks::kBlockSize);
    arena.DropLists();
    EXPECT_LE(arena.GetChunkBytes(), kObjects * 16 + 64);
    for (size_t i = 0; i < kObjects; i += 97) {
        EXPECT_EQ(holders[i]->GetLoadOwner(), &owner) << i;
        EXPECT_TRUE(holders[i]->Lists().empty()) << i;
    }
}

// A load's lists take their room as its stream is read. An arena that follows the reading sizes
// its chunks for the rest of the stream, so that after the reading little room stays unused
// however long the stream; doubling chunks leave up to half of the last one. Each object takes
// a 40-byte block for every 25 bytes read; the lists keep their ids.
TEST(LoadArena, ItsChunksFollowTheReadingOfAStream)
{
    struct Case
    {
        size_t nStreamBytes;
        bool bFollow;
        size_t nMostUnused;
        size_t nLeastUnused;
    };
    constexpr size_t kKiB = 1024;
    const Case cases[] = {
        {100 * kKiB, true, 64 * kKiB, 0},
        {3000 * kKiB, true, 64 * kKiB, 0},
        {9000 * kKiB, true, 64 * kKiB, 0},
        // Without following, the same stream leaves far more unused: what the cases above show.
        {3000 * kKiB, false, SIZE_MAX, 512 * kKiB},
    };
    constexpr size_t kBytesAnObject = 25;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nStreamBytes << (c.bFollow ? " following" : " doubling"));
        const std::vector<uint8_t> stream(c.nStreamBytes, 0);
        vq::CZAZLoader loader(vq::CZAZLoader::InPlace{}, std::span<const uint8_t>(stream), nullptr);
        std::vector<std::unique_ptr<ListHolder>> holders;
        holders.reserve(c.nStreamBytes / kBytesAnObject + 1);
        CLoadArena arena;
        const CLoadArena::CScope scope(arena);
        if (c.bFollow)
            arena.FollowReading(loader);
        while (loader.GetBytesLeft() > 0) {
            loader.SetPosition(loader.GetPosition() + kBytesAnObject);
            holders.push_back(std::make_unique<ListHolder>());
            CLoadIDLists& lists = holders.back()->Lists();
            lists.resize(2);
            lists[0].push_back(static_cast<uint32_t>(holders.size()));
            lists[1].push_back(7);
        }
        arena.EndReading();
        ASSERT_GE(arena.GetChunkBytes(), arena.GetUsedBytes());
        // A block that grew across a chunk's end left its first room behind.
        EXPECT_GE(arena.GetUsedBytes(), holders.size() * 40);
        EXPECT_LE(arena.GetUsedBytes(), holders.size() * 40 + 4096);
        const size_t nUnused = arena.GetChunkBytes() - arena.GetUsedBytes();
        EXPECT_LE(nUnused, c.nMostUnused);
        EXPECT_GE(nUnused, c.nLeastUnused);
        for (size_t i = 0; i < holders.size(); i += 997) {
            ASSERT_EQ(holders[i]->Lists()[0].size(), 1u);
            EXPECT_EQ(holders[i]->Lists()[0][0], i + 1);
            EXPECT_EQ(holders[i]->Lists()[1][0], 7u);
        }
    }
}

// Slot ids (an event's voices and arpeggio, a note's ties and glissandi) keep the slots up to
// the last one used, so the usual empty ones take no room; a slot past the end reads as empty.
// A counted list longer than its slots is read past; one that runs past the stream fails it
// as any list does. The field after the list reads as stored.
TEST(LoadIDLists, SlotIdsKeepTheSlotsUpToTheLastOneUsed)
{
    struct Case
    {
        const char* name;
        vq::test::Bytes bytes;
        size_t nSlots;
        bool bCounted;
        std::vector<uint32_t> kept;
        bool bFailed;
    };
    const Case cases[] = {
        {"first slot", {0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x7f}, 5, false, {9}, false},
        {"last slot",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, 0x7f},
         5,
         false,
         {0, 0, 0, 0, 260},
         false},
        {"no slot", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x7f}, 5, false, {}, false},
        {"cut", {0, 0, 0, 9, 0, 0, 0, 3, 0, 0}, 5, false, {}, true},
        {"counted none", {0, 0, 0x7f}, 4, true, {}, false},
        {"counted two", {0, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0x7f}, 4, true, {0, 3}, false},
        {"counted four", {0, 4, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x7f}, 4, true, {6}, false},
        {"counted beyond the slots",
         {0, 6, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 6, 0x7f},
         4,
         true,
         {1, 2},
         false},
        {"counted past the end", {0, 3, 0, 0, 0, 1, 0, 0, 0, 2}, 4, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLoadArena arena;
        const CLoadArena::CScope scope(arena);
        ListHolder holder;
        holder.Lists().resize(3);
        auto loader = vq::test::MakeLoader(c.bytes);
        loader->LoadSlotIDs(holder.Lists()[1], c.nSlots, c.bCounted);
        EXPECT_EQ(loader->HasFailed(), c.bFailed);
        const CLoadIDList kept = holder.Lists()[1];
        EXPECT_EQ(std::vector<uint32_t>(kept.begin(), kept.end()), c.kept);
        EXPECT_TRUE(holder.Lists()[0].empty());
        EXPECT_TRUE(holder.Lists()[2].empty());
        // The block has room for the kept ids only.
        EXPECT_LE(arena.GetUsedBytes(), CLoadArena::RoundUp(24 + 3 * 4 + 4 * c.kept.size()));
        if (!c.bFailed) {
            uint8_t next = 0;
            loader->GetNumber(next);
            EXPECT_EQ(next, 0x7f);
            EXPECT_FALSE(loader->HasFailed());
        }
    }
}

} // namespace
