/*
 * Makes measure chunks under an ID drawn before the chunk exists. When atoms are recorded, the
 * insertion atom makes the chunk and the ID is then used to find it in the measure; otherwise the
 * simple kind is inserted directly.
 */
#include "Score/Model/Chunks/ChunkCreation.h"

#include "Score/Model/Chunks/SimpleMeasureChunk.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"

namespace vq {

CMeasureChunk* RecordChunkInsertion(CScoreOperator& op, CMeasure* pMeasure, uint32_t nTag, int32_t nPosition,
                                    uint32_t nID, int32_t nSubType, bool bSimple)
{
    if (!pMeasure)
        return nullptr;
    std::unique_ptr<CAtomOperation> pAtom;
    // The two atoms take their arguments in different orders: the simple one has the subtype and
    // ID before the position.
    if (bSimple)
        pAtom = std::make_unique<COpSimpleMeasureChunkIns>(pMeasure, nTag, nSubType, nID, nPosition);
    else
        pAtom = std::make_unique<COpMeasureChunkIns>(pMeasure, nTag, nPosition, nID, nSubType);
    if (!RecordAtom(op, std::move(pAtom)))
        return nullptr;
    // The atom has been handed over by now, so the ID is the way back to the new chunk.
    return dynamic_cast<CMeasureChunk*>(pMeasure->FindChunkByID(nID));
}

CSimpleMeasureChunk* CSimpleMeasureChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t nTag,
                                                 int32_t nSubType, int32_t nPosition)
{
    if (!pMeasure || !pOperator)
        return nullptr;
    const uint32_t id = pOperator->GetNewID();
    if (RecordsAtoms(pOperator)) {
        return dynamic_cast<CSimpleMeasureChunk*>(
            RecordChunkInsertion(*pOperator, pMeasure, nTag, nPosition, id, nSubType, true));
    }
    return COpSimpleMeasureChunkIns::DoIt(pMeasure, MeasureChunkKind{nTag, nSubType, nPosition}, id);
}

} // namespace vq
