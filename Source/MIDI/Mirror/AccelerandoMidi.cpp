// The tempo span's side of its MIDI ramp: where the span sounds and which notes the ramp's group
// holds.

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Groups/MidiTempoGroups.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>

namespace vq {

namespace {

// Follows the score's own links from event to measure to system and only then crosses to the MIDI
// side. A null event or a gap anywhere on the way gives null, which callers take as having no
// place in time.
const CMidiSystem* EventMidiSystem(const CVerticalEventChunk* pEvent)
{
    const CMeasure* pMeasure = pEvent ? pEvent->GetMeasure() : nullptr;
    const CSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    return pSystem ? pSystem->GetCorrespondingMidiSystem() : nullptr;
}

CMidiMeasure* EventMidiMeasure(const CVerticalEventChunk* pEvent)
{
    const CMeasure* pMeasure = pEvent ? pEvent->GetMeasure() : nullptr;
    return pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr;
}

// Calls fn once for each note of the event that has a MIDI note, so fn never receives null. The
// event itself must not be null, unlike in the two helpers above. The next note is looked up from
// the current one after fn returns, so fn must leave the score's stems and notes in place.
template <class Fn>
void ForEachMidiNote(const CVerticalEventChunk* pEvent, Fn fn)
{
    for (CDurationChunk* pStem = pEvent->GetNextStem(nullptr); pStem; pStem = pEvent->GetNextStem(pStem)) {
        for (CNoteBaseChunk* pNote = pStem->GetNextNote(nullptr); pNote; pNote = pStem->GetNextNote(pNote)) {
            if (CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote())
                fn(pMidiNote);
        }
    }
}

} // namespace

// The span makes its ramp at once and owns it until the destructor deletes it, so the ramp exists
// before any event is associated.
CTempoChunkData::CTempoChunkData(uint32_t id, uint32_t tag) : CLongChunkData(id, tag)
{
    SetCorrespondingMidiAccelerando(new CMidiAccelerando(CMidiObject::kNoID));
}

CTempoChunkData::~CTempoChunkData()
{
    // The events are released first, while the ramp still exists.
    DeassociateAllVEs();
    // The ramp's tempo events leave the tempo track with it.
    delete GetCorrespondingMidiAccelerando();
}

CMidiAccelerando* CTempoChunkData::GetCorrespondingMidiAccelerando() const
{
    // Yields null both when there is no partner and when the partner is of another class, which is
    // why the methods below test the result.
    return dynamic_cast<CMidiAccelerando*>(GetCorrespondingMidiObject());
}

void CTempoChunkData::SetCorrespondingMidiAccelerando(CMidiAccelerando* pGroup)
{
    SetCorrespondingMidiObject(pGroup);
}

// Adds the onset of the first event, converted to a MIDI offset, to the start of its MIDI system.
// The result is 0 when the span has no first event or its system has no mirror.
int64_t CTempoChunkData::GetBeginMidiAbsTime() const
{
    const CVerticalEventChunk* pFirst = GetFirstVerticalEvent();
    const CMidiSystem* pSystem = EventMidiSystem(pFirst);
    if (!pSystem)
        return 0;
    // Clamping comes before the unsigned cast: a time of -5 becomes 0, where the bare cast would
    // give 4294967291.
    return pSystem->GetStartTime() + pSystem->GetMidiOffset(static_cast<uint32_t>(std::max(0, pFirst->GetTimePos())));
}

// The span ends where the last event stops sounding, not where it starts. With a system start of
// 1000, an offset of 480 and a duration of 240 the end is 1720. The system is that of the last
// event, which may differ from the first one's.
int64_t CTempoChunkData::GetEndMidiAbsTime() const
{
    const CVerticalEventChunk* pLast = GetLastVerticalEvent();
    const CMidiSystem* pSystem = EventMidiSystem(pLast);
    if (!pSystem)
        return 0;
    return pSystem->GetStartTime() + pSystem->GetMidiOffset(static_cast<uint32_t>(std::max(0, pLast->GetTimePos())))
           + pSystem->GetMidiDuration(static_cast<uint32_t>(std::max(0, pLast->GetMaxTimeDur(false))));
}

// Rebuilds the group from nothing: it is emptied, then filled from the associated events, so notes
// of events that left the span do not linger.
void CTempoChunkData::ReassociateMidi()
{
    CMidiAccelerando* pGroup = GetCorrespondingMidiAccelerando();
    if (!pGroup)
        return;
    pGroup->RemoveAllNotes();
    for (const CVerticalEventChunk* pEvent : GetAssociatedEvents())
        ForEachMidiNote(pEvent, [pGroup](CMidiNote* pNote) {
            // A MIDI note outside any measure has no place in the mirror yet and stays out of the
            // group.
            if (pNote->GetMeasure())
                pGroup->InsertNote(pNote);
        });
    // The tempo measures the ramp writes into join the notes' measures.
    pGroup->Reassociate();
    pGroup->MarkAllForRecalculation();
}

// Keeps the group in step with a single event that joins or leaves, without the full rebuild of
// ReassociateMidi.
void CTempoChunkData::MirrorEventNotes(CVerticalEventChunk* pEvent, bool bInsert)
{
    CMidiAccelerando* pGroup = GetCorrespondingMidiAccelerando();
    if (!pGroup || !pEvent)
        return;
    ForEachMidiNote(pEvent, [pGroup, bInsert](CMidiNote* pNote) {
        // Joining needs a note that lies in a measure; leaving does not, so a note already taken
        // out of its measure is still dropped from the group.
        if (bInsert && pNote->GetMeasure())
            pGroup->InsertNote(pNote);
        else if (!bInsert)
            pGroup->RemoveNote(pNote);
    });
    if (bInsert)
        pGroup->Reassociate();
    // The event's measure is marked in both cases, since its notes play differently with the ramp
    // and without it.
    if (CMidiMeasure* pMeasure = EventMidiMeasure(pEvent))
        pMeasure->MarkForRecalculation(false);
}

// Adds the notes of all the span's events and reassociates once at the end, where MirrorEventNotes
// would do so for each event. The group is not emptied first.
void CTempoChunkData::MirrorEventsNotes()
{
    CMidiAccelerando* pGroup = GetCorrespondingMidiAccelerando();
    if (!pGroup)
        return;
    for (CVerticalEventChunk* pEvent : m_events) {
        ForEachMidiNote(pEvent, [pGroup](CMidiNote* pNote) {
            if (pNote->GetMeasure())
                pGroup->InsertNote(pNote);
        });
    }
    pGroup->Reassociate();
    // Remembers only the measure of the previous event, which saves repeated marks for neighbours:
    // events in measures A, A, B mark A once and B once.
    CMidiMeasure* pMarked = nullptr;
    for (CVerticalEventChunk* pEvent : m_events) {
        CMidiMeasure* pMeasure = EventMidiMeasure(pEvent);
        if (pMeasure && pMeasure != pMarked)
            pMeasure->MarkForRecalculation(false);
        pMarked = pMeasure;
    }
}

// Marks the ramp's group first, so that the recalculation of the staff's track that follows takes
// the change in. The track is recalculated even when there is no group.
void CTempoChunkData::RecalculateMidiRamp()
{
    if (CMidiAccelerando* pGroup = GetCorrespondingMidiAccelerando())
        pGroup->MarkAllForRecalculation();
    const auto* pStaff = dynamic_cast<const CStaff*>(GetStaffObject());
    if (CMidiTrack* pTrack = pStaff ? pStaff->GetCorrespondingMidiTrack() : nullptr)
        pTrack->RecalculateAll(true);
}

} // namespace vq
