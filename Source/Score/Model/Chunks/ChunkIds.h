#pragma once
// Ids for chunks made while editing.

#include <cstdint>

namespace vq {

class CMeasure;
class CScoreOperator;

// A new id from the operator, else from the generator of the measure's score; 0 when neither is
// there.
uint32_t NewChunkID(CScoreOperator* pOperator, const CMeasure* pMeasure);

} // namespace vq
