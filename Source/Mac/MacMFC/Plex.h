#pragma once
// Block allocator behind the lists and maps: each block is one heap allocation that starts
// with the link to the next block, followed by room for a fixed number of elements.

#include <cstddef>

namespace vq {

struct CPlex
{
    CPlex* pNext;

    void* data() { return this + 1; }

    // Allocates a block for nMax elements of cbElement bytes and links it in front of the chain.
    static CPlex* Create(CPlex*& pHead, std::size_t nMax, std::size_t cbElement);
    // Frees this block and every block behind it.
    void FreeDataChain();
};

// Adds a block of nBlockSize nodes to the chain and puts them all on the free list, linked
// through their pNext. Threaded from the top down so that nodes are handed out in ascending
// address order.
template <class NODE>
void AddPlexToFreeList(CPlex*& pBlocks, int nBlockSize, NODE*& pFreeList)
{
    CPlex* pNewBlock = CPlex::Create(pBlocks, static_cast<std::size_t>(nBlockSize), sizeof(NODE));
    NODE* pFirst = static_cast<NODE*>(pNewBlock->data());
    for (int i = nBlockSize; i-- > 0;) {
        NODE* pNode = pFirst + i;
        pNode->pNext = pFreeList;
        pFreeList = pNode;
    }
}

} // namespace vq
