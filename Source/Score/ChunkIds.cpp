/*
 * Gets an id for a new chunk from the operator if there is one, else from the generator of the
 * measure's system manager; 0 means neither was available.
 */
#include "Score/ChunkIds.h"

#include "Score/Measure.h"
#include "Score/Operations/ScoreOperator.h"
#include "Score/ScoreIdGenerator.h"
#include "Score/SystemManager.h"

namespace vq {

uint32_t NewChunkID(CScoreOperator* pOperator, const CMeasure* pMeasure)
{
    if (pOperator)
        return pOperator->GetNewID();
    CSystemManager* pManager = pMeasure ? pMeasure->GetSystemManager() : nullptr;
    return pManager && pManager->GetIdGenerator() ? pManager->GetIdGenerator()->GetNewID() : 0;
}

} // namespace vq
