#pragma once
// Room for a large score's bulk (the blocks of the score object pool, a load's id-list arena,
// the layout records) in blocks of 2 MiB aligned to their size, which the kernel is asked to
// back with huge pages where it can. Memory a process has not touched before costs a fault for
// each 4 KiB page at its first write, and on a virtual machine each fault costs tens of
// microseconds: a score of 25,600 notes touched about 14,000 pages between the start of its
// load and the end of its first layout. A huge page costs one fault for 512 of them. Where the
// kernel keeps to small pages the blocks are plain heap memory.
//
// Only large users ask for these blocks, once what they hold passes a block's size: a small
// score keeps small blocks, and so its resident memory small.

#include <cstddef>

namespace vq {

class CHugePageBlocks
{
public:
    static constexpr size_t kBlockSize = size_t{2} * 1024 * 1024;

    // A block of nBytes, a multiple of kBlockSize, aligned to kBlockSize; throws std::bad_alloc.
    static void* Allocate(size_t nBytes);
    static void Free(void* p, size_t nBytes) noexcept;
};

} // namespace vq
