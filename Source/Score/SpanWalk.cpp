/*
 * Finds the measures that hold a span's two markers, visits the events between them and takes the
 * markers away. The walk and the removal both start from the markers' parent measures, so the span
 * must still have its markers when it is walked. Slots are looked up afresh on each walk, and no
 * state is kept between calls.
 */
#include "Score/SpanWalk.h"

#include "Score/LongChunkData.h"
#include "Score/LongChunkEnd.h"
#include "Score/Measure.h"
#include "Score/Staff.h"
#include "Score/VerticalEventChunk.h"

namespace vq {

CMeasure* GetMarkerMeasure(const CLongChunkData* pSpan, bool bBegin)
{
    const CLongChunkEnd* pMarker = bBegin ? pSpan->GetBeginEnd() : pSpan->GetEndEnd();
    return pMarker ? dynamic_cast<CMeasure*>(pMarker->GetParentMeasureObject()) : nullptr;
}

void ForEachVEBetweenMarkers(const CLongChunkData* pSpan, const std::function<void(CVerticalEventChunk*)>& visit)
{
    CMeasure* pFirst = GetMarkerMeasure(pSpan, true);
    CMeasure* pLast = GetMarkerMeasure(pSpan, false);
    CStaff* pStaff = pFirst ? pFirst->GetStaff() : nullptr;
    // Both markers must lie on one staff, because the slots compared below are that staff's.
    if (!pStaff || !pLast || pLast->GetStaff() != pStaff)
        return;
    const int first = pStaff->FindMeasure(pFirst);
    const int last = pStaff->FindMeasure(pLast);
    if (first < 0 || last < first)
        return;
    const CMeasureChunk* pBegin = pSpan->GetBeginEnd();
    const CMeasureChunk* pEnd = pSpan->GetEndEnd();
    bool started = false;
    for (int index = first; index <= last; ++index) {
        CMeasure* pMeasure = pStaff->GetMeasureRef(static_cast<size_t>(index));
        if (!pMeasure)
            continue;
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            // Testing for the end first means that an end marker ahead of the begin marker in the
            // same measure stops the walk with nothing visited.
            if (pChunk == pEnd)
                return;
            if (pChunk == pBegin) {
                started = true;
                continue;
            }
            if (!started)
                continue;
            if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
                visit(pVE);
        }
    }
}

void DeleteSpanMarkers(CLongChunkData* pSpan)
{
    // Both pointers are in the list before the loop starts, so RemoveEnd on the first cannot
    // change which marker comes second.
    for (CLongChunkEnd* pMarker : {pSpan->GetBeginEnd(), pSpan->GetEndEnd()}) {
        if (!pMarker)
            continue;
        pSpan->RemoveEnd(pMarker);
        if (auto* pMeasure = dynamic_cast<CMeasure*>(pMarker->GetParentMeasureObject()))
            pMeasure->RemoveChunk(pMarker, true, nullptr);
        else
            delete pMarker;
    }
}

} // namespace vq
