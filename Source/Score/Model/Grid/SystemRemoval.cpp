// The undoable removal of a system: a time signature, key signatures and clef changes that
// start here move on to the next system, and with an undo history the layout values are restated before the deletion, so that
// undo re-creates a bare system and the restated values give it back its column.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSystemMeasureAtoms.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include <algorithm>
#include <vector>

namespace vq {

namespace {

constexpr int kRestatedParams = 5;

// A time signature that starts at the system starts at the target instead, unless the target
// starts one of its own.
void MoveTimeSignatureTo(CScoreOperator* pOperator, CSystem& system, CSystem& target)
{
    CTimeSignatureChunk* pTime = system.GetTimeSignature();
    if (!pTime || !pTime->IsFirst(&system))
        return;
    if (target.GetTimeSignature() && target.GetTimeSignature()->IsFirst(&target))
        return;
    // The stored denominator goes over as it is: 0 stays 0.
    const int32_t numerator = pTime->GetNumerator();
    const int32_t denominator = pTime->GetDenominator();
    const bool bCourtesy = pTime->GetCourtesy();
    pTime->Remove(pOperator, nullptr);
    CScoreIdGenerator* pIds = system.GetSystemManager() ? system.GetSystemManager()->GetIdGenerator() : nullptr;
    const uint32_t id = pOperator ? pOperator->GetNewID() : (pIds ? pIds->GetNewID() : 0);
    if (!id)
        return;
    if (CTimeSignatureChunk* pNew = CTimeSignatureChunk::InsertTimeSignature(pOperator, &target, id))
        pNew->SetNumDenom(pOperator, numerator, denominator, bCourtesy);
}

} // namespace

void CSystem::MoveSignaturesTo(CScoreOperator* pOperator, CSystem* pTarget)
{
    if (!pTarget || pTarget == this)
        return;
    MoveTimeSignatureTo(pOperator, *this, *pTarget);
    const size_t rows = std::min(GetNumMeasures(), pTarget->GetNumMeasures());
    for (size_t row = 0; row < rows; ++row) {
        CMeasure* pMeasure = GetMeasureRef(static_cast<int>(row));
        if (pMeasure)
            pMeasure->MoveSignaturesTo(pOperator, pTarget->GetMeasureRef(static_cast<int>(row)));
    }
}

bool CSystem::Remove(CScoreOperator* pOperator)
{
    if (!m_pManager || m_pManager->GetNumOfSystems() < 2)
        return false;
    const bool bRecords = RecordsAtoms(pOperator);
    if (pOperator)
        pOperator->BeginOperation(0);
    MoveSignaturesTo(pOperator, GetNextSystem());
    if (bRecords) {
        for (int param = 0; param < kRestatedParams; ++param)
            SetFavouriteSystemParam(pOperator, param, 0);
        // The lock and the multi-measure rest would otherwise not come back with the column.
        RecordAtom(*pOperator, std::make_unique<COpSystemFavSysParam>(this, kLockToTimeSignature,
                                                                      GetFavouriteSystemParam(kLockToTimeSignature)));
        RecordAtom(*pOperator, std::make_unique<COpSystemSetMultiRest>(this, 0, m_nMultiRest));
    }
    const std::vector<CMeasure*> measures(m_measures.begin(), m_measures.end());
    for (CMeasure* pMeasure : measures) {
        if (pMeasure)
            pMeasure->Remove(pOperator);
    }
    RemoveContents(pOperator);
    bool bRemoved = true;
    if (bRecords)
        bRemoved = pOperator->ExecuteAtom(std::make_unique<COpSystemDel>(this, true));
    else
        bRemoved = COpSystemDel::DoIt(this, true);
    if (pOperator)
        pOperator->FinishOperation();
    return bRemoved;
}

} // namespace vq
