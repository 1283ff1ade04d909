#pragma once
// Growable array of values. New elements start as zero bytes and are then default
// constructed; the storage grows in steps and stays allocated until the size drops to 0 or
// FreeExtra is called.

#include "Mac/MacMFC/Object.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>
#include <new>

namespace vq {

// The capacity every growable array moves to when nNewSize no longer fits: the set step more
// than the present capacity, or with no step set an eighth of the size, at least 4 and at
// most 1024 slots; never less than nNewSize.
inline int GrownArrayCapacity(int nNewSize, int nSize, int nMaxSize, int nGrowBy)
{
    const int nStep = nGrowBy != 0 ? nGrowBy : std::clamp(nSize / 8, 4, 1024);
    return std::max(nNewSize, nMaxSize + nStep);
}

// Every array's InsertAt of another array: a gap the other array's size wide, made by
// inserting its first element, then its elements copied into the gap in order.
template <class ARRAY>
void InsertArrayAt(ARRAY& array, int nStartIndex, ARRAY* pNewArray)
{
    const int nCount = pNewArray->GetSize();
    if (nCount <= 0)
        return;
    array.InsertAt(nStartIndex, pNewArray->GetAt(0), nCount);
    for (int i = 0; i < nCount; ++i)
        array.SetAt(nStartIndex + i, pNewArray->GetAt(i));
}

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;
    ~CArray() override { SetSize(0, -1); }
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nSize; }
    bool IsEmpty() const { return m_nSize == 0; }
    int GetUpperBound() const { return m_nSize - 1; }

    const TYPE& GetAt(int nIndex) const { return m_pData[nIndex]; }
    TYPE& GetAt(int nIndex) { return m_pData[nIndex]; }
    void SetAt(int nIndex, ARG_TYPE newElement) { m_pData[nIndex] = newElement; }
    TYPE& ElementAt(int nIndex) { return m_pData[nIndex]; }
    const TYPE& ElementAt(int nIndex) const { return m_pData[nIndex]; }
    const TYPE& operator[](int nIndex) const { return m_pData[nIndex]; }
    TYPE& operator[](int nIndex) { return m_pData[nIndex]; }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    int Add(ARG_TYPE newElement)
    {
        const int nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    void RemoveAll() { SetSize(0, -1); }

    // nGrowBy below 0 keeps the stored step; 0 selects a step computed from the size.
    void SetSize(int nNewSize, int nGrowBy = -1)
    {
        assert(nNewSize >= 0);
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;

        if (nNewSize == 0) {
            std::destroy_n(m_pData, m_nSize);
            FreeSlots(m_pData);
            m_pData = nullptr;
            m_nSize = m_nMaxSize = 0;
        } else if (m_pData == nullptr) {
            m_pData = AllocSlots(nNewSize);
            ConstructSlots(m_pData, nNewSize);
            m_nSize = m_nMaxSize = nNewSize;
        } else if (nNewSize <= m_nMaxSize) {
            if (nNewSize > m_nSize)
                ConstructSlots(m_pData + m_nSize, nNewSize - m_nSize);
            else if (nNewSize < m_nSize)
                std::destroy(m_pData + nNewSize, m_pData + m_nSize);
            m_nSize = nNewSize;
        } else {
            const int nNewMax = GrownArrayCapacity(nNewSize, m_nSize, m_nMaxSize, m_nGrowBy);
            TYPE* pNewData = AllocSlots(nNewMax);
            std::uninitialized_move_n(m_pData, m_nSize, pNewData);
            std::destroy_n(m_pData, m_nSize);
            ConstructSlots(pNewData + m_nSize, nNewSize - m_nSize);
            FreeSlots(m_pData);
            m_pData = pNewData;
            m_nSize = nNewSize;
            m_nMaxSize = nNewMax;
        }
    }

    int Append(const CArray& src)
    {
        const int nOldSize = m_nSize;
        const int nSrcSize = src.m_nSize;
        SetSize(m_nSize + nSrcSize);
        // Read through src only now: appending an array to itself reads the new storage.
        std::copy_n(src.m_pData, nSrcSize, m_pData + nOldSize);
        return nOldSize;
    }

    void Copy(const CArray& src)
    {
        if (this == &src)
            return;
        SetSize(src.m_nSize);
        std::copy_n(src.m_pData, src.m_nSize, m_pData);
    }

    void FreeExtra()
    {
        if (m_nSize == m_nMaxSize)
            return;
        TYPE* pNewData = nullptr;
        if (m_nSize != 0) {
            pNewData = AllocSlots(m_nSize);
            std::uninitialized_move_n(m_pData, m_nSize, pNewData);
            std::destroy_n(m_pData, m_nSize);
        }
        FreeSlots(m_pData);
        m_pData = pNewData;
        m_nMaxSize = m_nSize;
    }

    void SetAtGrow(int nIndex, ARG_TYPE newElement)
    {
        assert(nIndex >= 0);
        // The element may be one of ours, and growing moves the storage it lives in.
        TYPE value(newElement);
        if (nIndex >= m_nSize)
            SetSize(nIndex + 1, -1);
        m_pData[nIndex] = std::move(value);
    }

    void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1)
    {
        assert(nIndex >= 0 && nCount > 0);
        const TYPE value(newElement);
        if (nIndex >= m_nSize) {
            SetSize(nIndex + nCount, -1);
        } else {
            const int nOldSize = m_nSize;
            SetSize(m_nSize + nCount, -1);
            std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
        }
        std::fill_n(m_pData + nIndex, nCount, value);
    }

    void InsertAt(int nStartIndex, CArray* pNewArray) { InsertArrayAt(*this, nStartIndex, pNewArray); }

    void RemoveAt(int nIndex, int nCount = 1)
    {
        assert(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= m_nSize);
        std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
        std::destroy(m_pData + m_nSize - nCount, m_pData + m_nSize);
        m_nSize -= nCount;
    }

protected:
    static_assert(alignof(TYPE) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "storage comes from the plain heap allocator");

    static TYPE* AllocSlots(int nCount)
    {
        return static_cast<TYPE*>(::operator new(static_cast<std::size_t>(nCount) * sizeof(TYPE)));
    }
    static void FreeSlots(TYPE* pData) { ::operator delete(static_cast<void*>(pData)); }
    static void ConstructSlots(TYPE* pFirst, int nCount)
    {
        std::memset(static_cast<void*>(pFirst), 0, static_cast<std::size_t>(nCount) * sizeof(TYPE));
        for (int i = 0; i < nCount; ++i)
            ::new (static_cast<void*>(pFirst + i)) TYPE();
    }

    TYPE* m_pData = nullptr;
    int m_nSize = 0;
    int m_nMaxSize = 0;
    int m_nGrowBy = 0;
};

} // namespace vq
