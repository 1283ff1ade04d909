/*
 * Converts between rectangles held as four edges and the engine's rectangles of corner and size.
 * Right and bottom are corner plus size, so going to the engine's form and back keeps the edges.
 */
#include "Recognition/KestrinUtil.h"

namespace vq {

namespace {

// Bits above the low 16 are dropped without a check: 40000 becomes -25536 and 70000 becomes 4464.
int16_t low16(int value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
}

} // namespace

kestrin::Rect KestrinUtil::toKestrinRect(const CRect& rect)
{
    kestrin::Rect out;
    toKestrinRect(rect, out);
    return out;
}

void KestrinUtil::toKestrinRect(const CRect& rect, kestrin::Rect& out)
{
    out.x = rect.left;
    out.y = rect.top;
    out.width = rect.Width();
    out.height = rect.Height();
}

CRect KestrinUtil::toCRect(const kestrin::Rect& rect)
{
    CRect out;
    toCRect(rect, out);
    return out;
}

void KestrinUtil::toCRect(const kestrin::Rect& rect, CRect& out)
{
    out.SetRect(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
}

CRect KestrinUtil::toCRect(const VQRECT& rect)
{
    return CRect(rect.left, rect.top, rect.right, rect.bottom);
}

VQRECT KestrinUtil::toVQRECT(const kestrin::Rect& rect)
{
    // The sums are formed in int and cut afterwards, so right and bottom can wrap where left and
    // top do not.
    return VQRECT{low16(rect.x), low16(rect.y), low16(rect.x + rect.width), low16(rect.y + rect.height)};
}

VQRECT KestrinUtil::toVQRECT(const CRect& rect)
{
    return VQRECT{low16(rect.left), low16(rect.top), low16(rect.right), low16(rect.bottom)};
}

void KestrinUtil::toKestrinPoint(const CPoint& point, kestrin::Point& out)
{
    out.x = point.x;
    out.y = point.y;
}

std::string Print(const kestrin::Rect& rect)
{
    return "Rect( " + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " + std::to_string(rect.width) + ", "
           + std::to_string(rect.height) + " )";
}

} // namespace vq
