#pragma once
// A copy of a short list of pointers taken before a walk during which the list may change: on
// the stack for the handful a measure or a group has, so that recalculating a marked score
// allocates nothing per measure or group.

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace vq {

template <class T, size_t N = 16>
class TMidiSnapshot
{
public:
    template <class List>
    explicit TMidiSnapshot(const List& list)
    {
        if (list.size() <= m_inline.size()) {
            std::copy(list.begin(), list.end(), m_inline.begin());
            m_pBegin = m_inline.data();
        } else {
            m_overflow.assign(list.begin(), list.end());
            m_pBegin = m_overflow.data();
        }
        m_pEnd = m_pBegin + list.size();
    }
    TMidiSnapshot(const TMidiSnapshot&) = delete;
    TMidiSnapshot& operator=(const TMidiSnapshot&) = delete;

    T* const* begin() const { return m_pBegin; }
    T* const* end() const { return m_pEnd; }

private:
    // Only the entries copied are read: left uninitialised, the room costs nothing to make.
    std::array<T*, N> m_inline;
    std::vector<T*> m_overflow;
    T* const* m_pBegin = nullptr;
    T* const* m_pEnd = nullptr;
};

} // namespace vq
