/*
 * Adds a chunk to a measure by recording an atom, then finds it again by the id the caller
 * supplied. The result is null without a measure, when recording fails, or when the lookup finds
 * nothing.
 */
#include "Score/ChunkCreation.h"

#include "Score/Measure.h"
#include "Score/Operations/AtomRecording.h"
#include "Score/Operations/OpMeasureChunkAtoms.h"

namespace vq {

CMeasureChunk* RecordChunkInsertion(CScoreOperator& op, CMeasure* pMeasure, uint32_t nTag, int32_t nPosition,
                                    uint32_t nID, int32_t nSubType, bool bSimple)
{
    if (!pMeasure)
        return nullptr;
    std::unique_ptr<CAtomOperation> pAtom;
    // The two atoms take position, id and subtype in different orders.
    if (bSimple)
        pAtom = std::make_unique<COpSimpleMeasureChunkIns>(pMeasure, nTag, nSubType, nID, nPosition);
    else
        pAtom = std::make_unique<COpMeasureChunkIns>(pMeasure, nTag, nPosition, nID, nSubType);
    if (!RecordAtom(op, std::move(pAtom)))
        return nullptr;
    return pMeasure->FindChunkByID(nID);
}

} // namespace vq
