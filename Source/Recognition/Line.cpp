/*
 * Cuts a segment to a range of columns and interpolates its rows there, rounded to the nearest.
 */
#include "Recognition/Line.h"

#include <algorithm>
#include <cmath>

namespace kestrin {

bool Line::cropVertically(int left, int right, Line& out) const
{
    out.x1 = std::max(x1, left);
    out.x2 = std::min(x2, right);
    if (out.x2 < out.x1)
        return false;
    const float run = static_cast<float>(x2 - x1);
    // From (0, 0) to (10, 5), columns 3 ... 7 give rows 2 and 4, rounded from 1.5 and 3.5.
    out.y1 = y1 + static_cast<int>(std::floor(static_cast<float>((y2 - y1) * (out.x1 - x1)) / run + 0.5f));
    out.y2 = y1 + static_cast<int>(std::floor(static_cast<float>((out.x2 - x1) * (y2 - y1)) / run + 0.5f));
    return true;
}

} // namespace kestrin
