// The undoable removal of a measure when its system or staff goes: what must outlive it moves to
// the next measure, and with an undo history every value is restated before the deletion, so
// that undo re-creates a bare measure and the restated values give it back its contents.

#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSystemMeasureAtoms.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"

namespace vq {

void CMeasure::Remove(CScoreOperator* pOperator)
{
    const bool bRecords = RecordsAtoms(pOperator) && m_pSystem;
    if (pOperator)
        pOperator->BeginOperation(0);
    CMeasure* pNext = GetNextMeasure();

    // A key that begins here keeps its place in the following measures.
    if (IsKeySignatureFirst()) {
        CKeySignatureChunk* pKey = m_pKeySignature;
        const int count = pKey->GetStoredCount();
        const uint8_t kind = pKey->GetKind();
        const bool bCourtesy = pKey->GetCourtesy();
        pKey->Remove(pOperator, nullptr);
        if (bRecords && pNext && !pNext->IsKeySignatureFirst()) {
            if (CKeySignatureChunk* pNew =
                    CKeySignatureChunk::InsertKeySignature(pOperator, pOperator->GetNewID(), pNext)) {
                pNew->Set(pOperator, count, kind, bCourtesy);
            }
        }
    }

    // A clef change inside the measure stays in force after it.
    if (pNext && m_pBegClef != m_pEndClef && m_pEndClef && pNext->GetBeginingClef() == m_pEndClef) {
        const int32_t type = m_pEndClef->GetClefType();
        if (CClefChunk* pClef = CClefChunk::InsertClef(pOperator, pNext, 0, NewChunkID(pOperator, pNext)))
            pClef->SetClefType(pOperator, type);
    }

    if (bRecords)
        RecordAtom(*pOperator, std::make_unique<COpMeasureRecogRect>(this, 0, m_recogRect.Get()));
    RemoveChunksAndHide(pOperator, true);

    if (bRecords) {
        // Every parameter, the hidden-line mask too, or the re-created measure would lose it.
        SetFavouriteDistances(pOperator, m_nTopDistance, m_nBottomDistance, m_nLineDistance);
        for (int param : {kLyricPosition, kBottomLineStep, kLineCount, kHiddenLines})
            SetFavouriteMeasureParam(pOperator, param, GetFavouriteMeasureParam(param));
        pOperator->ExecuteAtom(std::make_unique<COpMeasureDel>(this));
    } else {
        COpMeasureDel::DoIt(this);
    }
    if (pOperator)
        pOperator->FinishOperation();
}

} // namespace vq
