#pragma once
// An axis-aligned pixel rectangle: columns x ... x + width - 1, rows y ... y + height - 1.

#include "Recognition/Line.h"
#include "Recognition/Point.h"
#include "Recognition/VerLine.h"

#include <string>
#include <vector>

namespace kestrin {

struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width - 1; }
    int bottom() const { return y + height - 1; }

    void inflate(int dx, int dy);
    // Lengths of the overlap of the column (row) ranges, 0 when they do not overlap.
    int horizontalIntersection(const Rect& other) const;
    int verticalIntersection(const Rect& other) const;
    int intersectionArea(const Rect& other) const;
    // Gaps between the column (row) ranges; rectangles that touch are at distance 1.
    int horizontalDistance(const Rect& other) const;
    int verticalDistance(const Rect& other) const;
    bool containsVertically(const VerLine& run) const { return run.start >= y && run.end <= bottom(); }
    // Clips the line to the rectangle's rows; false when it lies wholly above or below them.
    bool cropHorizontally(Line& line) const;
    void cutVertically(int cx, Rect& left, Rect& right) const;
    void reduceTo(const Rect& other);
    // Whether the segment crosses or touches one of the four edges; a segment wholly inside
    // does not.
    bool intersectsLine(int x1, int y1, int x2, int y2) const;
    static bool linesIntersection(Point a1, Point a2, Point b1, Point b2, bool* parallel, Point* at);
    // Overlap area x 1000 / the smaller area; 0 when either is empty.
    static int ratio(const Rect& a, const Rect& b);
    // "[x y width height]"; the caller owns the string.
    std::string* toString() const;
};

// The first element of largest overlap with r; -1 when none overlaps.
int maxIntersectionElementIndex(const std::vector<Rect>& rects, const Rect& r);

} // namespace kestrin
