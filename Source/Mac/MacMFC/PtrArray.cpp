#include "Mac/MacMFC/PtrArray.h"

#include "Mac/MacMFC/Array.h"

#include <cassert>
#include <cstring>

namespace vq {

namespace {

void** AllocSlots(int nCount)
{
    return static_cast<void**>(::operator new(static_cast<std::size_t>(nCount) * sizeof(void*)));
}

void FreeSlots(void** pData)
{
    ::operator delete(static_cast<void*>(pData));
}

void ZeroSlots(void** pFirst, int nCount)
{
    std::memset(static_cast<void*>(pFirst), 0, static_cast<std::size_t>(nCount) * sizeof(void*));
}

} // namespace

IMPLEMENT_DYNAMIC(CPtrArray, CObject)

CPtrArray::CPtrArray() = default;

CPtrArray::~CPtrArray()
{
    FreeSlots(m_pData);
}

void CPtrArray::SetSize(int nNewSize, int nGrowBy)
{
    assert(nNewSize >= 0);
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;

    if (nNewSize == 0) {
        FreeSlots(m_pData);
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
    } else if (m_pData == nullptr) {
        m_pData = AllocSlots(nNewSize);
        ZeroSlots(m_pData, nNewSize);
        m_nSize = m_nMaxSize = nNewSize;
    } else if (nNewSize <= m_nMaxSize) {
        if (nNewSize > m_nSize)
            ZeroSlots(m_pData + m_nSize, nNewSize - m_nSize);
        m_nSize = nNewSize;
    } else {
        const int nNewMax = GrownArrayCapacity(nNewSize, m_nSize, m_nMaxSize, m_nGrowBy);
        void** pNewData = AllocSlots(nNewMax);
        std::memcpy(static_cast<void*>(pNewData), m_pData, static_cast<std::size_t>(m_nSize) * sizeof(void*));
        ZeroSlots(pNewData + m_nSize, nNewSize - m_nSize);
        FreeSlots(m_pData);
        m_pData = pNewData;
        m_nSize = nNewSize;
        m_nMaxSize = nNewMax;
    }
}

int CPtrArray::Append(const CPtrArray& src)
{
    const int nOldSize = m_nSize;
    const int nSrcSize = src.m_nSize;
    SetSize(m_nSize + nSrcSize);
    // Read through src only now: appending an array to itself reads the new storage.
    if (nSrcSize > 0)
        std::memmove(static_cast<void*>(m_pData + nOldSize), src.m_pData,
                     static_cast<std::size_t>(nSrcSize) * sizeof(void*));
    return nOldSize;
}

void CPtrArray::Copy(const CPtrArray& src)
{
    if (this == &src)
        return;
    SetSize(src.m_nSize);
    if (m_nSize > 0)
        std::memcpy(static_cast<void*>(m_pData), src.m_pData, static_cast<std::size_t>(m_nSize) * sizeof(void*));
}

void CPtrArray::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
        return;
    void** pNewData = nullptr;
    if (m_nSize != 0) {
        pNewData = AllocSlots(m_nSize);
        std::memcpy(static_cast<void*>(pNewData), m_pData, static_cast<std::size_t>(m_nSize) * sizeof(void*));
    }
    FreeSlots(m_pData);
    m_pData = pNewData;
    m_nMaxSize = m_nSize;
}

void CPtrArray::SetAtGrow(int nIndex, void* newElement)
{
    assert(nIndex >= 0);
    if (nIndex >= m_nSize)
        SetSize(nIndex + 1, -1);
    m_pData[nIndex] = newElement;
}

void CPtrArray::InsertAt(int nIndex, void* newElement, int nCount)
{
    assert(nIndex >= 0 && nCount > 0);
    if (nIndex >= m_nSize) {
        SetSize(nIndex + nCount, -1);
    } else {
        const int nOldSize = m_nSize;
        SetSize(m_nSize + nCount, -1);
        std::memmove(static_cast<void*>(m_pData + nIndex + nCount), m_pData + nIndex,
                     static_cast<std::size_t>(nOldSize - nIndex) * sizeof(void*));
        ZeroSlots(m_pData + nIndex, nCount);
    }
    for (int i = 0; i < nCount; ++i)
        m_pData[nIndex + i] = newElement;
}

void CPtrArray::InsertAt(int nStartIndex, CPtrArray* pNewArray)
{
    InsertArrayAt(*this, nStartIndex, pNewArray);
}

void CPtrArray::RemoveAt(int nIndex, int nCount)
{
    assert(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= m_nSize);
    const int nMoveCount = m_nSize - (nIndex + nCount);
    if (nMoveCount > 0)
        std::memmove(static_cast<void*>(m_pData + nIndex), m_pData + nIndex + nCount,
                     static_cast<std::size_t>(nMoveCount) * sizeof(void*));
    m_nSize -= nCount;
}

} // namespace vq
