#pragma once
// Rectangles and points between the framework's geometry and the recognition engine's.

#include "Mac/MacMFC/Rect.h"
#include "Recognition/Point.h"
#include "Recognition/Rect.h"

#include <cstdint>
#include <string>

namespace vq {

// A rectangle of 16-bit edges, as recognition results keep them.
struct VQRECT
{
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};

class KestrinUtil
{
public:
    static kestrin::Rect toKestrinRect(const CRect& rect);
    static void toKestrinRect(const CRect& rect, kestrin::Rect& out);
    static CRect toCRect(const kestrin::Rect& rect);
    static void toCRect(const kestrin::Rect& rect, CRect& out);
    static CRect toCRect(const VQRECT& rect);
    // Each edge kept to its low 16 bits.
    static VQRECT toVQRECT(const kestrin::Rect& rect);
    static VQRECT toVQRECT(const CRect& rect);
    static void toKestrinPoint(const CPoint& point, kestrin::Point& out);
};

// "Rect( x, y, width, height )", for logging while debugging.
std::string Print(const kestrin::Rect& rect);

} // namespace vq
