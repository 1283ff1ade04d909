#include "Score/Model/Selection/MarkRemoval.h"

#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Chunks/SimpleMeasureChunk.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"

#include <memory>

namespace vq {

bool RemoveMark(CMeasureChunk* pMark, CScoreOperator* pOperator, uint32_t nNameID,
                const std::function<void()>& recordState)
{
    auto* pMeasure = dynamic_cast<CMeasure*>(pMark->GetParentMeasureObject());
    if (!pMeasure)
        return false;
    if (!pOperator || !pOperator->HasUndoManager()) {
        if (pOperator)
            pOperator->BeginOperation(nNameID);
        const bool bRemoved = pMeasure->RemoveChunk(pMark, true, nullptr);
        if (pOperator)
            pOperator->FinishOperation();
        return bRemoved;
    }
    // Undo re-creates the mark bare at its place; the state recorded first, its vertical
    // position among it, gives it back its values.
    pOperator->BeginOperation(nNameID);
    recordState();
    auto* pPlaced = dynamic_cast<CMeasureSimplePosChunk*>(pMark);
    if (pPlaced)
        pOperator->ExecuteAtom(std::make_unique<COpMeasureChunkSimplePosPitch>(pPlaced, pPlaced->GetBasePitchEx()));
    bool bRemoved = false;
    if (auto* pSimple = dynamic_cast<CSimpleMeasureChunk*>(pMark))
        bRemoved = pOperator->ExecuteAtom(std::make_unique<COpSimpleMeasureChunkDel>(pSimple));
    else
        bRemoved = pOperator->ExecuteAtom(std::make_unique<COpMeasureChunkDel>(pMark));
    // An operator whose document does not hold this score cannot resolve the mark: it still
    // goes, directly.
    if (!bRemoved)
        bRemoved = pMeasure->RemoveChunk(pMark, true, nullptr);
    pOperator->FinishOperation();
    return bRemoved;
}

} // namespace vq
