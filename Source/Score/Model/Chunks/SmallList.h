#pragma once
// A list of a few small values (indexes, pointers) that keeps up to N of them in place and
// takes heap room only for a longer list. A score holds one such list in each of its hundreds
// of thousands of chunks (the layout records of a chunk, the notes of a stem), and nearly all
// of them hold one or two entries: in place they cost the chunk 16 bytes and no allocation,
// where a vector cost 24 bytes and an allocation for each.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace vq {

template <class T, uint32_t N>
class TSmallList
{
    // The entries kept in place share their room with the heap pointer: a list of up to two
    // indexes (or one pointer) is no larger than the pointer, a longer one is as large as its
    // entries.
    static_assert(std::is_trivially_copyable_v<T> && N > 0, "entries are plain values");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    TSmallList() = default;
    TSmallList(const TSmallList& other) { Append(other); }
    TSmallList& operator=(const TSmallList& other)
    {
        if (this != &other) {
            clear();
            Append(other);
        }
        return *this;
    }
    ~TSmallList() { Release(); }

    size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    const T* data() const { return IsOnHeap() ? m_pHeap : m_inPlace; }
    T* data() { return IsOnHeap() ? m_pHeap : m_inPlace; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_nSize; }
    iterator begin() { return data(); }
    iterator end() { return data() + m_nSize; }
    T front() const { return data()[0]; }
    T back() const { return data()[m_nSize - 1]; }
    T operator[](size_t n) const { return data()[n]; }

    void push_back(T value)
    {
        if (m_nSize == m_nCapacity)
            Grow();
        data()[m_nSize++] = value;
    }
    // Takes the entry out; the rest keep their order.
    void erase(const_iterator at)
    {
        T* pData = data();
        const auto nAt = static_cast<size_t>(at - pData);
        std::copy(pData + nAt + 1, pData + m_nSize, pData + nAt);
        --m_nSize;
    }
    // Takes out every entry equal to the value; the rest keep their order.
    template <class V>
    void remove(const V& value)
    {
        m_nSize = static_cast<uint32_t>(std::remove(begin(), end(), value) - begin());
    }
    // Keeps the room a longer list took: the list is mostly filled again as long.
    void clear() { m_nSize = 0; }
    void swap(TSmallList& other)
    {
        TSmallList moved;
        moved.Take(*this);
        Take(other);
        other.Take(moved);
    }

    friend bool operator==(const TSmallList& a, const TSmallList& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const TSmallList& a, const std::vector<T>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    bool IsOnHeap() const { return m_nCapacity > N; }
    void Grow()
    {
        const uint32_t nCapacity = m_nCapacity * 2;
        T* pHeap = new T[nCapacity];
        std::copy(begin(), end(), pHeap);
        Release();
        m_pHeap = pHeap;
        m_nCapacity = nCapacity;
    }
    void Release()
    {
        if (IsOnHeap())
            delete[] m_pHeap;
    }
    void Append(const TSmallList& other)
    {
        for (const T value : other)
            push_back(value);
    }
    // Takes the other's entries and room; the other is left empty, in place.
    void Take(TSmallList& other)
    {
        Release();
        if (other.IsOnHeap())
            m_pHeap = other.m_pHeap;
        else
            std::copy(other.begin(), other.end(), m_inPlace);
        m_nSize = other.m_nSize;
        m_nCapacity = other.m_nCapacity;
        other.m_nSize = 0;
        other.m_nCapacity = N;
    }

    union
    {
        T m_inPlace[N]{};
        T* m_pHeap;
    };
    uint32_t m_nSize = 0;
    uint32_t m_nCapacity = N;
};

} // namespace vq
