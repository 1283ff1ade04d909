/*
 * Hands out equally sized elements from a linked list of free ones and takes a new block when the
 * list runs dry. The link sits in the first bytes of the free element itself, so the list needs no
 * memory of its own.
 */
#include "Mac/MacMFC/Threads/FixedAlloc.h"

#include "Mac/MacMFC/Plex.h"

namespace vq {

// Sizes up to 8 become 8, which leaves room for the link; a block size of 0 or 1 becomes 64.
CFixedAllocNoSync::CFixedAllocNoSync(uint32_t nAllocSize, uint32_t nBlockSize)
    : m_nAllocSize(nAllocSize <= kMinAllocSize ? kMinAllocSize : nAllocSize),
      m_nBlockSize(nBlockSize < 2 ? kDefaultBlockSize : nBlockSize)
{}

CFixedAllocNoSync::~CFixedAllocNoSync()
{
    FreeAll();
}

void* CFixedAllocNoSync::Alloc()
{
    if (m_pNodeFree == nullptr) {
        CPlex* pNewBlock = CPlex::Create(m_pBlocks, m_nBlockSize, m_nAllocSize);
        // Threaded from the top down so that elements are handed out in ascending address order.
        char* pFirst = static_cast<char*>(pNewBlock->data());
        for (uint32_t i = m_nBlockSize; i-- > 0;) {
            CNode* pNode = reinterpret_cast<CNode*>(pFirst + static_cast<std::size_t>(m_nAllocSize) * i);
            pNode->pNext = m_pNodeFree;
            m_pNodeFree = pNode;
        }
    }
    CNode* pNode = m_pNodeFree;
    m_pNodeFree = m_pNodeFree->pNext;
    return pNode;
}

void CFixedAllocNoSync::Free(void* p)
{
    if (p == nullptr)
        return;
    CNode* pNode = static_cast<CNode*>(p);
    // The link overwrites the start of the element, and the last element freed is the next handed
    // out.
    pNode->pNext = m_pNodeFree;
    m_pNodeFree = pNode;
}

void CFixedAllocNoSync::FreeAll()
{
    if (m_pBlocks != nullptr)
        m_pBlocks->FreeDataChain();
    m_pBlocks = nullptr;
    // The free list points into the blocks just released, so it has to go with them.
    m_pNodeFree = nullptr;
}

} // namespace vq
