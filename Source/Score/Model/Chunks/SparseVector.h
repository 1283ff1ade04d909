#pragma once
// A vector that most of its owners leave empty (an event's lyrics, the tempo spans over it): it
// costs one pointer until it holds an element, and gives its storage back when it empties. It
// offers the part of the vector interface its owners use; the elements stay contiguous.

#include <cstddef>
#include <memory>
#include <vector>

namespace vq {

template <class T>
class CSparseVector
{
public:
    size_t size() const { return m_pItems ? m_pItems->size() : 0; }
    bool empty() const { return size() == 0; }
    T* begin() { return m_pItems ? m_pItems->data() : nullptr; }
    T* end() { return m_pItems ? m_pItems->data() + m_pItems->size() : nullptr; }
    const T* begin() const { return m_pItems ? m_pItems->data() : nullptr; }
    const T* end() const { return m_pItems ? m_pItems->data() + m_pItems->size() : nullptr; }
    T& operator[](size_t n) { return (*m_pItems)[n]; }
    const T& operator[](size_t n) const { return (*m_pItems)[n]; }
    T& back() { return m_pItems->back(); }
    const T& back() const { return m_pItems->back(); }
    // The elements as a vector; an empty one when there are none.
    operator const std::vector<T>&() const
    {
        static const std::vector<T> none;
        return m_pItems ? *m_pItems : none;
    }

    void push_back(const T& value) { Items().push_back(value); }
    void pop_back()
    {
        m_pItems->pop_back();
        ReleaseIfEmpty();
    }
    void resize(size_t nCount)
    {
        if (nCount == 0)
            m_pItems.reset();
        else
            Items().resize(nCount);
    }
    void assign(size_t nCount, const T& value)
    {
        if (nCount == 0)
            m_pItems.reset();
        else
            Items().assign(nCount, value);
    }
    // Erases [first, last), pointers into this vector.
    void erase(T* first, T* last)
    {
        if (first == last)
            return;
        const auto from = m_pItems->begin() + (first - begin());
        m_pItems->erase(from, from + (last - first));
        ReleaseIfEmpty();
    }

private:
    std::vector<T>& Items()
    {
        if (!m_pItems)
            m_pItems = std::make_unique<std::vector<T>>();
        return *m_pItems;
    }
    void ReleaseIfEmpty()
    {
        if (m_pItems && m_pItems->empty())
            m_pItems.reset();
    }

    std::unique_ptr<std::vector<T>> m_pItems;
};

} // namespace vq
