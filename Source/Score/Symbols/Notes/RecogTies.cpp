// Matching the ends of recognised tie arcs to noteheads, the widths of recognised noteheads and
// the rectangle a recognised chord covers.

#include "Score/Symbols/Notes/ArcheInfo.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"

#include <cstdint>
#include <limits>

namespace vq {

// Starts from the duration chunk's own rectangle and widens it by each notehead's.
CRecogRect CStemChunk::GetRecogRectUnion() const
{
    CRecogRect rect = CDurationChunk::GetRecogRectUnion();
    for (const CNoteChunk* pNote : m_notes)
        rect.Union(pNote->GetRecogRect());
    return rect;
}

// Tests one end of an arc against this head, first by a window around it and then by distance.
// nDistance is the squared distance and is written only when the result is true.
bool CNoteChunk::Recog_IsNoteHeadForTie(const CArcheInfo& arc, bool bEnd, int& nDistance) const
{
    if (!GetRecogRect().HasRect())
        return false;
    const CRect& rect = GetRecogRect().GetRect();
    // 64-bit values keep the products and squares below from overflowing int.
    const int64_t w = rect.Width();
    const int64_t h = rect.Height();
    const CPoint& point = bEnd ? arc.first : arc.second;
    const int64_t x = point.x;
    const int64_t y = point.y;
    if (bEnd ? x < rect.left - 3 * w : x > rect.right + 3 * w)
        return false;
    const bool bDown = arc.nOrientation == 1;
    // The window reaches further on one side: with a height of 10 and orientation 1, from 5 above
    // the top to 12 below the bottom.
    const int64_t low = bDown ? rect.top - h / 2 : rect.top - 6 * h / 5;
    const int64_t high = bDown ? rect.bottom + 6 * h / 5 : rect.bottom + h / 2;
    if (y < low || y > high)
        return false;
    const CPoint centre = rect.CenterPoint();
    const int64_t dx = x - centre.x;
    int64_t dy = y - centre.y;
    // An arc end on the side the arc bends away from counts twice as far.
    if (bDown ? y > centre.y : y < centre.y)
        dy *= 2;
    const int64_t distance = dx * dx + dy * dy;
    // The limit is five head diagonals, compared as squares: a head of 10 by 10 allows less than
    // 5000.
    if (distance >= 25 * (h * h + w * w))
        return false;
    nDistance = static_cast<int>(std::min<int64_t>(distance, std::numeric_limits<int>::max()));
    return true;
}

CNoteChunk* CStemChunk::Recog_FindNoteHeadForTie(const CArcheInfo& arc, bool bEnd, int& nDistance) const
{
    CNoteChunk* pBest = nullptr;
    nDistance = std::numeric_limits<int>::max();
    for (CNoteChunk* pNote : m_notes) {
        int distance = 0;
        // An equal distance keeps the earlier note. Testing pBest admits a first match whose
        // distance was capped at the int maximum.
        if (pNote->Recog_IsNoteHeadForTie(arc, bEnd, distance) && (!pBest || distance < nDistance)) {
            pBest = pNote;
            nDistance = distance;
        }
    }
    return pBest;
}

// Adds to the caller's totals without resetting them, so they can run over many stems. Heads
// without a rectangle count in neither.
void CStemChunk::CalcRecogNoteheadWidth(int& nSum, int& nCount) const
{
    for (const CNoteChunk* pNote : m_notes) {
        if (pNote->GetRecogRect().HasRect()) {
            nSum += pNote->GetRecogRect().GetRect().Width();
            ++nCount;
        }
    }
}

} // namespace vq
