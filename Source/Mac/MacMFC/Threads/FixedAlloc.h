#pragma once
// Allocator of equally sized elements carved from blocks; freed elements are kept for reuse
// and the blocks go back to the heap only all at once. Not thread-safe.

#include <cstdint>

namespace vq {

struct CPlex;

class CFixedAllocNoSync
{
public:
    static constexpr uint32_t kMinAllocSize = 8;
    static constexpr uint32_t kDefaultBlockSize = 64;

    explicit CFixedAllocNoSync(uint32_t nAllocSize, uint32_t nBlockSize = kDefaultBlockSize);
    ~CFixedAllocNoSync();
    CFixedAllocNoSync(const CFixedAllocNoSync&) = delete;
    CFixedAllocNoSync& operator=(const CFixedAllocNoSync&) = delete;

    uint32_t GetAllocSize() const { return m_nAllocSize; }

    void* Alloc();
    void Free(void* p);
    void FreeAll();

protected:
    struct CNode
    {
        CNode* pNext;
    };

    uint32_t m_nAllocSize;
    uint32_t m_nBlockSize;
    CPlex* m_pBlocks = nullptr;
    CNode* m_pNodeFree = nullptr;
};

} // namespace vq
