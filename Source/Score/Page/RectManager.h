#pragma once
// A pool of layout records of one kind. Records are handed out by index from a free stack and
// taken back there; the pool grows in steps of a thousand. Holders keep indexes, never
// pointers, across a take.
// The records live in blocks that never move: a large score's first layout touches each
// record's memory once, where storage grown by copying touched it again at every growth.

#include "Score/File/HugePageBlocks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace vq {

template <class T>
class CRectManager
{
    static_assert(std::is_trivially_copyable_v<T>, "records are plain data");

public:
    static constexpr int32_t kGrowStep = 1000;

    CRectManager() = default;
    explicit CRectManager(int32_t nCapacity) { Grow(nCapacity); }
    CRectManager(const CRectManager&) = delete;
    CRectManager& operator=(const CRectManager&) = delete;

    // A holder laying out again hands its records of the previous layout back to the pool's
    // run instead of to the free stack: while the run is on, Take offers them first, in the
    // order the holder took them last time, skipping those no longer marked with the run's
    // stamp (given back or taken again meanwhile), and lists every index it hands out when the
    // holder asks for the list. It counts the records it takes again: each of them loses the
    // stamp, so when the count is that of the records the holder marked, none is left marked.
    struct ReuseRun
    {
        const std::vector<int32_t>* pPrevious = nullptr;
        size_t nNext = 0;
        uint32_t nStamp = 0;
        std::vector<int32_t>* pTaken = nullptr;
        size_t nReused = 0;
    };
    // A stamp no record holds yet.
    uint32_t NewReuseStamp() { return ++m_nReuseStamp; }
    void BeginReuse(ReuseRun* pRun) { m_pReuse = pRun; }
    void EndReuse() { m_pReuse = nullptr; }
    bool IsReusing() const { return m_pReuse != nullptr; }
    // Runs fn for a holder laid out while another holder's run is on: the run's offers are the
    // other holder's records, so this one gives back and takes free ones meanwhile.
    template <class Fn>
    void WithoutReuse(Fn fn)
    {
        ReuseRun* pRun = std::exchange(m_pReuse, nullptr);
        fn();
        m_pReuse = pRun;
    }

    // A free record, initialised for this pool; grows first when none is free.
    int32_t Take() { return TakeRecord().nIndex; }
    // The same, with the record: its place in the pool is found once for the caller to fill it.
    struct Taken
    {
        int32_t nIndex;
        T& record;
    };
    // Every record of a layout is taken here, so the take and the reuse are inlined.
    [[gnu::always_inline]] Taken TakeRecord()
    {
        if constexpr (requires(T & record) { record.IsReusable(uint32_t{}); }) {
            if (m_pReuse)
                return TakeReusing(*m_pReuse);
        }
        return TakeFreeRecord();
    }
    int32_t TakeFree() { return TakeFreeRecord().nIndex; }
    Taken TakeFreeRecord()
    {
        if (m_freeIndexes.empty())
            Grow(m_nCapacity + kGrowStep);
        const int32_t index = m_freeIndexes.back();
        m_freeIndexes.pop_back();
        // Given-back records lie anywhere in the pool; the next one is fetched while the
        // caller fills this one.
        if (!m_freeIndexes.empty())
            __builtin_prefetch(&(*this)[m_freeIndexes.back()], 1);
        T& record = (*this)[index];
        record.Initialize(this, index);
        return {index, record};
    }
    // The holder has unlinked the record; it frees itself and its index is free again.
    void Return(int32_t nIndex)
    {
        (*this)[nIndex].Free();
        m_freeIndexes.push_back(nIndex);
    }
    // Nothing happens for a size below the present one. The new indexes go on the free stack
    // in increasing order, so the highest is handed out first.
    void Grow(int32_t nCapacity)
    {
        if (nCapacity <= m_nCapacity)
            return;
        const size_t blocks = (static_cast<size_t>(nCapacity) + kBlockSize - 1) >> kBlockShift;
        while (m_blocks.size() < blocks)
            AddBlock();
        for (int32_t index = m_nCapacity; index < nCapacity; ++index) {
            (*this)[index] = T();
            m_freeIndexes.push_back(index);
        }
        m_nCapacity = nCapacity;
    }

    ~CRectManager()
    {
        for (const Region& region : m_regions)
            CHugePageBlocks::Free(region.p, region.nBytes);
    }

    T& operator[](int32_t nIndex) { return m_blocks[Block(nIndex)][Slot(nIndex)]; }
    const T& operator[](int32_t nIndex) const { return m_blocks[Block(nIndex)][Slot(nIndex)]; }
    int32_t GetCapacity() const { return m_nCapacity; }
    int32_t GetFreeCount() const { return static_cast<int32_t>(m_freeIndexes.size()); }

private:
    [[gnu::always_inline]] Taken TakeReusing(ReuseRun& run)
    {
        const std::vector<int32_t>& previous = *run.pPrevious;
        T* const* const blocks = m_blocks.data();
        while (run.nNext < previous.size()) {
            const int32_t candidate = previous[run.nNext++];
            if (candidate < 0 || candidate >= m_nCapacity)
                continue;
            T& record = blocks[Block(candidate)][Slot(candidate)];
            if (record.IsReusable(run.nStamp)) {
                record.Reuse();
                ++run.nReused;
                if (run.pTaken)
                    run.pTaken->push_back(candidate);
                return {candidate, record};
            }
        }
        return TakeFreeListed(run);
    }
    // A run with no record left to offer takes a free one.
    [[gnu::noinline]] Taken TakeFreeListed(ReuseRun& run)
    {
        const Taken taken = TakeFreeRecord();
        if (run.pTaken)
            run.pTaken->push_back(taken.nIndex);
        return taken;
    }

    static constexpr unsigned kBlockShift = 10;
    static constexpr size_t kBlockSize = size_t{1} << kBlockShift;
    static size_t Block(int32_t nIndex) { return static_cast<size_t>(nIndex) >> kBlockShift; }
    static size_t Slot(int32_t nIndex) { return static_cast<size_t>(nIndex) & (kBlockSize - 1); }

    // A large pool takes its blocks from huge-page regions (see CHugePageBlocks), which its
    // first layout touches 2 MiB at a time; the first blocks are of their own, so a small
    // score's pool stays small.
    static constexpr size_t kBlocksBeforeRegions = 16;
    static constexpr size_t kBlocksPerRegion =
        std::max<size_t>(1, CHugePageBlocks::kBlockSize / (kBlockSize * sizeof(T)));

    struct Region
    {
        void* p;
        size_t nBytes;
    };

    void AddBlock()
    {
        if (m_blocks.size() < kBlocksBeforeRegions) {
            m_ownBlocks.emplace_back(new T[kBlockSize]);
            m_blocks.push_back(m_ownBlocks.back().get());
            return;
        }
        if (m_nRegionBlocksLeft == 0) {
            const size_t nBytes = (kBlocksPerRegion * kBlockSize * sizeof(T) + CHugePageBlocks::kBlockSize - 1)
                                  / CHugePageBlocks::kBlockSize * CHugePageBlocks::kBlockSize;
            m_regions.reserve(m_regions.size() + 1);
            m_regions.push_back({CHugePageBlocks::Allocate(nBytes), nBytes});
            m_nRegionBlocksLeft = kBlocksPerRegion;
        }
        auto* pRoom = static_cast<std::byte*>(m_regions.back().p)
                      + (kBlocksPerRegion - m_nRegionBlocksLeft) * kBlockSize * sizeof(T);
        --m_nRegionBlocksLeft;
        m_blocks.push_back(std::uninitialized_value_construct_n(reinterpret_cast<T*>(pRoom), kBlockSize) - kBlockSize);
    }

    std::vector<T*> m_blocks;
    std::vector<std::unique_ptr<T[]>> m_ownBlocks;
    std::vector<Region> m_regions;
    size_t m_nRegionBlocksLeft = 0;
    std::vector<int32_t> m_freeIndexes;
    // Records in use or on the free stack; the blocks may hold more.
    int32_t m_nCapacity = 0;
    ReuseRun* m_pReuse = nullptr;
    uint32_t m_nReuseStamp = 0;
};

} // namespace vq
