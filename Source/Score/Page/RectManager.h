#pragma once
// A pool of layout records of one kind. Records are handed out by index from a free stack and
// taken back there; the pool grows in steps of a thousand. Records are plain data and move
// when the pool grows, so holders keep indexes, never pointers, across a take.
// The storage behind the records grows by half again at least, so that filling a large score's
// lines copies the records a few times rather than once per thousand.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace vq {

template <class T>
class CRectManager
{
    static_assert(std::is_trivially_copyable_v<T>, "records are copied byte for byte");

public:
    static constexpr int32_t kGrowStep = 1000;

    CRectManager() = default;
    explicit CRectManager(int32_t nCapacity) { Grow(nCapacity); }
    CRectManager(const CRectManager&) = delete;
    CRectManager& operator=(const CRectManager&) = delete;

    // A free record, initialised for this pool; grows first when none is free.
    int32_t Take()
    {
        if (m_nFreeCount == 0)
            Grow(m_nCapacity + kGrowStep);
        const int32_t index = m_freeIndexes[--m_nFreeCount];
        // Given-back records lie anywhere in the pool; the next one is fetched while the
        // caller fills this one.
        if (m_nFreeCount > 0)
            __builtin_prefetch(&m_records[static_cast<size_t>(m_freeIndexes[m_nFreeCount - 1])], 1);
        m_records[index].Initialize(this, index);
        return index;
    }
    // The holder has unlinked the record; it frees itself and its index is free again.
    void Return(int32_t nIndex)
    {
        m_records[nIndex].Free();
        m_freeIndexes[m_nFreeCount++] = nIndex;
    }
    // Nothing happens for a size below the present one. The new indexes go on the free stack
    // in increasing order, so the highest is handed out first.
    void Grow(int32_t nCapacity)
    {
        if (nCapacity <= m_nCapacity)
            return;
        if (nCapacity > m_nAllocated)
            Reallocate(std::max<int64_t>(nCapacity, int64_t(m_nAllocated) + m_nAllocated / 2));
        for (int32_t index = m_nCapacity; index < nCapacity; ++index) {
            m_records[static_cast<size_t>(index)] = T();
            m_freeIndexes[static_cast<size_t>(m_nFreeCount++)] = index;
        }
        m_nCapacity = nCapacity;
    }

    T& operator[](int32_t nIndex) { return m_records[static_cast<size_t>(nIndex)]; }
    const T& operator[](int32_t nIndex) const { return m_records[static_cast<size_t>(nIndex)]; }
    int32_t GetCapacity() const { return m_nCapacity; }
    int32_t GetFreeCount() const { return m_nFreeCount; }

private:
    void Reallocate(int64_t nAllocated)
    {
        const int32_t allocated = static_cast<int32_t>(std::min<int64_t>(nAllocated, INT32_MAX));
        std::unique_ptr<T[]> records(new T[static_cast<size_t>(allocated)]());
        std::unique_ptr<int32_t[]> freeIndexes(new int32_t[static_cast<size_t>(allocated)]());
        if (m_nCapacity > 0) {
            std::memcpy(static_cast<void*>(records.get()), m_records.get(),
                        sizeof(T) * static_cast<size_t>(m_nCapacity));
            std::memcpy(freeIndexes.get(), m_freeIndexes.get(), sizeof(int32_t) * static_cast<size_t>(m_nFreeCount));
        }
        m_records = std::move(records);
        m_freeIndexes = std::move(freeIndexes);
        m_nAllocated = allocated;
    }

    std::unique_ptr<T[]> m_records;
    std::unique_ptr<int32_t[]> m_freeIndexes;
    // Records in use or on the free stack; the storage may hold more.
    int32_t m_nCapacity = 0;
    int32_t m_nAllocated = 0;
    int32_t m_nFreeCount = 0;
};

} // namespace vq
