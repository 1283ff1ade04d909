#pragma once
// Intrusive singly linked list: the objects carry the link at a fixed offset.

#include <cstddef>

namespace vq {

class CSimpleList
{
public:
    constexpr explicit CSimpleList(std::size_t nNextOffset = 0) : m_pHead(nullptr), m_nNextOffset(nNextOffset) {}

    void Construct(std::size_t nNextOffset)
    {
        m_pHead = nullptr;
        m_nNextOffset = nNextOffset;
    }
    bool IsEmpty() const { return m_pHead == nullptr; }
    void* GetHead() const { return m_pHead; }
    void* GetNext(void* p) const { return *GetNextPtr(p); }
    void AddHead(void* p);
    void RemoveAll() { m_pHead = nullptr; }
    bool Remove(void* p);

    void* m_pHead;
    std::size_t m_nNextOffset;

private:
    void** GetNextPtr(void* p) const { return reinterpret_cast<void**>(static_cast<char*>(p) + m_nNextOffset); }
};

} // namespace vq
