#pragma once
// A segment from (x1, y1) to (x2, y2); the interpolating operations expect the left end first.

#include "Recognition/Point.h"

namespace kestrin {

struct Line
{
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    bool isValid() const { return x1 < x2; }
    int topY() const { return y1 < y2 ? y1 : y2; }
    int bottomY() const { return y1 < y2 ? y2 : y1; }
    bool intersectsHorizontally(Point p) const { return x1 <= p.x && p.x <= x2; }
    bool intersectsVertically(Point p) const { return topY() <= p.y && p.y <= bottomY(); }
    // The part of the line over the columns left ... right; false when nothing is left (then
    // out's rows are not set).
    bool cropVertically(int left, int right, Line& out) const;
};

} // namespace kestrin
