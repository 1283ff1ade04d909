// Dragging a pedal line by its steps: the ends carry the line's base and height, every step
// moves along the staff.

#include "Score/LayoutPools.h"
#include "Score/LongPedalChunk.h"
#include "Score/Measure.h"

#include <algorithm>

namespace vq {

namespace {

constexpr int kMoveHorizontal = 2;
constexpr int kMoveFree = 3;
constexpr int32_t kWhole = CMeasureChunk::kMeasureEnd;

} // namespace

void CLongPedalChunk::CreateEditShapePoints(IEditPointPool& pool, std::vector<int>& list, const CStaffRect&)
{
    for (CLongPedalStepChunk* pStep : m_steps)
        pStep->CreateEditShapePoints(pool, list, m_nXOrigin);
}

void CLongPedalStepChunk::CreateEditShapePoints(IEditPointPool& pool, std::vector<int>& list, int32_t nMeasureX)
{
    if (!m_pLine)
        return;
    const int32_t x = nMeasureX + PedalVisiting::CurrentX(PedalVisiting::MeasureOf(*this), GetLogicalPos());
    const int32_t base = m_pLine->GetBasePitchEx();
    const int32_t height = m_pLine->GetHeight();
    if (IsFirst() || IsLast()) {
        list.push_back(pool.Take(this, x, base, kMoveFree, kMoveStepPoint | kBasePoint));
        list.push_back(pool.Take(this, x, base + height, kMoveFree, kMoveStepPoint | kHeightPoint));
    } else {
        list.push_back(pool.Take(this, x, base + height / 2, kMoveHorizontal, kMoveStepPoint));
    }
}

void CLongPedalStepChunk::RealizeMoveTo(CScoreOperator* pOperator, int nKind, int32_t x, int32_t y)
{
    if (!m_pLine)
        return;
    if (nKind & kBasePoint)
        m_pLine->SetBasePitchExOp(pOperator, y);
    if (nKind & kHeightPoint)
        m_pLine->SetProperty(pOperator, 0, y - m_pLine->GetBasePitchEx());
    CMeasure* pMeasure = PedalVisiting::MeasureOf(*this);
    if (!(nKind & kMoveStepPoint) || !pMeasure || pMeasure->GetCurrentInsideWidth() <= 0)
        return;
    // The first position drawn at x or right of it, so that a step dropped at a point lies there
    // again (truncation would land it a unit left when positions are finer than units).
    const int64_t scaled = (int64_t{x} - pMeasure->GetCurrentBeginZoneWidth()) * kWhole;
    const int64_t inside = pMeasure->GetCurrentInsideWidth();
    int64_t position = scaled > 0 ? (scaled + inside - 1) / inside : scaled / inside;
    if (position < 0) {
        if (CMeasure* pPrev = pMeasure->GetPrevMeasure()) {
            pMeasure = pPrev;
            position += kWhole;
        }
    } else if (position > kWhole) {
        if (CMeasure* pNext = pMeasure->GetNextMeasure()) {
            pMeasure = pNext;
            position -= kWhole;
        }
    }
    position = std::clamp<int64_t>(position, 0, kWhole);
    if (pMeasure != PedalVisiting::MeasureOf(*this) || position != GetLogicalPos())
        MoveTo(pMeasure, static_cast<int>(position));
}

} // namespace vq
