/*
 * Implements the pointer array on top of the shared slot helpers. Storage, size, capacity and
 * growth step are passed to RawSlots, which changes them together, while the copying operations go
 * through the generic array functions.
 */
#include "Mac/MacMFC/PtrArray.h"

#include "Mac/MacMFC/Array.h"

#include <cassert>
#include <cstring>

namespace vq {

namespace {

void ZeroSlots(void** pFirst, int nCount)
{
    std::memset(static_cast<void*>(pFirst), 0, static_cast<std::size_t>(nCount) * sizeof(void*));
}

// Pointer slots come into use null and leave it with nothing to release.
struct PointerSlots
{
    // Zeroing the bytes is enough to make the slots null pointers.
    static void Construct(void** pFirst, int nCount) { ZeroSlots(pFirst, nCount); }
    static void Destruct(void**, int) {}
};

using Slots = RawSlots<void*, PointerSlots>;

} // namespace

IMPLEMENT_DYNAMIC(CPtrArray, CObject)

CPtrArray::CPtrArray() = default;

// Frees the slot storage only; what the pointers refer to stays with its owner.
CPtrArray::~CPtrArray()
{
    Slots::Free(m_pData);
}

void CPtrArray::SetSize(int nNewSize, int nGrowBy)
{
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
    Slots::Resize(m_pData, m_nSize, m_nMaxSize, m_nGrowBy, nNewSize);
}

int CPtrArray::Append(const CPtrArray& src)
{
    return AppendArray(*this, src);
}

void CPtrArray::Copy(const CPtrArray& src)
{
    CopyArray(*this, src);
}

void CPtrArray::FreeExtra()
{
    Slots::FreeExtra(m_pData, m_nSize, m_nMaxSize);
}

// Writing index 5 in an array of size 2 makes the size 6 and leaves slots 2 to 4 null.
void CPtrArray::SetAtGrow(int nIndex, void* newElement)
{
    assert(nIndex >= 0);
    if (nIndex >= m_nSize)
        SetSize(nIndex + 1, -1);
    m_pData[nIndex] = newElement;
}

void CPtrArray::InsertAt(int nIndex, void* newElement, int nCount)
{
    Slots::InsertEmpty(m_pData, m_nSize, m_nMaxSize, m_nGrowBy, nIndex, nCount);
    // Reads m_pData only after the gap is opened, since growing can move the storage.
    for (int i = 0; i < nCount; ++i)
        m_pData[nIndex + i] = newElement;
}

void CPtrArray::InsertAt(int nStartIndex, CPtrArray* pNewArray)
{
    InsertArrayAt(*this, nStartIndex, pNewArray);
}

void CPtrArray::RemoveAt(int nIndex, int nCount)
{
    Slots::Remove(m_pData, m_nSize, nIndex, nCount);
}

} // namespace vq
