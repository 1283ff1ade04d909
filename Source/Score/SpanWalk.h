#pragma once
// Walks of a staff's chunks between the two markers of a span.

#include <functional>

namespace vq {

class CLongChunkData;
class CMeasure;
class CVerticalEventChunk;

// The markers' measures, null when a marker is missing or not in a measure.
CMeasure* GetMarkerMeasure(const CLongChunkData* pSpan, bool bBegin);
// Every vertical event after the begin marker and before the end marker, in staff order; nothing
// when a marker is missing or the end lies before the begin.
void ForEachVEBetweenMarkers(const CLongChunkData* pSpan, const std::function<void(CVerticalEventChunk*)>& visit);

// Takes both markers out of their measures and deletes them.
void DeleteSpanMarkers(CLongChunkData* pSpan);

} // namespace vq
