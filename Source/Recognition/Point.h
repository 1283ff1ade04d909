#pragma once
// A pixel position of the recognition engine: x to the right, y downwards from the top-left pixel.

#include <string>

namespace kestrin {

struct Point
{
    int x = 0;
    int y = 0;

    // "[x y]"; the caller owns the string.
    std::string* toString() const;
};

} // namespace kestrin
