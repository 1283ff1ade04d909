// Emptying a measure and copying its layout to another one.

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/ScoreOperator.h"

#include <cstdint>

namespace vq {

void CMeasure::RemoveChunksAndHide(CScoreOperator* pOperator, bool bHide)
{
    // A symbol without a removal of its own, or one that leaves itself in place, goes through
    // the generic deletion: otherwise the walk would never reach the end of the list.
    while (!m_chunks.IsEmpty())
        RemoveOwnChunk(pOperator, *m_chunks.begin());
    if (m_bRepeatLast)
        SetRepeatLastMeasure(pOperator, false);
    // What the measure's symbols left in its MIDI measure (the events the mirror made on its own)
    // goes too.
    MirrorRemoveAllEvents(this, pOperator);
    if (bHide)
        Show(pOperator, false);
}

void CMeasure::MakeRepeatLast(CScoreOperator* pOperator)
{
    if (!pOperator)
        return;
    pOperator->BeginOperation(kMakeRepeatLastName);
    RemoveChunksAndHide(pOperator, false);
    Show(pOperator, true);
    SetRepeatLastMeasure(pOperator, true);
    pOperator->FinishOperation();
}

void CMeasure::RemoveMultiMeasureRest(CScoreOperator* pOperator)
{
    if (m_pSystem && m_pSystem->GetMultiRest() != 0)
        m_pSystem->SetMultiRest(pOperator, 0);
}

void CMeasure::CopyPropertiesTo(CMeasure* pTarget, CScoreOperator* pOperator, bool bCopyVisibility,
                                bool bDistancesOnly) const
{
    if (!pTarget || pTarget == this)
        return;
    // An ossia staff is drawn smaller: its lines closer together and less room around it.
    int64_t top = m_nTopDistance;
    int64_t bottom = m_nBottomDistance;
    int64_t lineDistance = m_nLineDistance;
    if (pTarget->IsOssia() && !IsOssia()) {
        lineDistance = lineDistance * 3 / 4;
        top /= 4;
        bottom /= 4;
    } else if (IsOssia() && !pTarget->IsOssia()) {
        lineDistance = lineDistance * 4 / 3;
        top *= 4;
        bottom *= 4;
    }
    pTarget->SetFavouriteDistances(pOperator, static_cast<int32_t>(top), static_cast<int32_t>(bottom),
                                   static_cast<int32_t>(lineDistance));
    pTarget->SetFavouriteMeasureParam(pOperator, kLyricPosition, GetFavouriteMeasureParam(kLyricPosition));
    if (bDistancesOnly)
        return;
    // The hidden-line mask stays the target's own.
    pTarget->SetFavouriteMeasureParam(pOperator, kLineCount, m_nLineCount);
    pTarget->SetFavouriteMeasureParam(pOperator, kBottomLineStep, m_nBottomLineStep);
    if (!bCopyVisibility)
        return;
    pTarget->Show(pOperator, m_bShown);
    if (m_bRepeatLast)
        pTarget->SetRepeatLastMeasure(pOperator, true);
}

} // namespace vq
