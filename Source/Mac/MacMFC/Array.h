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

// The storage of the arrays that keep their elements in raw heap slots and move them as plain
// memory (the pointer and the string array). SLOTS says how a slot comes into use
// (Construct) and leaves it (Destruct); these steps never run constructors of the storage.
template <class TYPE, class SLOTS>
struct RawSlots
{
    static TYPE* Alloc(int nCount)
    {
        return static_cast<TYPE*>(::operator new(static_cast<std::size_t>(nCount) * sizeof(TYPE)));
    }
    static void Free(TYPE* pData) { ::operator delete(static_cast<void*>(pData)); }
    static void Move(TYPE* pDest, const TYPE* pSrc, int nCount)
    {
        std::memmove(static_cast<void*>(pDest), static_cast<const void*>(pSrc),
                     static_cast<std::size_t>(nCount) * sizeof(TYPE));
    }

    // The array's SetSize once its step is settled: the storage grows by GrownArrayCapacity
    // and is only given back at size 0.
    static void Resize(TYPE*& pData, int& nSize, int& nMaxSize, int nGrowBy, int nNewSize)
    {
        assert(nNewSize >= 0);
        if (nNewSize == 0) {
            if (pData != nullptr)
                SLOTS::Destruct(pData, nSize);
            Free(pData);
            pData = nullptr;
            nSize = nMaxSize = 0;
        } else if (pData == nullptr) {
            pData = Alloc(nNewSize);
            SLOTS::Construct(pData, nNewSize);
            nSize = nMaxSize = nNewSize;
        } else if (nNewSize <= nMaxSize) {
            if (nNewSize > nSize)
                SLOTS::Construct(pData + nSize, nNewSize - nSize);
            else if (nNewSize < nSize)
                SLOTS::Destruct(pData + nNewSize, nSize - nNewSize);
            nSize = nNewSize;
        } else {
            const int nNewMax = GrownArrayCapacity(nNewSize, nSize, nMaxSize, nGrowBy);
            TYPE* pNewData = Alloc(nNewMax);
            Move(pNewData, pData, nSize);
            SLOTS::Construct(pNewData + nSize, nNewSize - nSize);
            Free(pData);
            pData = pNewData;
            nSize = nNewSize;
            nMaxSize = nNewMax;
        }
    }

    // A gap of nCount slots, just come into use, at nIndex; past the end the array grows to
    // reach it.
    static void InsertEmpty(TYPE*& pData, int& nSize, int& nMaxSize, int nGrowBy, int nIndex, int nCount)
    {
        assert(nIndex >= 0 && nCount > 0);
        if (nIndex >= nSize) {
            Resize(pData, nSize, nMaxSize, nGrowBy, nIndex + nCount);
            return;
        }
        const int nOldSize = nSize;
        Resize(pData, nSize, nMaxSize, nGrowBy, nSize + nCount);
        // The slots just made at the end are overwritten by the move; the gap's old contents
        // moved up, so the gap is refilled without releasing anything.
        SLOTS::Destruct(pData + nOldSize, nCount);
        Move(pData + nIndex + nCount, pData + nIndex, nOldSize - nIndex);
        SLOTS::Construct(pData + nIndex, nCount);
    }

    static void Remove(TYPE* pData, int& nSize, int nIndex, int nCount)
    {
        assert(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= nSize);
        SLOTS::Destruct(pData + nIndex, nCount);
        const int nMoveCount = nSize - (nIndex + nCount);
        if (nMoveCount > 0)
            Move(pData + nIndex, pData + nIndex + nCount, nMoveCount);
        nSize -= nCount;
    }

    static void FreeExtra(TYPE*& pData, int nSize, int& nMaxSize)
    {
        if (nSize == nMaxSize)
            return;
        TYPE* pNewData = nullptr;
        if (nSize != 0) {
            pNewData = Alloc(nSize);
            Move(pNewData, pData, nSize);
        }
        Free(pData);
        pData = pNewData;
        nMaxSize = nSize;
    }
};

// Append and Copy of the arrays over raw slots, element by element. src is read only once
// the array has grown: appending an array to itself reads the new storage.
template <class ARRAY>
int AppendArray(ARRAY& array, const ARRAY& src)
{
    const int nOldSize = array.GetSize();
    const int nSrcSize = src.GetSize();
    array.SetSize(nOldSize + nSrcSize);
    for (int i = 0; i < nSrcSize; ++i)
        array.SetAt(nOldSize + i, src.GetAt(i));
    return nOldSize;
}

template <class ARRAY>
void CopyArray(ARRAY& array, const ARRAY& src)
{
    if (&array == &src)
        return;
    array.SetSize(src.GetSize());
    for (int i = 0; i < src.GetSize(); ++i)
        array.SetAt(i, src.GetAt(i));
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
