#pragma once
// Where the score's objects live: size-class free lists in large blocks. A large score has
// hundreds of thousands of small objects (three for each note); taking each from the general
// heap costs a header each and spreads them over memory the process touches page by page. A
// block holds objects of one size class side by side, the room of a deleted object goes to the
// next object of its size, and a block goes back as a whole once its last object is gone, so
// a score's teardown gives back blocks rather than leaving the heap in small pieces. A large
// score's blocks lie in huge-page regions; a region emptied by a score that goes is kept for
// the next one, up to kKeptEmptyBytes, so that a score opened after another (the same file
// again, a conversion done over) reuses the pages the last one touched instead of the kernel
// clearing fresh ones.
//
// One pool serves every score: objects move between scores (a clone, the clipboard, the undo
// history keep objects whose score may go first), and a pool of the process outlives them all.

#include <cstddef>

// gcc names the address sanitizer with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define VQ_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VQ_ADDRESS_SANITIZER 1
#endif
#endif

namespace vq {

class CZAZLoader;

class CScoreObjectPool
{
public:
    // Objects above this size come from the general heap.
    static constexpr size_t kLargestPooled = 1024;

    static void* Allocate(size_t nSize);
    // nSize is the size the object was allocated with.
    static void Free(void* p, size_t nSize) noexcept;

    // The blocks held now, over every size class (for tests and benchmarks).
    static size_t GetBlockCount();
    // At most this much stays held in empty regions once the objects in them have gone: the most
    // the C library's allocator itself leaves unreturned at its heap's top once it has seen
    // large blocks freed (its trim threshold grows to at most 64 MiB on a 64-bit system), so a
    // closed score holds no more than the general heap would have kept of it.
    static constexpr size_t kKeptEmptyBytes = size_t{64} * 1024 * 1024;

    // The huge-page regions held now, in use or kept empty (for tests).
    static size_t GetRegionCount();
    // The bytes of the empty regions kept now.
    static size_t GetKeptEmptyBytes();
    // Gives the empty regions kept back to the heap: for a benchmark that counts what a step
    // takes from the heap, so that room an earlier step left is not taken unseen.
    static void GiveBackEmptyRegions();

    // A load on this thread, from the reading of its records to its end. While it lasts, a block
    // that would open a new region of huge-page blocks comes on its own instead when the rest of
    // the stream, at the rate of blocks the reading took so far, needs fewer blocks than a region
    // holds, and always once the reading has ended (what the finishing adds is small): the last
    // region of a large load would otherwise stay partly empty at the load's highest use of
    // memory. One load is followed at a time; the loader must stay until ReadingEnded.
    class CLoadScope
    {
    public:
        explicit CLoadScope(const CZAZLoader& loader);
        ~CLoadScope();
        CLoadScope(const CLoadScope&) = delete;
        CLoadScope& operator=(const CLoadScope&) = delete;

        // Nothing reads the stream any more; the loader may go.
        void ReadingEnded();

    private:
        bool m_bFollowing = false;
    };
};

// A standard container's allocator over the pool, for the lists a score's objects keep of each
// other, so that their nodes lie beside the objects.
template <typename T>
struct ScorePoolAllocator
{
    using value_type = T;
    ScorePoolAllocator() = default;
    template <typename U>
    ScorePoolAllocator(const ScorePoolAllocator<U>&) noexcept
    {}
    T* allocate(size_t n) { return static_cast<T*>(CScoreObjectPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { CScoreObjectPool::Free(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const ScorePoolAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace vq
