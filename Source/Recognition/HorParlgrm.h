#pragma once
// A band of fixed height below a sloping top edge: the shape of a slanted beam or staff segment.

#include "Recognition/Line.h"
#include "Recognition/Rect.h"

namespace kestrin {

class HorParlgrm
{
public:
    HorParlgrm() = default;
    HorParlgrm(const Line& top, int height) : m_top(top), m_height(height) {}
    HorParlgrm(int x1, int y1, int x2, int y2, int height) : m_top{x1, y1, x2, y2}, m_height(height) {}

    const Line& getTop() const { return m_top; }
    int getHeight() const { return m_height; }

    Rect toRect() const;
    bool contains(const Point& p) const;
    bool contains(const HorParlgrm& other) const;
    // An edge of one meets an edge of the other, or this one contains other.
    bool intersects(const HorParlgrm& other) const;

private:
    Line m_top;
    int m_height = 0;
};

} // namespace kestrin
