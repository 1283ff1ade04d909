#include "Mac/MacMFC/StringArray.h"

#include "Mac/MacMFC/Array.h"

#include <cassert>

namespace vq {

namespace {

// Strings are placed into raw slots with ConstructElements and leave with DestructElements.
struct StringSlots
{
    static void Construct(CString* pFirst, int nCount) { ConstructElements(pFirst, nCount); }
    static void Destruct(CString* pFirst, int nCount) { DestructElements(pFirst, nCount); }
};

using Slots = RawSlots<CString, StringSlots>;

} // namespace

IMPLEMENT_SERIAL(CStringArray, CObject, 0)

CStringArray::CStringArray() = default;

CStringArray::~CStringArray()
{
    if (m_pData != nullptr)
        DestructElements(m_pData, m_nSize);
    Slots::Free(m_pData);
}

void CStringArray::SetSize(int nNewSize, int nGrowBy)
{
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
    Slots::Resize(m_pData, m_nSize, m_nMaxSize, m_nGrowBy, nNewSize);
}

int CStringArray::Append(const CStringArray& src)
{
    return AppendArray(*this, src);
}

void CStringArray::Copy(const CStringArray& src)
{
    CopyArray(*this, src);
}

void CStringArray::FreeExtra()
{
    Slots::FreeExtra(m_pData, m_nSize, m_nMaxSize);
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
    Slots::InsertEmpty(m_pData, m_nSize, m_nMaxSize, m_nGrowBy, nIndex, nCount);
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
    Slots::Remove(m_pData, m_nSize, nIndex, nCount);
}

} // namespace vq
