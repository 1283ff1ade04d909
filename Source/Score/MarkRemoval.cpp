/*
 * Removes a mark from its measure, within one named operation when an operator is given.
 */
#include "Score/MarkRemoval.h"

#include "Score/Measure.h"
#include "Score/MeasureChunk.h"
#include "Score/Operations/ScoreOperator.h"

namespace vq {

bool RemoveMark(CMeasureChunk* pMark, CScoreOperator* pOperator, uint32_t nNameID,
                const std::function<void()>& recordState)
{
    auto* pMeasure = dynamic_cast<CMeasure*>(pMark->GetParentMeasureObject());
    if (!pMeasure)
        return false;
    if (pOperator) {
        pOperator->BeginOperation(nNameID);
        // The state has to be recorded before RemoveChunk, while the mark still stands in its
        // measure.
        if (pOperator->HasUndoManager())
            recordState();
    }
    const bool bRemoved = pMeasure->RemoveChunk(pMark, true, nullptr);
    if (pOperator)
        pOperator->FinishOperation();
    return bRemoved;
}

} // namespace vq
