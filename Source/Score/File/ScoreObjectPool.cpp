#include "Score/File/ScoreObjectPool.h"

#include <cstdint>
#include <mutex>
#include <new>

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
    bool bListed;
};

constexpr size_t kHeader = (sizeof(PoolBlock) + kGranule - 1) / kGranule * kGranule;

// The blocks of one size class that have room, in a list; full blocks are in no list.
struct SizeClass
{
    HiddenBlock roomy = Hide(nullptr);
};

#if defined(VQ_ADDRESS_SANITIZER)
// Under the sanitizer an empty block goes back at once, so that none stays at exit.
constexpr bool kKeepOneEmptyBlock = false;
#else
constexpr bool kKeepOneEmptyBlock = true;
#endif

struct Pools
{
    std::mutex mutex;
    SizeClass classes[kClassCount];
    size_t nBlocks = 0;
};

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

PoolBlock* MakeBlock(size_t nSlotSize)
{
    void* pRaw = ::operator new (kBlockSize, std::align_val_t{kBlockSize});
    auto* pBlock = new (pRaw) PoolBlock{Hide(nullptr), Hide(nullptr), nullptr, nullptr, nullptr, 0, 0, false};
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
        pBlock = MakeBlock(nSlotSize);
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
            pBlock->~PoolBlock();
            ::operator delete (pBlock, std::align_val_t{kBlockSize});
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

} // namespace vq
