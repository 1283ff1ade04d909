// A system hands its layout to another system.

#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"

namespace vq {

void CSystem::CopyPropertiesTo(CSystem* pTarget, CScoreOperator* pOperator, bool bFull, bool bDistancesOnly) const
{
    if (!pTarget || pTarget == this)
        return;
    // Rows are paired by index, and a row that has no measure on either side is skipped, so a
    // target with fewer staves takes just the rows it has.
    for (int row = 0; row < static_cast<int>(m_measures.size()); ++row) {
        const CMeasure* pMeasure = m_measures[static_cast<size_t>(row)];
        CMeasure* pTargetMeasure = pTarget->GetMeasureRef(row);
        if (pMeasure && pTargetMeasure)
            pMeasure->CopyPropertiesTo(pTargetMeasure, pOperator, bFull, bDistancesOnly);
    }
    for (int param : {kDistanceAbove, kLeftIndent, kRightIndent, kStaffNamePosition})
        pTarget->SetFavouriteSystemParam(pOperator, param, GetFavouriteSystemParam(param));
    // A full copy, such as the one DivideSystem asks for, leaves the target's top offset alone.
    if (!bFull)
        pTarget->SetFavouriteSystemParam(pOperator, kTopOffset, GetFavouriteSystemParam(kTopOffset));
}

} // namespace vq
