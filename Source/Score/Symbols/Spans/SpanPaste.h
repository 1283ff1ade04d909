#pragma once
// The paste of a span that has a begin and an end marker: a new span of the source's tag and
// subtype in the target staff, its markers where the paste put the source markers' measures,
// shifted, and the source's parameters.

#include <cstdint>
#include <functional>

namespace vq {

class CLongChunkData;
class CMeasure;
class CScoreOperator;
class CStaff;

// The destination measure that the paste associations give for a position of a source measure,
// or null.
using SpanPasteMeasureFinder = std::function<CMeasure*(uint32_t nSourceMeasureID, int32_t nPosition)>;

// The new span, or null when the staff refused it. When a marker's measure was not pasted the
// span stays without markers.
CLongChunkData* PasteSpanWithMarkers(const CLongChunkData& source, CStaff* pTarget, CScoreOperator* pOperator,
                                     const SpanPasteMeasureFinder& findMeasure, int32_t nShift);

// The spans that paste themselves by this pattern: dynamics and tempo spans, octave lines and
// trills.
bool IsPastedWithMarkers(const CLongChunkData& span);

} // namespace vq
