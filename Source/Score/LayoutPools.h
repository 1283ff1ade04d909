#pragma once
// What a symbol sees of the score's rectangle and edit-point pools while it lays itself out,
// and of the rectangle it is drawn for. The pools hand out records by index; a symbol keeps
// indexes only, since the records move when a pool grows.

#include "Mac/MacMFC/Rect.h"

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
};

// One staff step in extended pitches.
constexpr int32_t kPitchExStep = 256;
// From just below the bottom line to just above the top line of the own staff: what the
// symbols of the begin zone span.
constexpr int32_t kStaffRectBottom = 0x87FFF00;
constexpr int32_t kStaffRectTop = 0x8800900;

// A laid-out rectangle: horizontal extent in page units, vertical extent in extended pitches
// (normalised, top below bottom), the x the symbol anchors at, kind bits and a second chunk.
struct CStaffRectData
{
    CChunk* pChunk = nullptr;
    CRect rect;
    int32_t nAnchorX = 0;
    int32_t nKindFlags = 0;
    CChunk* pRelated = nullptr;
};

class IStaffRectPool
{
public:
    virtual ~IStaffRectPool() = default;
    // Takes a record for the chunk with the rectangle of the two corners; returns its index.
    virtual int Take(CChunk* pChunk, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t nAnchorX) = 0;
    virtual CStaffRectData& Get(int nIndex) = 0;
};

class IEditPointPool
{
public:
    virtual ~IEditPointPool() = default;
    // Move type 1 drags vertically, 2 horizontally; the kind comes back to the chunk's move.
    virtual int Take(CChunk* pChunk, int32_t x, int32_t y, int nMoveType, int nKind) = 0;
    virtual void Connect(int nFirst, int nSecond) = 0;
};

using RectIndexList = std::vector<int>;

// Takes a rectangle, sets its kind and appends it to the list.
inline int TakeRect(IStaffRectPool& pool, RectIndexList& list, CChunk* pChunk, int32_t x1, int32_t y1, int32_t x2,
                    int32_t y2, int32_t nAnchorX, int32_t nKind = 0)
{
    const int index = pool.Take(pChunk, x1, y1, x2, y2, nAnchorX);
    pool.Get(index).nKindFlags = nKind;
    list.push_back(index);
    return index;
}

inline void UniteRect(IStaffRectPool& pool, int nInto, const CRect& rect)
{
    CRect& target = pool.Get(nInto).rect;
    target.left = std::min(target.left, rect.left);
    target.top = std::min(target.top, rect.top);
    target.right = std::max(target.right, rect.right);
    target.bottom = std::max(target.bottom, rect.bottom);
}

} // namespace vq
