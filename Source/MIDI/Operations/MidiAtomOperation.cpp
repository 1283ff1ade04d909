/*
 * Ties a MIDI atom to its object by ids instead of pointers: IDsOfMeasure and IDsOfEvent record
 * the chain of containers, and FindPointers walks down it again through an IMidiLookup. The model
 * has to be set first, by SetDocument or from another atom. An id of 0 ends the walk at the part,
 * measure or event, but merely skips a system or track.
 */
#include "MIDI/Operations/MidiAtomOperation.h"

#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Operations/Core/MidiLookup.h"
#include "Score/Operations/Core/OperationDocument.h"

namespace vq {

CMidiAtomOperation::CMidiAtomOperation() = default;

void CMidiAtomOperation::SetDocument(IOperationDocument* pDocument)
{
    m_pMidi = pDocument ? pDocument->GetOperationMidi() : nullptr;
}

bool CMidiAtomOperation::IsTheSameKind(const CAtomOperation& other) const
{
    if (!CAtomOperation::IsTheSameKind(other))
        return false;
    const auto* pOther = dynamic_cast<const CMidiAtomOperation*>(&other);
    return pOther && pOther->m_nIDs == m_nIDs;
}

void CMidiAtomOperation::RemovePointers()
{
    m_objects = ObjectSet{};
}

// Success means that no followed id failed, not that a deep object was found. With depth
// kResolveTrack and ids {7, 0, 3, 9, 12}, part 7 and track 3 are looked up and the result is true
// while pMeasure and pEvent stay null.
bool CMidiAtomOperation::FindPointers(IMidiLookup* pMidi, const IDArray& ids, ObjectSet& objects) const
{
    const int32_t nDepth = m_nResolutionDepth;
    if (!pMidi)
        return false;
    if (ids[kPartSlot] == 0 || nDepth < kResolvePart)
        return true;

    objects.pPart = pMidi->LookupPart(ids[kPartSlot]);
    if (!objects.pPart)
        return false;

    const bool bFollowTrack = ids[kTrackSlot] != 0 && nDepth >= kResolveTrack;
    if (bFollowTrack)
        objects.pTrack = pMidi->LookupTrack(objects.pPart, ids[kTrackSlot]);
    if (ids[kSystemSlot] != 0 && nDepth > kResolvePart) {
        objects.pSystem = pMidi->LookupSystem(objects.pPart, ids[kSystemSlot]);
        if (!objects.pSystem)
            return false;
    }
    if (bFollowTrack && !objects.pTrack)
        return false;

    if (ids[kMeasureSlot] == 0 || nDepth < kResolveMeasure)
        return true;
    // The system is preferred as the container and the track serves when there is none; a measure
    // id with neither cannot be followed.
    if (objects.pSystem)
        objects.pMeasure = pMidi->LookupMeasure(objects.pSystem, ids[kMeasureSlot]);
    else if (objects.pTrack)
        objects.pMeasure = pMidi->LookupMeasure(objects.pTrack, ids[kMeasureSlot]);
    else
        return false;
    if (!objects.pMeasure)
        return false;

    if (nDepth < kResolveEvent || ids[kEventSlot] == 0)
        return true;
    objects.pEvent = pMidi->LookupEvent(objects.pMeasure, ids[kEventSlot]);
    return objects.pEvent != nullptr;
}

// The part is reached through the track, so a measure without a track gets part id 0, and
// FindPointers then returns true with nothing resolved.
CMidiAtomOperation::IDArray CMidiAtomOperation::IDsOfMeasure(const CMidiMeasure* pMeasure)
{
    CMidiAtomOperation::IDArray ids{};
    const CMidiTrack* pTrack = pMeasure ? pMeasure->GetTrack() : nullptr;
    const CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    ids[CMidiAtomOperation::kPartSlot] = pPart ? pPart->GetID() : 0;
    ids[CMidiAtomOperation::kSystemSlot] = pSystem ? pSystem->GetID() : 0;
    ids[CMidiAtomOperation::kTrackSlot] = pTrack ? pTrack->GetID() : 0;
    ids[CMidiAtomOperation::kMeasureSlot] = pMeasure ? pMeasure->GetID() : 0;
    return ids;
}

CMidiAtomOperation::IDArray CMidiAtomOperation::IDsOfEvent(const CMidiTrackEvent* pEvent)
{
    CMidiAtomOperation::IDArray ids = IDsOfMeasure(pEvent ? pEvent->GetMeasure() : nullptr);
    ids[CMidiAtomOperation::kEventSlot] = pEvent ? pEvent->GetID() : 0;
    return ids;
}

} // namespace vq
