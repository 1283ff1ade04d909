// The duration chunk's side of the MIDI groups it owns: the fermata that slows the tempo while
// the chunk sounds, and the group that plays a stem's velocities as modulation.

#include "MIDI/Groups/MidiTempoGroups.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/SymbolSettings.h"
#include "Score/Symbols/Notes/DurationChunk.h"

namespace vq {

namespace {

// Null both for a chunk outside a measure and for a measure that has no MIDI mirror yet, so
// callers test the result before marking or creating anything.
CMidiMeasure* ChunkMidiMeasure(const CDurationChunk& chunk)
{
    const CMeasure* pMeasure = chunk.GetParentMeasure();
    return pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr;
}

} // namespace

void CDurationChunk::SetCorrespondingMidiFermata(CMidiFermata* pFermata)
{
    CMidiFermata* pOld = GetCorrespondingMidiFermata();
    if (pFermata == pOld)
        return;
    // The new pointer is stored before either group is told, so a call back into this setter with
    // the same group would end at the equality test above.
    EnsureMemberships().pMidiFermata = pFermata;
    // A former group that already belongs to another chunk keeps that link; it is cleared only
    // while it still names this chunk.
    if (pOld && pOld->GetCorrespondingScoreDurationChunk() == this)
        pOld->SetCorrespondingScoreDurationChunk(nullptr);
    if (pFermata && pFermata->GetCorrespondingScoreDurationChunk() != this)
        pFermata->SetCorrespondingScoreDurationChunk(this);
}

void CDurationChunk::SetCorrespondingMidiVelocityAsMod(CMidiVelocityAsMod* pGroup)
{
    CMidiVelocityAsMod* pOld = GetCorrespondingMidiVelocityAsMod();
    if (pGroup == pOld)
        return;
    EnsureMemberships().pMidiVelocityAsMod = pGroup;
    if (pOld && pOld->GetCorrespondingScoreDurationChunk() == this)
        pOld->SetCorrespondingScoreDurationChunk(nullptr);
    if (pGroup && pGroup->GetCorrespondingScoreDurationChunk() != this)
        pGroup->SetCorrespondingScoreDurationChunk(this);
}

// A change between two non-zero values, say from -1 to 1, enters neither branch: the existing
// group stays and only the stored value changes. Without a MIDI mirror the value is stored alone,
// and a later call can still create the group.
void CDurationChunk::SetFermataDirect(int nFermata)
{
    m_nFermata = static_cast<int8_t>(nFermata);
    if (m_nFermata != 0 && !GetCorrespondingMidiFermata()) {
        if (ChunkMidiMeasure(*this)) {
            auto* pFermata = new CMidiFermata(CMidiFermata::kNoID);
            SetCorrespondingMidiFermata(pFermata);
            pFermata->MarkAllForRecalculation();
        }
    } else if (m_nFermata == 0 && GetCorrespondingMidiFermata()) {
        CMidiFermata* pFermata = GetCorrespondingMidiFermata();
        pFermata->MarkAllForRecalculation();
        // Unlinking comes before the delete, so the chunk is not left holding a pointer to a
        // destroyed group.
        SetCorrespondingMidiFermata(nullptr);
        delete pFermata;
    }
}

void CDurationChunk::RecalcMidiFermataValue()
{
    CMidiFermata* pFermata = GetCorrespondingMidiFermata();
    if (!pFermata)
        return;
    // The fermata's own marks are set first, so the measure recalculates with them in place.
    pFermata->MarkAllForRecalculation();
    if (CMidiMeasure* pMeasure = ChunkMidiMeasure(*this))
        pMeasure->RecalculateAll(true);
}

void CDurationChunk::RemoveMidiVelocityAsMod()
{
    CMidiVelocityAsMod* pGroup = GetCorrespondingMidiVelocityAsMod();
    if (!pGroup)
        return;
    pGroup->MarkAllForRecalculation();
    if (CMidiMeasure* pMeasure = ChunkMidiMeasure(*this))
        pMeasure->MarkForRecalculation(false);
    // The marks above are made while the group is still linked; after this line the chunk no
    // longer knows it.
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
    // An existing group is reused, so repeated calls do not pile up groups; new or old, it is then
    // associated afresh with the chunk's present notes.
    if (!GetCorrespondingMidiVelocityAsMod())
        SetCorrespondingMidiVelocityAsMod(new CMidiVelocityAsMod(CMidiVelocityAsMod::kNoID));
    GetCorrespondingMidiVelocityAsMod()->Reassociate();
    if (CMidiMeasure* pMeasure = ChunkMidiMeasure(*this))
        pMeasure->MarkForRecalculation(false);
}

// Unlike RemoveMidiVelocityAsMod this marks nothing for recalculation; it only releases what the
// chunk owns, clearing each link before its delete.
void CDurationChunk::DeleteMidiTempoGroups()
{
    if (CMidiFermata* pFermata = GetCorrespondingMidiFermata()) {
        SetCorrespondingMidiFermata(nullptr);
        delete pFermata;
    }
    if (CMidiVelocityAsMod* pGroup = GetCorrespondingMidiVelocityAsMod()) {
        SetCorrespondingMidiVelocityAsMod(nullptr);
        delete pGroup;
    }
}

} // namespace vq
