// The two-way links between a loudness mark and the measures and vertical events it governs:
// the users point at the mark, the mark lists its users, and whichever side goes first clears
// the other.

#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>

namespace vq {

namespace {

int SystemIndexOf(const CMeasure* pMeasure)
{
    return pMeasure->GetSystem() ? pMeasure->GetSystem()->GetIndex() : 0;
}

// Points a measure's begin or end slot at the mark, moving the measure between the marks' lists.
void Relink(CMeasure* pMeasure, CMeasureChunk*& pSlot, CMeasureChunk* pDyna, bool bEnding)
{
    if (pDyna == pSlot)
        return;
    if (auto* pOld = dynamic_cast<CDynaSymbolChunk*>(pSlot))
        pOld->RemoveMeasureReference(pMeasure, bEnding);
    pSlot = pDyna;
    if (auto* pNew = dynamic_cast<CDynaSymbolChunk*>(pDyna))
        pNew->AddMeasureReference(pMeasure, bEnding);
}

} // namespace

void CDynaSymbolChunk::AddMeasureReference(CMeasure* pMeasure, bool bEnding)
{
    std::vector<CMeasure*>& users = bEnding ? m_endMeasures : m_beginMeasures;
    if (!pMeasure || std::find(users.begin(), users.end(), pMeasure) != users.end())
        return;
    const int index = SystemIndexOf(pMeasure);
    const auto after = std::find_if(users.begin(), users.end(),
                                    [index](const CMeasure* pUser) { return SystemIndexOf(pUser) > index; });
    users.insert(after, pMeasure);
}

void CDynaSymbolChunk::RemoveMeasureReference(CMeasure* pMeasure, bool bEnding)
{
    std::vector<CMeasure*>& users = bEnding ? m_endMeasures : m_beginMeasures;
    users.erase(std::remove(users.begin(), users.end(), pMeasure), users.end());
}

void CDynaSymbolChunk::AddVerticalEvent(CVeBaseChunk* pEvent)
{
    if (pEvent && std::find(m_events.begin(), m_events.end(), pEvent) == m_events.end())
        m_events.push_back(pEvent);
}

void CDynaSymbolChunk::RemoveVerticalEvent(CVeBaseChunk* pEvent)
{
    m_events.erase(std::remove(m_events.begin(), m_events.end(), pEvent), m_events.end());
}

void CMeasure::SetBeginingDynamics(CMeasureChunk* pDyna)
{
    Relink(this, m_pBegDyna, pDyna, false);
}

void CMeasure::SetEndingDynamics(CMeasureChunk* pDyna)
{
    Relink(this, m_pEndDyna, pDyna, true);
}

void CVeBaseChunk::SetDyna(CMeasureChunk* pDyna)
{
    if (pDyna == m_pDyna)
        return;
    if (auto* pOld = dynamic_cast<CDynaSymbolChunk*>(m_pDyna))
        pOld->RemoveVerticalEvent(this);
    m_pDyna = pDyna;
    if (auto* pNew = dynamic_cast<CDynaSymbolChunk*>(pDyna))
        pNew->AddVerticalEvent(this);
}

} // namespace vq
