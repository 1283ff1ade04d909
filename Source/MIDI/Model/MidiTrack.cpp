/*
 * Keeps one track of a MIDI part: a chain of measures, counts of the instruments in use, the end
 * of track and the name. Measures enter and leave through AppendMeasure, InsertMeasure and
 * RemoveMeasure, which also keep the counts, the end of track and the default program changes at
 * the start in step. The searches walk from measure to measure, and those by time begin at the
 * measure the part's systems give for that time. Times passed in count from the start of the part,
 * while an event stores its offset within its measure. Where the track mirrors a staff, naming,
 * inserting and removing go through the staff.
 */
#include "MIDI/Model/MidiTrack.h"

#include "MIDI/Events/MidiProgramChange.h"

#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiMetaText.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MeasurePrefetch.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Operations/OpMidiStructureAtoms.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vq {

namespace {

// Formats used by GetDisplayName. The arguments passed are unsigned numbers, the part before the
// track, followed by the name where there is one; a changed text has to take them in that order.
constexpr uint32_t kNumberNameID = 24759;
constexpr uint32_t kNumberID = 24758;
constexpr uint32_t kPartTrackNameID = 24757;
constexpr uint32_t kPartTrackID = 24756;
// This ID and those after it go to BeginOperation, one for each kind of operation started here.
constexpr uint32_t kCreateStaffID = 44112;
constexpr uint32_t kAddTrackID = 44170;
constexpr uint32_t kRemoveTrackID = 44171;
// "Insert automatic program change event" and "Remove automatic program change event".
constexpr uint32_t kInsertAutoProgramOperationID = 44172;
constexpr uint32_t kRemoveAutoProgramOperationID = 44173;

} // namespace

// Orders by ID and then by address, so two different instruments with the same ID stay different
// keys. Neither pointer may be null.
bool MidiInstrumentByID::operator()(const CMidiInstrument* a, const CMidiInstrument* b) const
{
    if (a->GetID() != b->GetID())
        return a->GetID() < b->GetID();
    // std::less gives a total order even for pointers to unrelated objects, which the plain
    // operator does not promise.
    return std::less<const CMidiInstrument*>()(a, b);
}

CMidiTrack::CMidiTrack(uint32_t id, CMidiPart* pPart, bool bTempoTrack)
    : CMidiRangeSelectionObject(id), m_pPart(pPart), m_bTempoTrack(bTempoTrack)
{}

CMidiTrack::~CMidiTrack()
{
    // An end of track in a measure goes with it; only a detached one is deleted here.
    if (m_pEOT && !m_pEOT->GetMeasure())
        delete m_pEOT;
    // Cleared before the measures go, so that nothing running during their deletion finds an end
    // of track through this member.
    m_pEOT = nullptr;
    // Each measure is unlinked before it is deleted, so the chain never leads to a deleted one.
    // RemoveMeasure is not used: its upkeep of slots, defaults and end of track would be wasted on
    // a track that is going away.
    while (ILinkedItem* pItem = m_measures.GetFirst()) {
        m_measures.Remove(pItem);
        delete CMidiMeasure::FromItem(pItem);
    }
    // Cleared after the measures are gone. The two cached entries point to counts inside these
    // tables, so they are reset together with them.
    m_usage.clear();
    m_noteUsage.clear();
    m_lastUsage = {};
    m_lastNoteUsage = {};
}

CMidi* CMidiTrack::GetMidi() const
{
    return m_pPart ? m_pPart->GetMidi() : nullptr;
}

int CMidiTrack::GetAbsTrackNo() const
{
    // The index counts within the part: index 2 in a part whose first track number is 5 gives 7.
    // Without a part the index stands alone.
    return m_pPart ? m_nIndex + m_pPart->GetFirstTrackNumber() : m_nIndex;
}

bool CMidiTrack::IsAutoDrums() const
{
    return m_pPart && m_pPart->GetAutoDrumTrack() == this;
}

CMidiMeasure* CMidiTrack::GetFirstMeasure() const
{
    ILinkedItem* pItem = m_measures.GetFirst();
    return pItem ? CMidiMeasure::FromItem(pItem) : nullptr;
}

CMidiMeasure* CMidiTrack::GetLastMeasure() const
{
    ILinkedItem* pItem = m_measures.GetLast();
    return pItem ? CMidiMeasure::FromItem(pItem) : nullptr;
}

CMidiMeasure* CMidiTrack::GetNextMeasure(const CMidiMeasure* pMeasure) const
{
    return pMeasure ? pMeasure->GetNextMeasure() : nullptr;
}

CMidiMeasure* CMidiTrack::GetPrevMeasure(const CMidiMeasure* pMeasure) const
{
    return pMeasure ? pMeasure->GetPrevMeasure() : nullptr;
}

// Walks the chain and counts, so the cost grows with the position. A null measure or one from
// another track gives -1.
int CMidiTrack::FindMeasure(const CMidiMeasure* pMeasure) const
{
    int nIndex = 0;
    for (const CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure(), ++nIndex) {
        if (p == pMeasure)
            return nIndex;
    }
    return -1;
}

// Zero or a negative position gives the first measure; a position past the end gives null.
CMidiMeasure* CMidiTrack::GetMeasureAtPos(int i) const
{
    CMidiMeasure* pMeasure = GetFirstMeasure();
    while (pMeasure && i-- > 0)
        pMeasure = pMeasure->GetNextMeasure();
    return pMeasure;
}

CMidiMeasure* CMidiTrack::GetMeasureByID(uint32_t id) const
{
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure()) {
        if (p->GetID() == id)
            return p;
    }
    return nullptr;
}

int CMidiTrack::FindMeasureByID(uint32_t id) const
{
    // An unknown ID becomes a null measure, for which FindMeasure returns -1.
    return FindMeasure(GetMeasureByID(id));
}

// The part finds the system that covers the time, and the system holds one slot per track. Null
// means that no system covers the time or that there is no part.
CMidiMeasure* CMidiTrack::GetMeasureForTime(int64_t nTime, bool bAtEnd) const
{
    const CMidiSystem* pSystem = m_pPart ? m_pPart->GetSystemForTime(nTime, bAtEnd) : nullptr;
    return pSystem ? pSystem->GetMeasureByTrack(this) : nullptr;
}

// Unlike GetMeasureForTime this may make the part grow by new systems, so it suits edits and not
// mere lookups.
CMidiMeasure* CMidiTrack::GetOrCreateMeasureForTime(int64_t nTime, bool bAtEnd)
{
    const CMidiSystem* pSystem = m_pPart ? m_pPart->GetOrCreateSystemForTime(nTime, bAtEnd) : nullptr;
    return pSystem ? pSystem->GetMeasureByTrack(this) : nullptr;
}

// Links both ways: the measure points to its system, and the system's slot for this track points
// to the measure. When the track's index lies outside the system's slots, only the first link is
// made.
void CMidiTrack::PlaceMeasure(CMidiMeasure* pMeasure, CMidiSystem* pSystem)
{
    pMeasure->SetSystem(pSystem);
    if (pSystem && m_nIndex >= 0 && m_nIndex < pSystem->GetNumMeasures())
        pSystem->SetMeasure(unsigned(m_nIndex), pMeasure);
}

bool CMidiTrack::AppendMeasure(CMidiMeasure* pMeasure, CMidiSystem* pSystem)
{
    StopPlaybackOnMidiChange();
    // The count is read before the new measure joins, so it equals the new measure's index. With 3
    // measures and 5 systems the measure goes into system 3, counted from zero; with 3 systems a
    // new one is appended.
    if (!pSystem && m_pPart) {
        pSystem = m_pPart->GetNumSystems() > GetNumMeasures() ? m_pPart->GetSystem(unsigned(GetNumMeasures()))
                                                              : m_pPart->AppendNewSystem(false);
    }
    PlaceMeasure(pMeasure, pSystem);
    m_measures.Append(pMeasure->AsItem());
    // Called after the measure has its system and its place in the chain, since it looks at the
    // first and last measure and at the last one's system.
    MeasureAdded(pMeasure);
    return true;
}

namespace {

bool MidiTrackHoldsDefaultProgram(const CMidiMeasure* pMeasure)
{
    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        if (auto* pProgram = MidiEventCast<CMidiProgramChange>(pEvent); pProgram && pProgram->IsDefault())
            return true;
    }
    return false;
}

// The events a score's mirror keeps at the start of a track: the default tempo at the start of
// the tempo track, and one default program change per instrument in use at the start of a
// staff's track. A fresh conversion puts them into the first measure; when that measure leaves
// the chain (with them or without them), or another one comes before it, or a measure holding
// them comes back behind it, they are put back where a fresh conversion has them: one per
// instrument still in use, at offset 0 of the first measure.
void MidiTrackKeepDefaultsInFirstMeasure(CMidiTrack& track)
{
    CMidi* pMidi = track.GetMidi();
    CMidiMeasure* pFirst = track.GetFirstMeasure();
    // Only the mirror of a score keeps these defaults. Other MIDI data, and a track without
    // measures, is left as it is.
    if (!pMidi || !pMidi->GetCorrespondingScore() || !pFirst)
        return;
    if (track.IsTempoTrack()) {
        if (pMidi->GetTempoTrack() == &track)
            pMidi->UpdateDefaultTempoEvent();
        return;
    }
    if (!track.GetCorrespondingStaff() && !track.IsAutoDrums())
        return;
    // The drum track's first measure also starts the drums' pan and volume: it is made again
    // as the first.
    if (track.IsAutoDrums())
        track.UpdateDrumTrack(pFirst->GetSystem());
    // Listed before the loop below changes anything, because taking events out or moving them
    // would disturb a search still running over the same measures.
    std::vector<CMidiProgramChange*> defaults;
    for (CMidiTrackEvent* pEvent = track.GetNextEvent(nullptr, CMidiTrackEvent::kProgramChange, 0); pEvent;
         pEvent = track.GetNextEvent(pEvent, CMidiTrackEvent::kProgramChange, 0)) {
        if (auto* pProgram = MidiEventCast<CMidiProgramChange>(pEvent); pProgram && pProgram->IsDefault())
            defaults.push_back(pProgram);
    }
    std::vector<const CMidiInstrument*> kept;
    // The first default change of each instrument stays and later ones go. With changes for A, A
    // and B, the first A is kept, the second is deleted, and B is moved to offset 0 of the first
    // measure unless it is there already.
    for (CMidiProgramChange* pProgram : defaults) {
        if (!pProgram->GetMeasure())
            continue; // taken out by the rule while a surplus one went
        const CMidiInstrument* pInstrument = pProgram->GetInstrument();
        if (std::find(kept.begin(), kept.end(), pInstrument) != kept.end()) {
            pProgram->RemoveSelfFromMeasure(pProgram->GetMeasure(), true);
            continue;
        }
        kept.push_back(pInstrument);
        if (pProgram->GetMeasure() == pFirst && pProgram->GetTime() == 0)
            continue;
        // Passing false takes the event out without deleting it. Its times are set while it
        // belongs to no measure, so it is filed in the first measure by its new offset.
        pProgram->RemoveSelfFromMeasure(pProgram->GetMeasure(), false);
        pProgram->SetTimes(0, 0);
        pFirst->InsertEvent(pProgram);
    }
    // Fills the remaining gap: an instrument still in use whose default change left together with
    // a removed measure.
    track.InsertAutoProgramChangesForUsedInstruments();
}

} // namespace

// The upkeep shared by AppendMeasure and InsertMeasure once a measure is in the chain. It counts
// the measure's instruments, settles the end of track and repairs the defaults at the start.
void CMidiTrack::MeasureAdded(CMidiMeasure* pMeasure)
{
    pMeasure->IncInstrumentUsage();
    // The measure may bring an end of track with it. AdoptEOT keeps the first one it gets, so
    // further ones stay plain events of their measures.
    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        if (auto* pEOT = MidiEventCast<CMidiMetaEOT>(pEvent))
            AdoptEOT(pEOT);
    }
    // While m_bHoldEOT is set, an end of track that already sits in a measure is not moved for
    // each added measure. The flag notes that a placement is due, and PlaceHeldEOT makes it up
    // once.
    if (m_bHoldEOT && m_pEOT && m_pEOT->GetMeasure())
        m_bEOTHeld = true;
    else
        UpdateEOTFromScore();
    // Two cases need repair: a measure put before the old first one, and one further back that
    // brings default program changes. The only measure of a track is neither, having no older
    // measure to take defaults from.
    const bool bNewFirst = pMeasure == GetFirstMeasure() && GetNumMeasures() > 1;
    if (bNewFirst || (pMeasure != GetFirstMeasure() && MidiTrackHoldsDefaultProgram(pMeasure)))
        MidiTrackKeepDefaultsInFirstMeasure(*this);
}

bool CMidiTrack::InsertMeasure(int nIndex, CMidiMeasure* pMeasure, CMidiSystem* pSystem)
{
    StopPlaybackOnMidiChange();
    // An index equal to the number of measures appends: with 4 measures, 0 to 4 are accepted, and
    // 5 is refused before the chain is touched.
    if (nIndex < 0 || nIndex > GetNumMeasures())
        return false;
    if (!pSystem && m_pPart)
        pSystem = m_pPart->GetSystem(unsigned(nIndex));
    PlaceMeasure(pMeasure, pSystem);
    CMidiMeasure* pBefore = nIndex < GetNumMeasures() ? GetMeasureAtPos(nIndex) : nullptr;
    m_measures.InsertBefore(pMeasure->AsItem(), pBefore ? pBefore->AsItem() : nullptr);
    MeasureAdded(pMeasure);
    return true;
}

// Takes a measure out of the chain and its system. bShiftFollowing moves the later measures one
// system forward to close the gap. Without bDeleteIt the measure lives on and belongs to the
// caller. A null measure or one of another track is refused with false.
bool CMidiTrack::RemoveMeasure(CMidiMeasure* pMeasure, bool bShiftFollowing, bool bDeleteIt)
{
    StopPlaybackOnMidiChange();
    if (!pMeasure || pMeasure->GetTrack() != this)
        return false;
    // Asked now, because by the time the answer is needed the measure is out of the chain and may
    // be deleted.
    const bool bWasFirst = pMeasure == GetFirstMeasure();
    // The end of track must not leave with the measure. In a mirrored part UpdateEOTFromScore
    // below makes one again at the end of the new last measure.
    if (m_pEOT && m_pEOT->GetMeasure() == pMeasure)
        m_pEOT->RemoveSelfFromMeasure(pMeasure, true);
    // A measure to be deleted drops its events. One that is kept holds on to them and only gives
    // back its instrument counts, which MeasureAdded takes up again if it returns.
    if (bDeleteIt)
        pMeasure->RemoveAllEvents(true);
    else
        pMeasure->DecInstrumentUsage();
    m_measures.Remove(pMeasure->AsItem());
    // The recalculator has to forget the measure, which may be deleted further down.
    if (m_pPart)
        m_pPart->GetRecalculator().RemoveDirtyMeasure(pMeasure);
    const int c = m_nIndex;
    CMidiSystem* pSystem = pMeasure->GetSystem();
    const auto validSlot = [c](const CMidiSystem* p) { return p && c >= 0 && c < p->GetNumMeasures(); };
    if (bShiftFollowing) {
        // With measures A, B and C in systems 1, 2 and 3, removing A puts B into system 1 and C
        // into system 2 and leaves the slot of system 3 empty. pSystem ends at the last system
        // emptied.
        for (CMidiSystem* pNext = pSystem ? pSystem->GetNextSystem() : nullptr; validSlot(pSystem) && validSlot(pNext);
             pNext = pNext->GetNextSystem()) {
            CMidiMeasure* pMoved = pNext->GetMeasure(unsigned(c));
            pSystem->SetMeasure(unsigned(c), pMoved);
            if (pMoved)
                pMoved->SetSystem(pSystem);
            pNext->SetMeasure(unsigned(c), nullptr);
            pSystem = pNext;
        }
    }
    // Without a shift the slot still holds the removed measure and is cleared. The comparison
    // protects a slot that holds something else by now.
    if (validSlot(pSystem) && pSystem->GetMeasure(unsigned(c)) == pMeasure)
        pSystem->SetMeasure(unsigned(c), nullptr);
    pMeasure->SetSystem(nullptr);
    UpdateEOTFromScore();
    if (bDeleteIt)
        delete pMeasure;
    // The next measure is the first now and has to take over the defaults that went with this one.
    if (bWasFirst)
        MidiTrackKeepDefaultsInFirstMeasure(*this);
    return true;
}

// Gives null both when nothing corresponds to the track and when the corresponding object is not a
// staff, so callers use it to tell whether the track mirrors a staff.
CStaff* CMidiTrack::GetCorrespondingStaff() const
{
    return dynamic_cast<CStaff*>(GetCorrespondingScoreObject());
}

void CMidiTrack::SetCorrespondingStaff(CStaff* pStaff)
{
    SetCorrespondingScoreObject(pStaff);
}

// The staff's name wins; m_strName counts only for a track without a staff.
CString CMidiTrack::GetName() const
{
    const CStaff* pStaff = GetCorrespondingStaff();
    return pStaff ? pStaff->GetName() : m_strName;
}

void CMidiTrack::SetName(const CString& strName)
{
    m_strName = strName;
    CStaff* pStaff = GetCorrespondingStaff();
    // The staff is written only when the name differs, so setting the name it already has leaves
    // it untouched.
    if (pStaff && std::strcmp(pStaff->GetName().GetString(), strName.GetString()) != 0)
        pStaff->SetNameDirect(strName);
}

void CMidiTrack::UpdateTrackName()
{
    // A staff's track is named by its staff: a track-name event entering or leaving the mirror
    // (each one the score's own text symbols make while the mirror is built) never renames it.
    if (GetCorrespondingStaff())
        return;
    // The first track-name event of the track decides. When there is none, the name becomes empty.
    const CMidiTrackEvent* pFirst = GetNextEvent(nullptr, CMidiTrackEvent::kMeta, CMidiMetaEvent::kTrackName);
    const auto* pName = MidiEventCast<CMidiTrackNameText>(pFirst);
    SetName(pName ? pName->GetText() : CString());
}

void CMidiTrack::SplitMidi0(const std::vector<CMidiTrack*>& tracks, CMidiTrack* pFallback)
{
    for (CMidiMeasure* pMeasure = GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure())
        pMeasure->SplitMidi0(tracks, pFallback);
}

void CMidiTrack::OpSetName(CScoreOperator* pOperator, const CString& strName)
{
    // The staff takes the same text as its name and as its abbreviation.
    if (CStaff* pStaff = GetCorrespondingStaff()) {
        pStaff->SetNameAndNameAbbr(pOperator, strName, strName);
        return;
    }
    // Without a staff the name lives in a track-name event: the first one is changed, or a new one
    // is inserted at offset 0 of the first measure. A track without measures has no place for it,
    // and nothing happens.
    CMidiMeasure* pFirstMeasure = GetFirstMeasure();
    if (!pFirstMeasure)
        return;
    CMidiTrackEvent* pFirst = GetNextEvent(nullptr, CMidiTrackEvent::kMeta, CMidiMetaEvent::kTrackName);
    if (auto* pName = MidiEventCast<CMidiTrackNameText>(pFirst))
        pName->OpChangeText(pOperator, strName);
    else
        CMidiMetaText::OpInsert(pOperator, CMidiMetaEvent::kTrackName, pFirstMeasure, 0, strName);
}

CString CMidiTrack::GetDisplayName(bool bShort) const
{
    // The track's index is shown as it stands, while the part number below is raised by one. Index
    // 3 in the first part shows as part 1, track 3, and a negative index shows as 0.
    const unsigned int n = static_cast<unsigned int>(m_nIndex < 0 ? 0 : m_nIndex);
    const CString strName = GetName();
    const CMidi* pMidi = GetMidi();
    CString strText;
    if (bShort || !pMidi || pMidi->GetNumParts() <= 1) {
        if (strName.IsEmpty())
            strText.Format(kNumberID, n);
        else
            strText.Format(kNumberNameID, n, strName.GetString());
        return strText;
    }
    // m_pPart cannot be null here: pMidi was reached through it and has been checked above.
    const unsigned int p = static_cast<unsigned int>(m_pPart->GetIndex() + 1);
    if (strName.IsEmpty())
        strText.Format(kPartTrackID, p, n);
    else
        strText.Format(kPartTrackNameID, p, n, strName.GetString());
    return strText;
}

void CMidiTrack::StopPlaybackOnMidiChange()
{
    if (m_pPart)
        m_pPart->StopPlaybackOnMidiChange();
}

void CMidiTrack::HighlightAll(bool bSelf)
{
    if (bSelf)
        Highlight();
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
        p->HighlightAll(bSelf);
}

void CMidiTrack::UnhighlightAll(bool bSelf)
{
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
        p->UnhighlightAll(bSelf);
    if (bSelf)
        Unhighlight();
}

// Selects a span of ticks counted from the start of the part. In the tests below a negative bound
// sets no limit on its side.
void CMidiTrack::SelectRange(long nStart, long nEnd, unsigned int nMask)
{
    if (!m_pPart || m_pPart->GetTotalTicks() <= nStart) {
        nStart = -1;
        nEnd = -1;
    }
    SetRange(nStart, nEnd);
    Select();
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure()) {
        const CMidiSystem* pSystem = p->GetSystem();
        if (!pSystem)
            continue;
        const int64_t s = pSystem->GetStartTime();
        const int64_t e = pSystem->GetEndTime();
        // A measure that ends at or before the start is skipped. Systems follow each other in
        // time, so the first one beginning at or after the end finishes the loop.
        if (nStart >= 0 && nStart >= e)
            continue;
        if (nEnd >= 0 && s >= nEnd)
            break;
        // The bounds become offsets within the measure and are not clipped: a range of 1000 to
        // 3000 reaches a measure starting at 1920 as -920 to 1080.
        p->SelectRange(long(nStart - s), long(nEnd - s), nMask);
    }
}

void CMidiTrack::SelectAll(bool bSelf)
{
    // Drops a partial range left by SelectRange.
    SetRange(-1, -1);
    if (bSelf)
        Select();
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
        p->SelectAll(bSelf);
}

void CMidiTrack::UnselectAll(bool bSelf)
{
    SetRange(-1, -1);
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
        p->UnselectAll(bSelf);
    if (bSelf)
        Unselect();
}

void CMidiTrack::ToCopyAll(bool bValue, bool bSelf)
{
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
        p->ToCopyAll(bValue, bSelf);
    if (bSelf)
        ToCopy(bValue);
}

void CMidiTrack::SelectedToCopyAll(bool bSelf)
{
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
        p->SelectedToCopyAll(bSelf);
    if (bSelf)
        SelectedToCopy();
}

bool CMidiTrack::TakesStyles() const
{
    return !m_bTempoTrack && !IsAutoDrums();
}

// The tempo track and the automatic drum track take no styles. A style refused there is neither
// stored nor deleted here.
void CMidiTrack::AddStyle(CMidiStyle* pStyle)
{
    if (!TakesStyles())
        return;
    m_styles.AddStyle(pStyle);
    RecalculateForStyles();
}

void CMidiTrack::RemoveStyle(MidiGroupType nType)
{
    if (!TakesStyles())
        return;
    m_styles.RemoveStyle(nType);
    RecalculateForStyles();
}

void CMidiTrack::OnStyleChanged()
{
    if (TakesStyles())
        RecalculateForStyles();
}

// Marks all measures first and recalculates once afterwards, instead of once per measure.
void CMidiTrack::RecalculateForStyles()
{
    for (CMidiMeasure* pMeasure = GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure())
        pMeasure->MarkForRecalculation(false);
    if (m_pPart)
        m_pPart->GetRecalculator().RecalculateDirtyMeasures(true);
}

int CMidiTrack::GetInstrumentUsage(CMidiInstrument* pInstrument) const
{
    const auto found = pInstrument ? m_usage.find(pInstrument) : m_usage.end();
    return found == m_usage.end() ? 0 : found->second;
}

int CMidiTrack::GetInstrumentNoteUsage(CMidiInstrument* pInstrument) const
{
    const auto found = pInstrument ? m_noteUsage.find(pInstrument) : m_noteUsage.end();
    return found == m_noteUsage.end() ? 0 : found->second;
}

// Returns the count by reference and makes an entry of zero for a new instrument. The last entry
// is remembered to save a lookup when the same instrument comes again. Whoever erases an entry
// must reset the remembered one, as DecUsage and DecNoteUsage do, or it would point to a count
// that is gone.
int32_t& CMidiTrack::CountOf(UsageTable& table, CountedEntry& last, CMidiInstrument* pInstrument)
{
    if (last.pInstrument != pInstrument || !last.pCount)
        last = {pInstrument, &table[pInstrument]};
    return *last.pCount;
}

void CMidiTrack::IncUsage(CMidiInstrument* pInstrument)
{
    if (!pInstrument)
        return;
    // The first use brings the default program change. The count is raised before that, so when
    // the new change counts as a use itself, the nested call sees 2 and inserts nothing more.
    if (++CountOf(m_usage, m_lastUsage, pInstrument) <= 1)
        InsertAutoProgramChangeFromScore(pInstrument);
}

namespace {

// The first default program change of the track that carries the instrument.
CMidiProgramChange* FindDefaultProgramChange(const CMidiTrack& track, const CMidiInstrument* pInstrument)
{
    for (CMidiTrackEvent* pEvent = track.GetNextEvent(nullptr, CMidiTrackEvent::kProgramChange, 0); pEvent;
         pEvent = track.GetNextEvent(pEvent, CMidiTrackEvent::kProgramChange, 0)) {
        auto* pProgram = MidiEventCast<CMidiProgramChange>(pEvent);
        if (pProgram && pProgram->IsDefault() && pProgram->GetInstrument() == pInstrument)
            return pProgram;
    }
    return nullptr;
}

} // namespace

void CMidiTrack::InsertAutoProgramChangeFromScore(CMidiInstrument* pInstrument)
{
    CMidiMeasure* pFirst = GetFirstMeasure();
    // Only tracks that mirror a staff and the automatic drum track get such changes, and there
    // must be a measure to hold them.
    if (!pInstrument || (!GetCorrespondingStaff() && !IsAutoDrums()) || !pFirst)
        return;
    // At most one default change per instrument is added, so calling this again for the same
    // instrument does no harm.
    if (FindDefaultProgramChange(*this, pInstrument))
        return;
    CMidi* pMidi = GetMidi();
    auto* pProgram = new CMidiProgramChange(pMidi ? pMidi->GenID() : 0);
    pProgram->SetTimes(0, 0);
    pProgram->SetDefault(true);
    pFirst->InsertEvent(pProgram);
    pProgram->SetInstrument(pInstrument);
}

void CMidiTrack::InsertAutoProgramChangesForUsedInstruments()
{
    // Listed first: each program change put in counts as a use of its instrument.
    std::vector<CMidiInstrument*> used;
    for (const auto& [pInstrument, nCount] : m_usage) {
        if (nCount > 0)
            used.push_back(pInstrument);
    }
    for (CMidiInstrument* pInstrument : used)
        InsertAutoProgramChangeFromScore(pInstrument);
}

void CMidiTrack::RemoveAutoProgramChangeFromScore(CMidiInstrument* pInstrument)
{
    if (!pInstrument || (!GetCorrespondingStaff() && !IsAutoDrums()) || !GetFirstMeasure())
        return;
    if (CMidiProgramChange* pProgram = FindDefaultProgramChange(*this, pInstrument))
        pProgram->RemoveSelfFromMeasure(pProgram->GetMeasure(), true);
}

void CMidiTrack::DecUsage(CMidiInstrument* pInstrument)
{
    const auto found = pInstrument ? m_usage.find(pInstrument) : m_usage.end();
    if (found == m_usage.end())
        return;
    if (found->second > 0)
        --found->second;
    // Copied, because the erase below makes the iterator invalid.
    const int nLeft = found->second;
    if (nLeft < 1) {
        m_usage.erase(found);
        m_lastUsage = {};
    }
    // One use left can be the default change itself. With one note and its default change the
    // count is 2; when the note goes it drops to 1, the change is removed as well, and with it the
    // last use.
    if (nLeft <= 1)
        RemoveAutoProgramChangeFromScore(pInstrument);
}

void CMidiTrack::NotifyNoteInstruments()
{
    CMidi* pMidi = GetMidi();
    if (IMidiDocument* pDocument = pMidi ? pMidi->GetDocument() : nullptr)
        pDocument->UpdateMidiViews(kNoteInstrumentsHint, nullptr);
}

// A note counts in both tables: in m_usage, which steers the default program changes, and in
// m_noteUsage. Views are told only when an instrument gets its first note on this track or loses
// its last.
void CMidiTrack::IncNoteUsage(CMidiInstrument* pInstrument)
{
    if (!pInstrument)
        return;
    IncUsage(pInstrument);
    if (++CountOf(m_noteUsage, m_lastNoteUsage, pInstrument) <= 1)
        NotifyNoteInstruments();
}

void CMidiTrack::DecNoteUsage(CMidiInstrument* pInstrument)
{
    if (!pInstrument)
        return;
    DecUsage(pInstrument);
    const auto found = m_noteUsage.find(pInstrument);
    if (found == m_noteUsage.end())
        return;
    if (--found->second < 1) {
        m_noteUsage.erase(found);
        m_lastNoteUsage = {};
        NotifyNoteInstruments();
    }
}

// Null starts at the first event of the track. At the end of a measure the search goes on in the
// next one that has events. An event that belongs to no measure has no successor.
CMidiTrackEvent* CMidiTrack::GetNextEvent(const CMidiTrackEvent* pEvent) const
{
    const CMidiMeasure* pMeasure = pEvent ? pEvent->GetMeasure() : GetFirstMeasure();
    if (pEvent) {
        if (!pMeasure)
            return nullptr;
        if (CMidiTrackEvent* pNext = pMeasure->GetNextEvent(pEvent))
            return pNext;
        pMeasure = pMeasure->GetNextMeasure();
    }
    for (; pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
        if (pMeasure->GetNumEvents() > 0)
            return pMeasure->GetEvent(0);
    }
    return nullptr;
}

// The same walk limited to one kind and subtype. Passing each result back in visits all matches in
// order; the event passed must still be in its measure.
CMidiTrackEvent* CMidiTrack::GetNextEvent(const CMidiTrackEvent* pEvent, uint32_t nKind, int nSubType) const
{
    const CMidiMeasure* pMeasure = pEvent ? pEvent->GetMeasure() : GetFirstMeasure();
    if (pEvent) {
        if (!pMeasure)
            return nullptr;
        if (CMidiTrackEvent* pNext = pMeasure->GetNextEvent(pEvent, nKind, nSubType))
            return pNext;
        pMeasure = pMeasure->GetNextMeasure();
    }
    // A search that goes past one measure may walk the whole track (a track without a program
    // change): the measures ahead of it are asked for from then on.
    bool bWalking = false;
    for (; pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
        if (bWalking)
            PrefetchMeasuresAhead(pMeasure);
        bWalking = true;
        if (CMidiTrackEvent* pNext = pMeasure->GetNextEvent(nullptr, nKind, nSubType))
            return pNext;
    }
    return nullptr;
}

// The mirror image of GetNextEvent: null starts at the last event of the track and the walk goes
// backwards.
CMidiTrackEvent* CMidiTrack::GetPrevEvent(const CMidiTrackEvent* pEvent) const
{
    const CMidiMeasure* pMeasure = pEvent ? pEvent->GetMeasure() : GetLastMeasure();
    if (pEvent) {
        if (!pMeasure)
            return nullptr;
        if (CMidiTrackEvent* pPrev = pMeasure->GetPrevEvent(pEvent))
            return pPrev;
        pMeasure = pMeasure->GetPrevMeasure();
    }
    for (; pMeasure; pMeasure = pMeasure->GetPrevMeasure()) {
        if (pMeasure->GetNumEvents() > 0)
            return pMeasure->GetEvent(pMeasure->GetNumEvents() - 1);
    }
    return nullptr;
}

CMidiTrackEvent* CMidiTrack::GetPrevEvent(const CMidiTrackEvent* pEvent, uint32_t nKind, int nSubType) const
{
    const CMidiMeasure* pMeasure = pEvent ? pEvent->GetMeasure() : GetLastMeasure();
    if (pEvent) {
        if (!pMeasure)
            return nullptr;
        if (CMidiTrackEvent* pPrev = pMeasure->GetPrevEvent(pEvent, nKind, nSubType))
            return pPrev;
        pMeasure = pMeasure->GetPrevMeasure();
    }
    for (; pMeasure; pMeasure = pMeasure->GetPrevMeasure()) {
        if (CMidiTrackEvent* pPrev = pMeasure->GetPrevEvent(nullptr, nKind, nSubType))
            return pPrev;
    }
    return nullptr;
}

namespace {

// Subtracting this from a track time gives the offset within the measure. A measure without a
// system counts as starting at 0.
int64_t SystemStart(const CMidiMeasure* pMeasure)
{
    return pMeasure->GetSystem() ? pMeasure->GetSystem()->GetStartTime() : 0;
}

} // namespace

CMidiTrackEvent* CMidiTrack::GetLastEventForTime(int64_t nTime) const
{
    const CMidiMeasure* pMeasure = GetMeasureForTime(nTime, false);
    // A time exactly at the end of the last system lies in no measure by the first lookup. The
    // second one, with bAtEnd, gives the measure that ends there.
    if (!pMeasure)
        pMeasure = GetMeasureForTime(nTime, true);
    if (!pMeasure)
        return nullptr;
    if (CMidiTrackEvent* pEvent = pMeasure->GetLastEventForTime(nTime - SystemStart(pMeasure), kMidiPlayTime))
        return pEvent;
    // Nothing in this measure comes early enough, so the last event of the nearest earlier measure
    // that has any is the answer.
    for (pMeasure = pMeasure->GetPrevMeasure(); pMeasure; pMeasure = pMeasure->GetPrevMeasure()) {
        if (pMeasure->GetNumEvents() > 0)
            return pMeasure->GetEvent(pMeasure->GetNumEvents() - 1);
    }
    return nullptr;
}

CMidiTrackEvent* CMidiTrack::GetLastEventForTime(int64_t nTime, uint32_t nKind, int nSubType) const
{
    const CMidiMeasure* pMeasure = GetMeasureForTime(nTime, false);
    if (!pMeasure)
        pMeasure = GetMeasureForTime(nTime, true);
    for (; pMeasure; pMeasure = pMeasure->GetPrevMeasure()) {
        if (CMidiTrackEvent* pEvent = pMeasure->GetLastEventForTime(nTime - SystemStart(pMeasure), nKind, nSubType))
            return pEvent;
    }
    return nullptr;
}

CMidiProgramChange* CMidiTrack::GetLastProgramForTime(int64_t nTime, int nChannel, int nDevice) const
{
    // The search finds events before the time given, so nTime + 1 includes a change exactly at
    // nTime. From there it goes back until channel and device both match, passing over changes for
    // other channels.
    for (CMidiTrackEvent* pEvent = GetLastEventForTime(nTime + 1, CMidiTrackEvent::kProgramChange, 0); pEvent;
         pEvent = GetPrevEvent(pEvent, CMidiTrackEvent::kProgramChange, 0)) {
        auto* pProgram = MidiEventCast<CMidiProgramChange>(pEvent);
        if (!pProgram)
            return nullptr;
        const CMidiInstrument* pInstrument = pProgram->GetInstrument();
        if (pInstrument && pInstrument->GetChannel() == nChannel && pInstrument->GetDevice() == nDevice)
            return pProgram;
    }
    return nullptr;
}

CMidiInstrument* CMidiTrack::GetLastInstrumentForTime(int64_t nTime, int nChannel, int nDevice) const
{
    const CMidiProgramChange* pProgram = GetLastProgramForTime(nTime, nChannel, nDevice);
    return pProgram ? pProgram->GetInstrument() : nullptr;
}

CMidiInstrument* CMidiTrack::GetDefaultInstrumentForTrack() const
{
    // Looks at the first program change and then at the first note. Only the first event of each
    // kind is asked, so one without an instrument leads on to the next source.
    for (const uint32_t nKind : {uint32_t(CMidiTrackEvent::kProgramChange), uint32_t(CMidiTrackEvent::kNoteOn)}) {
        const auto* pEvent = MidiEventCast<CMidiEvent>(GetNextEvent(nullptr, nKind, 0));
        if (CMidiInstrument* pInstrument = pEvent ? pEvent->GetInstrument() : nullptr)
            return pInstrument;
    }
    // Only an instrument the staff already has: one made here would belong to no list.
    if (const CStaff* pStaff = GetCorrespondingStaff()) {
        if (CMidiInstrument* pInstrument = pStaff->GetInstrument(0))
            return pInstrument;
    }
    // The last resort is the first entry in the usage table, and null when no instrument is in
    // use.
    return m_usage.empty() ? nullptr : m_usage.begin()->first;
}

CMidiInstrument* CMidiTrack::GetInstrumentForTrack(int64_t nTime) const
{
    // For a staff's track the time plays no part; elsewhere the last program change at or before
    // nTime decides, and there may be none.
    if (GetCorrespondingStaff())
        return GetDefaultInstrumentForTrack();
    const auto* pProgram =
        MidiEventCast<CMidiProgramChange>(GetLastEventForTime(nTime + 1, CMidiTrackEvent::kProgramChange, 0));
    return pProgram ? pProgram->GetInstrument() : nullptr;
}

CMidiTrackEvent* CMidiTrack::GetNextEventForTime(int64_t nTime) const
{
    // There is no second lookup with bAtEnd as in GetLastEventForTime: when no measure covers the
    // time, the result is null.
    const CMidiMeasure* pMeasure = GetMeasureForTime(nTime, false);
    if (!pMeasure)
        return nullptr;
    if (CMidiTrackEvent* pEvent = pMeasure->GetNextEventForTime(nTime - SystemStart(pMeasure), kMidiPlayTime))
        return pEvent;
    for (pMeasure = pMeasure->GetNextMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
        if (pMeasure->GetNumEvents() > 0)
            return pMeasure->GetEvent(0);
    }
    return nullptr;
}

CMidiTrackEvent* CMidiTrack::GetNextEventForTime(int64_t nTime, uint32_t nKind, int nSubType) const
{
    const CMidiMeasure* pMeasure = GetMeasureForTime(nTime, false);
    if (!pMeasure)
        return nullptr;
    if (CMidiTrackEvent* pEvent = pMeasure->GetNextEventForTime(nTime - SystemStart(pMeasure), nKind, nSubType))
        return pEvent;
    for (pMeasure = pMeasure->GetNextMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
        if (CMidiTrackEvent* pEvent = pMeasure->GetNextEvent(nullptr, nKind, nSubType))
            return pEvent;
    }
    return nullptr;
}

CMidiTrackEvent* CMidiTrack::GetEventForTime(int64_t nTime) const
{
    // The event after the last one before nTime is the only candidate. When nothing lies before
    // nTime, GetLastEventForTime gives null and GetNextEvent starts at the first event of the
    // track, so a match at the very start is found too.
    CMidiTrackEvent* pEvent = GetNextEvent(GetLastEventForTime(nTime));
    return pEvent && pEvent->GetAbsTime() == nTime ? pEvent : nullptr;
}

CMidiTrackEvent* CMidiTrack::GetEventForTime(int64_t nTime, uint32_t nKind, int nSubType) const
{
    CMidiTrackEvent* pEvent = GetNextEvent(GetLastEventForTime(nTime, nKind, nSubType), nKind, nSubType);
    return pEvent && pEvent->GetAbsTime() == nTime ? pEvent : nullptr;
}

void CMidiTrack::GetMeasureBeatForTime(int64_t nTime, int& nMeasure, int& nBeat, int* pTick) const
{
    if (m_pPart) {
        m_pPart->GetMeasureBeatForTime(nTime, nMeasure, nBeat, pTick);
        return;
    }
    // Without a part the outputs are still set, so callers never read unset values. pTick may be
    // null.
    nMeasure = 0;
    nBeat = 0;
    if (pTick)
        *pTick = 0;
}

int64_t CMidiTrack::GetTimeForMeasureBeat(int nMeasure, int nBeat, int nTick) const
{
    return m_pPart ? m_pPart->GetTimeForMeasureBeat(nMeasure, nBeat, nTick) : 0;
}

void CMidiTrack::SortByTime(MidiTimeType nType)
{
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
        p->SortByTime(nType);
}

void CMidiTrack::DetachMeasureEvents()
{
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
        p->DetachEvents();
}

// Moves an event to a time of the track, into another measure if need be. Notes go to MoveNote,
// where -1 keeps their length. bAtEnd lets a time on a measure boundary count as the end of the
// earlier measure.
bool CMidiTrack::MoveEvent(CMidiTrackEvent* pEvent, int64_t nTime, bool bAtEnd)
{
    if (!pEvent)
        return false;
    if (auto* pNote = MidiEventCast<CMidiNote>(pEvent))
        return MoveNote(pNote, nTime, -1);
    CMidiMeasure* pMeasure = pEvent->GetMeasure();
    if (pMeasure && pMeasure->GetTrack() == this && pEvent->GetAbsTime() == nTime)
        return true;
    if (pMeasure && pMeasure->GetSystem()) {
        const int64_t s = pMeasure->GetSystem()->GetStartTime();
        // At the end means the end of the measure before, not the start of this one.
        const bool bEndOfPrevious = bAtEnd && nTime == s && pMeasure->GetPrevMeasure();
        // For a measure of 1920 ticks starting at 1920, times 1920 to 3839 stay inside. With
        // bAtEnd 3840 fits as well, while 1920 then belongs to the measure before, if there is
        // one.
        if (s <= nTime && nTime < s + pMeasure->GetMeasureDuration() + (bAtEnd ? 1 : 0) && !bEndOfPrevious) {
            if (pEvent->GetTime() == nTime - s)
                return false;
            pEvent->SetTimes(nTime - s, nTime - s);
            pMeasure->SortEvent(pEvent, nullptr);
            return true;
        }
    }
    CMidiSystem* pSystem = m_pPart ? m_pPart->GetOrCreateSystemForTime(nTime, bAtEnd) : nullptr;
    CMidiMeasure* pTarget = pSystem ? pSystem->GetMeasureByTrack(this) : nullptr;
    // Without a measure to take it the event stays where it is rather than being lost.
    if (!pTarget)
        return false;
    if (pMeasure)
        pEvent->RemoveSelfFromMeasure(pMeasure, false);
    // Events store offsets: time 5000 in a system starting at 3840 becomes 1160. Both times are
    // set before the insertion, which files the event by them.
    const int64_t nOffset = nTime - pSystem->GetStartTime();
    pEvent->SetTimes(nOffset, nOffset);
    pTarget->InsertEvent(pEvent);
    return true;
}

CMidiProgramChange* CMidiTrack::OpInsertAutoProgramChange(CScoreOperator* pOperator, CMidiInstrument* pInstrument,
                                                          int64_t nTime)
{
    CMidiSystem* pSystem = m_pPart ? m_pPart->GetSystemForTime(nTime, false) : nullptr;
    CMidiMeasure* pMeasure = pSystem ? pSystem->GetMeasureByTrack(this) : nullptr;
    if (!pOperator || !pMeasure)
        return nullptr;
    // A change to the same instrument at or before nTime already does the job and is returned
    // without starting an operation. The break relies on the events being in time order.
    for (CMidiTrackEvent* pEvent = GetNextEvent(nullptr, CMidiTrackEvent::kProgramChange, 0); pEvent;
         pEvent = GetNextEvent(pEvent, CMidiTrackEvent::kProgramChange, 0)) {
        if (pEvent->GetAbsTime() > nTime)
            break;
        auto* pProgram = MidiEventCast<CMidiProgramChange>(pEvent);
        if (pProgram && pProgram->GetInstrument() == pInstrument)
            return pProgram;
    }
    pOperator->BeginOperation(kInsertAutoProgramOperationID);
    CMidiProgramChange* pProgram =
        CMidiProgramChange::OpInsert(pOperator, pMeasure, pInstrument, nTime - pSystem->GetStartTime(), true, 0);
    pOperator->FinishOperation();
    return pProgram;
}

void CMidiTrack::OpRemoveAutoProgramChange(CScoreOperator* pOperator, CMidiInstrument* pInstrument)
{
    // Removes only when a single use is left, so an instrument that notes still play keeps its
    // program change.
    if (!pOperator || !pInstrument || GetInstrumentUsage(pInstrument) != 1)
        return;
    CMidiTrackEvent* pEvent = GetNextEvent(nullptr, CMidiTrackEvent::kProgramChange, 0);
    while (pEvent) {
        // Fetched before the removal, because an event without a measure has no successor and the
        // loop would end early.
        CMidiTrackEvent* pFollowing = GetNextEvent(pEvent, CMidiTrackEvent::kProgramChange, 0);
        auto* pProgram = MidiEventCast<CMidiProgramChange>(pEvent);
        if (pProgram && pProgram->GetInstrument() == pInstrument) {
            pOperator->BeginOperation(kRemoveAutoProgramOperationID);
            pProgram->OpRemove(pOperator);
            pOperator->FinishOperation();
        }
        pEvent = pFollowing;
    }
}

// Moves a note and gives it a length in one step; a negative nDuration keeps the present length.
// Returns false when the note is null or finds no measure.
bool CMidiTrack::MoveNote(CMidiNote* pNote, int64_t nTime, int64_t nDuration)
{
    if (!pNote)
        return false;
    // The length of the whole tied chain, not only of this first piece.
    if (nDuration < 0)
        nDuration = pNote->GetTotalDuration(kMidiPlayTime);
    CMidiMeasure* pMeasure = pNote->GetMeasure();
    if (pMeasure && pMeasure->GetTrack() == this && pNote->GetAbsTime() == nTime
        && pNote->GetTotalDuration(kMidiPlayTime) == nDuration)
        return true;
    if (pMeasure && pMeasure->GetSystem()) {
        const int64_t s = pMeasure->GetSystem()->GetStartTime();
        // There is no bAtEnd for notes: one that starts exactly on a boundary belongs to the
        // measure beginning there.
        if (s <= nTime && nTime < s + pMeasure->GetMeasureDuration()) {
            if (pNote->GetTime() != nTime - s) {
                pNote->SetTimes(nTime - s, nTime - s);
                pMeasure->SortEvent(pNote, nullptr);
                // The end is filed again behind its note; one lying in another measure is left to
                // SetNoteLength.
                if (CMidiDurationEndEvent* pEnd = pNote->GetEnd(); pEnd && pEnd->GetMeasure() == pMeasure)
                    pMeasure->SortEvent(pEnd, pNote);
            }
            return SetNoteLength(pNote, nDuration);
        }
    }
    CMidiSystem* pSystem = m_pPart ? m_pPart->GetOrCreateSystemForTime(nTime, false) : nullptr;
    CMidiMeasure* pTarget = pSystem ? pSystem->GetMeasureByTrack(this) : nullptr;
    // Without a measure to take it the note stays where it is rather than being lost.
    if (!pTarget)
        return false;
    if (pMeasure)
        pNote->RemoveSelfFromMeasure(pMeasure, false);
    const int64_t nOffset = nTime - pSystem->GetStartTime();
    pNote->SetTimes(nOffset, nOffset);
    pTarget->InsertEvent(pNote);
    // Called once the note is in its new measure, because the split into tied pieces depends on
    // the room left there.
    return SetNoteLength(pNote, nDuration);
}

// Gives a note its total length and splits it at measure ends into a chain of tied pieces.
// Existing pieces are reused, missing ones made and surplus ones deleted. In measures of 1920
// ticks, a note at offset 1440 with length 3000 becomes pieces of 480, 1920 and 600. A note
// without a measure is refused.
bool CMidiTrack::SetNoteLength(CMidiNote* pNote, int64_t nDuration)
{
    CMidiMeasure* pMeasure = pNote ? pNote->GetMeasure() : nullptr;
    if (!pMeasure)
        return false;
    // The ticks from the note's start to the end of its measure, which is the longest it can be
    // without a tie.
    int64_t nRoom = pMeasure->GetMeasureDuration() - pNote->GetTime();
    // A note that ends within its own measure (its end counts to the measure) needs no system
    // after it; articulations and slurs reach here for every note they play.
    if (m_pPart && !(pMeasure->GetSystem() && nDuration >= 0 && nDuration <= nRoom))
        m_pPart->GetOrCreateSystemForTime(pNote->GetAbsTime() + nDuration, true);
    // The chain's end is held aside and given to whichever note ends the chain at last.
    CMidiDurationEndEvent* pEnd = pNote->GetTiedEnd();
    // A note alone that stays within its measure keeps its end where it is: holding it aside
    // would make the note a new end meanwhile, only to delete it again. The end is filed anew
    // after the note as it would be when given back.
    if (pEnd && nDuration > 0 && !pNote->GetNextTiedNote() && pEnd->GetMeasure() == pMeasure
        && !(nDuration > nRoom && pMeasure->GetNextMeasure())) {
        // Without a chain before it, the note's end is its own and stays: nothing is made or
        // dropped, and the end is filed once.
        if (!pNote->GetPrevTiedNote()) {
            pNote->SetLengthsKeepingEnd(nDuration);
            return true;
        }
        // A new length files the end anew after the note already, by its time; the display time
        // set here does not order it.
        const bool bFiled = pNote->GetDuration() != nDuration;
        pNote->SetDurations(nDuration, nDuration);
        pEnd->SetTimes(pNote->GetTime() + nDuration, pNote->GetDisplayTime() + nDuration);
        if (!bFiled)
            pMeasure->SortEvent(pEnd, pNote);
        return true;
    }
    if (pEnd) {
        // The end is released from its note, its measure and its owner, so nothing done to the
        // pieces below can delete it or move it.
        pNote->GetLastTiedNote()->SetEnd(nullptr);
        if (CMidiMeasure* pEndMeasure = pEnd->GetMeasure())
            pEnd->RemoveSelfFromMeasure(pEndMeasure, false);
        pEnd->SetOwner(nullptr);
    }
    CMidiNote* n = pNote;
    // New pieces take the instrument of the note they continue, which is in use already: the
    // document's assignment is brought up to date once, after the last of them.
    bool bNewPieces = false;
    // Each round fills the current measure and carries the rest into the next. In the last measure
    // of the track the loop stops, and the final piece keeps all that remains.
    while (nDuration > nRoom && pMeasure->GetNextMeasure()) {
        n->SetDurations(nRoom, nRoom);
        CMidiNote* pNext = n->GetNextTiedNote();
        const bool bNew = pNext == nullptr;
        if (bNew) {
            CMidi* pMidi = GetMidi();
            pNext = new CMidiNote(pMidi ? pMidi->GenID() : 0, *n);
            // The new piece makes no end of its own while the chain is still growing; the hold is
            // released for all pieces after the loop.
            pNext->HoldEnd(true);
            pNext->SetInstrumentInternal(n->GetInstrument());
            bNewPieces = true;
        }
        // A continued piece starts at the beginning of its measure.
        pNext->SetTimes(0, 0);
        pMeasure = pMeasure->GetNextMeasure();
        if (bNew) {
            pMeasure->InsertEvent(pNext);
            pNext->SetPrevTiedNote(n);
        } else {
            // A reused piece follows the instrument of the piece before it, so the whole chain
            // plays with one. It stays in its measure if that is the right one and moves
            // otherwise.
            pNext->SetInstrument(n->GetInstrument());
            if (pNext->GetMeasure() == pMeasure) {
                pMeasure->SortEvent(pNext, nullptr);
            } else {
                if (CMidiMeasure* pOld = pNext->GetMeasure())
                    pNext->RemoveSelfFromMeasure(pOld, false);
                pMeasure->InsertEvent(pNext);
            }
        }
        nDuration -= nRoom;
        n = pNext;
        // Later pieces start at offset 0 and have the full measure to fill.
        nRoom = pMeasure->GetMeasureDuration();
    }
    n->SetDurations(nDuration, nDuration);
    // Pieces left over from a longer note are deleted. The following piece is read first, since
    // the current one is gone after its removal.
    for (CMidiNote* pSurplus = n->GetNextTiedNote(); pSurplus;) {
        CMidiNote* pFollowing = pSurplus->GetNextTiedNote();
        if (CMidiMeasure* pSurplusMeasure = pSurplus->GetMeasure())
            pSurplus->RemoveSelfFromMeasure(pSurplusMeasure, true);
        else
            delete pSurplus;
        pSurplus = pFollowing;
    }
    if (bNewPieces) {
        for (CMidiNote* pPiece = pNote; pPiece; pPiece = pPiece->GetNextTiedNote())
            pPiece->HoldEnd(false);
        if (CMidi* pMidi = GetMidi())
            pMidi->UpdateInstrumentAssignment();
    }
    if (pEnd) {
        CMidiNote* pLast = pNote->GetLastTiedNote();
        // The last piece may have got an end of its own meanwhile; that one is dropped before the
        // held one is put in its place.
        pLast->RemoveEnd();
        pLast->SetEnd(pEnd);
        if (pLast != pNote) {
            // In a chain of several pieces the end refers back to the first note, the one the
            // caller knows.
            pEnd->SetOrigin(pNote);
            pEnd->SetDisplayTime(0);
        }
    } else {
        pNote->GetLastTiedNote()->UpdateEndEvent();
    }
    return true;
}

// Files the events anew after a change of the measure length. A track that mirrors the score is
// only marked, since its content is recalculated from there. For other tracks the events keep
// their ticks and go to whichever measure now covers them.
void CMidiTrack::ChangeDivision(int64_t nOld, int64_t)
{
    const bool bScoreTrack =
        GetCorrespondingStaff() || ((IsAutoDrums() || m_bTempoTrack) && m_pPart && m_pPart->GetCorrespondingPart());
    if (bScoreTrack) {
        for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
            p->MarkForRecalculation(false);
        return;
    }
    struct Placed
    {
        CMidiTrackEvent* pEvent;
        int64_t nTime;
    };
    // Collected before anything moves, since moving an event changes the very lists being read.
    std::vector<Placed> events;
    int64_t nStart = 0;
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure()) {
        for (CMidiTrackEvent* pEvent : p->GetEvents()) {
            // Note ends move with their notes, tied notes with the first of their chain, and a
            // time-signature marker stays at the start of its system.
            const auto* pNote = MidiEventCast<CMidiNote>(pEvent);
            if (pEvent->GetEventType() != CMidiTrackEvent::kNoteOff && !MidiEventCast<CMidiTimeSignature>(pEvent)
                && !(pNote && pNote->GetPrevTiedNote()))
                events.push_back({pEvent, pEvent->GetTime() + nStart});
        }
        // Starts are summed with the old measure length. An event at offset 100 of the third
        // measure of 1920 ticks has time 3940; with measures of 960 ticks it lands at offset 100
        // of the fifth.
        nStart += p->GetSystem() ? p->GetSystem()->GetMeasureDuration(nOld) : 0;
    }
    for (const Placed& placed : events) {
        // Off by one, so that the move always places the event anew.
        placed.pEvent->SetTime(placed.nTime + 1);
        // The end of track is placed at a measure's end, so it stays on the boundary and does not
        // slip into the next measure.
        MoveEvent(placed.pEvent, placed.nTime, placed.pEvent == m_pEOT);
    }
}

void CMidiTrack::AdoptEOT(CMidiMetaEOT* pEOT)
{
    if (!m_pEOT)
        m_pEOT = pEOT;
}

void CMidiTrack::PlaceEOT(int64_t nTime)
{
    // Any placement replaces the one held back.
    m_bEOTHeld = false;
    if (!m_pEOT) {
        CMidi* pMidi = GetMidi();
        m_pEOT = new CMidiMetaEOT(pMidi ? pMidi->GenID() : 0);
    }
    // MoveEvent also returns false for an event that is already in place, so the measure is
    // checked too. Only an end of track that found no measure is deleted.
    if (!MoveEvent(m_pEOT, nTime, true) && !m_pEOT->GetMeasure()) {
        delete m_pEOT;
        m_pEOT = nullptr;
    }
}

void CMidiTrack::UpdateEOTFromScore()
{
    // In a part that mirrors no score part the end of track stays where it is. Otherwise it
    // follows the end of the last measure's system.
    if (m_pPart && !m_pPart->GetCorrespondingPart())
        return;
    const CMidiMeasure* pLast = GetLastMeasure();
    if (pLast && pLast->GetSystem())
        PlaceEOT(pLast->GetSystem()->GetEndTime());
}

void CMidiTrack::PlaceHeldEOT()
{
    if (m_bEOTHeld)
        UpdateEOTFromScore();
    // UpdateEOTFromScore can return without placing anything, so the flag is cleared here in every
    // case.
    m_bEOTHeld = false;
}

void CMidiTrack::SetEOT(int64_t nTime)
{
    if (GetLastMeasure())
        PlaceEOT(nTime);
}

// Takes the later of the play and display time of the last event, whatever its kind, and not the
// time of m_pEOT. Empty measures are skipped, and a track without events gives 0.
int64_t CMidiTrack::GetAbsEOTTime() const
{
    for (const CMidiMeasure* p = GetLastMeasure(); p; p = p->GetPrevMeasure()) {
        if (p->GetNumEvents() > 0) {
            const CMidiTrackEvent* pLast = p->GetEvent(p->GetNumEvents() - 1);
            return std::max(pLast->GetAbsTime(), pLast->GetAbsDisplayTime());
        }
    }
    return 0;
}

// In a mirrored part the end is placed directly and the operator is not used. Elsewhere the change
// goes through the operator. With the last event at 2000 in a system from 1920 to 3840, the end
// goes to 3840 with bToMeasureEnd and to 2000 without.
void CMidiTrack::OpUpdateEOT(CScoreOperator* pOperator, bool bToMeasureEnd)
{
    if (m_pPart && m_pPart->GetCorrespondingPart()) {
        UpdateEOTFromScore();
        return;
    }
    if (!m_pPart || !pOperator)
        return;
    int64_t nTime = GetAbsEOTTime();
    CMidiSystem* pSystem = m_pPart->GetSystemForTime(nTime, true);
    CMidiMeasure* pMeasure = pSystem ? pSystem->GetMeasureByTrack(this) : nullptr;
    if (!pMeasure)
        return;
    if (bToMeasureEnd)
        nTime = pSystem->GetEndTime();
    if (m_pEOT)
        m_pEOT->OpChangeTime(pOperator, nTime);
    else
        AdoptEOT(CMidiMetaEOT::OpInsert(pOperator, pMeasure, nTime - pSystem->GetStartTime()));
}

void CMidiTrack::OnEOTDeleted(CMidiMetaEOT* pEOT)
{
    // Only the adopted end of track is forgotten; another one in the measures can be deleted
    // without losing it.
    if (m_pEOT == pEOT)
        m_pEOT = nullptr;
}

void CMidiTrack::RecalculateAll(bool bFull)
{
    if (m_pPart)
        m_pPart->GetRecalculator().RecalculateDirtyMeasures(bFull);
}

bool CMidiTrack::HasSelected() const
{
    if (IsSelected())
        return true;
    for (const CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure()) {
        if (p->HasSelected())
            return true;
    }
    return false;
}

// In a part that mirrors the score a new staff is created, and the track returned is the one that
// corresponds to it. Elsewhere a track is added directly. Null means that nothing was added.
CMidiTrack* CMidiTrack::OpInsert(CScoreOperator* pOperator, CMidiPart* pPart, int nIndex, const CString& strName)
{
    if (!pOperator || !pPart)
        return nullptr;
    if (CPart* pScorePart = pPart->GetCorrespondingPart()) {
        CSystemManager* pManager = pScorePart->GetSystemManager();
        if (!pManager)
            return nullptr;
        // Staffs count one lower than tracks: index 3 looks up staff 2, and the new staff takes
        // its position. When there is no such staff, it goes behind the last one.
        const CStaff* pBefore = pManager->GetNoOssiaStaffRef(nIndex - 1);
        const int nPosition = pBefore ? pManager->FindStaffPosition(pBefore) : pManager->GetNumOfStaffs();
        pOperator->BeginOperation(kCreateStaffID);
        CStaff* pStaff = pScorePart->CreateNewStaff(pOperator, nPosition, STAFF_TYPE(0), nullptr);
        if (pStaff)
            pStaff->SetNameAndNameAbbr(pOperator, strName, strName);
        // Reached even when no staff was made, so the operation begun above is always closed.
        pOperator->FinishOperation();
        return pStaff ? pStaff->GetCorrespondingMidiTrack() : nullptr;
    }
    pOperator->BeginOperation(kAddTrackID);
    // The ID is drawn beforehand, so the track the atom adds can be found by it afterwards.
    const uint32_t nID = pOperator->GetNewID();
    pOperator->ExecuteAtom(std::make_unique<COpMidiTrackIns>(pPart, nID, nIndex, strName));
    CMidiTrack* pTrack = pPart->GetTrackByID(nID);
    if (pTrack) {
        // The new track gets a measure in each system of the part, so that lookups by time find
        // one for it.
        for (CMidiSystem* pSystem = pPart->GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem())
            CMidiMeasure::OpInsert(pOperator, pTrack, pSystem);
    }
    pOperator->FinishOperation();
    return pTrack;
}

void CMidiTrack::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator)
        return;
    if (CStaff* pStaff = GetCorrespondingStaff()) {
        // Read before the staff is removed, because this track may not outlive it.
        CMidi* pMidi = GetMidi();
        pStaff->Remove(pOperator);
        if (pMidi)
            pMidi->RearrangeScorePages();
        return;
    }
    pOperator->BeginOperation(kRemoveTrackID);
    while (CMidiMeasure* pLast = GetLastMeasure()) {
        const int nBefore = GetNumMeasures();
        pLast->OpRemove(pOperator);
        // Stops when a removal did not shorten the chain, which would otherwise keep the loop
        // running forever.
        if (GetNumMeasures() >= nBefore)
            break;
    }
    // The atom deletes this track.
    pOperator->ExecuteAtom(std::make_unique<COpMidiTrackDel>(this));
    // Only the operator is used from here on; no member of this track may be touched after the
    // atom has run.
    pOperator->FinishOperation();
}

// Like GetOrCreateMeasureForTime, but any system needed is made through the operator.
CMidiMeasure* CMidiTrack::OpCreateMeasureForTime(CScoreOperator* pOperator, int64_t nTime, bool bAtEnd)
{
    CMidiSystem* pSystem = m_pPart ? m_pPart->OpCreateSystemForTime(pOperator, nTime, bAtEnd) : nullptr;
    return pSystem ? pSystem->GetMeasureByTrack(this) : nullptr;
}

void CMidiTrack::OpRemoveSelected(CScoreOperator* pOperator)
{
    for (CMidiMeasure* p = GetFirstMeasure(); p; p = p->GetNextMeasure())
        p->OpRemoveSelected(pOperator);
}

} // namespace vq
