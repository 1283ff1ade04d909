#pragma once
// Scaled and centred, a few characters cannot be told apart by shape: a text net's reading
// within one of these groups counts as right.

#include <iterator>
#include <string>

namespace vq::test {

inline int shapeGroup(int type)
{
    const std::string groups[] = {"cC", "oO0", "sS", "vV", "wW", "xX", "zZ", "lI|", "-_"};
    const char c = static_cast<char>(type + 31);
    for (size_t g = 0; g < std::size(groups); ++g)
        if (type >= 1 && type <= 95 && groups[g].find(c) != std::string::npos)
            return static_cast<int>(g);
    return -1 - type;
}

} // namespace vq::test
