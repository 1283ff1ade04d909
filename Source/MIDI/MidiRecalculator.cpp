#include "MIDI/MidiRecalculator.h"

#include "MIDI/MidiComparers.h"
#include "MIDI/MidiMeasure.h"
#include "MIDI/MidiSystem.h"
#include "MIDI/Score2Midi.h"

#include <algorithm>

namespace vq {

void CMidiRecalculator::AddDirtyMeasure(CMidiMeasure* pMeasure)
{
    if (!pMeasure || !m_members.insert(pMeasure).second)
        return;
    m_dirty.push_back(pMeasure);
    m_bSorted = false;
    m_pending.push_back(pMeasure);
}

void CMidiRecalculator::RemoveDirtyMeasure(CMidiMeasure* pMeasure)
{
    if (m_members.erase(pMeasure) == 0)
        return;
    m_dirty.erase(std::remove(m_dirty.begin(), m_dirty.end(), pMeasure), m_dirty.end());
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), pMeasure), m_pending.end());
}

void CMidiRecalculator::Clear()
{
    m_dirty.clear();
    m_members.clear();
    m_pending.clear();
    m_bSorted = true;
}

const std::vector<CMidiMeasure*>& CMidiRecalculator::GetDirtyMeasures()
{
    if (!m_bSorted) {
        // A measure's system and track number are unique within the part, so the order is total.
        std::stable_sort(m_dirty.begin(), m_dirty.end(), MidiMeasureComparer());
        m_bSorted = true;
    }
    return m_dirty;
}

void CMidiRecalculator::WorkOffPending(bool bFull)
{
    while (!m_pending.empty()) {
        const std::vector<CMidiMeasure*> queue = std::move(m_pending);
        m_pending.clear();
        for (CMidiMeasure* pMeasure : queue) {
            if (bFull)
                pMeasure->MarkForRecalculation(true);
            if (const CMidiSystem* pSystem = pMeasure->GetSystem())
                AddDirtyMeasure(pSystem->GetTempoMeasure());
        }
    }
}

void CMidiRecalculator::RecalculateDirtyMeasures(bool bFull)
{
    if (m_dirty.empty())
        return;
    WorkOffPending(bFull);
    // The default tempo event is re-established here once it exists (it comes with the meta
    // events).
    bool bStartTimesDone = false;
    for (CMidiMeasure* pMeasure : GetDirtyMeasures()) {
        CMidiSystem* pSystem = pMeasure->GetSystem();
        if (!bStartTimesDone && pSystem && !pSystem->IsLockedToTimeSignature()) {
            pSystem->UpdateStartTime();
            bStartTimesDone = true;
        }
        pMeasure->SetupTimePosFromScore(false);
    }
    if (bFull) {
        for (CMidiMeasure* pMeasure : GetDirtyMeasures()) {
            pMeasure->RecalculateGroups();
            // A group that lengthened or moved a note filed its end by time alone; among the
            // events of one time the measure keeps the order a conversion gives it.
            if (!pMeasure->GetGroups().empty())
                CScore2Midi::OrderEventsLikeScore(pMeasure);
        }
    }
    Clear();
}

} // namespace vq
