/*
 * Supplies IDs for new chunks, asking the measure's system manager for its generator only when
 * there is no operator. The result 0 means no source was found.
 */
#include "Score/Model/Chunks/ChunkIds.h"

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/ScoreOperator.h"

namespace vq {

uint32_t NewChunkID(CScoreOperator* pOperator, const CMeasure* pMeasure)
{
    if (pOperator)
        return pOperator->GetNewID();
    CSystemManager* pManager = pMeasure ? pMeasure->GetSystemManager() : nullptr;
    return pManager && pManager->GetIdGenerator() ? pManager->GetIdGenerator()->GetNewID() : 0;
}

} // namespace vq
