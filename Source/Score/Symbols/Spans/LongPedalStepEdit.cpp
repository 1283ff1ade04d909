// Dragging a pedal line by its steps: the ends carry the line's base and height, every step
// moves along the staff.

#include "Score/IntRange.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/OperationScope.h"
#include "Score/Operations/ScoreAtoms/OpLongPedalAtoms.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"

#include <algorithm>

namespace vq {

namespace {

constexpr int32_t kPedalMeasureEnd = CMeasureChunk::kMeasureEnd;

} // namespace

void CLongPedalChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, const CStaffRect&)
{
    for (CLongPedalStepChunk* pStep : m_steps)
        pStep->CreateEditShapePoints(pool, list, m_nXOrigin);
}

void CLongPedalStepChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, int32_t nMeasureX)
{
    if (!m_pLine)
        return;
    // A damaged line's step position and height can lie at the ends of the int range.
    const int32_t x =
        ClampToInt32(int64_t{nMeasureX} + PedalVisiting::CurrentX(PedalVisiting::MeasureOf(*this), GetLogicalPos()));
    const int32_t base = m_pLine->GetBasePitchEx();
    const int64_t height = m_pLine->GetHeight();
    // x is relative to the line staff, so that a dragged step can change measure.
    if (IsFirst() || IsLast()) {
        TakeStaffRelativeEditPoint(pool, list, this, x, base, kESMoveFree, kMoveStepPoint | kBasePoint, 0);
        TakeStaffRelativeEditPoint(pool, list, this, x, ClampToInt32(base + height), kESMoveFree,
                                   kMoveStepPoint | kHeightPoint, 0);
    } else {
        TakeStaffRelativeEditPoint(pool, list, this, x, ClampToInt32(base + height / 2), kESMoveHorizontal,
                                   kMoveStepPoint, 0);
    }
}

void CLongPedalStepChunk::RealizeMoveTo(CScoreOperator* pOperator, int nKind, int32_t x, int32_t y)
{
    if (!m_pLine)
        return;
    // One drag is one undo step, however many values it changes.
    COperationScope scope(RecordsAtoms(pOperator) ? pOperator : nullptr, 0);
    if (nKind & kBasePoint)
        m_pLine->SetBasePitchExOp(pOperator, y);
    if (nKind & kHeightPoint)
        m_pLine->SetMainProperty(pOperator, y - m_pLine->GetBasePitchEx());
    CMeasure* pMeasure = PedalVisiting::MeasureOf(*this);
    if (!(nKind & kMoveStepPoint) || !pMeasure || pMeasure->GetCurrentInsideWidth() <= 0)
        return;
    // The first position drawn at x or right of it, so that a step dropped at a point lies there
    // again (truncation would land it a unit left when positions are finer than units).
    const auto firstAtOrRight = [](int64_t fromInside, int64_t inside) {
        const int64_t scaled = fromInside * kPedalMeasureEnd;
        return scaled > 0 ? (scaled + inside - 1) / inside : scaled / inside;
    };
    // Past a barline the drag runs on at the scale of the measure it enters.
    const auto insideOf = [](const CMeasure* pOther, int64_t own) {
        const int64_t inside = pOther->GetCurrentInsideWidth();
        return inside > 0 ? inside : own;
    };
    const int64_t fromInside = int64_t{x} - pMeasure->GetCurrentBeginZoneWidth();
    const int64_t inside = pMeasure->GetCurrentInsideWidth();
    int64_t position = firstAtOrRight(fromInside, inside);
    if (position < 0) {
        if (CMeasure* pPrev = pMeasure->GetPrevMeasure()) {
            position = kPedalMeasureEnd + firstAtOrRight(fromInside, insideOf(pPrev, inside));
            pMeasure = pPrev;
        }
    } else if (position > kPedalMeasureEnd) {
        if (CMeasure* pNext = pMeasure->GetNextMeasure()) {
            position = firstAtOrRight(fromInside - inside, insideOf(pNext, inside));
            pMeasure = pNext;
        }
    }
    position = std::clamp<int64_t>(position, 0, kPedalMeasureEnd);
    if (pMeasure != PedalVisiting::MeasureOf(*this) || position != GetLogicalPos())
        MoveStep(pOperator, pMeasure, static_cast<int>(position));
}

bool CLongPedalStepChunk::RealizeMoveTo(const CEditShapePoint& point, int32_t x, int32_t y, CScoreOperator* pOperator)
{
    int nKind = point.GetChunkIndex();
    int32_t local = x - point.GetOffset();
    CZAZStaff* pStaff = point.GetStaff();
    const CMeasure* pMeasure = PedalVisiting::MeasureOf(*this);
    // Without its line staff (or with the step's measure not on it) the point cannot tell where
    // along the line it was dropped: only the line's base and height follow it.
    if (!point.IsStaffRelative() || !pStaff || !pMeasure
        || !pStaff->GetLocalPosInMeasure(pMeasure, local + pStaff->GetStaffRect().left, local))
        nKind &= ~kMoveStepPoint;
    RealizeMoveTo(pOperator, nKind, local, y);
    return true;
}

void CLongPedalStepChunk::MoveStep(CScoreOperator* pOperator, CMeasure* pMeasure, int nPosition)
{
    CMeasure* pOld = PedalVisiting::MeasureOf(*this);
    if (!RecordsAtoms(pOperator) || !m_pLine || !pOld || !pOld->GetSystem() || !pMeasure->GetSystem()
        || pOld->GetStaff() != pMeasure->GetStaff()) {
        MoveTo(pMeasure, nPosition);
        return;
    }
    COperationScope scope(pOperator, 0);
    RecordAtom(*pOperator, std::make_unique<COpLongPedalLayout>(m_pLine, 0, 0));
    if (pMeasure != pOld)
        RecordAtom(*pOperator, std::make_unique<COpMeasureChunkChangeMeasure>(this, pMeasure));
    CMeasureChunk::MoveTo(pOperator, nPosition);
    RecordAtom(*pOperator, std::make_unique<COpLongPedalLayout>(m_pLine, 0, 0));
}

} // namespace vq
