/*
 * Copies a mark into a measure: creation, map entry, vertical position and name follow in this
 * order, as each later step needs the new mark.
 */
#include "Score/MarkPaste.h"

#include "Score/Operations/AtomRecording.h"
#include "Score/Operations/OpMeasureChunkAtoms.h"
#include "Score/PasteData.h"
#include "Score/SimpleMeasureChunk.h"

#include <memory>

namespace vq {

CSimpleMeasureChunk* PasteMarkCopy(const CSimpleMeasureChunk& source, CMeasure* pMeasure, CScoreOperator* pOperator,
                                   CPasteAssociationsMap* pMap, int32_t nOffset)
{
    CSimpleMeasureChunk* pCopy = CSimpleMeasureChunk::Create(pOperator, pMeasure, source.GetTag(), source.GetSubType(),
                                                             source.GetLogicalPos() + nOffset);
    if (!pCopy)
        return nullptr;
    if (pMap)
        pMap->insert({static_cast<int>(source.GetID()), pCopy});
    // Create gives a mark only when it had an operator, so pOperator is not null here. With atoms
    // recorded the pitch goes in as an atom; otherwise it is written straight away.
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpMeasureChunkSimplePosPitch>(pCopy, source.GetBasePitchEx()));
    else
        pCopy->SetBasePitchExDirect(source.GetBasePitchEx());
    pCopy->SetUncommonName(pOperator, source.GetUncommonName());
    return pCopy;
}

} // namespace vq
