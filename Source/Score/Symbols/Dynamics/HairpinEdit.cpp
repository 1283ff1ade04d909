// The edit points of a hairpin's pieces and their drag.

#include "Score/IntRange.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace vq {

// Offers points only at the ends this piece holds, so a middle piece has none and an undivided
// hairpin has three: one at the tip and two at the mouth. With base 1000 and opening 300, a
// crescendo gets its tip at 1000 on the left and its mouth at 1300 and 700 on the right.
void CHarpinChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, const CStaffRect& rect)
{
    auto* pData = dynamic_cast<CHairpinChunkData*>(GetData());
    if (!pData)
        return;
    // A damaged hairpin's base and opening can lie at the ends of the int range: its edges are
    // summed wide.
    const int64_t base = pData->GetBasePitchEx();
    const int64_t opening = pData->GetOpening();
    const bool bOpensRight = pData->GetSubType() == CDynamicCommonChunkData::kCrescendo;
    // The end's points stand the span's end offset right of the end marker.
    const int32_t endOffset = pData->GetEndOffset(GetLineDistanceFor(rect));
    // The kind is a bit mask that says which end and which property a drag changes. Only points of
    // the end carry an offset, which MovePoint takes off x again.
    const auto take = [&](int32_t x, int64_t y, int nKind) {
        const int32_t offset = (nKind & kMoveEnd) != 0 ? endOffset : 0;
        TakeStaffRelativeEditPoint(pool, list, this, x, ClampToInt32(y), kEditMoveType, nKind, offset);
    };
    if (IsFirst()) {
        const int32_t x = rect.m_rect.left;
        if (bOpensRight) {
            take(x, base, kMoveBegin | kMoveBase);
        } else {
            take(x, base + opening, kMoveBegin | kMoveOpening | kUpperEdge);
            take(x, base - opening, kMoveBegin | kMoveOpening | kLowerEdge);
        }
    }
    if (IsLast()) {
        const int32_t x = rect.m_rect.right;
        if (bOpensRight) {
            take(x, base + opening, kMoveEnd | kMoveOpening | kUpperEdge);
            take(x, base - opening, kMoveEnd | kMoveOpening | kLowerEdge);
        } else {
            take(x, base, kMoveEnd | kMoveBase);
        }
    }
}

// There is no edit point to supply the offset here, so it is worked out again from the line
// distance, for the end only.
void CHarpinChunk::RealizeMoveTo(CScoreOperator* pOperator, int nKind, int32_t x, int32_t y, int32_t nLineDistance,
                                 CZAZStaff* pLineStaff)
{
    auto* pData = dynamic_cast<CHairpinChunkData*>(GetData());
    if (pData)
        MovePoint(pOperator, nKind, x, y, (nKind & kMoveEnd) != 0 ? pData->GetEndOffset(nLineDistance) : 0, pLineStaff);
}

bool CHarpinChunk::RealizeMoveTo(const CEditShapePoint& point, int32_t x, int32_t y, CScoreOperator* pOperator)
{
    // The point's chunk index serves as the kind mask that CreateEditShapePoints built.
    MovePoint(pOperator, point.GetChunkIndex(), x, y, point.GetOffset(), point.GetStaff());
    return true;
}

// Applies the height part of the mask first, then the sideways part, so one drag can change the
// opening or base and also move a marker.
void CHarpinChunk::MovePoint(CScoreOperator* pOperator, int nKind, int32_t x, int32_t y, int32_t nOffset,
                             CZAZStaff* pLineStaff)
{
    auto* pData = dynamic_cast<CHairpinChunkData*>(GetData());
    if (!pData)
        return;
    if (nKind & kMoveOpening) {
        // The distance from the base makes both edges behave alike: with base 1000, y 700 and y
        // 1300 both give 300. It is taken in 64 bits because two int32 values can lie further
        // apart than an int32 holds.
        const int64_t distance = std::llabs(static_cast<int64_t>(y) - pData->GetBasePitchEx());
        pData->SetMainProperty(pOperator, static_cast<int>(std::clamp<int64_t>(distance, kMinOpening,
                                                                               std::numeric_limits<int32_t>::max())));
    }
    if (nKind & kMoveBase)
        pData->SetBasePitchExOp(pOperator, y);
    const bool bEnd = (nKind & kMoveEnd) != 0;
    if (!bEnd && !(nKind & kMoveBegin))
        return;
    // With a line staff, x is a screen position and the marker is placed through the staff.
    // Without one, x counts from the left of the marker's own measure and the marker stays in that
    // measure.
    if (pLineStaff) {
        MoveMarkerToScreenPos(bEnd, x - nOffset, pLineStaff, pOperator);
        return;
    }
    CLongChunkEnd* pMarker = bEnd ? pData->GetEndEnd() : pData->GetBeginEnd();
    CLongChunkEnd* pOther = bEnd ? pData->GetBeginEnd() : pData->GetEndEnd();
    auto* pMeasure = pMarker ? dynamic_cast<CMeasure*>(pMarker->GetParentMeasureObject()) : nullptr;
    if (!pMeasure)
        return;
    // At least 1, as the width is the divisor below.
    const int32_t width = std::max(pMeasure->GetCurrentWidth(), 1);
    const int32_t local = x - nOffset;
    // Scales the x to logical units: 100 in a measure 400 wide gives a quarter of kMeasureEnd. An
    // x outside the measure is held at its nearer edge.
    int64_t position = static_cast<int64_t>(local) * CMeasureChunk::kMeasureEnd / width;
    position = std::clamp<int64_t>(position, 0, CMeasureChunk::kMeasureEnd);
    // The markers keep their order inside one measure.
    if (pOther && pOther->GetParentMeasureObject() == pMeasure) {
        // With the other marker at 500, the end goes no lower than 501 and the beginning no higher
        // than 499.
        if (bEnd)
            position = std::max<int64_t>(position, pOther->GetLogicalPos() + 1);
        else
            position = std::min<int64_t>(position, pOther->GetLogicalPos() - 1);
    }
    pMarker->MoveTo(pOperator, static_cast<int>(position));
    // Runs after the move, so that it works with the marker's new position.
    pData->CheckMeasures();
}

} // namespace vq
