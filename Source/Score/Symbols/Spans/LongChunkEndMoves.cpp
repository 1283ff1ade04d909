// Dragging the markers of a span: a marker follows the pointer along its line, into the
// neighbouring measure when the pointer leaves its own, and the span's pieces follow it. Every
// change runs as an undoable atom, so a drag inside one transaction undoes as one step.

#include "Score/IntRange.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vq {

namespace {

constexpr int64_t kMarkerMeasureEnd = CMeasureChunk::kMeasureEnd;

// The marker changes measure as one atom when both measures stand where the atom finds them;
// without a history it does what the atom does, the span check included when asked.
void ChangeMarkerMeasure(CScoreOperator* pOperator, CMeasure* pSource, CLongChunkEnd* pMarker, CMeasure* pTarget,
                         bool bCheckSpan)
{
    if (RecordsAtoms(pOperator) && pSource->GetSystem() && pTarget->GetSystem()) {
        RecordAtom(*pOperator, std::make_unique<COpMeasureChunkChangeMeasure>(pMarker, pTarget, bCheckSpan));
        return;
    }
    pSource->RemoveChunk(pMarker, false, nullptr);
    pTarget->InsertChunk(pMarker);
    if (bCheckSpan && pMarker->GetLongChunkData())
        pMarker->GetLongChunkData()->CheckMeasures();
}

void ShowMeasure(CScoreOperator* pOperator, CMeasure* pMeasure)
{
    if (!pMeasure->IsShown())
        pMeasure->Show(pOperator, true);
}

// The measure a marker goes on to when it leaves its own at one side: only a measure of the line
// has neighbours to go to.
CMeasure* NeighbourOnLine(const CZAZStaff* pLineStaff, const CMeasure& measure, bool bNext)
{
    const int index = pLineStaff ? pLineStaff->FindMeasure(&measure) : -1;
    const int count = pLineStaff ? static_cast<int>(pLineStaff->GetMeasures().size()) : 0;
    if (bNext)
        return index < 0 || index + 1 >= count ? nullptr : measure.GetNextMeasure();
    return index <= 0 ? nullptr : measure.GetPrevMeasure();
}

} // namespace

void CLongChunkEnd::Move(CZAZStaff* pLineStaff, int32_t p, CScoreOperator* pOperator)
{
    auto* pMeasure = dynamic_cast<CMeasure*>(GetParentMeasureObject());
    if (!pMeasure)
        return;
    // At the line's ends the marker stays at its measure's edge, never before its start or after
    // its end.
    int64_t position = p;
    CMeasure* pTarget = pMeasure;
    if (position < 0) {
        if (CMeasure* pPrev = NeighbourOnLine(pLineStaff, *pMeasure, false)) {
            pTarget = pPrev;
            position += (kMarkerMeasureEnd - 1 - position) & ~(kMarkerMeasureEnd - 1);
        }
    } else if (position > kMarkerMeasureEnd) {
        if (CMeasure* pNext = NeighbourOnLine(pLineStaff, *pMeasure, true)) {
            pTarget = pNext;
            position -= (position - 1) & ~(kMarkerMeasureEnd - 1);
        }
    }
    position = std::clamp<int64_t>(position, 0, kMarkerMeasureEnd);
    if (pTarget != pMeasure) {
        ChangeMarkerMeasure(pOperator, pMeasure, this, pTarget, true);
        ShowMeasure(pOperator, pTarget);
    }

    // Inside one measure the span keeps its begin before its end.
    if (m_pLongChunkData) {
        CLongChunkEnd* pBegin = m_pLongChunkData->GetBeginEnd();
        CLongChunkEnd* pEnd = m_pLongChunkData->GetEndEnd();
        if (pBegin == this && pEnd && pEnd->GetParentMeasureObject() == pTarget)
            position = std::min<int64_t>(position, static_cast<int64_t>(pEnd->GetLogicalPos()) - 1);
        else if (pEnd == this && pBegin && pBegin->GetParentMeasureObject() == pTarget)
            position = std::max<int64_t>(position, static_cast<int64_t>(pBegin->GetLogicalPos()) + 1);
    }
    MoveTo(pOperator, ClampToInt32(position));
    if (m_pLongChunkData)
        m_pLongChunkData->ValidateEnsPositions(pOperator);
}

void CLongChunkEnd::MoveTo(CScoreOperator* pOperator, CMeasure* pMeasure, int nPosition)
{
    auto* pOwn = dynamic_cast<CMeasure*>(GetParentMeasureObject());
    if (!pOwn || !pMeasure)
        return;
    if (pOwn != pMeasure)
        ChangeMarkerMeasure(pOperator, pOwn, this, pMeasure, false);
    MoveQuietly(pOperator, nPosition);
}

void CLongChunkEnd::MoveToScreenPos(int32_t x, CZAZStaff* pLineStaff, CScoreOperator* pOperator)
{
    auto* pMeasure = dynamic_cast<CMeasure*>(GetParentMeasureObject());
    if (!pLineStaff || !pMeasure)
        return;
    int32_t local = 0;
    const int64_t screenX = static_cast<int64_t>(x) + pLineStaff->GetStaffRect().left;
    if (!pLineStaff->GetLocalPosInMeasure(pMeasure, ClampToInt32(screenX), local))
        return;
    // A measure laid out without an inside has no positions to map x onto.
    const int32_t inside = pMeasure->GetCurrentInsideWidth();
    if (inside <= 0)
        return;
    const double fromInside = static_cast<double>(local) - pMeasure->GetCurrentBeginZoneWidth();
    double p = fromInside / inside * static_cast<double>(kMarkerMeasureEnd);
    // Past a barline the drag runs on at the scale of the measure it enters, which may be laid
    // out wider or narrower than the one it leaves.
    const CMeasure* pEntered = p > static_cast<double>(kMarkerMeasureEnd) ? NeighbourOnLine(pLineStaff, *pMeasure, true)
                               : p < 0 ? NeighbourOnLine(pLineStaff, *pMeasure, false)
                                       : nullptr;
    if (const int32_t entered = pEntered ? pEntered->GetCurrentInsideWidth() : 0; entered > 0) {
        p = p < 0 ? fromInside / entered * static_cast<double>(kMarkerMeasureEnd)
                  : (1.0 + (fromInside - inside) / entered) * static_cast<double>(kMarkerMeasureEnd);
    }
    Move(pLineStaff, ClampToInt32(static_cast<int64_t>(std::clamp(std::trunc(p), -1e15, 1e15))), pOperator);
    // No MIDI measure exists to recalculate: the model stays free of its playback mirror.
    if (m_pLongChunkData) {
        m_pLongChunkData->CheckMeasures();
        m_pLongChunkData->RecalculateSelf();
    }
}

void CLongChunk::MoveMarkerToScreenPos(bool bEnd, int32_t x, CZAZStaff* pLineStaff, CScoreOperator* pOperator)
{
    CLongChunkData* pData = GetLongChunkData();
    CLongChunkEnd* pMarker = pData ? (bEnd ? pData->GetEndEnd() : pData->GetBeginEnd()) : nullptr;
    if (pMarker)
        pMarker->MoveToScreenPos(x, pLineStaff, pOperator);
}

} // namespace vq
