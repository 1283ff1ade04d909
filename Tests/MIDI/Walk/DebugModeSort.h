#pragma once
// A stable sort run under the standard library's debug mode, which aborts on an ordering that
// answers yes for an element against itself. Its source is compiled in that mode alone; only
// plain pointers and a plain function cross between it and the tests.

#include <cstddef>

namespace vq::test {

void StableSortUnderDebugMode(const void** pItems, size_t nCount, bool (*pLess)(const void*, const void*));

} // namespace vq::test
