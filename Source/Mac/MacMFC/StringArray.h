#pragma once
// Growable array of strings, the only array that owns its contents. A string is one pointer,
// so the array moves its elements as plain memory; slots that come into use hold the empty
// string and slots that leave use are released.

#include "Mac/MacMFC/Object.h"
#include "Mac/MacMFC/String.h"

namespace vq {

class CStringArray : public CObject
{
    DECLARE_SERIAL(CStringArray)

public:
    CStringArray();
    ~CStringArray() override;
    CStringArray(const CStringArray&) = delete;
    CStringArray& operator=(const CStringArray&) = delete;

    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nSize; }
    bool IsEmpty() const { return m_nSize == 0; }
    int GetUpperBound() const { return m_nSize - 1; }

    const CString& GetAt(int nIndex) const { return m_pData[nIndex]; }
    void SetAt(int nIndex, const char* newElement) { m_pData[nIndex] = newElement; }
    void SetAt(int nIndex, const CString& newElement) { m_pData[nIndex] = newElement; }
    CString& ElementAt(int nIndex) { return m_pData[nIndex]; }
    const CString& operator[](int nIndex) const { return m_pData[nIndex]; }
    CString& operator[](int nIndex) { return m_pData[nIndex]; }
    const CString* GetData() const { return m_pData; }
    CString* GetData() { return m_pData; }

    int Add(const char* newElement)
    {
        const int nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    int Add(const CString& newElement)
    {
        const int nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    void RemoveAll() { SetSize(0, -1); }

    // nGrowBy -1 keeps the stored step; 0 selects a step computed from the size.
    void SetSize(int nNewSize, int nGrowBy = -1);
    int Append(const CStringArray& src);
    void Copy(const CStringArray& src);
    void FreeExtra();
    void SetAtGrow(int nIndex, const char* newElement);
    void SetAtGrow(int nIndex, const CString& newElement);
    void InsertAt(int nIndex, const char* newElement, int nCount = 1);
    void InsertAt(int nIndex, const CString& newElement, int nCount = 1);
    void InsertAt(int nStartIndex, CStringArray* pNewArray);
    void InsertEmpty(int nIndex, int nCount);
    void RemoveAt(int nIndex, int nCount = 1);

protected:
    CString* m_pData = nullptr;
    int m_nSize = 0;
    int m_nMaxSize = 0;
    int m_nGrowBy = 0;
};

} // namespace vq
