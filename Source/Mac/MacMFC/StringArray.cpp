#include "Mac/MacMFC/StringArray.h"

#include "Mac/MacMFC/Array.h"

#include <cassert>
#include <cstring>
#include <new>

namespace vq {

namespace {

// Raw slots: strings are placed into them with ConstructElements and leave with
// DestructElements, never through constructors of the storage itself.
CString* AllocSlots(int nCount)
{
    return static_cast<CString*>(::operator new(static_cast<std::size_t>(nCount) * sizeof(CString)));
}

void FreeSlots(CString* pData)
{
    ::operator delete(static_cast<void*>(pData));
}

void MoveSlots(CString* pDest, const CString* pSrc, int nCount)
{
    std::memmove(static_cast<void*>(pDest), static_cast<const void*>(pSrc),
                 static_cast<std::size_t>(nCount) * sizeof(CString));
}

} // namespace

IMPLEMENT_SERIAL(CStringArray, CObject, 0)

CStringArray::CStringArray() = default;

CStringArray::~CStringArray()
{
    if (m_pData != nullptr)
        DestructElements(m_pData, m_nSize);
    FreeSlots(m_pData);
}

void CStringArray::SetSize(int nNewSize, int nGrowBy)
{
    assert(nNewSize >= 0);
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;

    if (nNewSize == 0) {
        if (m_pData != nullptr)
            DestructElements(m_pData, m_nSize);
        FreeSlots(m_pData);
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
    } else if (m_pData == nullptr) {
        m_pData = AllocSlots(nNewSize);
        ConstructElements(m_pData, nNewSize);
        m_nSize = m_nMaxSize = nNewSize;
    } else if (nNewSize <= m_nMaxSize) {
        if (nNewSize > m_nSize)
            ConstructElements(m_pData + m_nSize, nNewSize - m_nSize);
        else if (nNewSize < m_nSize)
            DestructElements(m_pData + nNewSize, m_nSize - nNewSize);
        m_nSize = nNewSize;
    } else {
        const int nNewMax = GrownArrayCapacity(nNewSize, m_nSize, m_nMaxSize, m_nGrowBy);
        CString* pNewData = AllocSlots(nNewMax);
        MoveSlots(pNewData, m_pData, m_nSize);
        ConstructElements(pNewData + m_nSize, nNewSize - m_nSize);
        FreeSlots(m_pData);
        m_pData = pNewData;
        m_nSize = nNewSize;
        m_nMaxSize = nNewMax;
    }
}

int CStringArray::Append(const CStringArray& src)
{
    const int nOldSize = m_nSize;
    const int nSrcSize = src.m_nSize;
    SetSize(m_nSize + nSrcSize);
    // Read through src only now: appending an array to itself reads the new storage.
    if (nSrcSize > 0)
        CopyElements(m_pData + nOldSize, src.m_pData, nSrcSize);
    return nOldSize;
}

void CStringArray::Copy(const CStringArray& src)
{
    if (this == &src)
        return;
    SetSize(src.m_nSize);
    if (m_nSize > 0)
        CopyElements(m_pData, src.m_pData, m_nSize);
}

void CStringArray::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
        return;
    CString* pNewData = nullptr;
    if (m_nSize != 0) {
        pNewData = AllocSlots(m_nSize);
        MoveSlots(pNewData, m_pData, m_nSize);
    }
    FreeSlots(m_pData);
    m_pData = pNewData;
    m_nMaxSize = m_nSize;
}

void CStringArray::SetAtGrow(int nIndex, const char* newElement)
{
    SetAtGrow(nIndex, CString(newElement));
}

void CStringArray::SetAtGrow(int nIndex, const CString& newElement)
{
    assert(nIndex >= 0);
    // The element may be one of ours, and growing moves the storage it lives in.
    const CString value(newElement);
    if (nIndex >= m_nSize)
        SetSize(nIndex + 1, -1);
    m_pData[nIndex] = value;
}

void CStringArray::InsertEmpty(int nIndex, int nCount)
{
    assert(nIndex >= 0 && nCount > 0);
    if (nIndex >= m_nSize) {
        SetSize(nIndex + nCount, -1);
    } else {
        const int nOldSize = m_nSize;
        SetSize(m_nSize + nCount, -1);
        // The slots just made at the end are overwritten by the move; the gap's old contents
        // moved up, so the gap is refilled without releasing anything.
        DestructElements(m_pData + nOldSize, nCount);
        MoveSlots(m_pData + nIndex + nCount, m_pData + nIndex, nOldSize - nIndex);
        ConstructElements(m_pData + nIndex, nCount);
    }
}

void CStringArray::InsertAt(int nIndex, const char* newElement, int nCount)
{
    InsertAt(nIndex, CString(newElement), nCount);
}

void CStringArray::InsertAt(int nIndex, const CString& newElement, int nCount)
{
    // The element may be one of ours, and making the gap moves it.
    const CString value(newElement);
    InsertEmpty(nIndex, nCount);
    for (int i = 0; i < nCount; ++i)
        m_pData[nIndex + i] = value;
}

void CStringArray::InsertAt(int nStartIndex, CStringArray* pNewArray)
{
    InsertArrayAt(*this, nStartIndex, pNewArray);
}

void CStringArray::RemoveAt(int nIndex, int nCount)
{
    assert(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= m_nSize);
    DestructElements(m_pData + nIndex, nCount);
    const int nMoveCount = m_nSize - (nIndex + nCount);
    if (nMoveCount > 0)
        MoveSlots(m_pData + nIndex, m_pData + nIndex + nCount, nMoveCount);
    m_nSize -= nCount;
}

} // namespace vq
