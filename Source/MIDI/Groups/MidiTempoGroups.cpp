/*
 * Keeps automatic MIDI events in step with the score symbols they play: a tempo ramp along a span,
 * a slowed stretch with the tempo given back around a held stem or rest, and a modulation event
 * carrying a stem's average velocity. Tempos go to the system's tempo measure, so a group of one
 * stem or rest is filed there as well as in its own measure. A recalculation reads the times from
 * the score, looks up the tempo in force, then reuses, moves, creates or deletes the group's own
 * events. The fermata and the modulation group keep raw pointers to their events, which
 * RemoveAutomaticEvent clears.
 */
#include "MIDI/Groups/MidiTempoGroups.h"

#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"

#include <algorithm>

namespace vq {

namespace {

constexpr uint32_t kMetaKind = CMidiTrackEvent::kMeta;
constexpr int kTempoType = CMidiMetaEvent::kTempo;
constexpr int kModulationWheel = 1;

CMidiTempo* AsTempo(CMidiTrackEvent* pEvent)
{
    return dynamic_cast<CMidiTempo*>(pEvent);
}

// Null for a null measure or one without a system; the groups then have no place for a tempo.
CMidiMeasure* GroupTempoMeasure(const CMidiMeasure* pMeasure)
{
    const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    return pSystem ? pSystem->GetTempoMeasure() : nullptr;
}

CMidiTempo* DefaultTempoOf(const CMidiTrack* pTrack)
{
    const CMidi* pMidi = pTrack ? pTrack->GetMidi() : nullptr;
    return pMidi ? pMidi->GetDefaultTempoEvent() : nullptr;
}

// Without a CMidi behind the track the event is still created, but with kNoID.
uint32_t NewEventID(const CMidiTrack* pTrack)
{
    const CMidi* pMidi = pTrack ? pTrack->GetMidi() : nullptr;
    return pMidi ? pMidi->GenID() : CMidiObject::kNoID;
}

CMidiMeasure* MidiMeasureOfChunk(const CDurationChunk* pChunk)
{
    const CMeasure* pMeasure = pChunk ? pChunk->GetParentMeasure() : nullptr;
    return pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr;
}

// The stem's notes that have a MIDI note in a measure; a rest has none.
void InsertChunkNotes(CMidiNoteGroup& group, const CDurationChunk* pChunk)
{
    if (!pChunk || !pChunk->CanHaveNotes())
        return;
    for (CNoteBaseChunk* pNote = pChunk->GetNextNote(nullptr); pNote; pNote = pChunk->GetNextNote(pNote)) {
        CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote();
        if (pMidiNote && pMidiNote->GetMeasure())
            group.InsertNote(pMidiNote);
    }
}

// A group of one chunk belongs to the chunk's MIDI measure and to its system's tempo measure,
// whether or not it has notes there.
void JoinChunkMeasures(CMidiNoteGroup& group, CMidiMeasure* pMeasure)
{
    if (!pMeasure)
        return;
    pMeasure->AddGroup(&group);
    if (CMidiMeasure* pTempo = GroupTempoMeasure(pMeasure); pTempo && pTempo != pMeasure)
        pTempo->AddGroup(&group);
}

// Counterpart of JoinChunkMeasures. The same test keeps a measure that is itself the tempo measure
// from being handled twice.
void LeaveChunkMeasures(CMidiNoteGroup& group, CMidiMeasure* pMeasure)
{
    if (!pMeasure)
        return;
    pMeasure->RemoveGroup(&group);
    if (CMidiMeasure* pTempo = GroupTempoMeasure(pMeasure); pTempo && pTempo != pMeasure)
        pTempo->RemoveGroup(&group);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Accelerando

CTempoChunkData* CMidiAccelerando::GetCorrespondingScoreAccelerando() const
{
    return dynamic_cast<CTempoChunkData*>(GetCorrespondingScoreObject());
}

void CMidiAccelerando::SetCorrespondingScoreAccelerando(CTempoChunkData* pSpan)
{
    SetCorrespondingScoreObject(pSpan);
}

// The ramp's points lie in tempo measures, where the group may have no notes at all, so the tempo
// measure of each note measure counts as used too.
void CMidiAccelerando::GetUsedMeasures(std::vector<CMidiMeasure*>& measures) const
{
    std::vector<CMidiMeasure*> noteMeasures;
    CMidiNoteGroup::GetUsedMeasures(noteMeasures);
    measures.clear();
    for (CMidiMeasure* pMeasure : noteMeasures) {
        measures.push_back(pMeasure);
        if (CMidiMeasure* pTempo = GroupTempoMeasure(pMeasure); pTempo && pTempo != pMeasure)
            measures.push_back(pTempo);
    }
}

// Rewrites only the points that fall into the system of the given measure, so a span across
// several systems needs a call for each of them. Without a score span every added event is
// removed; without a tempo track the call changes nothing.
void CMidiAccelerando::RecalculateGroup(CMidiMeasure* pMeasure)
{
    const CTempoChunkData* pSpan = GetCorrespondingScoreAccelerando();
    if (!pSpan) {
        RemoveAddedEvents();
        return;
    }
    CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    CMidiMeasure* pTempoMeasure = GroupTempoMeasure(pMeasure);
    CMidiTrack* pTrack = pTempoMeasure ? pTempoMeasure->GetTrack() : nullptr;
    if (!pTrack)
        return;
    // nPos to nEnd is the slice of added events already in this tempo measure. The loop below
    // reuses them in order, inserts new ones when the slice runs out, and leaves in the slice
    // whatever is no longer needed.
    size_t nPos = GetFirstEventInMeasure(pTempoMeasure);
    size_t nEnd = GetEndEventInMeasure(pTempoMeasure);
    const int64_t s = pSpan->GetBeginMidiAbsTime();
    const int64_t e = pSpan->GetEndMidiAbsTime();
    const int64_t d = e - s;
    if (d > 0) {
        // The tempo in force at the span's start, not counting the ramp itself.
        const CMidiTrackEvent* pOwnFirst = GetAddedEvents().empty() ? nullptr : GetAddedEvents().front();
        CMidiTempo* pBase = AsTempo(pTrack->GetLastEventForTime(s, kMetaKind, kTempoType));
        // Moves on over further tempos up to and including s, so that the last of them is the
        // base. The walk stops at the ramp's own first point; taking that as the base would scale
        // an already scaled tempo again at each pass.
        for (CMidiTempo* pNext = AsTempo(pTrack->GetNextEvent(pBase, kMetaKind, kTempoType));
             pNext && pNext != pOwnFirst && pNext->GetAbsTime() <= s;
             pNext = AsTempo(pTrack->GetNextEvent(pNext, kMetaKind, kTempoType)))
            pBase = pNext;
        if (!pBase)
            pBase = DefaultTempoOf(pTrack);
        const int64_t nBPM = pBase ? pBase->GetBPM() : 120;
        // Kept beside the BPM so that the end of the span can restore the stored tempo itself
        // rather than one converted back from whole beats.
        const int64_t nBaseTempo = pBase ? pBase->GetTempo() : CMidiTempo::BPMToMidiTempo(120);
        // The span's values are percentages of the base: 120 BPM with a begin value of 80 gives
        // 96. Integer division drops any fraction.
        const int64_t nBegin = nBPM * pSpan->GetBeginValue() / 100;
        const int64_t nEndBPM = nBPM * pSpan->GetEndValue() / 100;
        // A span shorter than 10 would make the step h 0, which the remainder below would divide
        // by. Such a span, or one whose two tempos are equal, places nothing, and its earlier
        // points are removed after this block.
        if (d >= 10 && nBegin != nEndBPM) {
            const int64_t h = d / 10;
            const int64_t nSystemStart = pSystem->GetStartTime();
            const int64_t nSystemEnd = nSystemStart + pSystem->GetMeasureDuration();
            // The points stay on one grid counted from s, whichever system is being written. With
            // s 0, h 100 and a system starting at 250, t0 is 250 - 50 = 200 and the first point
            // falls at 300, where it would also fall without the system break.
            const int64_t t0 = s >= nSystemStart ? s : nSystemStart - ((nSystemStart - s) % h);
            const int64_t nLimit = std::min(e, nSystemEnd);
            CMidiTempo* pPlaced = nullptr;
            // Starting one step after t0 leaves s itself without a point. A point exactly on a
            // system boundary is written by the system that ends there, and the next one begins a
            // step later, so it is not written twice.
            for (int64_t p = t0 + h; p <= nLimit; p += h) {
                CMidiTempo* pTempo = nPos < nEnd ? AsTempo(GetAddedEvents()[nPos]) : nullptr;
                if (!pTempo) {
                    pTempo = new CMidiTempo(NewEventID(pTrack));
                    InsertAddedEvent(nPos, pTempo);
                    ++nEnd;
                }
                ++nPos;
                pTempo->SetAutomaticOwner(this);
                // Dividing by d - h lets the ramp reach its end value one step early, which frees
                // the last point for restoring the base. With s 0, d 1000, h 100 and a ramp from
                // 100 to 145 BPM, p 100 gives 105 and p 900 gives 145; p 1000 gives 150, which the
                // base tempo then replaces.
                pTempo->SetBPM(static_cast<long>(nBegin + (p - s) * (nEndBPM - nBegin) / (d - h)));
                pTrack->MoveEvent(pTempo, p, true);
                pPlaced = pTempo;
            }
            // The span ends in this system: its last point gives back the tempo before it.
            if (nSystemEnd >= e && pPlaced)
                pPlaced->SetTempo(nBaseTempo);
        }
    }
    // What is left of the slice comes from an earlier pass with more points in this system, or
    // from a ramp that no longer applies.
    RemoveRange(nPos, nEnd);
    RemoveEventsFromUnusedMeasures();
}

// ---------------------------------------------------------------------------------------------
// Groups of one stem or rest

CMidiMeasure* CMidiChunkGroup::GetChunkMeasure() const
{
    return MidiMeasureOfChunk(m_pChunk);
}

// Moves the group from one stem or rest to another, or detaches it when given null. Events go
// first, while the old chunk is still set. With the same chunk again, only the notes are collected
// anew.
void CMidiChunkGroup::SetCorrespondingScoreDurationChunk(CDurationChunk* pChunk)
{
    if (pChunk != m_pChunk) {
        RemoveOwnEvents();
        if (CDurationChunk* pOld = m_pChunk) {
            // Fetched before m_pChunk is cleared, because GetChunkMeasure goes through it and the
            // group could not leave its measures afterwards.
            CMidiMeasure* pOldMeasure = GetChunkMeasure();
            // Cleared first, so that the chunk's unlinking does not come back here.
            m_pChunk = nullptr;
            // The old chunk may already be linked to another group, and that link has to stay.
            if (GetChunkLink(pOld) == this)
                SetChunkLink(pOld, false);
            LeaveChunkMeasures(*this, pOldMeasure);
        }
        m_pChunk = pChunk;
        if (pChunk) {
            SetChunkLink(pChunk, true);
            JoinChunkMeasures(*this, GetChunkMeasure());
        }
    }
    ReassociateNotes();
}

void CMidiChunkGroup::ReassociateNotes()
{
    RemoveAllNotes();
    InsertChunkNotes(*this, m_pChunk);
    // Letting go of the last note let go of the measure too.
    JoinChunkMeasures(*this, GetChunkMeasure());
}

void CMidiChunkGroup::Reassociate()
{
    CMidiNoteGroup::Reassociate();
    ReassociateNotes();
}

// ---------------------------------------------------------------------------------------------
// Fermata

CMidiFermata::~CMidiFermata()
{
    RemoveTempos();
    // Done in this destructor because the link methods of this class can no longer be reached from
    // the base destructor, and the chunk would keep a pointer to a destroyed fermata.
    SetCorrespondingScoreDurationChunk(nullptr);
}

CMidiMeasure* CMidiFermata::GetTempoMeasure() const
{
    return GroupTempoMeasure(GetChunkMeasure());
}

CMidiChunkGroup* CMidiFermata::GetChunkLink(const CDurationChunk* pChunk) const
{
    return pChunk->GetCorrespondingMidiFermata();
}

void CMidiFermata::SetChunkLink(CDurationChunk* pChunk, bool bLink)
{
    pChunk->SetCorrespondingMidiFermata(bLink ? this : nullptr);
}

void CMidiFermata::GetUsedMeasures(std::vector<CMidiMeasure*>& measures) const
{
    measures.clear();
    CMidiMeasure* pMeasure = GetChunkMeasure();
    if (!pMeasure)
        return;
    measures.push_back(pMeasure);
    if (CMidiMeasure* pTempo = GroupTempoMeasure(pMeasure); pTempo && pTempo != pMeasure)
        measures.push_back(pTempo);
}

void CMidiFermata::MarkAllForRecalculation()
{
    if (CMidiMeasure* pMeasure = GetChunkMeasure())
        pMeasure->MarkForRecalculation(false);
}

void CMidiFermata::MarkMeasureForRecalculation(CMidiMeasure*)
{
    MarkAllForRecalculation();
}

// Called when an event of the group goes away by another route; forgetting it here keeps the slot
// from dangling, and the next recalculation creates a new tempo.
void CMidiFermata::RemoveAutomaticEvent(CMidiTrackEvent* pEvent)
{
    if (m_bRemoving)
        return;
    if (pEvent == m_pStartTempo)
        m_pStartTempo = nullptr;
    if (pEvent == m_pEndTempo)
        m_pEndTempo = nullptr;
}

// Empties the slot before deleting, and m_bRemoving makes RemoveAutomaticEvent return at once if
// the deletion reports back to this group.
void CMidiFermata::DeleteTempo(CMidiTempo*& pSlot)
{
    CMidiTempo* pTempo = pSlot;
    pSlot = nullptr;
    if (!pTempo)
        return;
    m_bRemoving = true;
    CMidiEventAddingGroup::DeleteOwnEvent(pTempo);
    m_bRemoving = false;
}

void CMidiFermata::RemoveTempos()
{
    DeleteTempo(m_pStartTempo);
    DeleteTempo(m_pEndTempo);
}

int64_t CMidiFermata::GetAbsStartTime() const
{
    const CMidiMeasure* pMeasure = GetChunkMeasure();
    // A fermata that is not placed in time gives 0 here and in GetAbsEndTime. Its stretch is then
    // empty, so GetEffectiveFermata does not choose it.
    if (!m_pChunk || !pMeasure || !pMeasure->GetSystem())
        return 0;
    int64_t nOffset = 0;
    CScore2Midi::GetMidiDuration(m_pChunk, pMeasure, nOffset);
    return pMeasure->GetSystem()->GetStartTime() + nOffset;
}

int64_t CMidiFermata::GetAbsEndTime() const
{
    const CMidiMeasure* pTempo = GetTempoMeasure();
    if (!m_pChunk || !pTempo || !pTempo->GetSystem())
        return 0;
    int64_t nOffset = 0;
    const int64_t nLength = CScore2Midi::GetMidiDuration(m_pChunk, pTempo, nOffset);
    return pTempo->GetSystem()->GetStartTime() + nOffset + nLength;
}

// The slow tempo this fermata asks for, or -1 when it slows nothing: no chunk, no fermata sign, a
// percentage below 1, no tempo measure or no length.
int64_t CMidiFermata::GetEffectiveBPM() const
{
    // The value is read as a signed byte, so 128 and above turn negative and count as no slowing.
    const int nPercent = static_cast<int8_t>(m_pChunk ? m_pChunk->GetFermataValue() : 0);
    const CMidiMeasure* pTempoMeasure = GetTempoMeasure();
    if (!m_pChunk || m_pChunk->GetFermata() == 0 || nPercent < 1 || !pTempoMeasure)
        return -1;
    int64_t nOffset = 0;
    if (CScore2Midi::GetMidiDuration(m_pChunk, pTempoMeasure, nOffset) <= 0)
        return -1;
    const CMidiTrack* pTrack = pTempoMeasure->GetTrack();
    const CMidiTempo* pBase = GetLastTempo(pTrack, m_pStartTempo, pTempoMeasure->GetSystem()->GetStartTime() + nOffset);
    if (!pBase)
        pBase = DefaultTempoOf(pTrack);
    const int64_t nBPM = pBase ? pBase->GetBPM() : 0;
    // Rounds to the nearest whole BPM: 50 % of 121 is 60.5, which becomes 61. The lower bound of 1
    // keeps a small percentage from giving a tempo of 0.
    return std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(nPercent * nBPM) / 100.0 + 0.5));
}

bool CMidiFermata::IsFromFermata(const CMidiTempo* pTempo)
{
    const CMidiNoteGroup* pOwner = pTempo ? pTempo->GetAutomaticOwner() : nullptr;
    return pOwner && pOwner->GetGroupType() == kMidiFermataGroup;
}

// Finds the tempo a fermata is measured against at nTime. When pOwn already stands at that time
// the search starts just before it; otherwise nTime + 1 lets a tempo exactly at nTime count. Null
// means that only fermata tempos, or none, were found, and the callers fall back to another tempo.
CMidiTempo* CMidiFermata::GetLastTempo(const CMidiTrack* pTrack, const CMidiTempo* pOwn, int64_t nTime)
{
    if (!pTrack)
        return nullptr;
    CMidiTempo* pTempo = nullptr;
    if (pOwn && pOwn->GetMeasure() && pOwn->GetAbsTime() == nTime)
        pTempo = AsTempo(pTrack->GetPrevEvent(pOwn, kMetaKind, kTempoType));
    else
        pTempo = AsTempo(pTrack->GetLastEventForTime(nTime + 1, kMetaKind, kTempoType));
    // Tempos written by fermatas are never the tempo a fermata slows down.
    while (pTempo && IsFromFermata(pTempo))
        pTempo = AsTempo(pTrack->GetPrevEvent(pTempo, kMetaKind, kTempoType));
    return pTempo;
}

// Finds the fermata, other than pOther, that is still holding at nTime. Fermatas of other tracks
// are found too, because JoinChunkMeasures files them in the system's tempo measure. Both
// comparisons are strict, so one that starts or ends exactly at nTime does not count; among
// several, the one ending last wins.
CMidiFermata* CMidiFermata::GetEffectiveFermata(const CMidiTrack* pTrack, const CMidiFermata* pOther, int64_t nTime)
{
    const CMidiMeasure* pTempoMeasure = pTrack ? GroupTempoMeasure(pTrack->GetMeasureForTime(nTime, true)) : nullptr;
    if (!pTempoMeasure)
        return nullptr;
    CMidiFermata* pBest = nullptr;
    int64_t nBestEnd = 0;
    for (CMidiNoteGroup* pGroup : pTempoMeasure->GetGroups()) {
        auto* pFermata = dynamic_cast<CMidiFermata*>(pGroup);
        if (!pFermata || pFermata == pOther)
            continue;
        const int64_t nEnd = pFermata->GetAbsEndTime();
        if (pFermata->GetAbsStartTime() < nTime && nTime < nEnd && (!pBest || nEnd > nBestEnd)) {
            pBest = pFermata;
            nBestEnd = nEnd;
        }
    }
    return pBest;
}

// Returns the event that is to carry the tempo at nTime, and the caller then sets its value. This
// is either the slot's own tempo, moved or newly created, or an automatic tempo of another group
// already standing there. In the second case the slot ends up null although a tempo is in place.
// pTrack must not be null.
CMidiTempo* CMidiFermata::PutTempo(CMidiTrack* pTrack, int64_t nTime, CMidiTempo*& pSlot, bool bAtEnd)
{
    CMidiTempo* pOwn = pSlot;
    CMidiMeasure* pMeasure = pTrack->GetMeasureForTime(nTime, bAtEnd);
    const int64_t nStart = pMeasure && pMeasure->GetSystem() ? pMeasure->GetSystem()->GetStartTime() : 0;
    CMidiTempo* pLast =
        pMeasure ? AsTempo(pMeasure->GetLastEventForTime(nTime - nStart + 1, kMetaKind, kTempoType)) : nullptr;
    CMidiTempo* pCandidate = pLast;
    if (pLast && pLast != pOwn && pLast->GetAbsTime() == nTime) {
        // The tempos at the time: own when it is among them or just before them, else the
        // earliest of them.
        CMidiTempo* pEarliest = pLast;
        // The walk goes back through the tempos at nTime. It checks for the own tempo before
        // comparing times, so an own tempo directly ahead of them is found as well; it is then
        // moved to nTime instead of giving way.
        pCandidate = nullptr;
        for (CMidiTempo* pTempo = pLast; pTempo;
             pTempo = AsTempo(pMeasure->GetPrevEvent(pTempo, kMetaKind, kTempoType))) {
            if (pTempo == pOwn) {
                pCandidate = pOwn;
                break;
            }
            if (pTempo->GetAbsTime() != nTime)
                break;
            pEarliest = pTempo;
        }
        if (!pCandidate)
            pCandidate = pEarliest;
    }
    if (pCandidate && pCandidate == pOwn && pOwn->GetAbsTime() == nTime)
        return pOwn;
    // Fermatas on two staves that start at 960 meet here: the first creates the tempo, the second
    // drops its own and sets the same event. A tempo without an automatic owner is not taken over,
    // and the group's own event is placed at the same time.
    if (pCandidate && pCandidate != pOwn && pCandidate->GetAbsTime() == nTime && pCandidate->GetAutomaticOwner()) {
        // Another group's tempo at the same time: one event carries the tempo.
        DeleteTempo(pSlot);
        return pCandidate;
    }
    if (!pSlot)
        pSlot = new CMidiTempo(NewEventID(pTrack));
    pSlot->SetAutomaticOwner(this);
    pTrack->MoveEvent(pSlot, nTime, bAtEnd);
    return pSlot;
}

// Writes the held tempo at the start of the stem or rest and a restoring one at its end. The
// measure passed in is ignored, since the whole fermata is worked out from its chunk; a repeated
// call finds the tempos already in place and sets them again.
void CMidiFermata::RecalculateGroup(CMidiMeasure*)
{
    const int nPercent = static_cast<int8_t>(m_pChunk ? m_pChunk->GetFermataValue() : 0);
    CMidiMeasure* pTempoMeasure = GetTempoMeasure();
    CMidiTrack* pTrack = pTempoMeasure ? pTempoMeasure->GetTrack() : nullptr;
    int64_t nOffset = 0;
    const int64_t nLength =
        m_pChunk && pTempoMeasure ? CScore2Midi::GetMidiDuration(m_pChunk, pTempoMeasure, nOffset) : 0;
    // Once the fermata has no effect, tempos from an earlier pass must go, or the slow tempo would
    // remain in the track.
    if (!m_pChunk || m_pChunk->GetFermata() == 0 || nPercent < 1 || !pTrack || nLength <= 0) {
        RemoveTempos();
        return;
    }
    const int64_t nStart = pTempoMeasure->GetSystem()->GetStartTime() + nOffset;
    const int64_t nEnd = nStart + nLength;
    const CMidiTempo* pBase = GetLastTempo(pTrack, m_pStartTempo, nStart);
    if (!pBase)
        pBase = DefaultTempoOf(pTrack);
    // Looked up at the end rather than copied from the base, so that a tempo change written during
    // the hold is in force afterwards. For a change from 120 to 90 under the fermata, the end
    // gives 90.
    const CMidiTempo* pAfter = GetLastTempo(pTrack, m_pStartTempo, nEnd);
    if (!pAfter)
        pAfter = pBase;
    const int64_t nBaseBPM = pBase ? pBase->GetBPM() : 120;
    // With a base of 120 BPM and 50 %, the held tempo is 60; it is never below 1.
    const long nHeld = std::max(1L, static_cast<long>(static_cast<double>(nBaseBPM * nPercent) / 100.0 + 0.5));
    int64_t nRestore = pAfter ? pAfter->GetTempo() : CMidiTempo::BPMToMidiTempo(120);
    // Ending inside a longer fermata hands over to its slow tempo.
    if (const CMidiFermata* pLonger = GetEffectiveFermata(pTrack, this, nEnd)) {
        const int64_t nLongerBPM = pLonger->GetEffectiveBPM();
        // The longer fermata only takes over when it is slower than the tempo that would follow.
        // If 120 would follow and the longer one holds at 60, the end is set to 60, and the longer
        // fermata's own end restores the tempo later.
        if (nLongerBPM > 0 && pAfter && nLongerBPM < static_cast<int64_t>(pAfter->GetBPM()))
            nRestore = CMidiTempo::BPMToMidiTempo(static_cast<long>(nLongerBPM));
    }
    // Both values are settled before the first PutTempo, which may move or delete this group's
    // tempos or hand back one that the lookups above have read.
    if (CMidiTempo* pStart = PutTempo(pTrack, nStart, m_pStartTempo, false))
        pStart->SetBPM(nHeld);
    if (CMidiTempo* pEndTempo = PutTempo(pTrack, nEnd, m_pEndTempo, true))
        pEndTempo->SetTempo(nRestore);
}

// ---------------------------------------------------------------------------------------------
// Velocity as modulation

CMidiVelocityAsMod::~CMidiVelocityAsMod()
{
    RemoveModWheel();
    // As with the fermata, the chunk has to be unlinked while this class's link methods can still
    // be reached.
    SetCorrespondingScoreDurationChunk(nullptr);
}

CMidiChunkGroup* CMidiVelocityAsMod::GetChunkLink(const CDurationChunk* pChunk) const
{
    return pChunk->GetCorrespondingMidiVelocityAsMod();
}

void CMidiVelocityAsMod::SetChunkLink(CDurationChunk* pChunk, bool bLink)
{
    pChunk->SetCorrespondingMidiVelocityAsMod(bLink ? this : nullptr);
}

void CMidiVelocityAsMod::RemoveAutomaticEvent(CMidiTrackEvent* pEvent)
{
    if (!m_bRemoving && pEvent == m_pEvent)
        m_pEvent = nullptr;
}

void CMidiVelocityAsMod::RemoveModWheel()
{
    CMidiControlEvent* pEvent = m_pEvent;
    m_pEvent = nullptr;
    if (!pEvent)
        return;
    // The pointer is already cleared; the flag also keeps RemoveAutomaticEvent from acting while
    // the event is being deleted.
    m_bRemoving = true;
    CMidiEventAddingGroup::DeleteOwnEvent(pEvent);
    m_bRemoving = false;
}

// Keeps a single controller event at the start of the stem, reusing it from pass to pass. A rest,
// a stem without notes or a measure without track or system has nothing to play, so the event is
// removed.
void CMidiVelocityAsMod::RecalculateGroup(CMidiMeasure*)
{
    CMidiMeasure* pMeasure = GetChunkMeasure();
    CMidiTrack* pTrack = pMeasure ? pMeasure->GetTrack() : nullptr;
    const CNoteBaseChunk* pFirst = m_pChunk && m_pChunk->CanHaveNotes() ? m_pChunk->GetNextNote(nullptr) : nullptr;
    if (!pFirst || !pTrack || !pMeasure->GetSystem()) {
        RemoveModWheel();
        return;
    }
    int64_t nOffset = 0;
    CScore2Midi::GetMidiDuration(m_pChunk, pMeasure, nOffset);
    if (!m_pEvent)
        m_pEvent = new CMidiControlEvent(NewEventID(pTrack));
    m_pEvent->SetAutomaticOwner(this);
    m_pEvent->SetControllerNumber(kModulationWheel);
    pTrack->MoveEvent(m_pEvent, pMeasure->GetSystem()->GetStartTime() + nOffset, false);
    const CMidiNote* pFirstMidi = pFirst->GetCorrespondingMidiNote();
    // The event follows the instrument of the stem's first note; when that note has no MIDI note
    // the instrument is reset to null.
    m_pEvent->SetInstrument(pFirstMidi ? pFirstMidi->GetInstrument() : nullptr);
    // Notes without a MIDI note do not count.
    int64_t nSum = 0;
    int64_t nCount = 0;
    for (const CNoteBaseChunk* pNote = m_pChunk->GetNextNote(nullptr); pNote; pNote = m_pChunk->GetNextNote(pNote)) {
        if (const CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote()) {
            nSum += pMidiNote->GetVelocity();
            ++nCount;
        }
    }
    // Integer division rounds the average down, so velocities 64 and 65 give 64. With no MIDI note
    // at all the value is 0, which also avoids dividing by zero.
    const int64_t nAverage = nCount > 0 ? nSum / nCount : 0;
    // Multiplies before dividing to keep precision: an average of 64 gives 64 * 16383 / 128 =
    // 8191, and 127 gives 16255.
    m_pEvent->SetValue(static_cast<int>(nAverage * 16383 / 128));
}

} // namespace vq
