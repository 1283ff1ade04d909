#pragma once
// The paste of a freely placed mark with a kind: a new mark of the tag and kind at the source's
// position shifted, entered into the paste map, with the source's vertical position and free
// text set through the operator. Each kind then sets its own value.

#include <cstdint>

namespace vq {

class CMeasure;
class CPasteAssociationsMap;
class CScoreOperator;
class CSimpleMeasureChunk;

// Null when there is no measure or operator, or the measure refused the mark.
CSimpleMeasureChunk* PasteMarkCopy(const CSimpleMeasureChunk& source, CMeasure* pMeasure, CScoreOperator* pOperator,
                                   CPasteAssociationsMap* pMap, int32_t nOffset);

} // namespace vq
