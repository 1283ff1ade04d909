/*
 * Every insertion takes a node from NewNode and every single removal hands it to FreeNode; the
 * public methods only settle the links around it. A POSITION is the node's own address, so it
 * stays valid while other elements come and go, and ends with its node. Head and tail are both
 * null exactly when the list is empty. Removing the last element runs RemoveAll, so links must be
 * settled before FreeNode is called.
 */
#pragma once
// Doubly linked list whose nodes come from blocks of the list's block size. Unlinked nodes
// are kept on a free list for reuse; all blocks go back to the heap when the list becomes
// empty. The object and pointer lists are this template over pointer elements.

#include "Mac/MacMFC/Object.h"
#include "Mac/MacMFC/Plex.h"
#include "Mac/MacMFC/Position.h"

#include <cassert>
#include <new>

namespace vq {

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
protected:
    // Linked nodes hold a live element in data; nodes on the free list hold none and use only
    // pNext.
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    explicit CList(int nBlockSize = 10) : m_nBlockSize(nBlockSize) { assert(nBlockSize > 0); }
    ~CList() override { RemoveAll(); }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    // The list must not be empty: the head and tail getters follow the pointer without a check.
    TYPE& GetHead() { return m_pNodeHead->data; }
    const TYPE& GetHead() const { return m_pNodeHead->data; }
    TYPE& GetTail() { return m_pNodeTail->data; }
    const TYPE& GetTail() const { return m_pNodeTail->data; }

    POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_pNodeHead); }
    POSITION GetTailPosition() const { return reinterpret_cast<POSITION>(m_pNodeTail); }

    // Moves the position on before returning, and leaves it null after the tail. The position
    // passed in must not be null. To remove the element just returned, keep a copy of the position
    // from before the call.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(pNode->pNext);
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* pNode = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(pNode->pNext);
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(pNode->pPrev);
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* pNode = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(pNode->pPrev);
        return pNode->data;
    }
    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }

    POSITION AddHead(ARG_TYPE newElement)
    {
        // The new node already points at the old head; what remains is the link back from that
        // head, or the tail pointer if the list was empty.
        CNode* pNewNode = NewNode(nullptr, m_pNodeHead);
        pNewNode->data = newElement;
        if (m_pNodeHead != nullptr)
            m_pNodeHead->pPrev = pNewNode;
        else
            m_pNodeTail = pNewNode;
        m_pNodeHead = pNewNode;
        return reinterpret_cast<POSITION>(pNewNode);
    }

    POSITION AddTail(ARG_TYPE newElement)
    {
        CNode* pNewNode = NewNode(m_pNodeTail, nullptr);
        pNewNode->data = newElement;
        if (m_pNodeTail != nullptr)
            m_pNodeTail->pNext = pNewNode;
        else
            m_pNodeHead = pNewNode;
        m_pNodeTail = pNewNode;
        return reinterpret_cast<POSITION>(pNewNode);
    }

    // Both walk exactly the other list's count, so adding a list to itself doubles it.
    void AddHead(CList* pNewList)
    {
        // Walking from the tail keeps the order: putting {1, 2} in front of {3} adds 2, then 1,
        // and gives 1, 2, 3.
        POSITION pos = pNewList->GetTailPosition();
        for (int n = pNewList->GetCount(); n > 0; --n)
            AddHead(pNewList->GetPrev(pos));
    }

    void AddTail(CList* pNewList)
    {
        POSITION pos = pNewList->GetHeadPosition();
        // The count is read once, before anything is added. When a list is added to itself, a walk
        // until null would keep meeting the elements it has just appended.
        for (int n = pNewList->GetCount(); n > 0; --n)
            AddTail(pNewList->GetNext(pos));
    }

    TYPE RemoveHead()
    {
        assert(m_pNodeHead != nullptr);
        CNode* pOldNode = m_pNodeHead;
        // Copied out first, because FreeNode destroys the element and may give its block back.
        TYPE returnValue = pOldNode->data;
        // The head must be null before the last node is freed: RemoveAll walks from it and would
        // otherwise destroy that element a second time.
        m_pNodeHead = pOldNode->pNext;
        if (m_pNodeHead != nullptr)
            m_pNodeHead->pPrev = nullptr;
        else
            m_pNodeTail = nullptr;
        FreeNode(pOldNode);
        return returnValue;
    }

    TYPE RemoveTail()
    {
        assert(m_pNodeTail != nullptr);
        CNode* pOldNode = m_pNodeTail;
        TYPE returnValue = pOldNode->data;
        m_pNodeTail = pOldNode->pPrev;
        if (m_pNodeTail != nullptr)
            m_pNodeTail->pNext = nullptr;
        else
            m_pNodeHead = nullptr;
        FreeNode(pOldNode);
        return returnValue;
    }

    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        // A null position means the front of the list here, and the end in InsertAfter.
        if (position == nullptr)
            return AddHead(newElement);
        CNode* pOldNode = Node(position);
        CNode* pNewNode = NewNode(pOldNode->pPrev, pOldNode);
        pNewNode->data = newElement;
        // The old node's pPrev is still needed to reach the left neighbour, so it is overwritten
        // only after this step.
        if (pOldNode->pPrev != nullptr)
            pOldNode->pPrev->pNext = pNewNode;
        else
            m_pNodeHead = pNewNode;
        pOldNode->pPrev = pNewNode;
        return reinterpret_cast<POSITION>(pNewNode);
    }

    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddTail(newElement);
        CNode* pOldNode = Node(position);
        CNode* pNewNode = NewNode(pOldNode, pOldNode->pNext);
        pNewNode->data = newElement;
        // The right neighbour is reached through the old node's pNext, which therefore changes
        // last.
        if (pOldNode->pNext != nullptr)
            pOldNode->pNext->pPrev = pNewNode;
        else
            m_pNodeTail = pNewNode;
        pOldNode->pNext = pNewNode;
        return reinterpret_cast<POSITION>(pNewNode);
    }

    void RemoveAt(POSITION position)
    {
        // The position must name a node still linked in this list. A sole node is both head and
        // tail, so both branches store null and no neighbour is touched.
        CNode* pOldNode = Node(position);
        if (pOldNode == m_pNodeHead)
            m_pNodeHead = pOldNode->pNext;
        else
            pOldNode->pPrev->pNext = pOldNode->pNext;
        if (pOldNode == m_pNodeTail)
            m_pNodeTail = pOldNode->pPrev;
        else
            pOldNode->pNext->pPrev = pOldNode->pPrev;
        FreeNode(pOldNode);
    }

    POSITION FindIndex(int nIndex) const
    {
        // Valid indexes run from 0 to count - 1; others give null. The walk is linear: index 2
        // takes two steps from the head.
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* pNode = m_pNodeHead;
        while (nIndex-- > 0)
            pNode = pNode->pNext;
        return reinterpret_cast<POSITION>(pNode);
    }

    // The search starts behind startAfter, never at it, so a caller can continue from a hit.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        // Starting after the tail leaves nothing to search and returns null. Elements are compared
        // with ==, so for pointers the addresses are compared.
        CNode* pNode = startAfter == nullptr ? m_pNodeHead : Node(startAfter)->pNext;
        for (; pNode != nullptr; pNode = pNode->pNext) {
            if (pNode->data == searchValue)
                return reinterpret_cast<POSITION>(pNode);
        }
        return nullptr;
    }

    // Forgets every node and returns all blocks; the elements' referents are not touched.
    void RemoveAll()
    {
        // Only linked nodes are visited, since elements on the free list were already destroyed by
        // FreeNode. The links stay readable until the blocks are released below.
        for (CNode* pNode = m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
            pNode->data.~TYPE();
        m_nCount = 0;
        // The free list is dropped too, because its nodes lie in the same blocks.
        m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
        if (m_pBlocks != nullptr)
            m_pBlocks->FreeDataChain();
        m_pBlocks = nullptr;
    }

protected:
    static_assert(alignof(TYPE) <= alignof(CPlex), "block elements follow a pointer-sized block link");

    static CNode* Node(POSITION position) { return reinterpret_cast<CNode*>(position); }

    // Sets the new node's own links, counts it and constructs an empty element, so that callers
    // can assign to data. The neighbours, head and tail are left to the caller. With a block size
    // of 10, an eleventh element needs a second block if none was removed before.
    CNode* NewNode(CNode* pPrev, CNode* pNext)
    {
        if (m_pNodeFree == nullptr)
            AddPlexToFreeList(m_pBlocks, m_nBlockSize, m_pNodeFree);
        CNode* pNode = m_pNodeFree;
        m_pNodeFree = m_pNodeFree->pNext;
        pNode->pPrev = pPrev;
        pNode->pNext = pNext;
        ++m_nCount;
        ::new (static_cast<void*>(&pNode->data)) TYPE();
        return pNode;
    }

    void FreeNode(CNode* pNode)
    {
        // The element ends here, while the node's memory stays for reuse; the node freed last is
        // handed out first.
        pNode->data.~TYPE();
        pNode->pNext = m_pNodeFree;
        m_pNodeFree = pNode;
        --m_nCount;
        if (m_nCount == 0)
            RemoveAll();
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    int m_nCount = 0;
    // Chained through pNext only; pPrev is stale until NewNode sets it again.
    CNode* m_pNodeFree = nullptr;
    CPlex* m_pBlocks = nullptr;
    int m_nBlockSize;
};

} // namespace vq
