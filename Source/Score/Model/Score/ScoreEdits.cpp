// The undoable edits of the score as a whole: its parameters, its default tempo, and inserting
// and deleting parts.

#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"

namespace vq {

// A recording operator gets the change as an atom; otherwise the value goes straight into the
// score.
void CScore::SetScoreParam(CScoreOperator* pOperator, int nParam, int nValue)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpScoreParam>(this, nParam, nValue));
    else
        SetScoreParamDirect(nParam, nValue);
}

void CScore::SetDefaultTempo(CScoreOperator* pOperator, int nNote, int nDots, int nBPM)
{
    // Returning here comes before BeginOperation, so an unrecorded tempo change leaves no
    // operation open.
    if (!RecordsAtoms(pOperator)) {
        SetDefaultTempoDirect(nNote, nDots, nBPM);
        return;
    }
    pOperator->BeginOperation(kSetDefaultTempoName);
    pOperator->ExecuteAtom(
        std::make_unique<COpScoreDefaultTempo>(this, 0, ScoreTempoTraits::Value{nNote, nDots, nBPM}));
    pOperator->FinishOperation();
}

CPart* CScore::InsertPart(CScoreOperator* pOperator, int nIndex)
{
    // An operator is required even when nothing is recorded, because it supplies the six ids
    // below.
    if (!pOperator)
        return nullptr;
    PartIDs ids;
    ids.nIndex = nIndex;
    ids.nPartID = pOperator->GetNewID();
    ids.nStaffID = pOperator->GetNewID();
    ids.nSystemID = pOperator->GetNewID();
    ids.nMeasureID = pOperator->GetNewID();
    ids.nBegBarlineID = pOperator->GetNewID();
    ids.nEndBarlineID = pOperator->GetNewID();
    pOperator->BeginOperation(kInsertPartName);
    // Both branches build from the same ids, which is why the lookup by nPartID at the end works
    // for either.
    if (RecordsAtoms(pOperator))
        pOperator->ExecuteAtom(std::make_unique<COpPartIns>(ids));
    else
        COpPartIns::DoIt(this, ids);
    pOperator->FinishOperation();
    return FindPartByID(ids.nPartID);
}

void CScore::DeletePart(CPart* pPart, CScoreOperator* pOperator)
{
    // A part that is not in this score is refused before an operation is begun. A null operator is
    // accepted, unlike in InsertPart, since no new ids are needed.
    if (!pPart || GetPartNum(pPart) < 0)
        return;
    if (pOperator)
        pOperator->BeginOperation(kDeletePartName);
    pPart->Delete(pOperator);
    if (pOperator)
        pOperator->FinishOperation();
    // This follows the deletion, so that only the remaining parts are renumbered and rearranged.
    RenumberParts();
    for (CPart* pOther : m_parts)
        RearrangePages(pOther);
    InvalidateLayout();
}

} // namespace vq
