// The duration chunk's side of the MIDI groups it owns: the fermata that slows the tempo while
// the chunk sounds, and the group that plays a stem's velocities as modulation.

#include "MIDI/MidiMeasure.h"
#include "MIDI/MidiTempoGroups.h"
#include "MIDI/MidiTrack.h"
#include "Score/Model/Measure.h"
#include "Score/Model/SymbolSettings.h"
#include "Score/Symbols/Notes/DurationChunk.h"

namespace vq {

namespace {

CMidiMeasure* ChunkMidiMeasure(const CDurationChunk& chunk)
{
    const CMeasure* pMeasure = chunk.GetParentMeasure();
    return pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr;
}

} // namespace

void CDurationChunk::SetCorrespondingMidiFermata(CMidiFermata* pFermata)
{
    if (pFermata == m_pMidiFermata)
        return;
    CMidiFermata* pOld = m_pMidiFermata;
    m_pMidiFermata = pFermata;
    if (pOld && pOld->GetCorrespondingScoreDurationChunk() == this)
        pOld->SetCorrespondingScoreDurationChunk(nullptr);
    if (pFermata && pFermata->GetCorrespondingScoreDurationChunk() != this)
        pFermata->SetCorrespondingScoreDurationChunk(this);
}

void CDurationChunk::SetCorrespondingMidiVelocityAsMod(CMidiVelocityAsMod* pGroup)
{
    if (pGroup == m_pMidiVelocityAsMod)
        return;
    CMidiVelocityAsMod* pOld = m_pMidiVelocityAsMod;
    m_pMidiVelocityAsMod = pGroup;
    if (pOld && pOld->GetCorrespondingScoreDurationChunk() == this)
        pOld->SetCorrespondingScoreDurationChunk(nullptr);
    if (pGroup && pGroup->GetCorrespondingScoreDurationChunk() != this)
        pGroup->SetCorrespondingScoreDurationChunk(this);
}

void CDurationChunk::SetFermataDirect(int nFermata)
{
    m_nFermata = static_cast<int8_t>(nFermata);
    if (m_nFermata != 0 && !m_pMidiFermata) {
        if (ChunkMidiMeasure(*this)) {
            auto* pFermata = new CMidiFermata(CMidiFermata::kNoID);
            SetCorrespondingMidiFermata(pFermata);
            pFermata->MarkAllForRecalculation();
        }
    } else if (m_nFermata == 0 && m_pMidiFermata) {
        CMidiFermata* pFermata = m_pMidiFermata;
        pFermata->MarkAllForRecalculation();
        SetCorrespondingMidiFermata(nullptr);
        delete pFermata;
    }
}

void CDurationChunk::RecalcMidiFermataValue()
{
    if (!m_pMidiFermata)
        return;
    m_pMidiFermata->MarkAllForRecalculation();
    if (CMidiMeasure* pMeasure = ChunkMidiMeasure(*this))
        pMeasure->RecalculateAll(true);
}

void CDurationChunk::RemoveMidiVelocityAsMod()
{
    CMidiVelocityAsMod* pGroup = m_pMidiVelocityAsMod;
    if (!pGroup)
        return;
    pGroup->MarkAllForRecalculation();
    if (CMidiMeasure* pMeasure = ChunkMidiMeasure(*this))
        pMeasure->MarkForRecalculation(false);
    SetCorrespondingMidiVelocityAsMod(nullptr);
    delete pGroup;
}

void CDurationChunk::RecalcMidiVelocityAsMod()
{
    if (!CanHaveNotes())
        return;
    if (!SymbolSettings::GetHiddenBool(kVelocityAsModSetting, false)) {
        RemoveMidiVelocityAsMod();
        return;
    }
    if (!m_pMidiVelocityAsMod)
        SetCorrespondingMidiVelocityAsMod(new CMidiVelocityAsMod(CMidiVelocityAsMod::kNoID));
    m_pMidiVelocityAsMod->Reassociate();
    if (CMidiMeasure* pMeasure = ChunkMidiMeasure(*this))
        pMeasure->MarkForRecalculation(false);
}

void CDurationChunk::DeleteMidiTempoGroups()
{
    if (CMidiFermata* pFermata = m_pMidiFermata) {
        SetCorrespondingMidiFermata(nullptr);
        delete pFermata;
    }
    if (CMidiVelocityAsMod* pGroup = m_pMidiVelocityAsMod) {
        SetCorrespondingMidiVelocityAsMod(nullptr);
        delete pGroup;
    }
}

} // namespace vq
