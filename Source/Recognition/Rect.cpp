/*
 * Integer geometry on pixel rectangles and line segments. Small helpers work on one axis, and the
 * methods combine them for x and y. Overlaps and cuts use start plus length, while distances and
 * line tests go through right() and bottom(), so the two groups should not be mixed.
 * intersectsLine rests on linesIntersection, and both ratio and maxIntersectionElementIndex rest
 * on intersectionArea.
 */
#include "Recognition/Rect.h"

#include <algorithm>
#include <cmath>

namespace kestrin {

namespace {

// Overlap of the ranges [aStart, aStart + aLength) and [bStart, bStart + bLength).
int rangeOverlap(int aStart, int aLength, int bStart, int bLength)
{
    // With a starting first, one formula covers all cases: for 10 to 15 and 12 to 32 it gives
    // min(20, 10 + 5 - 12) = 3.
    if (bStart < aStart) {
        std::swap(aStart, bStart);
        std::swap(aLength, bLength);
    }
    const int overlap = std::min(bLength, aStart + aLength - bStart);
    // A negative value is a gap between the ranges and counts as no overlap.
    return overlap < 1 ? 0 : overlap;
}

int rangeDistance(int start, int end, int otherStart, int otherEnd)
{
    if (otherEnd < start)
        return start - otherEnd;
    if (end < otherStart)
        return otherStart - end;
    // Ranges that overlap or share an end value are at distance 0.
    return 0;
}

// Rounds the integer product over the float run half up, as the crossings of a row do.
int crossing(int product, int run)
{
    // floor keeps halves going up below zero too: 5 over 2 gives 3, and -5 over 2 gives -2. run
    // must not be 0.
    return static_cast<int>(std::floor(static_cast<float>(product) / static_cast<float>(run) + 0.5f));
}

bool within(int value, int a, int b)
{
    return std::min(a, b) <= value && value <= std::max(a, b);
}

} // namespace

// Moves every side outwards, so the centre stays in place. Negative amounts shrink the rectangle,
// and the size is not held at 0.
void Rect::inflate(int dx, int dy)
{
    x -= dx;
    y -= dy;
    width += 2 * dx;
    height += 2 * dy;
}

int Rect::horizontalIntersection(const Rect& other) const
{
    return rangeOverlap(x, width, other.x, other.width);
}

int Rect::verticalIntersection(const Rect& other) const
{
    return rangeOverlap(y, height, other.y, other.height);
}

int Rect::intersectionArea(const Rect& other) const
{
    const int h = horizontalIntersection(other);
    const int v = verticalIntersection(other);
    return h < 1 || v < 1 ? 0 : h * v;
}

int Rect::horizontalDistance(const Rect& other) const
{
    return rangeDistance(x, right(), other.x, other.right());
}

int Rect::verticalDistance(const Rect& other) const
{
    return rangeDistance(y, bottom(), other.y, other.bottom());
}

// Cuts the line to the rows from y to bottom() and ignores the rectangle's columns. It expects x1
// <= x2. A line wholly above or below gives false and stays unchanged.
bool Rect::cropHorizontally(Line& line) const
{
    const int top = y;
    const int last = bottom();
    if ((line.y1 < top && line.y2 < top) || (line.y1 > last && line.y2 > last))
        return false;
    // A level line needs no cut, and its zero height must not reach the division in crossing.
    if (line.y1 == line.y2)
        return true;
    // The offset from x1 at which the line meets the top row. For (0, 0) to (10, 20) and top 5 it
    // is 10 * 5 / 20 = 2.5, rounded to 3, so the start moves to (3, 5).
    const int l = crossing((line.x2 - line.x1) * (top - line.y1), line.y2 - line.y1);
    if (l >= 0 && line.x1 + l <= line.x2) {
        if (line.y2 < line.y1) {
            line.x2 = line.x1 + l;
            line.y2 = top;
        } else {
            line.x1 = line.x1 + l;
            line.y1 = top;
        }
    }
    // The first cut can leave a single row, as when the line ends exactly on the top row; this
    // again avoids a division by zero.
    if (line.y1 == line.y2)
        return true;
    // Works on the line as already cut: (3, 5) to (10, 20) with last row 12 gives 7 * 7 / 15,
    // rounded to 3, and the end moves to (6, 12).
    const int m = crossing((line.x2 - line.x1) * (last - line.y1), line.y2 - line.y1);
    if (m >= 0 && line.x1 + m <= line.x2) {
        if (line.y1 < line.y2) {
            line.x2 = line.x1 + m;
            line.y2 = last;
        } else {
            line.x1 = line.x1 + m;
            line.y1 = last;
        }
    }
    return true;
}

void Rect::cutVertically(int cx, Rect& left, Rect& right) const
{
    // Column cx goes to the right part: x 10, width 8 and cx 13 give widths 3 and 5. left is
    // written before right is computed, so neither may be this rectangle itself.
    if (x < cx && cx < x + width) {
        left = Rect{x, y, cx - x, height};
        right = Rect{cx, y, x + width - cx, height};
    } else if (cx <= x) {
        left = Rect{};
        right = *this;
    } else {
        left = *this;
        right = Rect{};
    }
}

void Rect::reduceTo(const Rect& other)
{
    const int top = std::max(y, other.y);
    const int end = std::min(y + height, other.y + other.height);
    const int leftmost = std::max(x, other.x);
    const int rightEnd = std::min(x + width, other.x + other.width);
    // The position is set even when nothing is left, so an empty result has size 0 but not
    // position 0.
    y = top;
    x = leftmost;
    if (end <= top || rightEnd <= leftmost) {
        width = 0;
        height = 0;
        return;
    }
    height = end - top;
    width = rightEnd - leftmost;
}

// Tests the four sides only, so a segment lying wholly inside meets none of them and gives false.
bool Rect::intersectsLine(int x1, int y1, int x2, int y2) const
{
    const Point a{x1, y1};
    const Point b{x2, y2};
    const Point topLeft{x, y};
    const Point topRight{right(), y};
    const Point bottomLeft{x, bottom()};
    const Point bottomRight{right(), bottom()};
    return linesIntersection(a, b, topLeft, topRight, nullptr, nullptr)
           || linesIntersection(a, b, bottomLeft, bottomRight, nullptr, nullptr)
           || linesIntersection(a, b, topRight, bottomRight, nullptr, nullptr)
           || linesIntersection(a, b, topLeft, bottomLeft, nullptr, nullptr);
}

// Both pointers may be null. parallel is written only once the bounding boxes are known to meet,
// and at only for a crossing of segments that are not parallel.
bool Rect::linesIntersection(Point a1, Point a2, Point b1, Point b2, bool* parallel, Point* at)
{
    const Point aL = a2.x < a1.x ? a2 : a1;
    const Point aR = a2.x < a1.x ? a1 : a2;
    const Point bL = b2.x < b1.x ? b2 : b1;
    const Point bR = b2.x < b1.x ? b1 : b2;
    if (aR.x < bL.x || bR.x < aL.x)
        return false;
    const int aTop = std::min(a1.y, a2.y);
    const int aBottom = std::max(a1.y, a2.y);
    const int bTop = std::min(b1.y, b2.y);
    const int bBottom = std::max(b1.y, b2.y);
    if (aBottom < bTop || bBottom < aTop)
        return false;

    const int dx1 = aR.x - aL.x;
    const int dy1 = aR.y - aL.y;
    const int dx2 = bR.x - bL.x;
    const int dy2 = bR.y - bL.y;
    // Compares the slopes by cross products, so vertical segments need no division. A segment of a
    // single point counts as parallel to any other.
    if (dx2 * dy1 == dy2 * dx1) {
        if (parallel)
            *parallel = true;
        if (a1.x == a2.x)
            return within(aL.y, bTop, bBottom) || within(aR.y, bTop, bBottom);
        // Compares the doubled midpoints across the common direction; they agree only on one line.
        // For (0, 0) to (4, 2) and (2, 1) to (6, 3) both sides are 0; with the second one row
        // lower its side is 8.
        if ((a1.y + a2.y) * dx1 - (a1.x + a2.x) * dy1 != (b1.y + b2.y) * dx1 - (b1.x + b2.x) * dy1)
            return false;
        return !(aL.x < bL.x && bR.x < aR.x);
    }
    if (parallel)
        *parallel = false;

    if (a1.x != a2.x && b1.x != b2.x) {
        // Writes each line as y = k * x + c through its midpoint. For (0, 0) to (10, 10) and (0,
        // 10) to (10, 0) that is k 1, c 0 and k -1, c 10, so they meet at x = 10 / 2 = 5. Parallel
        // lines have returned, so the slopes differ.
        const float kA = static_cast<float>(dy1) / static_cast<float>(dx1);
        const float cA = (static_cast<float>(a1.y + a2.y) - static_cast<float>(a1.x + a2.x) * kA) * 0.5f;
        const float kB = static_cast<float>(dy2) / static_cast<float>(dx2);
        const float cB = (static_cast<float>(b1.y + b2.y) - static_cast<float>(b1.x + b2.x) * kB) * 0.5f;
        const int cx = static_cast<int>((cB - cA) / (kA - kB));
        if (cx < aL.x || cx > aR.x || cx < bL.x || cx > bR.x)
            return false;
        if (at)
            *at = Point{cx, static_cast<int>(kA * static_cast<float>(cx) + cA)};
        return true;
    }

    const bool aVertical = a1.x == a2.x;
    const int v = aVertical ? a1.x : b1.x;
    const Point l = aVertical ? bL : aL;
    const Point r = aVertical ? bR : aR;
    const int vTop = aVertical ? aTop : bTop;
    const int vBottom = aVertical ? aBottom : bBottom;
    // One segment is vertical here, and this is the other's height at its column, from doubled
    // midpoints: (0, 0) to (10, 20) at v = 3 gives (20 + 20 * -4 / 10) / 2 = 6.
    const int cy = (l.y + r.y + (r.y - l.y) * (2 * v - l.x - r.x) / (r.x - l.x)) / 2;
    if (cy < vTop || cy > vBottom)
        return false;
    if (at)
        *at = Point{v, cy};
    return true;
}

// The overlap in thousandths of the smaller area, so a rectangle inside another gives 1000. An
// overlap of 10 pixels between areas 100 and 25 gives 400.
int Rect::ratio(const Rect& a, const Rect& b)
{
    const int areaA = a.width * a.height;
    const int areaB = b.width * b.height;
    if (areaA <= 0 || areaB <= 0)
        return 0;
    return a.intersectionArea(b) * 1000 / std::min(areaA, areaB);
}

std::string* Rect::toString() const
{
    return new std::string("[" + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " "
                           + std::to_string(height) + "]");
}

int maxIntersectionElementIndex(const std::vector<Rect>& rects, const Rect& r)
{
    int best = -1;
    int bestArea = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        const int area = rects[i].intersectionArea(r);
        // Being strict, this keeps the first of equal overlaps and leaves -1 when nothing overlaps
        // or the list is empty.
        if (area > bestArea) {
            bestArea = area;
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace kestrin
