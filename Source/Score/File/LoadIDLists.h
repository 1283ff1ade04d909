#pragma once
// The id lists through which an object names the objects it refers to while a stream is read,
// and the container that claimed the object meanwhile. Only a load needs them: they live in one
// block, made when the object's reader first asks for lists or a container claims the object
// (never for an object made by an edit). An object without a block holds no lists and no owner,
// at the cost of one pointer. While a load's arena is current the block is taken from it, and it
// goes when the load ends (see CLoadArena).
//
// A block is flat: a short header, the length of each list, then the ids of all lists one after
// another. A loaded score has several objects a note, most with a few short lists, so a header
// and a size for each list are what a block costs beside its ids. A stored list holds at most
// 65,535 ids, so lengths take two bytes; a block whose list grows longer (only an edit's copy
// can) takes four for each. Once the lists are dropped, an object keeps only its claim: a
// record of two pointers, its holder and its owner, that the holder marks by the low bit of its
// pointer to it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

namespace vq {

class CScoreObject;
class CLoadIDLists;
class CZAZLoader;

// The room of the load-time id lists while a stream is read or a part cloned: taken from large
// chunks one after another and given back whole when the load ends. Giving back each object's
// small block on its own made the allocator merge them all at its next large request.
//
// A load makes an arena current on its thread for its duration (CLoadArena::CScope); the lists
// that take their room from it give it up when the arena goes, so no object keeps a load's lists
// after the load. The arena holds nothing but id-list blocks, one after another, so that it can
// walk them when it goes.
class CLoadArena
{
public:
    CLoadArena() = default;
    // Drops the lists of every object that still holds some, then gives back the chunks.
    ~CLoadArena();
    CLoadArena(const CLoadArena&) = delete;
    CLoadArena& operator=(const CLoadArena&) = delete;

    // The arena of the load running on this thread, or null.
    static CLoadArena* Current() { return s_pScope ? s_pScope->m_pArena : nullptr; }

    // Makes the arena current on this thread until the scope ends.
    class CScope
    {
    public:
        explicit CScope(CLoadArena& arena) : m_pArena(&arena), m_pPrevious(s_pScope) { s_pScope = this; }
        ~CScope() { s_pScope = m_pPrevious; }
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        friend class CLoadArena;
        CLoadArena* m_pArena;
        CScope* m_pPrevious;
    };

    // Room for nBytes, aligned for pointers.
    void* Allocate(size_t nBytes)
    {
        nBytes = RoundUp(nBytes);
        if (static_cast<size_t>(m_pEnd - m_pNext) < nBytes)
            AddChunk(nBytes);
        void* p = m_pNext;
        m_pNext += nBytes;
        return p;
    }
    // Lengthens by nBytes the room that ends at pEnd, when it is the arena's newest and its chunk
    // has the bytes; false otherwise. An object's lists grow while it is read, just after their
    // block was made, so this is how they usually grow.
    bool Extend(const void* pEnd, size_t nBytes)
    {
        nBytes = RoundUp(nBytes);
        if (pEnd != m_pNext || static_cast<size_t>(m_pEnd - m_pNext) < nBytes)
            return false;
        m_pNext += nBytes;
        return true;
    }
    // Of the arenas made current on this thread and not yet out of scope, the one whose chunks
    // hold p; null when none does.
    static CLoadArena* Holding(const void* p)
    {
        for (const CScope* pScope = s_pScope; pScope; pScope = pScope->m_pPrevious) {
            if (pScope->m_pArena->Contains(p))
                return pScope->m_pArena;
        }
        return nullptr;
    }

    // From now on, until EndReading, each new chunk is sized for what the rest of the loader's
    // stream will take, judged by what the part read since this call took, rather than doubled:
    // the last chunk of a large load would otherwise leave up to half a huge block unused at
    // the load's highest use of memory. The loader must stay until EndReading.
    void FollowReading(const CZAZLoader& loader);
    // The reading ended: what is added later is small (claims of objects the finishing made),
    // so chunks start small again.
    void EndReading()
    {
        m_pFollowed = nullptr;
        m_nNextChunk = kFirstChunk;
    }

    // The objects have connected and finished on their own: no id list is read again, only the
    // claims are. Every list goes; the claims are packed towards the arena's start, and the
    // chunks left empty go back at once, before the parts' finishing adds to the load's highest
    // use of memory. New lists and claims may follow.
    void DropLists() noexcept;

    // The room of the chunks taken, and the room handed out of them, for the tests.
    size_t GetChunkBytes() const;
    size_t GetUsedBytes() const;

    static constexpr size_t RoundUp(size_t nBytes) { return (nBytes + kAlignment - 1) / kAlignment * kAlignment; }

private:
    static constexpr size_t kAlignment = alignof(void*);
    static constexpr size_t kFirstChunk = size_t{64} * 1024;

    struct Chunk
    {
        std::byte* p;
        size_t nBytes;
        bool bHuge;
        // The end of the room handed out from the chunk, once a later chunk took over.
        std::byte* pUsedEnd;
    };
    bool Contains(const void* p) const
    {
        const auto* pByte = static_cast<const std::byte*>(p);
        for (const Chunk& chunk : m_chunks) {
            if (pByte >= chunk.p && pByte < chunk.p + chunk.nBytes)
                return true;
        }
        return false;
    }
    // Room for at least nBytes more: chunks double from kFirstChunk, so a small load stays
    // small, up to huge-page blocks for a large one (see CHugePageBlocks). Not zeroed: the
    // pages are touched only as lists take them.
    void AddChunk(size_t nBytes);
    // The size of the next chunk while a reading is followed: 0 when there is nothing to judge by.
    size_t ChunkForRestOfReading() const;
    // Gives a chunk's memory back where it came from.
    static void ReleaseChunk(const Chunk& chunk) noexcept;
    void FreeChunks() noexcept;

    std::vector<Chunk> m_chunks;
    std::byte* m_pNext = nullptr;
    std::byte* m_pEnd = nullptr;
    size_t m_nNextChunk = kFirstChunk;
    // The room handed out of the chunks before the current one.
    size_t m_nUsedBefore = 0;
    const CZAZLoader* m_pFollowed = nullptr;
    size_t m_nFollowedFrom = 0;
    size_t m_nUsedWhenFollowed = 0;
    static inline thread_local CScope* s_pScope = nullptr;
};

// One id list of an object being read: a handle naming the list by its place among the object's
// lists. It finds the ids in the object's block at every use, so it stays valid while any list
// of the object grows or its block moves. Pointers, iterators and references to ids hold only
// until a list of the same object changes its length.
class CLoadIDList
{
public:
    using value_type = uint32_t;
    using iterator = uint32_t*;
    using const_iterator = const uint32_t*;

    size_t size() const;
    bool empty() const { return size() == 0; }
    uint32_t* data();
    const uint32_t* data() const;
    uint32_t& operator[](size_t n) { return data()[n]; }
    uint32_t operator[](size_t n) const { return data()[n]; }
    uint32_t* begin() { return data(); }
    uint32_t* end() { return data() + size(); }
    const uint32_t* begin() const { return data(); }
    const uint32_t* end() const { return data() + size(); }
    uint32_t back() const { return data()[size() - 1]; }

    void push_back(uint32_t id);
    // New ids are 0, which names no object.
    void resize(size_t nCount);
    void clear() { resize(0); }

private:
    friend class CLoadIDLists;
    CLoadIDList(CLoadIDLists* pLists, size_t nList) : m_pLists(pLists), m_nList(nList) {}

    CLoadIDLists* m_pLists;
    size_t m_nList;
};

class CLoadIDLists
{
public:
    using List = CLoadIDList;
    // Blocks hold at most this many lists.
    static constexpr size_t kMaxLists = 255;
    // All lists of a block hold at most this many ids together.
    static constexpr size_t kMaxIDs = (size_t{1} << 30) - 1;

    CLoadIDLists() = default;
    ~CLoadIDLists() { clear(); }
    CLoadIDLists(const CLoadIDLists&) = delete;
    CLoadIDLists& operator=(const CLoadIDLists&) = delete;

    size_t size() const { return ListsBlock() ? m_pBlock->nLists : 0; }
    bool empty() const { return size() == 0; }
    List operator[](size_t n) { return List(this, n); }
    const List operator[](size_t n) const { return List(const_cast<CLoadIDLists*>(this), n); }

    // Keeps the first lists that stay; new ones start empty.
    void resize(size_t nCount)
    {
        if (nCount > kMaxLists)
            throw std::length_error("too many load lists");
        if (IsClaim()) {
            if (nCount == 0)
                return;
            ListsAfterClaim(nCount);
        } else if (!m_pBlock) {
            if (nCount > 0)
                m_pBlock = Make(nCount, 0, nullptr, nullptr);
            else
                return;
        } else if (nCount > m_pBlock->nListRoom) {
            Rebuild(nCount, UsedIDs(m_pBlock), m_pBlock->bWide);
        }
        for (size_t i = m_pBlock->nLists; i < nCount; ++i)
            SetSize(m_pBlock, i, 0);
        m_pBlock->nLists = static_cast<uint8_t>(nCount);
    }
    // Drops the lists and the claim.
    void clear()
    {
        if (IsClaim())
            AsClaim()->holder = kClaimMark;
        else
            Free(m_pBlock);
        m_pBlock = nullptr;
    }
    // The arena the block lives in goes: the lists go with it.
    void LeaveArena() { m_pBlock = nullptr; }

    CScoreObject* GetOwner() const
    {
        if (IsClaim())
            return AsClaim()->pOwner;
        return m_pBlock ? m_pBlock->pOwner : nullptr;
    }
    void SetOwner(CScoreObject* pOwner)
    {
        if (IsClaim()) {
            AsClaim()->pOwner = pOwner;
            return;
        }
        if (!m_pBlock)
            m_pBlock = Make(0, 0, nullptr, nullptr);
        m_pBlock->pOwner = pOwner;
    }

private:
    friend class CLoadIDList;
    friend class CLoadArena;
    struct Block
    {
        // The lists that use the block; null once they left it (the block stays, unused, in its
        // arena until the arena goes).
        CLoadIDLists* pHolder;
        CScoreObject* pOwner;
        // Ids the block has room for, over all its lists.
        uint32_t nRoom;
        uint8_t nLists;
        // Lists the block has sizes for.
        uint8_t nListRoom;
        // Taken from the general heap rather than an arena.
        bool bHeap;
        // The lengths take four bytes each rather than two.
        bool bWide;
    };
    static_assert(sizeof(Block) % alignof(uint32_t) == 0);
    // What an object keeps of its block once its lists are dropped. Its first word is the
    // holder's address with the low bit set, or the bit alone once the holder left it, so that
    // the arena's walk tells it from a block (whose holder's address is even, or null).
    struct Claim
    {
        uintptr_t holder;
        CScoreObject* pOwner;
    };
    static constexpr uintptr_t kClaimMark = 1;
    static_assert(sizeof(Claim) % alignof(void*) == 0 && sizeof(Claim) < sizeof(Block));
    // A holder holds a pointer, so its address is even.
    static_assert(alignof(Block*) > kClaimMark);

    bool IsClaim() const { return (reinterpret_cast<uintptr_t>(m_pBlock) & kClaimMark) != 0; }
    Claim* AsClaim() const
    {
        return std::launder(reinterpret_cast<Claim*>(reinterpret_cast<uintptr_t>(m_pBlock) & ~kClaimMark));
    }
    // The block of the lists, or null when there is none or only a claim.
    Block* ListsBlock() const { return IsClaim() ? nullptr : m_pBlock; }
    static bool IsClaimAt(const std::byte* p)
    {
        uintptr_t first = 0;
        std::memcpy(&first, p, sizeof(first));
        return (first & kClaimMark) != 0;
    }
    // The object has only a claim and takes lists again: a block with room for nCount lists in
    // the claim's arena (or on the heap when that is not found), the claim in it.
    void ListsAfterClaim(size_t nCount)
    {
        Claim* pClaim = AsClaim();
        CScoreObject* pOwner = pClaim->pOwner;
        CLoadArena* pArena = CLoadArena::Holding(pClaim);
        pClaim->holder = kClaimMark;
        m_pBlock = pArena ? Make(nCount, 0, pOwner, pArena) : MakeOnHeap(nCount, 0, pOwner, false);
    }
    static constexpr size_t kMaxNarrowSize = 0xffff;
    static constexpr size_t kHeapFirstListRoom = 4;
    static constexpr size_t kHeapFirstIDRoom = 2;

    // The lengths' room, kept a multiple of four so that the ids after it stay aligned.
    static size_t SizesBytes(size_t nListRoom, bool bWide)
    {
        return (nListRoom * (bWide ? sizeof(uint32_t) : sizeof(uint16_t)) + 3) / 4 * 4;
    }
    static size_t BlockBytes(size_t nListRoom, size_t nRoom, bool bWide)
    {
        return CLoadArena::RoundUp(sizeof(Block) + SizesBytes(nListRoom, bWide) + nRoom * sizeof(uint32_t));
    }
    static std::byte* SizesOf(Block* pBlock) { return reinterpret_cast<std::byte*>(pBlock) + sizeof(Block); }
    static size_t GetSize(Block* pBlock, size_t nList)
    {
        if (pBlock->bWide)
            return std::launder(reinterpret_cast<uint32_t*>(SizesOf(pBlock)))[nList];
        return std::launder(reinterpret_cast<uint16_t*>(SizesOf(pBlock)))[nList];
    }
    // nCount fits the block's lengths.
    static void SetSize(Block* pBlock, size_t nList, size_t nCount)
    {
        if (pBlock->bWide)
            std::launder(reinterpret_cast<uint32_t*>(SizesOf(pBlock)))[nList] = static_cast<uint32_t>(nCount);
        else
            std::launder(reinterpret_cast<uint16_t*>(SizesOf(pBlock)))[nList] = static_cast<uint16_t>(nCount);
    }
    static uint32_t* IDsOf(Block* pBlock)
    {
        return std::launder(
            reinterpret_cast<uint32_t*>(SizesOf(pBlock) + SizesBytes(pBlock->nListRoom, pBlock->bWide)));
    }
    // The ids of lists nFrom to nTo (not included). The width of the lengths is asked once, not
    // at every list: every reading of an id finds its list's start this way.
    static size_t SumSizes(Block* pBlock, size_t nFrom, size_t nTo)
    {
        size_t nSum = 0;
        if (pBlock->bWide) {
            const uint32_t* pSizes = std::launder(reinterpret_cast<const uint32_t*>(SizesOf(pBlock)));
            for (size_t i = nFrom; i < nTo; ++i)
                nSum += pSizes[i];
        } else {
            const uint16_t* pSizes = std::launder(reinterpret_cast<const uint16_t*>(SizesOf(pBlock)));
            for (size_t i = nFrom; i < nTo; ++i)
                nSum += pSizes[i];
        }
        return nSum;
    }
    static size_t UsedIDs(Block* pBlock) { return SumSizes(pBlock, 0, pBlock->nLists); }
    // The place of the list's first id among the block's ids.
    static size_t StartOf(Block* pBlock, size_t nList) { return SumSizes(pBlock, 0, nList); }

    // A block in pArena, or in the current arena when pArena is null, or on the heap when there
    // is none.
    Block* Make(size_t nListRoom, size_t nRoom, CScoreObject* pOwner, CLoadArena* pArena, bool bWide = false)
    {
        if (!pArena)
            pArena = CLoadArena::Current();
        // A heap block of a few lists has room for their first ids (a chunk's parent, its
        // event's), which its object sets as soon as it is made: the allocator rounds the block
        // up to that size anyway, and moving the block at once cost every new note's chunks an
        // allocation more.
        if (!pArena && nListRoom > 0 && nListRoom <= kHeapFirstListRoom)
            nRoom = std::max(nRoom, kHeapFirstIDRoom);
        const size_t nBytes = BlockBytes(nListRoom, nRoom, bWide);
        void* pRaw = pArena ? pArena->Allocate(nBytes) : ::operator new(nBytes);
        return new (pRaw)
            Block{this, pOwner, static_cast<uint32_t>(nRoom), 0, static_cast<uint8_t>(nListRoom), !pArena, bWide};
    }
    // The arena of an arena block, when it is current on this thread or encloses the current one.
    static CLoadArena* ArenaOf(Block* pBlock) { return pBlock->bHeap ? nullptr : CLoadArena::Holding(pBlock); }
    // Moves the lists into a new block with room for nListRoom lists and nRoom ids: in the arena
    // of the old block when it has one, else where a new block would go. A block whose arena is
    // not found takes its room from the heap.
    void Rebuild(size_t nListRoom, size_t nRoom, bool bWide)
    {
        Block* pOld = m_pBlock;
        CLoadArena* pArena = pOld->bHeap ? CLoadArena::Current() : ArenaOf(pOld);
        const size_t nUsed = UsedIDs(pOld);
        Block* pNew = pArena || pOld->bHeap ? Make(nListRoom, nRoom, pOld->pOwner, pArena, bWide)
                                            : MakeOnHeap(nListRoom, nRoom, pOld->pOwner, bWide);
        pNew->nLists = pOld->nLists;
        for (size_t i = 0; i < pOld->nLists; ++i)
            SetSize(pNew, i, GetSize(pOld, i));
        if (nUsed > 0)
            std::memcpy(IDsOf(pNew), IDsOf(pOld), nUsed * sizeof(uint32_t));
        Free(pOld);
        m_pBlock = pNew;
    }
    Block* MakeOnHeap(size_t nListRoom, size_t nRoom, CScoreObject* pOwner, bool bWide)
    {
        void* pRaw = ::operator new(BlockBytes(nListRoom, nRoom, bWide));
        return new (pRaw)
            Block{this, pOwner, static_cast<uint32_t>(nRoom), 0, static_cast<uint8_t>(nListRoom), true, bWide};
    }
    // Room for at least nRoom ids: the block grows in place when it is the newest of the current
    // arena, else it moves, with room to spare so that appending one id at a time stays linear.
    void Reserve(size_t nRoom)
    {
        if (nRoom > kMaxIDs)
            throw std::length_error("load list too long");
        Block* pBlock = m_pBlock;
        if (nRoom <= pBlock->nRoom)
            return;
        const size_t nOldBytes = BlockBytes(pBlock->nListRoom, pBlock->nRoom, pBlock->bWide);
        const size_t nNewBytes = BlockBytes(pBlock->nListRoom, nRoom, pBlock->bWide);
        CLoadArena* pCurrent = CLoadArena::Current();
        if (!pBlock->bHeap && pCurrent
            && pCurrent->Extend(reinterpret_cast<std::byte*>(pBlock) + nOldBytes, nNewBytes - nOldBytes)) {
            pBlock->nRoom = static_cast<uint32_t>(
                (nNewBytes - sizeof(Block) - SizesBytes(pBlock->nListRoom, pBlock->bWide)) / sizeof(uint32_t));
            return;
        }
        Rebuild(pBlock->nListRoom, std::min(std::max(nRoom, 2 * size_t{pBlock->nRoom}), kMaxIDs), pBlock->bWide);
    }
    void ResizeList(size_t nList, size_t nCount)
    {
        if (nList >= size())
            throw std::out_of_range("no such load list");
        const size_t nOld = GetSize(m_pBlock, nList);
        // A list read empty, or given the length it has, changes nothing.
        if (nCount == nOld)
            return;
        const size_t nStart = StartOf(m_pBlock, nList);
        const size_t nAfter = SumSizes(m_pBlock, nList + 1, m_pBlock->nLists);
        if (nCount > kMaxNarrowSize && !m_pBlock->bWide && nCount <= kMaxIDs)
            Rebuild(m_pBlock->nListRoom, m_pBlock->nRoom, true);
        if (nCount > nOld)
            Reserve(nStart + nOld + nAfter + (nCount - nOld));
        uint32_t* pIDs = IDsOf(m_pBlock);
        if (nAfter > 0)
            std::memmove(pIDs + nStart + nCount, pIDs + nStart + nOld, nAfter * sizeof(uint32_t));
        if (nCount > nOld)
            std::fill(pIDs + nStart + nOld, pIDs + nStart + nCount, 0u);
        SetSize(m_pBlock, nList, nCount);
    }
    size_t ListSize(size_t nList) const { return nList < size() ? GetSize(m_pBlock, nList) : 0; }
    uint32_t* ListIDs(size_t nList) const
    {
        return nList < size() ? IDsOf(m_pBlock) + StartOf(m_pBlock, nList) : nullptr;
    }

    // A block of an arena forgets its holder and stays, as a step of the arena's walk, until the
    // arena goes: ending its lifetime here would let the compiler drop the store that clears the
    // holder, and the arena would then write into the holder's freed object.
    static void Free(Block* pBlock)
    {
        if (!pBlock)
            return;
        if (!pBlock->bHeap) {
            pBlock->pHolder = nullptr;
            return;
        }
        pBlock->~Block();
        ::operator delete(pBlock);
    }
    // The arena's walk: tells the holder of the block at p, if any, that its lists go, and answers
    // the block's length.
    static size_t LeaveBlockAt(std::byte* p)
    {
        if (IsClaimAt(p)) {
            auto* pClaim = std::launder(reinterpret_cast<Claim*>(p));
            if (auto* pHolder = reinterpret_cast<CLoadIDLists*>(pClaim->holder & ~kClaimMark))
                pHolder->LeaveArena();
            return sizeof(Claim);
        }
        auto* pBlock = std::launder(reinterpret_cast<Block*>(p));
        if (pBlock->pHolder)
            pBlock->pHolder->LeaveArena();
        return BlockBytes(pBlock->nListRoom, pBlock->nRoom, pBlock->bWide);
    }

    // The room of a claim.
    static constexpr size_t ClaimBytes() { return sizeof(Claim); }
    // The arena's packing: the claim of the block (or claim) at pFrom, if its holder has one,
    // becomes a claim at pTo, at or before pFrom or in other memory; a holder without a claim
    // keeps nothing. Answers the length of the record at pFrom, and whether a claim was written.
    static size_t KeepClaimOnly(std::byte* pFrom, std::byte* pTo, bool& bWritten)
    {
        CLoadIDLists* pHolder = nullptr;
        CScoreObject* pOwner = nullptr;
        size_t nBytes = 0;
        if (IsClaimAt(pFrom)) {
            auto* pClaim = std::launder(reinterpret_cast<Claim*>(pFrom));
            pHolder = reinterpret_cast<CLoadIDLists*>(pClaim->holder & ~kClaimMark);
            pOwner = pClaim->pOwner;
            nBytes = sizeof(Claim);
        } else {
            auto* pBlock = std::launder(reinterpret_cast<Block*>(pFrom));
            pHolder = pBlock->pHolder;
            pOwner = pBlock->pOwner;
            nBytes = BlockBytes(pBlock->nListRoom, pBlock->nRoom, pBlock->bWide);
        }
        bWritten = false;
        if (!pHolder)
            return nBytes;
        if (!pOwner) {
            pHolder->LeaveArena();
            return nBytes;
        }
        auto* pClaim = new (pTo) Claim{reinterpret_cast<uintptr_t>(pHolder) | kClaimMark, pOwner};
        pHolder->m_pBlock = reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(pClaim) | kClaimMark);
        bWritten = true;
        return nBytes;
    }

    Block* m_pBlock = nullptr;
};

inline size_t CLoadIDList::size() const
{
    return m_pLists->ListSize(m_nList);
}

inline uint32_t* CLoadIDList::data()
{
    return m_pLists->ListIDs(m_nList);
}

inline const uint32_t* CLoadIDList::data() const
{
    return m_pLists->ListIDs(m_nList);
}

inline void CLoadIDList::push_back(uint32_t id)
{
    const size_t nSize = size();
    m_pLists->ResizeList(m_nList, nSize + 1);
    data()[nSize] = id;
}

inline void CLoadIDList::resize(size_t nCount)
{
    m_pLists->ResizeList(m_nList, nCount);
}

inline CLoadArena::~CLoadArena()
{
    for (size_t i = 0; i < m_chunks.size(); ++i) {
        std::byte* p = m_chunks[i].p;
        std::byte* const pEnd = i + 1 < m_chunks.size() ? m_chunks[i].pUsedEnd : m_pNext;
        while (p < pEnd)
            p += CLoadIDLists::LeaveBlockAt(p);
    }
    FreeChunks();
}

} // namespace vq
