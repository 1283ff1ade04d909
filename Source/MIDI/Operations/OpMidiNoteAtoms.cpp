/*
 * Carries out undoable edits of one MIDI note: pitch with velocity, note-off velocity, total
 * duration, and time with duration. The first three pack old and new state into sets of three
 * numbers and hand them to Init; Apply unpacks a set, casts the event to a note and goes through
 * the static DoIt, which callers can also use without an atom. The last one keeps its own state,
 * since a move can change the ids that lead to the note and they have to be read again afterwards.
 */
#include "MIDI/Operations/OpMidiNoteAtoms.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiTrack.h"

namespace vq {

COpMidiNoteChg::COpMidiNoteChg(CMidiNote* pNote, int nPitch, int nVelocity)
{
    // The one velocity fills both the play and the display slot of the new set. A note with pitch
    // 60, play 80 and display 90 that is changed to 62 and 100 stores {60, 80, 90} and {62, 100,
    // 100}, so undo gives back 90 and not 80.
    Init(pNote,
         {pNote ? pNote->GetPitch() : 0, pNote ? pNote->GetVelocity() : 0, pNote ? pNote->GetDisplayVelocity() : 0},
         {nPitch, nVelocity, nVelocity});
}

bool COpMidiNoteChg::DoIt(CMidiNote* pNote, int nPitch, int nVelocity)
{
    return DoIt(pNote, nPitch, nVelocity, nVelocity);
}

bool COpMidiNoteChg::DoIt(CMidiNote* pNote, int nPitch, int nVelocity, int nDisplayVelocity)
{
    if (!pNote)
        return false;
    pNote->SetPitch(nPitch);
    pNote->SetVelocities(nVelocity, nDisplayVelocity, true);
    // The walk starts at the head of the chain, so notes tied before this one change as well as
    // those after it.
    if (!pNote->GetCorrespondingScoreNote()) {
        for (CMidiNote* p = pNote->GetFirstTiedNote(); p; p = p->GetNextTiedNote())
            p->SetPitch(nPitch);
    }
    return true;
}

std::unique_ptr<COpMidiEventValueChg> COpMidiNoteChg::MakeEmpty() const
{
    // The default constructor is protected, so make_unique could not reach it.
    return std::unique_ptr<COpMidiNoteChg>(new COpMidiNoteChg());
}

bool COpMidiNoteChg::Apply(CMidiTrackEvent* pEvent, const Values& values)
{
    // An event that is missing or is no note casts to null, and DoIt then answers false.
    return DoIt(dynamic_cast<CMidiNote*>(pEvent), int(values[0]), int(values[1]), int(values[2]));
}

COpMidiNoteOffChg::COpMidiNoteOffChg(CMidiNote* pNote, int nOffVelocity, int nDisplayOffVelocity)
{
    Init(pNote, {pNote ? pNote->GetOffVelocity() : 0, pNote ? pNote->GetDisplayOffVelocity() : 0, 0},
         {nOffVelocity, nDisplayOffVelocity, 0});
}

bool COpMidiNoteOffChg::DoIt(CMidiNote* pNote, int nOffVelocity, int nDisplayOffVelocity)
{
    if (!pNote)
        return false;
    pNote->SetOffVelocities(nOffVelocity, nDisplayOffVelocity, true);
    return true;
}

std::unique_ptr<COpMidiEventValueChg> COpMidiNoteOffChg::MakeEmpty() const
{
    return std::unique_ptr<COpMidiNoteOffChg>(new COpMidiNoteOffChg());
}

bool COpMidiNoteOffChg::Apply(CMidiTrackEvent* pEvent, const Values& values)
{
    return DoIt(dynamic_cast<CMidiNote*>(pEvent), int(values[0]), int(values[1]));
}

COpMidiEventDurationChg::COpMidiEventDurationChg(CMidiNote* pNote, int64_t nDuration)
{
    // Only the first slot is used; Apply passes it on without narrowing, as durations are 64-bit.
    Init(pNote, {pNote ? pNote->GetTotalDuration(kMidiPlayTime) : 0, 0, 0}, {nDuration, 0, 0});
}

bool COpMidiEventDurationChg::DoIt(CMidiNote* pNote, int64_t nDuration)
{
    CMidiTrack* pTrack = pNote ? pNote->GetTrack() : nullptr;
    return pTrack && pTrack->SetNoteLength(pNote, nDuration);
}

std::unique_ptr<COpMidiEventValueChg> COpMidiEventDurationChg::MakeEmpty() const
{
    return std::unique_ptr<COpMidiEventDurationChg>(new COpMidiEventDurationChg());
}

bool COpMidiEventDurationChg::Apply(CMidiTrackEvent* pEvent, const Values& values)
{
    return DoIt(dynamic_cast<CMidiNote*>(pEvent), values[0]);
}

COpMidiEventTimeDurationChg::COpMidiEventTimeDurationChg(CMidiNote* pNote, int64_t nTime, int64_t nDuration)
    : m_nOldTime(pNote && pNote->GetMeasure() ? pNote->GetAbsTime() : 0),
      m_nOldDuration(pNote ? pNote->GetTotalDuration(kMidiPlayTime) : 0), m_nNewTime(nTime), m_nNewDuration(nDuration)
{
    m_nIDs = IDsOfEvent(pNote);
    // Until a move succeeds, the inverse looks for the note where it was recorded.
    m_nNewIDs = m_nIDs;
    SetResolutionDepth(kResolveEvent);
}

std::unique_ptr<COperation> COpMidiEventTimeDurationChg::CreateInverted()
{
    std::unique_ptr<COpMidiEventTimeDurationChg> pInverse(new COpMidiEventTimeDurationChg());
    pInverse->m_nIDs = m_nNewIDs;
    pInverse->m_nNewIDs = m_nNewIDs;
    pInverse->m_nOldTime = m_nNewTime;
    pInverse->m_nOldDuration = m_nNewDuration;
    pInverse->m_nNewTime = m_nOldTime;
    pInverse->m_nNewDuration = m_nOldDuration;
    pInverse->SetResolutionDepth(kResolveEvent);
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiEventTimeDurationChg::Execute()
{
    ObjectSet objects;
    if (m_nIDs[kEventSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, objects) || !objects.pTrack)
        return false;
    auto* pNote = dynamic_cast<CMidiNote*>(objects.pEvent);
    if (!pNote || !objects.pTrack->MoveNote(pNote, m_nNewTime, m_nNewDuration))
        return false;
    // The move may have put the note into another measure; with the old ids the inverse would
    // search the wrong one.
    m_nNewIDs = IDsOfEvent(pNote);
    return true;
}

} // namespace vq
