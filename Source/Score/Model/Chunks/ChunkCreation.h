#pragma once
// The recording road of a chunk's creation: with an undo history the chunk is made by its
// insertion atom, so that undo deletes it by id and redo makes it again under the same id.

#include <cstdint>

namespace vq {

class CMeasure;
class CMeasureChunk;
class CScoreOperator;

// The chunk of the tag made at the position under the id by the measure-chunk insertion atom
// (the simple symbols' atom when bSimple), or null when the atom refused.
CMeasureChunk* RecordChunkInsertion(CScoreOperator& op, CMeasure* pMeasure, uint32_t nTag, int32_t nPosition,
                                    uint32_t nID, int32_t nSubType, bool bSimple);

} // namespace vq
