#pragma once
// The id lists through which an object names the objects it refers to while a stream is read,
// and the container that claimed the object meanwhile. Only a load needs them: they live in one
// block, made when the object's reader first asks for lists or a container claims the object
// (never for an object made by an edit). An object without a block holds no lists and no owner,
// at the cost of one pointer. While a load's arena is current the block is taken from it, and
// the lists go when the load ends (see CLoadArena).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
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

    // Room for nBytes, aligned for any object.
    void* Allocate(size_t nBytes)
    {
        nBytes = (nBytes + kAlignment - 1) / kAlignment * kAlignment;
        if (static_cast<size_t>(m_pEnd - m_pNext) < nBytes) {
            const size_t nChunk = std::max(m_nNextChunk, nBytes);
            // Not zeroed: the pages are touched only as lists take them.
            m_chunks.emplace_back(new std::byte[nChunk]);
            m_pNext = m_chunks.back().get();
            m_pEnd = m_pNext + nChunk;
            m_nNextChunk = std::min(m_nNextChunk * 2, kLargestChunk);
        }
        void* p = m_pNext;
        m_pNext += nBytes;
        return p;
    }

    // Lists with room of this arena register here, and unregister by their slot when their
    // object goes first.
    size_t Register(CLoadIDLists* pLists)
    {
        m_holders.push_back(pLists);
        return m_holders.size() - 1;
    }
    void Unregister(size_t nSlot) { m_holders[nSlot] = nullptr; }

private:
    static constexpr size_t kAlignment = alignof(std::max_align_t);
    static constexpr size_t kFirstChunk = size_t{64} * 1024;
    static constexpr size_t kLargestChunk = size_t{1024} * 1024;

    std::vector<std::unique_ptr<std::byte[]>> m_chunks;
    std::byte* m_pNext = nullptr;
    std::byte* m_pEnd = nullptr;
    size_t m_nNextChunk = kFirstChunk;
    std::vector<CLoadIDLists*> m_holders;
    static inline thread_local CLoadArena* s_pCurrent = nullptr;
};

class CLoadIDLists
{
public:
    using List = std::vector<uint32_t>;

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
        const size_t nOld = size();
        if (nCount <= nOld) {
            for (size_t i = nCount; i < nOld; ++i)
                Lists()[i].~List();
            if (m_pBlock)
                m_pBlock->nCount = nCount;
            return;
        }
        Block* pOld = m_pBlock;
        m_pBlock = Make(nCount, pOld ? pOld->pOwner : nullptr, pOld);
        List* pLists = Lists();
        for (size_t i = 0; i < nOld; ++i)
            new (pLists + i) List(std::move(ListsOf(pOld)[i]));
        for (size_t i = nOld; i < nCount; ++i)
            new (pLists + i) List();
        Free(pOld, true);
    }
    // Drops the lists and the claim.
    void clear()
    {
        Free(m_pBlock, true);
        m_pBlock = nullptr;
    }
    // The arena the block lives in goes: the lists go with it.
    void LeaveArena()
    {
        Free(m_pBlock, false);
        m_pBlock = nullptr;
    }

    CScoreObject* GetOwner() const { return m_pBlock ? m_pBlock->pOwner : nullptr; }
    void SetOwner(CScoreObject* pOwner)
    {
        if (!m_pBlock)
            m_pBlock = Make(0, nullptr, nullptr);
        m_pBlock->pOwner = pOwner;
    }

private:
    struct Block
    {
        CScoreObject* pOwner;
        size_t nCount;
        // The arena of the load the block was made in, and the block's slot there; null for a
        // block of the general heap.
        CLoadArena* pArena;
        size_t nSlot;
    };
    static_assert(sizeof(Block) % alignof(List) == 0, "the lists follow the header");

    // A block that replaces pOld takes over its slot in the arena.
    Block* Make(size_t nCount, CScoreObject* pOwner, Block* pOld)
    {
        const size_t nBytes = sizeof(Block) + nCount * sizeof(List);
        CLoadArena* pArena = CLoadArena::Current();
        if (!pArena) {
            void* pRaw = ::operator new(nBytes);
            return new (pRaw) Block{pOwner, nCount, nullptr, 0};
        }
        void* pRaw = pArena->Allocate(nBytes);
        if (pOld && pOld->pArena == pArena && pOld->nSlot != kNoSlot) {
            const size_t nSlot = pOld->nSlot;
            pOld->nSlot = kNoSlot;
            return new (pRaw) Block{pOwner, nCount, pArena, nSlot};
        }
        return new (pRaw) Block{pOwner, nCount, pArena, pArena->Register(this)};
    }
    static List* ListsOf(Block* pBlock)
    {
        return std::launder(reinterpret_cast<List*>(reinterpret_cast<std::byte*>(pBlock) + sizeof(Block)));
    }
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    // A block of an arena leaves its slot there when bUnregister; its room goes with the arena.
    static void Free(Block* pBlock, bool bUnregister)
    {
        if (!pBlock)
            return;
        List* pLists = ListsOf(pBlock);
        for (size_t i = 0; i < pBlock->nCount; ++i)
            pLists[i].~List();
        CLoadArena* pArena = pBlock->pArena;
        const size_t nSlot = pBlock->nSlot;
        pBlock->~Block();
        if (!pArena)
            ::operator delete(pBlock);
        else if (bUnregister && nSlot != kNoSlot)
            pArena->Unregister(nSlot);
    }
    List* Lists() const { return ListsOf(m_pBlock); }

    Block* m_pBlock = nullptr;
};

inline CLoadArena::~CLoadArena()
{
    for (CLoadIDLists* pLists : m_holders) {
        if (pLists)
            pLists->LeaveArena();
    }
}

} // namespace vq
