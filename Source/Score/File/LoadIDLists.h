#pragma once
// The id lists through which an object names the objects it refers to while a stream is read,
// and the container that claimed the object meanwhile. Only a load needs them: they live in one
// block, made when the object's reader first asks for lists or a container claims the object
// (never for an object made by an edit). An object without a block holds no lists and no owner,
// at the cost of one pointer. While a load's arena is current the block and the lists' ids are
// taken from it, and they go when the load ends (see CLoadArena).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace vq {

class CScoreObject;
class CLoadIDLists;

// The room of the load-time id lists while a stream is read or a part cloned: taken from large
// chunks one after another and given back whole when the load ends. Giving back each object's
// small block on its own made the allocator merge them all at its next large request.
//
// A load makes an arena current on its thread for its duration (CLoadArena::CScope); the lists
// that take their room from it give it up when the arena goes, so no object keeps a load's lists
// after the load.
class CLoadArena
{
public:
    CLoadArena() = default;
    // Drops the lists of every object that still holds some, then gives back the chunks.
    ~CLoadArena();
    CLoadArena(const CLoadArena&) = delete;
    CLoadArena& operator=(const CLoadArena&) = delete;

    // The arena of the load running on this thread, or null.
    static CLoadArena* Current() { return s_pCurrent; }

    // Makes the arena current on this thread until the scope ends.
    class CScope
    {
    public:
        explicit CScope(CLoadArena& arena) : m_pPrevious(s_pCurrent) { s_pCurrent = &arena; }
        ~CScope() { s_pCurrent = m_pPrevious; }
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        CLoadArena* m_pPrevious;
    };

    // Room for nBytes, aligned for pointers.
    void* Allocate(size_t nBytes)
    {
        nBytes = (nBytes + kAlignment - 1) / kAlignment * kAlignment;
        if (static_cast<size_t>(m_pEnd - m_pNext) < nBytes)
            AddChunk(nBytes);
        void* p = m_pNext;
        m_pNext += nBytes;
        return p;
    }

    // The blocks made in the arena are chained, newest first, so that the arena can take the
    // lists from the objects that still hold them when it goes. A block that goes earlier
    // forgets its holder.
    struct Link
    {
        CLoadIDLists* pHolder;
        Link* pNext;
    };
    void Chain(Link& link)
    {
        link.pNext = m_pBlocks;
        m_pBlocks = &link;
    }

private:
    static constexpr size_t kAlignment = alignof(void*);
    static constexpr size_t kFirstChunk = size_t{64} * 1024;

    struct Chunk
    {
        std::byte* p;
        size_t nBytes;
        bool bHuge;
    };
    // Room for at least nBytes more: chunks double from kFirstChunk, so a small load stays
    // small, up to huge-page blocks for a large one (see CHugePageBlocks). Not zeroed: the
    // pages are touched only as lists take them.
    void AddChunk(size_t nBytes);
    void FreeChunks() noexcept;

    std::vector<Chunk> m_chunks;
    std::byte* m_pNext = nullptr;
    std::byte* m_pEnd = nullptr;
    size_t m_nNextChunk = kFirstChunk;
    Link* m_pBlocks = nullptr;
    static inline thread_local CLoadArena* s_pCurrent = nullptr;
};

// One id list of an object being read. Most lists name one or two objects (the parent, the
// stem): those ids are kept in place; longer lists take their room from the arena of the load
// that made their block, or from the heap outside a load. Lists live only inside the block of
// a CLoadIDLists.
class CLoadIDList
{
public:
    using value_type = uint32_t;
    using iterator = uint32_t*;
    using const_iterator = const uint32_t*;

    CLoadIDList(const CLoadIDList&) = delete;
    CLoadIDList& operator=(const CLoadIDList&) = delete;

    size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    uint32_t* data() { return IsInPlace() ? m_inPlace : m_pIDs; }
    const uint32_t* data() const { return IsInPlace() ? m_inPlace : m_pIDs; }
    uint32_t& operator[](size_t n) { return data()[n]; }
    uint32_t operator[](size_t n) const { return data()[n]; }
    uint32_t* begin() { return data(); }
    uint32_t* end() { return data() + m_nSize; }
    const uint32_t* begin() const { return data(); }
    const uint32_t* end() const { return data() + m_nSize; }
    uint32_t back() const { return data()[m_nSize - 1]; }

    void push_back(uint32_t id)
    {
        if (m_nSize == Capacity())
            Grow(size_t{m_nSize} + 1);
        data()[m_nSize++] = id;
    }
    // New ids are 0, which names no object.
    void resize(size_t nCount)
    {
        if (nCount > Capacity())
            Grow(nCount);
        if (nCount > m_nSize)
            std::fill(data() + m_nSize, data() + nCount, 0u);
        m_nSize = static_cast<uint32_t>(nCount);
    }
    void clear() { m_nSize = 0; }

private:
    friend class CLoadIDLists;
    static constexpr uint32_t kInPlace = 2;
    static constexpr uint32_t kPlaceShift = 24;
    static constexpr uint32_t kCapacityMask = (uint32_t{1} << kPlaceShift) - 1;

    // The list at place nPlace of its block.
    explicit CLoadIDList(size_t nPlace) : m_nCapacityAndPlace(kInPlace | static_cast<uint32_t>(nPlace << kPlaceShift))
    {}
    ~CLoadIDList() = default;

    uint32_t Capacity() const { return m_nCapacityAndPlace & kCapacityMask; }
    bool IsInPlace() const { return Capacity() <= kInPlace; }
    size_t Place() const { return m_nCapacityAndPlace >> kPlaceShift; }
    // Room for at least nCount ids, from where the block's room comes.
    void Grow(size_t nCount);
    // Gives back heap room; arena room goes with its arena.
    void FreeHeapRoom()
    {
        if (!IsInPlace())
            delete[] m_pIDs;
    }

    union
    {
        uint32_t m_inPlace[kInPlace];
        uint32_t* m_pIDs;
    };
    uint32_t m_nSize = 0;
    // The capacity below kPlaceShift, the list's place in its block above.
    uint32_t m_nCapacityAndPlace;
};

class CLoadIDLists
{
public:
    using List = CLoadIDList;
    // Blocks hold at most this many lists.
    static constexpr size_t kMaxLists = size_t{1} << (32 - CLoadIDList::kPlaceShift);

    CLoadIDLists() = default;
    ~CLoadIDLists() { clear(); }
    CLoadIDLists(const CLoadIDLists&) = delete;
    CLoadIDLists& operator=(const CLoadIDLists&) = delete;

    size_t size() const { return m_pBlock ? m_pBlock->nCount : 0; }
    bool empty() const { return size() == 0; }
    List& operator[](size_t n) { return Lists()[n]; }
    const List& operator[](size_t n) const { return Lists()[n]; }

    // Keeps the first lists that stay; new ones start empty.
    void resize(size_t nCount)
    {
        if (nCount > kMaxLists)
            throw std::length_error("too many load lists");
        const size_t nOld = size();
        if (nCount <= nOld) {
            if (!m_pBlock)
                return;
            for (size_t i = nCount; i < nOld; ++i)
                FreeList(m_pBlock, i);
            m_pBlock->nCount = static_cast<uint32_t>(nCount);
            return;
        }
        Block* pOld = m_pBlock;
        m_pBlock = Make(nCount, pOld ? pOld->pOwner : nullptr);
        List* pLists = Lists();
        for (size_t i = 0; i < nOld; ++i) {
            const List& old = ListsOf(pOld)[i];
            pLists[i].resize(old.size());
            std::copy(old.begin(), old.end(), pLists[i].begin());
        }
        Free(pOld);
    }
    // Drops the lists and the claim.
    void clear()
    {
        Free(m_pBlock);
        m_pBlock = nullptr;
    }
    // The arena the block lives in goes: the lists go with it.
    void LeaveArena() { m_pBlock = nullptr; }

    CScoreObject* GetOwner() const { return m_pBlock ? m_pBlock->pOwner : nullptr; }
    void SetOwner(CScoreObject* pOwner)
    {
        if (!m_pBlock)
            m_pBlock = Make(0, nullptr);
        m_pBlock->pOwner = pOwner;
    }

private:
    friend class CLoadIDList;
    struct Block
    {
        // Chains the block in its arena; unused for a block of the general heap.
        CLoadArena::Link link;
        CScoreObject* pOwner;
        // The arena of the load the block was made in; null for a block of the general heap.
        CLoadArena* pArena;
        uint32_t nCount;
    };
    static constexpr size_t kListsAt = (sizeof(Block) + alignof(List) - 1) / alignof(List) * alignof(List);

    Block* Make(size_t nCount, CScoreObject* pOwner)
    {
        const size_t nBytes = kListsAt + nCount * sizeof(List);
        CLoadArena* pArena = CLoadArena::Current();
        void* pRaw = pArena ? pArena->Allocate(nBytes) : ::operator new(nBytes);
        auto* pBlock = new (pRaw) Block{{this, nullptr}, pOwner, pArena, static_cast<uint32_t>(nCount)};
        if (pArena)
            pArena->Chain(pBlock->link);
        List* pLists = ListsOf(pBlock);
        for (size_t i = 0; i < nCount; ++i)
            new (pLists + i) List(i);
        return pBlock;
    }
    static List* ListsOf(Block* pBlock)
    {
        return std::launder(reinterpret_cast<List*>(reinterpret_cast<std::byte*>(pBlock) + kListsAt));
    }
    static Block* BlockOf(List* pList)
    {
        return std::launder(reinterpret_cast<Block*>(reinterpret_cast<std::byte*>(pList - pList->Place()) - kListsAt));
    }
    static void FreeList(Block* pBlock, size_t nList)
    {
        List& list = ListsOf(pBlock)[nList];
        if (!pBlock->pArena)
            list.FreeHeapRoom();
        list.~List();
    }
    // A block of an arena forgets its holder and stays alive, as a link of the arena's chain,
    // until the arena goes: ending its lifetime here would let the compiler drop the store that
    // clears the holder, and the arena would then write into the holder's freed object.
    static void Free(Block* pBlock)
    {
        if (!pBlock)
            return;
        for (size_t i = 0; i < pBlock->nCount; ++i)
            FreeList(pBlock, i);
        if (pBlock->pArena) {
            pBlock->link.pHolder = nullptr;
            pBlock->nCount = 0;
            return;
        }
        pBlock->~Block();
        ::operator delete(pBlock);
    }
    List* Lists() const { return ListsOf(m_pBlock); }

    Block* m_pBlock = nullptr;
};

inline void CLoadIDList::Grow(size_t nCount)
{
    if (nCount > kCapacityMask)
        throw std::length_error("load list too long");
    const size_t nCapacity = std::min<size_t>(std::max<size_t>(nCount, 2 * size_t{Capacity()}), kCapacityMask);
    CLoadArena* pArena = CLoadIDLists::BlockOf(this)->pArena;
    auto* pNew =
        pArena ? static_cast<uint32_t*>(pArena->Allocate(nCapacity * sizeof(uint32_t))) : new uint32_t[nCapacity];
    if (m_nSize > 0)
        std::memcpy(pNew, data(), m_nSize * sizeof(uint32_t));
    if (!pArena)
        FreeHeapRoom();
    m_pIDs = pNew;
    m_nCapacityAndPlace = (m_nCapacityAndPlace & ~kCapacityMask) | static_cast<uint32_t>(nCapacity);
}

inline CLoadArena::~CLoadArena()
{
    for (Link* pLink = m_pBlocks; pLink; pLink = pLink->pNext) {
        if (pLink->pHolder)
            pLink->pHolder->LeaveArena();
    }
    FreeChunks();
}

} // namespace vq
