/*
 * Applies changes to spans on one of two roads. A shared helper tries to record the change as an
 * atom and reports whether it did; on false the caller applies the change directly. Removing a
 * span with markers strings the smaller steps together inside one operation, and the span's data
 * goes last because the markers are read from it.
 */
#include "Score/Symbols/Spans/SpanEdits.h"

#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SpanWalk.h"

#include <memory>

namespace vq {

namespace {

// Runs the atom on the recording road; false when the operator keeps no history.
template <class Atom, class... Args>
bool Record(CScoreOperator* pOperator, Args&&... args)
{
    if (!RecordsAtoms(pOperator))
        return false;
    // The operator is dereferenced after the check has passed, since RemoveMarkedSpan also comes
    // through here with a null one.
    RecordAtom(*pOperator, std::make_unique<Atom>(std::forward<Args>(args)...));
    return true;
}

} // namespace

void ChangeTrillValueOp(CScoreOperator* pOperator, CTrillChunkData* pTrill, int nValue)
{
    if (!Record<COpTrillChangeValue>(pOperator, pTrill, 0, nValue))
        COpTrillChangeValue::DoIt(pTrill, 0, nValue);
}

void ChangeTrillAccidentalOp(CScoreOperator* pOperator, CTrillChunkData* pTrill, uint8_t nCode)
{
    if (!Record<COpTrillChangeAccdt>(pOperator, pTrill, 0, nCode))
        COpTrillChangeAccdt::DoIt(pTrill, 0, nCode);
}

void AssociateSpanOp(CScoreOperator* pOperator, CLongChunkData* pSpan, CStemChunk* pStem, bool bAssociate)
{
    if (!Record<COpLongChunkAssociation>(pOperator, pSpan, pStem, bAssociate))
        COpLongChunkAssociation::DoIt(pSpan, pStem, bAssociate);
}

void ChangeSpanStaffOp(CScoreOperator* pOperator, CLongChunkData* pSpan, CStaff* pStaff)
{
    if (!Record<COpLongChunkChangeStaff>(pOperator, pSpan, pStaff)) {
        ChangeSpanStaff(pSpan, pStaff);
        pSpan->RecalculateSelf();
    }
}

CLongChunkData* CreateSpanOp(CScoreOperator* pOperator, CStaff* pStaff, uint32_t nTag, int nSubType)
{
    if (!pOperator || !pStaff)
        return nullptr;
    // The id is drawn before the road is chosen, so both roads create the span under it. Recording
    // hands back no span, and the id is then the key to find it in the staff.
    const uint32_t id = pOperator->GetNewID();
    if (!Record<COpLongChunkCreate>(pOperator, pStaff, nTag, id, nSubType))
        return COpLongChunkCreate::DoIt(pStaff, nTag, id, nSubType);
    return pStaff->FindLongChunkByID(id);
}

void DeleteSpanOp(CScoreOperator* pOperator, CLongChunkData* pSpan)
{
    if (Record<COpLongChunkDel>(pOperator, pSpan))
        return;
    // The bare deletion: the deletion atom itself runs the span's direct removal, which ends here.
    if (auto* pStaff = dynamic_cast<CStaff*>(pSpan->GetStaffObject()))
        pStaff->RemoveLongSymbol(pSpan);
    // The span leaves its staff before it is freed. On return the caller's pointer must not be
    // used again.
    delete pSpan;
}

bool RemoveMarkedSpan(CLongChunkData* pSpan, CScoreOperator* pOperator, uint32_t nNameID,
                      const std::function<void(CScoreOperator&)>& restate)
{
    // Checked before the operation begins, so that this early return leaves none open.
    if (!dynamic_cast<CStaff*>(pSpan->GetStaffObject()))
        return false;
    if (pOperator)
        pOperator->BeginOperation(nNameID);
    if (RecordsAtoms(pOperator))
        restate(*pOperator);
    // Both markers are fetched before the first is deleted, so the span is not asked again halfway
    // through. Either may be null and is then skipped.
    for (CLongChunkEnd* pMarker : {pSpan->GetBeginEnd(), pSpan->GetEndEnd()}) {
        if (pMarker && !Record<COpLongChunkEndDel>(pOperator, pMarker))
            COpLongChunkEndDel::DoIt(pMarker);
    }
    DeleteSpanOp(pOperator, pSpan);
    if (pOperator)
        pOperator->FinishOperation();
    return true;
}

} // namespace vq
