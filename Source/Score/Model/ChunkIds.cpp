/*
 * Chooses where a new chunk ID comes from: the operator first, then the generator reached through
 * the measure's system manager, else 0.
 */
#include "Score/Model/ChunkIds.h"

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Measure.h"
#include "Score/Model/SystemManager.h"
#include "Score/Operations/ScoreOperator.h"

namespace vq {

uint32_t NewChunkID(CScoreOperator* pOperator, const CMeasure* pMeasure)
{
    if (pOperator)
        return pOperator->GetNewID();
    CSystemManager* pManager = pMeasure ? pMeasure->GetSystemManager() : nullptr;
    return pManager && pManager->GetIdGenerator() ? pManager->GetIdGenerator()->GetNewID() : 0;
}

} // namespace vq
