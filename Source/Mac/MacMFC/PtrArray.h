#pragma once
// Growable array of untyped pointers. Slots that come into use are null; the storage grows
// in steps and stays allocated until the size drops to 0 or FreeExtra is called.

#include "Mac/MacMFC/Object.h"

namespace vq {

class CPtrArray : public CObject
{
    DECLARE_DYNAMIC(CPtrArray)

public:
    CPtrArray();
    ~CPtrArray() override;
    CPtrArray(const CPtrArray&) = delete;
    CPtrArray& operator=(const CPtrArray&) = delete;

    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nSize; }
    bool IsEmpty() const { return m_nSize == 0; }
    int GetUpperBound() const { return m_nSize - 1; }

    void* GetAt(int nIndex) const { return m_pData[nIndex]; }
    void SetAt(int nIndex, void* newElement) { m_pData[nIndex] = newElement; }
    void*& ElementAt(int nIndex) { return m_pData[nIndex]; }
    void* operator[](int nIndex) const { return m_pData[nIndex]; }
    void*& operator[](int nIndex) { return m_pData[nIndex]; }
    const void** GetData() const { return const_cast<const void**>(m_pData); }
    void** GetData() { return m_pData; }

    int Add(void* newElement)
    {
        const int nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    void RemoveAll() { SetSize(0, -1); }

    // nGrowBy -1 keeps the stored step; 0 selects a step computed from the size.
    void SetSize(int nNewSize, int nGrowBy = -1);
    int Append(const CPtrArray& src);
    void Copy(const CPtrArray& src);
    void FreeExtra();
    void SetAtGrow(int nIndex, void* newElement);
    void InsertAt(int nIndex, void* newElement, int nCount = 1);
    void InsertAt(int nStartIndex, CPtrArray* pNewArray);
    void RemoveAt(int nIndex, int nCount = 1);

protected:
    void** m_pData = nullptr;
    int m_nSize = 0;
    int m_nMaxSize = 0;
    int m_nGrowBy = 0;
};

} // namespace vq
