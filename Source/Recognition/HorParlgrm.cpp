/*
 * Tests bands with a sloping top and vertical sides for containment and overlap, in integer
 * arithmetic throughout. Cross products tell on which side of an edge a point lies, and the
 * band-to-band tests are built from the point and segment tests.
 */
#include "Recognition/HorParlgrm.h"

#include <algorithm>
#include <array>

namespace kestrin {

namespace {

struct Segment
{
    Point a;
    Point b;
};

// The side of q relative to the segment s-t.
long long side(Point q, Point s, Point t)
{
    // Twice the signed area of the triangle, 0 when q lies on the line. The products are widened
    // so that large coordinates do not overflow.
    return static_cast<long long>(q.x - s.x) * (t.y - s.y) - static_cast<long long>(q.y - s.y) * (t.x - s.x);
}

bool inRange(int value, int a, int b)
{
    return std::min(a, b) <= value && value <= std::max(a, b);
}

bool segmentsMeet(const Segment& A, const Segment& B)
{
    const long long b2Side = side(B.b, A.a, A.b);
    const long long b1Side = side(B.a, A.a, A.b);
    const long long a1Side = side(A.a, B.a, B.b);
    const long long a2Side = side(A.b, B.a, B.b);
    // All four are 0 only when the end points share one line; the coordinate ranges below then
    // decide.
    if (b2Side != 0 || b1Side != 0 || a1Side != 0 || a2Side != 0) {
        const auto sign = [](long long v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
        // Signs are multiplied instead of the values, which could overflow. A zero counts as
        // meeting, so segments that just touch meet.
        return sign(b1Side) * sign(b2Side) <= 0 && sign(a1Side) * sign(a2Side) <= 0;
    }
    const bool endInX = inRange(B.a.x, A.a.x, A.b.x) || inRange(B.b.x, A.a.x, A.b.x);
    const bool endInY = inRange(B.a.y, A.a.y, A.b.y) || inRange(B.b.y, A.a.y, A.b.y);
    return endInX && endInY;
}

// Left, top, right, bottom.
std::array<Segment, 4> edges(const Line& top, int height)
{
    // The height counts rows, so a band of height 5 with its top at 10 has its bottom edge at 14.
    const int below = height - 1;
    return {Segment{{top.x1, top.y1}, {top.x1, top.y1 + below}}, Segment{{top.x1, top.y1}, {top.x2, top.y2}},
            Segment{{top.x2, top.y2}, {top.x2, top.y2 + below}},
            Segment{{top.x1, top.y1 + below}, {top.x2, top.y2 + below}}};
}

} // namespace

Rect HorParlgrm::toRect() const
{
    const int topY = m_top.topY();
    return Rect{m_top.x1, topY, m_top.x2 - m_top.x1 + 1, m_top.bottomY() + m_height - topY};
}

bool HorParlgrm::contains(const Point& p) const
{
    if (p.x < m_top.x1 || p.x > m_top.x2)
        return false;
    const long long dx = m_top.x2 - m_top.x1;
    const long long dy = m_top.y2 - m_top.y1;
    // The side value against the top edge moved down by k rows. For a flat top from (0, 10) to
    // (20, 10) and height 5, a point at y = 12 gives s0 = -40 and s1 = 40: opposite signs, so it
    // lies between the edges. At y = 9 they are 20 and 100, so it lies outside.
    const auto s = [&](int k) { return dy * (p.x - m_top.x1) - dx * (p.y - m_top.y1 - k); };
    const long long s0 = s(0);
    const long long s1 = s(m_height - 1);
    return (s0 > 0 && s1 <= 0) || (s0 < 0 && s1 >= 0) || s0 == 0;
}

bool HorParlgrm::contains(const HorParlgrm& other) const
{
    const Line& t = other.m_top;
    const int below = other.m_height - 1;
    return contains(Point{t.x1, t.y1}) && contains(Point{t.x2, t.y2}) && contains(Point{t.x2, t.y2 + below})
           && contains(Point{t.x1, t.y1 + below});
}

bool HorParlgrm::intersects(const HorParlgrm& other) const
{
    for (const Segment& mine : edges(m_top, m_height))
        for (const Segment& theirs : edges(other.m_top, other.m_height))
            if (segmentsMeet(mine, theirs))
                return true;
    // Reached only when no edges meet; other can then still lie wholly inside this band.
    return contains(other);
}

} // namespace kestrin
