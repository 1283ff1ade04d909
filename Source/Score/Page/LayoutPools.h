#pragma once
// What a symbol uses of the score's rectangle pool while it lays itself out.
// The pools hand out records by index; a symbol keeps indexes only, since the records move when
// a pool grows.

#include "Mac/MacMFC/Rect.h"
#include "Score/Page/StaffRect.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vq {

class CChunk;

// Kind bits that symbols give their rectangles.
enum StaffRectKind : int32_t
{
    kRectLineStart = 0x1,
    kRectZeroClefInBeginZone = 0x2,
    kRectLyric = 0x10,
    kRectAccidental = 0x100,
    kRectMarksAbove = 0x200,
    kRectMarksBelow = 0x400,
    // The ink a symbol draws past the rectangles of its layout (flags, dots, a mark's text), so
    // that a hit on any of its ink finds it; nothing draws on it.
    kRectInk = 0x800,
};

// One staff step in extended pitches.
constexpr int32_t kPitchExStep = 256;
// From just below the bottom line to just above the top line of the own staff: what the
// symbols of the begin zone span.
constexpr int32_t kStaffRectBottom = 0x87FFF00;
constexpr int32_t kStaffRectTop = 0x8800900;

using RectIndexList = std::vector<int>;

// Takes a rectangle for the chunk, which registers it, sets its kind and appends it to the list.
// Every symbol's layout takes its records through here: the call is spared.
[[gnu::always_inline]] inline int TakeRect(CStaffRect::Pool& pool, RectIndexList& list, CChunk* pChunk, int32_t x1,
                                           int32_t y1, int32_t x2, int32_t y2, int32_t nAnchorX, int32_t nKind = 0)
{
    const auto taken = pool.TakeRecord();
    taken.record.Set(pChunk, x1, y1, x2, y2, nAnchorX);
    taken.record.m_nKindFlags = nKind;
    list.push_back(taken.nIndex);
    return taken.nIndex;
}

inline void UniteRect(CStaffRect::Pool& pool, int nInto, const CRect& rect)
{
    CRect& target = pool[nInto].m_rect;
    target.left = std::min(target.left, rect.left);
    target.top = std::min(target.top, rect.top);
    target.right = std::max(target.right, rect.right);
    target.bottom = std::max(target.bottom, rect.bottom);
}

} // namespace vq
