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

// The paste of any freely placed single symbol: a new one of the source's tag and subtype at its
// position shifted (through the insertion atom when there is an operator), entered into the
// map when one is given, with the source's vertical position. Null when there is no measure or
// the tag has no symbol.
CSimpleMeasureChunk* PasteSimpleCopy(const CSimpleMeasureChunk& source, CMeasure* pMeasure, CScoreOperator* pOperator,
                                     CPasteAssociationsMap* pMap, int32_t nOffset);

// Null when there is no measure or operator, or the measure refused the mark.
CSimpleMeasureChunk* PasteMarkCopy(const CSimpleMeasureChunk& source, CMeasure* pMeasure, CScoreOperator* pOperator,
                                   CPasteAssociationsMap* pMap, int32_t nOffset);

} // namespace vq
