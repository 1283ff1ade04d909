// The duration chunk's side of the MIDI groups it owns: the fermata that slows the tempo while
// the chunk sounds, the group that plays a stem's velocities as modulation, and the
// articulation groups that play its marks.

#include "MIDI/Groups/MidiArticulationGroup.h"
#include "MIDI/Groups/MidiTempoGroups.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Walk/MidiComparers.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/SymbolSettings.h"
#include "Score/Symbols/Notes/DurationChunk.h"

#include <algorithm>
#include <vector>

namespace vq {

namespace {

// Null when the chunk is in no measure or that measure has no mirror.
CMidiMeasure* ChunkMidiMeasure(const CDurationChunk& chunk)
{
    const CMeasure* pMeasure = chunk.GetParentMeasure();
    return pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr;
}

} // namespace

// Links both ends and lets go of the old fermata without deleting it, so a caller that drops one
// must delete it itself.
void CDurationChunk::SetCorrespondingMidiFermata(CMidiFermata* pFermata)
{
    CMidiFermata* pOld = GetCorrespondingMidiFermata();
    if (pFermata == pOld)
        return;
    // Stored before the other end is told: if the fermata's setter calls back here with the same
    // pointer, the equality test above ends the exchange.
    EnsureMemberships().pMidiFermata = pFermata;
    // The old fermata is unlinked only while it still names this chunk, so a link it has meanwhile
    // made to another chunk survives.
    if (pOld && pOld->GetCorrespondingScoreDurationChunk() == this)
        pOld->SetCorrespondingScoreDurationChunk(nullptr);
    if (pFermata && pFermata->GetCorrespondingScoreDurationChunk() != this)
        pFermata->SetCorrespondingScoreDurationChunk(this);
}

// Follows the same order as the fermata's setter: store, release the old group, then link the new
// one. Ownership stays with the callers here too.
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

// Creates or deletes the MIDI fermata only when the value changes between zero and nonzero. Going
// from 1 to 2 with a fermata present enters neither branch, so the same object stays and nothing
// is marked here.
void CDurationChunk::SetFermataDirect(int nFermata)
{
    m_nFermata = static_cast<int8_t>(nFermata);
    if (m_nFermata != 0 && !GetCorrespondingMidiFermata()) {
        // Without a MIDI measure no fermata is made, though the value is kept; a later call with a
        // nonzero value can still make it.
        if (ChunkMidiMeasure(*this)) {
            auto* pFermata = new CMidiFermata(CMidiFermata::kNoID);
            SetCorrespondingMidiFermata(pFermata);
            pFermata->MarkAllForRecalculation();
        }
    } else if (m_nFermata == 0 && GetCorrespondingMidiFermata()) {
        CMidiFermata* pFermata = GetCorrespondingMidiFermata();
        // Marking comes before unlinking, while the fermata still knows its chunk. The pointer is
        // held locally because the setter clears the chunk's own.
        pFermata->MarkAllForRecalculation();
        SetCorrespondingMidiFermata(nullptr);
        delete pFermata;
    }
}

// Serves a fermata that stays but plays differently: it is marked, then the chunk's measure is
// recalculated at once rather than just marked for later.
void CDurationChunk::RecalcMidiFermataValue()
{
    CMidiFermata* pFermata = GetCorrespondingMidiFermata();
    if (!pFermata)
        return;
    pFermata->MarkAllForRecalculation();
    if (CMidiMeasure* pMeasure = ChunkMidiMeasure(*this))
        pMeasure->RecalculateAll(true);
}

void CDurationChunk::RemoveMidiVelocityAsMod()
{
    CMidiVelocityAsMod* pGroup = GetCorrespondingMidiVelocityAsMod();
    if (!pGroup)
        return;
    // Group and measure are marked while the link still stands; only then is the group unlinked
    // and deleted.
    pGroup->MarkAllForRecalculation();
    if (CMidiMeasure* pMeasure = ChunkMidiMeasure(*this))
        pMeasure->MarkForRecalculation(false);
    SetCorrespondingMidiVelocityAsMod(nullptr);
    delete pGroup;
}

// Brings the group in line with the setting: switched off, an existing group is removed; switched
// on, one is made if needed and its notes are gathered again. Chunks that cannot have notes are
// left alone.
void CDurationChunk::RecalcMidiVelocityAsMod()
{
    if (!CanHaveNotes())
        return;
    if (!SymbolSettings::GetHiddenBool(kVelocityAsModSetting, false)) {
        RemoveMidiVelocityAsMod();
        return;
    }
    if (!GetCorrespondingMidiVelocityAsMod())
        SetCorrespondingMidiVelocityAsMod(new CMidiVelocityAsMod(CMidiVelocityAsMod::kNoID));
    GetCorrespondingMidiVelocityAsMod()->Reassociate();
    if (CMidiMeasure* pMeasure = ChunkMidiMeasure(*this))
        pMeasure->MarkForRecalculation(false);
}

// Drops both groups without marking anything for recalculation, unlike SetFermataDirect and
// RemoveMidiVelocityAsMod. Each is unlinked before its deletion, so the chunk never holds a
// dangling pointer.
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

void CDurationChunk::AddArticulationGroup(CMidiArticulationGroup* pGroup)
{
    if (!pGroup)
        return;
    std::vector<CMidiArticulationGroup*>& groups = EnsureMemberships().articulationGroups;
    // Duplicates are sought by pointer over the whole list, since the comparer may rank different
    // groups as equal.
    if (std::find(groups.begin(), groups.end(), pGroup) != groups.end())
        return;
    // The list stays sorted by MidiGroupComparer, and a group equal to others goes in after them.
    // Insertion precedes the back link, so a repeated call from the group finds itself listed and
    // returns.
    groups.insert(std::upper_bound(groups.begin(), groups.end(), pGroup, MidiGroupComparer()), pGroup);
    if (pGroup->GetCorrespondingScoreStem() != this)
        pGroup->SetCorrespondingScoreStem(this);
}

// Only unlinks; the group lives on and its deletion is up to the caller. An unknown group changes
// nothing.
void CDurationChunk::RemoveArticulationGroup(CMidiArticulationGroup* pGroup)
{
    if (!m_pMemberships)
        return;
    std::vector<CMidiArticulationGroup*>& groups = m_pMemberships->articulationGroups;
    const auto found = std::find(groups.begin(), groups.end(), pGroup);
    if (found == groups.end())
        return;
    groups.erase(found);
    if (pGroup->GetCorrespondingScoreStem() == this)
        pGroup->SetCorrespondingScoreStem(nullptr);
}

void CDurationChunk::RemoveAllArticulationGroups()
{
    // The groups belong to the chunk: they go with it and whenever its marks are made again.
    while (m_pMemberships && !m_pMemberships->articulationGroups.empty()) {
        // The front is read afresh on each pass because removal shifts the list: with A and B, A
        // goes first, then B has become the front. Each pass shortens the list by one, so the loop
        // ends.
        CMidiArticulationGroup* pGroup = m_pMemberships->articulationGroups.front();
        RemoveArticulationGroup(pGroup);
        delete pGroup;
    }
}

// Marks the whole measure rather than single groups, and does so even when the chunk has no
// articulation group.
void CDurationChunk::RecalculateArticulationGroups()
{
    const CMeasure* pMeasure = GetParentMeasure();
    if (CMidiMeasure* pMidiMeasure = pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr)
        pMidiMeasure->MarkForRecalculation(false);
}

} // namespace vq
