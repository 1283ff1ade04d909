#pragma once
// The id lists through which an object names the objects it refers to while a stream is read,
// and the container that claimed the object meanwhile. Only a load needs them: they live in one
// block, made when the object's reader first asks for lists or a container claims the object
// (never for an object made by an edit). An object without a block holds no lists and no owner,
// at the cost of one pointer.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace vq {

class CScoreObject;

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
        m_pBlock = Make(nCount, pOld ? pOld->pOwner : nullptr);
        List* pLists = Lists();
        for (size_t i = 0; i < nOld; ++i)
            new (pLists + i) List(std::move(ListsOf(pOld)[i]));
        for (size_t i = nOld; i < nCount; ++i)
            new (pLists + i) List();
        Free(pOld);
    }
    // Drops the lists and the claim.
    void clear()
    {
        Free(m_pBlock);
        m_pBlock = nullptr;
    }

    CScoreObject* GetOwner() const { return m_pBlock ? m_pBlock->pOwner : nullptr; }
    void SetOwner(CScoreObject* pOwner)
    {
        if (!m_pBlock)
            m_pBlock = Make(0, nullptr);
        m_pBlock->pOwner = pOwner;
    }

private:
    struct Block
    {
        CScoreObject* pOwner;
        size_t nCount;
    };
    static_assert(sizeof(Block) % alignof(List) == 0, "the lists follow the header");

    static Block* Make(size_t nCount, CScoreObject* pOwner)
    {
        void* pRaw = ::operator new(sizeof(Block) + nCount * sizeof(List));
        return new (pRaw) Block{pOwner, nCount};
    }
    static List* ListsOf(Block* pBlock)
    {
        return std::launder(reinterpret_cast<List*>(reinterpret_cast<std::byte*>(pBlock) + sizeof(Block)));
    }
    static void Free(Block* pBlock)
    {
        if (!pBlock)
            return;
        List* pLists = ListsOf(pBlock);
        for (size_t i = 0; i < pBlock->nCount; ++i)
            pLists[i].~List();
        pBlock->~Block();
        ::operator delete(pBlock);
    }
    List* Lists() const { return ListsOf(m_pBlock); }

    Block* m_pBlock = nullptr;
};

} // namespace vq
