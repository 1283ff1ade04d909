// Recognition post-processing of a trill line: the markers that the recogniser placed near a
// note are snapped around that note's event.

#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"

#include <cstdlib>

namespace vq {

namespace {

CMeasure* MeasureOfMarker(const CLongChunkEnd* pMarker)
{
    return pMarker ? dynamic_cast<CMeasure*>(pMarker->GetParentMeasureObject()) : nullptr;
}

// The position of the event nearest to the marker when it lies within the width, else -1.
int32_t NearEventPos(const CMeasure& measure, const CLongChunkEnd& marker, int32_t nWidth)
{
    const CVerticalEventChunk* pEvent = measure.FindClosestVerticalEvent(marker.GetLogicalPos(), 0);
    if (!pEvent || std::abs(int64_t{pEvent->GetLogicalPos()} - marker.GetLogicalPos()) > nWidth)
        return -1;
    return pEvent->GetLogicalPos();
}

} // namespace

void CTrillChunkData::PostRecog_SetupPosition(CScoreOperator* pOperator)
{
    CLongChunkEnd* pBegin = GetBeginEnd();
    CMeasure* pMeasure = MeasureOfMarker(pBegin);
    if (!pMeasure)
        return;
    const int32_t width = pMeasure->GetNoteheadWidthInLogicalUnits_Current();
    CLongChunkEnd* pEnd = GetEndEnd();
    // Both are measured before either moves, so the begin's move cannot change what the end finds.
    const int32_t begin = NearEventPos(*pMeasure, *pBegin, width);
    const int32_t end = pEnd && MeasureOfMarker(pEnd) == pMeasure ? NearEventPos(*pMeasure, *pEnd, width) : -1;
    if (begin >= 0)
        pBegin->MoveTo(pOperator, begin - 1);
    if (end >= 0)
        pEnd->MoveTo(pOperator, end + 1);
    pMeasure->SortChunks();
    // The stems under the line follow the markers' new places.
    CheckMeasures();
}

} // namespace vq
