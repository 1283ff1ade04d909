// The automatic drum track: a track of its own in the part that plays the score's drum patterns,
// regenerated from the pattern list whenever the list or the measures' times change.

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/String.h"

namespace vq {

namespace {

constexpr uint32_t kAutoDrumTrackNameID = 24762;

} // namespace

void CMidi::SetAutoDrumTrack(CMidiPart* pPart)
{
    for (CMidiPart* pOther : m_parts) {
        if (pOther != pPart && pOther->GetAutoDrumTrack())
            pOther->RemoveTrack(pOther->GetAutoDrumTrack(), true);
    }
    if (pPart)
        pPart->AddAutoDrumTrack();
}

void CMidi::UpdateAutoDrumTrack()
{
    for (CMidiPart* pPart : m_parts)
        pPart->UpdateAutoDrumTrack();
}

CMidiTrack* CMidiPart::AddAutoDrumTrack()
{
    if (!m_pAutoDrumTrack) {
        auto* pTrack = new CMidiTrack(GenID(), this, false);
        InsertTrack(GetNumTracks(false), pTrack);
        pTrack->SetName(CString::LoadString_(kAutoDrumTrackNameID));
        for (CMidiSystem* pSystem = GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
            auto* pMeasure = new CMidiMeasure(GenID());
            if (!pTrack->AppendMeasure(pMeasure, pSystem))
                delete pMeasure;
        }
        m_pAutoDrumTrack = pTrack;
    }
    m_pAutoDrumTrack->UpdateDrumTrack(GetFirstSystem());
    return m_pAutoDrumTrack;
}

void CMidiPart::UpdateAutoDrumTrack()
{
    if (m_pAutoDrumTrack)
        m_pAutoDrumTrack->UpdateDrumTrack(GetFirstSystem());
}

} // namespace vq
