#include "Score/File/ScoreObjectPool.h"

#include "Score/File/HugePageBlocks.h"
#include "Score/File/LoadIDLists.h"
#include "Score/File/ZAZLoader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(VQ_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define VQ_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define VQ_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define VQ_POOL_POISON(p, n) ((void)(p), (void)(n))
#define VQ_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace vq {

namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClassCount = CScoreObjectPool::kLargestPooled / kGranule;
// Blocks are aligned to their size, so the block of an object is found from its address.
constexpr size_t kBlockSize = size_t{64} * 1024;

struct Slot
{
    Slot* pNext;
};

// Links between blocks are kept complemented, so that the pool itself does not make a block
// reachable for the leak checker: a block that only the pool knows is reported as a leak.
using HiddenBlock = uintptr_t;

struct PoolBlock;
struct Region;

HiddenBlock Hide(PoolBlock* pBlock)
{
    return ~reinterpret_cast<uintptr_t>(pBlock);
}

PoolBlock* Unhide(HiddenBlock hidden)
{
    return reinterpret_cast<PoolBlock*>(~hidden);
}

struct PoolBlock
{
    HiddenBlock prev;
    HiddenBlock next;
    Slot* pFree;
    // Slots above this were never handed out; the pages they lie on are touched only when the
    // block fills up to them.
    std::byte* pUntouched;
    std::byte* pEnd;
    size_t nLive;
    size_t nSlotSize;
    // The huge-page region the block lies in, or null for a block of its own.
    Region* pRegion;
    bool bListed;
};

// Once the pool holds this many blocks, further blocks come from regions of huge-page blocks,
// which a large score's load touches a 2 MiB page at a time. A small score's objects stay in a
// few blocks of their own.
constexpr size_t kBlocksBeforeRegions = 16;
constexpr size_t kBlocksPerRegion = CHugePageBlocks::kBlockSize / kBlockSize;
static_assert(kBlocksPerRegion <= 32, "a region's blocks are bits of one word");

// A region hands out its blocks lowest first and takes them back; once its last block is back
// it is kept empty for the next blocks, up to the pool's cap, or goes.
struct Region
{
    std::byte* pBase;
    uint32_t nUsed;
    Region* pPrev;
    Region* pNext;
};

constexpr size_t kKeptEmptyRegions = CScoreObjectPool::kKeptEmptyBytes / CHugePageBlocks::kBlockSize;
static_assert(kKeptEmptyRegions >= 1, "a score made and deleted over and over keeps its region");

constexpr size_t kHeader = (sizeof(PoolBlock) + kGranule - 1) / kGranule * kGranule;

// The blocks of one size class that have room, in a list; full blocks are in no list.
struct SizeClass
{
    HiddenBlock roomy = Hide(nullptr);
};

#if defined(VQ_ADDRESS_SANITIZER)
// Under the sanitizer an empty block goes back at once, so that none stays at exit, and every
// block is a heap allocation of its own, which the leak checker sees.
constexpr bool kKeepOneEmptyBlock = false;
constexpr bool kUseRegions = false;
#else
constexpr bool kKeepOneEmptyBlock = true;
constexpr bool kUseRegions = true;
#endif

// What the rest of a stream being read will need, at the rate the reading has needed so far
// since nFrom (nUsed of it): none once the cursor is at the end; no estimate when the cursor
// moved back or less than nMinRead was read.
std::optional<double> RestOfReadingNeeds(const CZAZLoader& loader, size_t nFrom, size_t nUsed, size_t nMinRead)
{
    const size_t nPosition = loader.GetPosition();
    const size_t nLength = loader.GetLength();
    if (nPosition < nFrom || nPosition - nFrom < nMinRead)
        return std::nullopt;
    if (nPosition >= nLength)
        return 0.0;
    return static_cast<double>(nUsed) / static_cast<double>(nPosition - nFrom)
           * static_cast<double>(nLength - nPosition);
}

struct Pools
{
    std::mutex mutex;
    SizeClass classes[kClassCount];
    size_t nBlocks = 0;
    // The regions with blocks in use and room for more, the full ones, and the empty ones kept,
    // newest first.
    Region* pRoomyRegions = nullptr;
    Region* pFullRegions = nullptr;
    // Kept so that a score made and deleted over and over (a fuzzer's inputs, small scores beside
    // a large one) does not take a region and give it back each time, and a large score after
    // another takes the pages the last one touched.
    Region* pEmptyRegions = nullptr;
    size_t nEmptyRegions = 0;
    // Blocks made so far, never less.
    size_t nBlocksMade = 0;
    // The load followed (CScoreObjectPool::CLoadScope): its thread, its loader while it reads,
    // where the reading stood and how many blocks had been made when it began.
    bool bFollowing = false;
    std::thread::id followingThread;
    const CZAZLoader* pFollowed = nullptr;
    size_t nFollowedFrom = 0;
    size_t nMadeWhenFollowed = 0;
};

// Too little of the stream read to judge its rate by.
constexpr size_t kReadBeforeJudging = size_t{64} * 1024;

// Whether the load followed on this thread will take fewer blocks than a region holds.
bool FewBlocksLeftToLoad(const Pools& pools)
{
    if (!pools.bFollowing || pools.followingThread != std::this_thread::get_id())
        return false;
    if (!pools.pFollowed)
        return true;
    const std::optional<double> estimate = RestOfReadingNeeds(
        *pools.pFollowed, pools.nFollowedFrom, pools.nBlocksMade - pools.nMadeWhenFollowed, kReadBeforeJudging);
    return estimate && *estimate + 1 < static_cast<double>(kBlocksPerRegion);
}

constexpr uint32_t kRegionFull = kBlocksPerRegion == 32 ? ~uint32_t{0} : (uint32_t{1} << kBlocksPerRegion) - 1;

void PushRegion(Region*& pHead, Region* pRegion)
{
    pRegion->pPrev = nullptr;
    pRegion->pNext = pHead;
    if (pHead)
        pHead->pPrev = pRegion;
    pHead = pRegion;
}

void DropRegion(Region*& pHead, Region* pRegion)
{
    if (pRegion->pPrev)
        pRegion->pPrev->pNext = pRegion->pNext;
    else
        pHead = pRegion->pNext;
    if (pRegion->pNext)
        pRegion->pNext->pPrev = pRegion->pPrev;
    pRegion->pPrev = pRegion->pNext = nullptr;
}

void FreeRegion(Region* pRegion) noexcept
{
    CHugePageBlocks::Free(pRegion->pBase, CHugePageBlocks::kBlockSize);
    delete pRegion;
}

// Room for a block: a free block of a region, a new region, or a block of its own while the
// pool is small.
void* TakeBlockRoom(Pools& pools, Region*& pRegion)
{
    pRegion = nullptr;
    if (!kUseRegions || pools.nBlocks < kBlocksBeforeRegions)
        return ::operator new (kBlockSize, std::align_val_t{kBlockSize});
    // Regions in use fill up before a kept one is opened, so that the kept ones stay whole.
    pRegion = pools.pRoomyRegions;
    if (!pRegion && pools.pEmptyRegions) {
        pRegion = pools.pEmptyRegions;
        DropRegion(pools.pEmptyRegions, pRegion);
        --pools.nEmptyRegions;
        PushRegion(pools.pRoomyRegions, pRegion);
    }
    if (!pRegion && FewBlocksLeftToLoad(pools))
        return ::operator new (kBlockSize, std::align_val_t{kBlockSize});
    if (!pRegion) {
        auto pNew = std::make_unique<Region>(Region{nullptr, 0, nullptr, nullptr});
        pNew->pBase = static_cast<std::byte*>(CHugePageBlocks::Allocate(CHugePageBlocks::kBlockSize));
        pRegion = pNew.release();
        PushRegion(pools.pRoomyRegions, pRegion);
    }
    const int nFree = std::countr_one(pRegion->nUsed);
    pRegion->nUsed |= uint32_t{1} << nFree;
    if (pRegion->nUsed == kRegionFull) {
        DropRegion(pools.pRoomyRegions, pRegion);
        PushRegion(pools.pFullRegions, pRegion);
    }
    return pRegion->pBase + static_cast<size_t>(nFree) * kBlockSize;
}

void GiveBlockRoomBack(Pools& pools, void* pRoom, Region* pRegion)
{
    if (!pRegion) {
        ::operator delete (pRoom, std::align_val_t{kBlockSize});
        return;
    }
    const bool bWasFull = pRegion->nUsed == kRegionFull;
    const auto nIndex = static_cast<size_t>(static_cast<std::byte*>(pRoom) - pRegion->pBase) / kBlockSize;
    pRegion->nUsed &= ~(uint32_t{1} << nIndex);
    if (bWasFull) {
        DropRegion(pools.pFullRegions, pRegion);
        PushRegion(pools.pRoomyRegions, pRegion);
    }
    if (pRegion->nUsed != 0)
        return;
    DropRegion(pools.pRoomyRegions, pRegion);
    if (pools.nEmptyRegions < kKeptEmptyRegions) {
        PushRegion(pools.pEmptyRegions, pRegion);
        ++pools.nEmptyRegions;
        return;
    }
    FreeRegion(pRegion);
}

Pools& ThePools()
{
    // Never destroyed: objects of scores that a static holds may go after the pools would.
    static Pools* pPools = new Pools;
    return *pPools;
}

void Link(SizeClass& sizeClass, PoolBlock* pBlock)
{
    PoolBlock* pFirst = Unhide(sizeClass.roomy);
    pBlock->prev = Hide(nullptr);
    pBlock->next = sizeClass.roomy;
    if (pFirst)
        pFirst->prev = Hide(pBlock);
    sizeClass.roomy = Hide(pBlock);
    pBlock->bListed = true;
}

void Unlink(SizeClass& sizeClass, PoolBlock* pBlock)
{
    PoolBlock* pPrev = Unhide(pBlock->prev);
    PoolBlock* pNext = Unhide(pBlock->next);
    if (pPrev)
        pPrev->next = pBlock->next;
    else
        sizeClass.roomy = pBlock->next;
    if (pNext)
        pNext->prev = pBlock->prev;
    pBlock->prev = pBlock->next = Hide(nullptr);
    pBlock->bListed = false;
}

PoolBlock* MakeBlock(Pools& pools, size_t nSlotSize)
{
    Region* pRegion = nullptr;
    void* pRaw = TakeBlockRoom(pools, pRegion);
    ++pools.nBlocksMade;
    auto* pBlock = new (pRaw) PoolBlock{Hide(nullptr), Hide(nullptr), nullptr, nullptr, nullptr, 0, 0, pRegion, false};
    pBlock->pUntouched = static_cast<std::byte*>(pRaw) + kHeader;
    pBlock->pEnd = static_cast<std::byte*>(pRaw) + kBlockSize;
    pBlock->nSlotSize = nSlotSize;
    VQ_POOL_POISON(pBlock->pUntouched, static_cast<size_t>(pBlock->pEnd - pBlock->pUntouched));
    return pBlock;
}

PoolBlock* BlockOf(void* p)
{
    return reinterpret_cast<PoolBlock*>(reinterpret_cast<uintptr_t>(p) & ~(uintptr_t{kBlockSize} - 1));
}

} // namespace

void* CScoreObjectPool::Allocate(size_t nSize)
{
    if (nSize == 0 || nSize > kLargestPooled)
        return ::operator new(nSize);
    const size_t nClass = (nSize - 1) / kGranule;
    const size_t nSlotSize = (nClass + 1) * kGranule;
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    SizeClass& sizeClass = pools.classes[nClass];
    PoolBlock* pBlock = Unhide(sizeClass.roomy);
    if (!pBlock) {
        pBlock = MakeBlock(pools, nSlotSize);
        ++pools.nBlocks;
        Link(sizeClass, pBlock);
    }
    void* pSlot = nullptr;
    if (pBlock->pFree) {
        Slot* pTaken = pBlock->pFree;
        VQ_POOL_UNPOISON(pTaken, nSlotSize);
        pBlock->pFree = pTaken->pNext;
        pSlot = pTaken;
    } else {
        pSlot = pBlock->pUntouched;
        pBlock->pUntouched += nSlotSize;
        VQ_POOL_UNPOISON(pSlot, nSlotSize);
    }
    ++pBlock->nLive;
    if (!pBlock->pFree && pBlock->pUntouched + nSlotSize > pBlock->pEnd)
        Unlink(sizeClass, pBlock);
    return pSlot;
}

void CScoreObjectPool::Free(void* p, size_t nSize) noexcept
{
    if (!p)
        return;
    if (nSize == 0 || nSize > kLargestPooled) {
        ::operator delete(p);
        return;
    }
    const size_t nClass = (nSize - 1) / kGranule;
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    SizeClass& sizeClass = pools.classes[nClass];
    PoolBlock* pBlock = BlockOf(p);
    auto* pSlot = static_cast<Slot*>(p);
    pSlot->pNext = pBlock->pFree;
    pBlock->pFree = pSlot;
    VQ_POOL_POISON(pSlot, pBlock->nSlotSize);
    --pBlock->nLive;
    if (pBlock->nLive == 0) {
        // An empty block goes back, unless it is the only one of its class with room: a score
        // that deletes and makes one object after another would otherwise take and give back
        // a block each time.
        const bool bOnlyRoomy =
            pBlock->bListed && Unhide(sizeClass.roomy) == pBlock && !Unhide(pBlock->next) && kKeepOneEmptyBlock;
        if (!bOnlyRoomy) {
            if (pBlock->bListed)
                Unlink(sizeClass, pBlock);
            VQ_POOL_UNPOISON(pBlock, kBlockSize);
            Region* pRegion = pBlock->pRegion;
            pBlock->~PoolBlock();
            GiveBlockRoomBack(pools, pBlock, pRegion);
            --pools.nBlocks;
            return;
        }
    }
    if (!pBlock->bListed)
        Link(sizeClass, pBlock);
}

size_t CScoreObjectPool::GetBlockCount()
{
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    return pools.nBlocks;
}

CScoreObjectPool::CLoadScope::CLoadScope(const CZAZLoader& loader)
{
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    if (pools.bFollowing)
        return;
    m_bFollowing = true;
    pools.bFollowing = true;
    pools.followingThread = std::this_thread::get_id();
    pools.pFollowed = &loader;
    pools.nFollowedFrom = loader.GetPosition();
    pools.nMadeWhenFollowed = pools.nBlocksMade;
}

void CScoreObjectPool::CLoadScope::ReadingEnded()
{
    if (!m_bFollowing)
        return;
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    pools.pFollowed = nullptr;
}

CScoreObjectPool::CLoadScope::~CLoadScope()
{
    if (!m_bFollowing)
        return;
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    pools.bFollowing = false;
    pools.pFollowed = nullptr;
}

size_t CScoreObjectPool::GetRegionCount()
{
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    size_t nRegions = 0;
    for (const Region* pRegion : {pools.pRoomyRegions, pools.pFullRegions, pools.pEmptyRegions}) {
        for (; pRegion; pRegion = pRegion->pNext)
            ++nRegions;
    }
    return nRegions;
}

size_t CScoreObjectPool::GetKeptEmptyBytes()
{
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    return pools.nEmptyRegions * CHugePageBlocks::kBlockSize;
}

void CScoreObjectPool::GiveBackEmptyRegions()
{
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    while (Region* pRegion = pools.pEmptyRegions) {
        DropRegion(pools.pEmptyRegions, pRegion);
        FreeRegion(pRegion);
    }
    pools.nEmptyRegions = 0;
}

void* CHugePageBlocks::Allocate(size_t nBytes)
{
    void* p = ::operator new (nBytes, std::align_val_t{kBlockSize});
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: a kernel without huge pages, or with them turned off, says no, and the
    // block stays in small pages.
    (void)madvise(p, nBytes, MADV_HUGEPAGE);
#endif
    return p;
}

void CHugePageBlocks::Free(void* p, size_t) noexcept
{
    ::operator delete (p, std::align_val_t{kBlockSize});
}

void CLoadArena::FollowReading(const CZAZLoader& loader)
{
    m_pFollowed = &loader;
    m_nFollowedFrom = loader.GetPosition();
    m_nUsedWhenFollowed = GetUsedBytes();
}

size_t CLoadArena::GetChunkBytes() const
{
    size_t nBytes = 0;
    for (const Chunk& chunk : m_chunks)
        nBytes += chunk.nBytes;
    return nBytes;
}

size_t CLoadArena::GetUsedBytes() const
{
    return m_chunks.empty() ? 0 : m_nUsedBefore + static_cast<size_t>(m_pNext - m_chunks.back().p);
}

size_t CLoadArena::ChunkForRestOfReading() const
{
    if (!m_pFollowed)
        return 0;
    const size_t nUsed = GetUsedBytes() - std::min(GetUsedBytes(), m_nUsedWhenFollowed);
    const std::optional<double> estimate = RestOfReadingNeeds(*m_pFollowed, m_nFollowedFrom, nUsed, kFirstChunk / 4);
    // A cursor moved back, or a reading too short to judge by, gives the doubling its turn.
    if (!estimate)
        return 0;
    // Beyond a huge block the estimate needs no precision: the chunk is one huge block.
    if (*estimate >= static_cast<double>(CHugePageBlocks::kBlockSize))
        return CHugePageBlocks::kBlockSize;
    return std::max(kFirstChunk, RoundUp(static_cast<size_t>(*estimate)));
}

void CLoadArena::AddChunk(size_t nBytes)
{
    const size_t nForRest = ChunkForRestOfReading();
    size_t nChunk = std::max(nForRest ? nForRest : m_nNextChunk, nBytes);
    const bool bHuge = nChunk >= CHugePageBlocks::kBlockSize;
    if (bHuge)
        nChunk = (nChunk + CHugePageBlocks::kBlockSize - 1) / CHugePageBlocks::kBlockSize * CHugePageBlocks::kBlockSize;
    m_chunks.reserve(m_chunks.size() + 1);
    auto* p = static_cast<std::byte*>(bHuge ? CHugePageBlocks::Allocate(nChunk) : ::operator new(nChunk));
    // The arena's walk stops where the chunk it leaves was filled up to.
    if (!m_chunks.empty()) {
        m_chunks.back().pUsedEnd = m_pNext;
        m_nUsedBefore += static_cast<size_t>(m_pNext - m_chunks.back().p);
    }
    m_chunks.push_back({p, nChunk, bHuge, p});
    m_pNext = p;
    m_pEnd = p + nChunk;
    m_nNextChunk = std::min(m_nNextChunk * 2, CHugePageBlocks::kBlockSize);
}

void CLoadArena::DropLists() noexcept
{
    if (m_chunks.empty())
        return;
    // The claims are packed towards the arena's start, in place, so that no room is taken while
    // the lists still hold theirs: a claim is never longer than the block it comes from, so the
    // packed claims never pass the block being read, and a claim that does not fit at the end of
    // its chunk goes to the next one, which lies at or before the one being read.
    size_t nWriteChunk = 0;
    std::byte* pWrite = m_chunks[0].p;
    for (size_t i = 0; i < m_chunks.size(); ++i) {
        std::byte* p = m_chunks[i].p;
        std::byte* const pEnd = i + 1 < m_chunks.size() ? m_chunks[i].pUsedEnd : m_pNext;
        while (p < pEnd) {
            Chunk& writing = m_chunks[nWriteChunk];
            if (static_cast<size_t>(writing.p + writing.nBytes - pWrite) < CLoadIDLists::ClaimBytes()) {
                writing.pUsedEnd = pWrite;
                pWrite = m_chunks[++nWriteChunk].p;
            }
            bool bWritten = false;
            p += CLoadIDLists::KeepClaimOnly(p, pWrite, bWritten);
            if (bWritten)
                pWrite += CLoadIDLists::ClaimBytes();
        }
    }
    // The chunks after the claims go back first, so that moving the claims' last ones costs
    // what they gave back.
    size_t nGivenBack = 0;
    for (size_t i = nWriteChunk + 1; i < m_chunks.size(); ++i) {
        nGivenBack += m_chunks[i].nBytes;
        ReleaseChunk(m_chunks[i]);
    }
    m_chunks.resize(nWriteChunk + 1);
    // The claims that end in a large chunk move into a chunk of their exact size, so that the
    // large one goes back: when it is mostly empty now, and when it would keep a chunk's worth
    // of room unused and the move takes no more than the chunks after it gave back (the drop
    // then uses no more memory at any moment than it began with).
    Chunk& last = m_chunks[nWriteChunk];
    const auto nTail = static_cast<size_t>(pWrite - last.p);
    if (last.nBytes >= kFirstChunk
        && (nTail < last.nBytes / 2 || (nTail <= nGivenBack && last.nBytes - nTail >= kFirstChunk))) {
        void* pRoom = nullptr;
        try {
            pRoom = ::operator new(std::max(nTail, kAlignment));
        } catch (const std::bad_alloc&) {
        }
        if (pRoom) {
            auto* pTo = static_cast<std::byte*>(pRoom);
            for (std::byte* p = last.p; p < pWrite;) {
                bool bWritten = false;
                p += CLoadIDLists::KeepClaimOnly(p, pTo, bWritten);
                if (bWritten)
                    pTo += CLoadIDLists::ClaimBytes();
            }
            ReleaseChunk(last);
            last = Chunk{static_cast<std::byte*>(pRoom), std::max(nTail, kAlignment), false, pTo};
            pWrite = pTo;
        }
    }
    m_nUsedBefore = 0;
    for (size_t i = 0; i < nWriteChunk; ++i)
        m_nUsedBefore += static_cast<size_t>(m_chunks[i].pUsedEnd - m_chunks[i].p);
    m_pNext = pWrite;
    m_pEnd = m_chunks.back().p + m_chunks.back().nBytes;
}

void CLoadArena::ReleaseChunk(const Chunk& chunk) noexcept
{
    if (chunk.bHuge)
        CHugePageBlocks::Free(chunk.p, chunk.nBytes);
    else
        ::operator delete(chunk.p);
}

void CLoadArena::FreeChunks() noexcept
{
    for (const Chunk& chunk : m_chunks)
        ReleaseChunk(chunk);
    m_chunks.clear();
}

} // namespace vq
