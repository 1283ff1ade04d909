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

} // namespace vq
