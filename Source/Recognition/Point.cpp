/*
 * Builds a point's text on the heap: Point{3, -7} gives "[3 -7]".
 */
#include "Recognition/Point.h"

namespace kestrin {

std::string* Point::toString() const
{
    return new std::string("[" + std::to_string(x) + " " + std::to_string(y) + "]");
}

} // namespace kestrin
