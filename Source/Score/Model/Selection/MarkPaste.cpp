/*
 * Creates the copy of a simple measure chunk in a target measure, moved by an offset, and carries
 * over its kind and base pitch. The mark variant builds on the plain one and adds the uncommon
 * name.
 */
#include "Score/Model/Selection/MarkPaste.h"

#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Chunks/SimpleMeasureChunk.h"
#include "Score/Model/Selection/PasteData.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"

#include <memory>

namespace vq {

CSimpleMeasureChunk* PasteSimpleCopy(const CSimpleMeasureChunk& source, CMeasure* pMeasure, CScoreOperator* pOperator,
                                     CPasteAssociationsMap* pMap, int32_t nOffset)
{
    if (!pMeasure)
        return nullptr;
    const int32_t position = source.GetLogicalPos() + nOffset;
    // Without an operator the direct road: the insertion atom's own work under a fresh id.
    CSimpleMeasureChunk* pCopy =
        pOperator
            ? CSimpleMeasureChunk::Create(pOperator, pMeasure, source.GetTag(), source.GetSubType(), position)
            : COpSimpleMeasureChunkIns::DoIt(pMeasure, MeasureChunkKind{source.GetTag(), source.GetSubType(), position},
                                             NewChunkID(nullptr, pMeasure));
    if (!pCopy)
        return nullptr;
    // Filed under the source's id, so that objects pasted later can find the copy that stands for
    // it.
    if (pMap)
        pMap->insert({static_cast<int>(source.GetID()), pCopy});
    // A null operator must fail this test, as it is dereferenced right after; the pitch is then
    // set directly.
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpMeasureChunkSimplePosPitch>(pCopy, source.GetBasePitchEx()));
    else
        pCopy->SetBasePitchExDirect(source.GetBasePitchEx());
    return pCopy;
}

CSimpleMeasureChunk* PasteMarkCopy(const CSimpleMeasureChunk& source, CMeasure* pMeasure, CScoreOperator* pOperator,
                                   CPasteAssociationsMap* pMap, int32_t nOffset)
{
    // Stricter than PasteSimpleCopy, which also works without an operator: here nothing is
    // created.
    if (!pOperator)
        return nullptr;
    CSimpleMeasureChunk* pCopy = PasteSimpleCopy(source, pMeasure, pOperator, pMap, nOffset);
    if (pCopy)
        pCopy->SetUncommonName(pOperator, source.GetUncommonName());
    return pCopy;
}

} // namespace vq
