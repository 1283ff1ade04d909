// Compiled with _GLIBCXX_DEBUG and without the precompiled header (Tests/CMakeLists.txt). It
// includes nothing of the model: the debug containers differ from the library's.
#include "MIDI/Walk/DebugModeSort.h"

#include <algorithm>
#include <vector>

namespace vq::test {

void StableSortUnderDebugMode(const void** pItems, size_t nCount, bool (*pLess)(const void*, const void*))
{
    std::vector<const void*> items(pItems, pItems + nCount);
    std::stable_sort(items.begin(), items.end(), [pLess](const void* a, const void* b) { return pLess(a, b); });
    std::copy(items.begin(), items.end(), pItems);
}

} // namespace vq::test
