#pragma once
// A tie arc as recognition found it on a page image: which way it bends (1: its ends lie above
// its middle) and its two end points, in image coordinates where y grows downward.

#include "Mac/MacMFC/Rect.h"

#include <cstdint>

namespace vq {

struct CArcheInfo
{
    int32_t nOrientation = 0;
    CPoint first;
    CPoint second;
};

} // namespace vq
