/*
 * Changes the time signature of a system as an undoable step. Because a signature runs on into
 * later systems, the old value of the one system is not enough for undo: Execute first records the
 * signatures from that system to the last, then sets the new one. CreateInverted passes this
 * record on, and an atom in restoring mode writes it back instead of setting a single value.
 */
#include "MIDI/Operations/OpMidiValueAtoms.h"

#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"

namespace vq {

COpMidiTimeSignatureChg::COpMidiTimeSignatureChg(CMidiSystem* pSystem, const CMidiTimeSignatureData& data)
    : m_old(pSystem ? pSystem->GetSignature() : CMidiTimeSignatureData{}), m_new(data)
{
    CMidiPart* pPart = pSystem ? pSystem->GetPart() : nullptr;
    m_nIDs[kPartSlot] = pPart ? pPart->GetID() : 0;
    m_nIDs[kSystemSlot] = pSystem ? pSystem->GetID() : 0;
    SetResolutionDepth(kResolveSystem);
}

// A null event, or one outside a measure, leads to a null system; its slot stays 0 and Execute
// answers false.
COpMidiTimeSignatureChg::COpMidiTimeSignatureChg(CMidiTimeSignature* pEvent, const CMidiTimeSignatureData& data)
    : COpMidiTimeSignatureChg(pEvent && pEvent->GetMeasure() ? pEvent->GetMeasure()->GetSystem() : nullptr, data)
{}

COpMidiTimeSignatureChg::COpMidiTimeSignatureChg(const IDArray& ids, const CMidiTimeSignatureData& oldData,
                                                 const CMidiTimeSignatureData& newData)
    : m_old(oldData), m_new(newData)
{
    m_nIDs = ids;
    SetResolutionDepth(kResolveSystem);
}

std::unique_ptr<COperation> COpMidiTimeSignatureChg::CreateInverted()
{
    auto pInverse = std::make_unique<COpMidiTimeSignatureChg>(m_nIDs, m_new, m_old);
    pInverse->TakeMidiOf(*this);
    // The record exists only after Execute. Before that it is empty, and the inverse would simply
    // set the old signature.
    pInverse->m_overwritten = m_overwritten;
    pInverse->m_bRestoring = !m_overwritten.empty();
    pInverse->m_nMarkerID = m_bRestoring ? 0 : m_nMarkerID;
    return pInverse;
}

bool COpMidiTimeSignatureChg::Execute()
{
    ObjectSet objects;
    if (m_nIDs[kSystemSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, objects) || !objects.pSystem)
        return false;
    if (m_bRestoring) {
        // All systems are looked up before the first is changed, so one missing id leaves every
        // signature untouched.
        std::vector<CMidiSystem*> systems;
        for (const Overwritten& entry : m_overwritten) {
            CMidiSystem* pSystem = objects.pPart->GetSystemByID(entry.nSystemID);
            if (!pSystem)
                return false;
            systems.push_back(pSystem);
        }
        // In order: each one's values run on until the next one takes over.
        for (size_t i = 0; i < systems.size(); ++i)
            systems[i]->SetSignature(m_overwritten[i].data);
        if (CMidiMeasure* pTempo = m_nMarkerID != 0 ? objects.pSystem->GetTempoMeasure() : nullptr) {
            if (CMidiTrackEvent* pMarker = pTempo->GetEventByID(m_nMarkerID))
                pTempo->RemoveEvent(pMarker, true);
        }
        return true;
    }
    // Only systems that differ from their predecessor are recorded, the first one in any case.
    // With 4/4, 4/4, 3/4, 3/4 the entries are the first and the third. This must come before
    // SetSignature overwrites the values.
    m_overwritten.clear();
    const CMidiTimeSignatureData* pPrevious = nullptr;
    for (CMidiSystem* pSystem = objects.pSystem; pSystem; pSystem = pSystem->GetNextSystem()) {
        if (!pPrevious || !(pSystem->GetSignature() == *pPrevious))
            m_overwritten.push_back({pSystem->GetID(), pSystem->GetSignature()});
        pPrevious = &pSystem->GetSignature();
    }
    // The id of the marker made here is kept, so that executing again passes the same id and the
    // inverse can find the marker to remove it.
    const uint32_t nMade = objects.pSystem->SetSignature(m_new, m_nMarkerID);
    if (nMade != 0)
        m_nMarkerID = nMade;
    return true;
}

} // namespace vq
