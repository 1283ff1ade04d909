#pragma once
// The node of the intrusive doubly linked lists that chain a track's measures and a part's
// systems, and the list header that the owner keeps. A chained class derives from ILinkedItem
// privately and converts between the node and itself.

namespace vq {

class ILinkedItem
{
public:
    virtual ~ILinkedItem() = default;

    ILinkedItem* GetNextItem() const { return m_pNext; }
    ILinkedItem* GetPrevItem() const { return m_pPrev; }
    void* GetOwner() const { return m_pOwner; }

private:
    friend class CLinkedList;

    ILinkedItem* m_pNext = nullptr;
    ILinkedItem* m_pPrev = nullptr;
    void* m_pOwner = nullptr;
};

class CLinkedList
{
public:
    explicit CLinkedList(void* pOwner) : m_pOwner(pOwner) {}

    ILinkedItem* GetFirst() const { return m_pFirst; }
    ILinkedItem* GetLast() const { return m_pLast; }
    int GetCount() const { return m_nCount; }
    bool Contains(const ILinkedItem* pItem) const { return pItem && pItem->m_pOwner == m_pOwner; }

    // Links the item before pBefore, or at the end when pBefore is null.
    void InsertBefore(ILinkedItem* pItem, ILinkedItem* pBefore)
    {
        pItem->m_pOwner = m_pOwner;
        pItem->m_pNext = pBefore;
        pItem->m_pPrev = pBefore ? pBefore->m_pPrev : m_pLast;
        (pItem->m_pPrev ? pItem->m_pPrev->m_pNext : m_pFirst) = pItem;
        (pBefore ? pBefore->m_pPrev : m_pLast) = pItem;
        ++m_nCount;
    }
    void Append(ILinkedItem* pItem) { InsertBefore(pItem, nullptr); }
    void Remove(ILinkedItem* pItem)
    {
        (pItem->m_pPrev ? pItem->m_pPrev->m_pNext : m_pFirst) = pItem->m_pNext;
        (pItem->m_pNext ? pItem->m_pNext->m_pPrev : m_pLast) = pItem->m_pPrev;
        pItem->m_pNext = nullptr;
        pItem->m_pPrev = nullptr;
        pItem->m_pOwner = nullptr;
        --m_nCount;
    }

private:
    void* m_pOwner;
    ILinkedItem* m_pFirst = nullptr;
    ILinkedItem* m_pLast = nullptr;
    int m_nCount = 0;
};

} // namespace vq
