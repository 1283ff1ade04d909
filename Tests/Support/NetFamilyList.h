#pragma once
// Each of the 21 classifier nets by its place in the engine front's order, for tests and
// benchmarks that go through the whole family.

#include "Recognition/Nets/NetFamily.h"
#include "Recognition/Nets/NetTable.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace vq::test {

inline std::unique_ptr<kestrin::LearnedNet> MakeNet(size_t index, bool loadNow)
{
    using Maker = std::function<std::unique_ptr<kestrin::LearnedNet>(bool)>;
    static const std::vector<Maker> makers = {
#define VQ_TEST_NET_MAKER(Class, N) [](bool l) { return std::unique_ptr<kestrin::LearnedNet>(new kestrin::Class(l)); },
        KESTRIN_NET_FAMILY(VQ_TEST_NET_MAKER)
#undef VQ_TEST_NET_MAKER
    };
    return makers.at(index)(loadNow);
}

inline constexpr size_t kNetCount = kestrin::nettable::kFamily.size();

} // namespace vq::test
