#pragma once
// Walks of a staff's chunks between the two markers of a span.

#include <cstdint>
#include <functional>

namespace vq {

class CDurationChunk;
class CLongChunkData;
class CMeasure;
class CScoreOperator;
class CStaff;
class CVerticalEventChunk;

// The markers' measures, null when a marker is missing or not in a measure.
CMeasure* GetMarkerMeasure(const CLongChunkData* pSpan, bool bBegin);
// Every vertical event after the begin marker and before the end marker, in staff order; nothing
// when a marker is missing or the end lies before the begin.
void ForEachVEBetweenMarkers(const CLongChunkData* pSpan, const std::function<void(CVerticalEventChunk*)>& visit);

// Puts a new span into the begin measure's staff and its begin and end markers at the logical
// positions (0 to 32768) of the two measures, each with a new id from the operator or else the
// staff's id generator; null when either measure or an id is missing, or the measures lie on two
// staves.
CLongChunkData* CreateMarkedSpan(CScoreOperator* pOperator, CLongChunkData* (*pMake)(uint32_t id), CMeasure* pBegin,
                                 int32_t nBegin, CMeasure* pEnd, int32_t nEnd);
// Moves the span from its staff's list to another staff's and rebuilds its pieces there.
void ChangeSpanStaff(CLongChunkData* pSpan, CStaff* pStaff);
// A span bound to two chunks goes when their stems lie on two staves, and follows them to their
// staff when they moved together.
void CorrectBoundSpanStaff(CLongChunkData* pSpan, CScoreOperator* pOperator, const CDurationChunk* pBegin,
                           const CDurationChunk* pEnd);
// Takes both markers out of their measures and deletes them.
void DeleteSpanMarkers(CLongChunkData* pSpan);

} // namespace vq
