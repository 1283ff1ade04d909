#include "MIDI/Model/MidiMeasure.h"

#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiLyricText.h"
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiMetaText.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Groups/MidiNoteGroup.h"
#include "MIDI/Groups/MidiRecalculator.h"
#include "MIDI/Groups/MidiSnapshot.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiEngine.h"
#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiStructureAtoms.h"
#include "MIDI/Walk/MidiComparers.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

namespace vq {

namespace {

// The room a measure's list of events takes with its first event.
constexpr size_t kFirstEventsRoom = 8;

constexpr uint32_t kAddMeasureID = 44176;
constexpr uint32_t kRemoveMeasureID = 44177;

// The groups of a measure as they stand before a walk during which a group may leave it.
using MeasureGroupsSnapshot = TMidiSnapshot<CMidiNoteGroup>;

// The last note kept on each voice and pitch of a measure in the overlap repair: the few a
// measure sounds, looked up in order.
class MeasureKeptNotes
{
public:
    CMidiNote*& Slot(int nKey)
    {
        for (size_t i = 0; i < m_nInline; ++i) {
            if (m_inline[i].nKey == nKey)
                return m_inline[i].pNote;
        }
        for (auto& entry : m_overflow) {
            if (entry.first == nKey)
                return entry.second;
        }
        if (m_nInline < m_inline.size()) {
            m_inline[m_nInline] = {nKey, nullptr};
            return m_inline[m_nInline++].pNote;
        }
        return m_overflow.emplace_back(nKey, nullptr).second;
    }

private:
    // Only the entries filed are read: left uninitialised, the room costs nothing to make.
    struct Entry
    {
        int nKey;
        CMidiNote* pNote;
    };
    std::array<Entry, 32> m_inline;
    size_t m_nInline = 0;
    std::vector<std::pair<int, CMidiNote*>> m_overflow;
};

// An event not listed yet, or its own anchor: taken out and filed after its anchor (or from the
// start), behind the events that go before it. Out of line, so that the common re-filing keeps
// its registers.
[[gnu::noinline]] void MeasureFileAnew(std::vector<CMidiTrackEvent*>& events, CMidiTrackEvent* pEvent,
                                       const CMidiTrackEvent* pAfter)
{
    events.erase(std::remove(events.begin(), events.end(), pEvent), events.end());
    auto scan = events.begin();
    if (pAfter) {
        scan = std::find(events.begin(), events.end(), pAfter);
        if (scan == events.end()) {
            events.push_back(pEvent);
            return;
        }
        ++scan;
    }
    const MidiTrackEventComparerSameSystem goesBefore;
    while (scan != events.end() && !goesBefore(pEvent, *scan))
        ++scan;
    events.insert(scan, pEvent);
}

} // namespace

CMidiMeasure::CMidiMeasure(uint32_t id) : CMidiRangeSelectionObject(id) {}

CMidiMeasure::~CMidiMeasure()
{
    // A measure deleted with its track leaves the pass that lists it, which would otherwise
    // reach it when it recalculates or forgets its measures.
    if (m_pDirtyIn)
        m_pDirtyIn->RemoveDirtyMeasure(this);
    RemoveAllEvents(true);
    // A group with notes elsewhere must not keep a measure that goes.
    RemoveAllGroups();
}

bool CMidiMeasure::AddGroup(CMidiNoteGroup* pGroup)
{
    if (!pGroup)
        return false;
    if (pGroup->AddMeasureAssociation(this))
        return true;
    if (std::find(m_groups.begin(), m_groups.end(), pGroup) != m_groups.end())
        return false;
    m_groups.insert(m_groups.begin(), pGroup);
    ++m_nGroupChanges;
    if (CMidiNoteGroup::MarksOtherMeasures(pGroup->GetGroupType()))
        ++m_nGroupsMarkingOthers;
    ResortGroups();
    return true;
}

bool CMidiMeasure::RemoveGroup(CMidiNoteGroup* pGroup)
{
    if (!pGroup || pGroup->RemoveMeasureAssociation(this))
        return true;
    const auto found = std::find(m_groups.begin(), m_groups.end(), pGroup);
    if (found != m_groups.end()) {
        m_groups.erase(found);
        ++m_nGroupChanges;
        if (CMidiNoteGroup::MarksOtherMeasures(pGroup->GetGroupType()))
            --m_nGroupsMarkingOthers;
    }
    return true;
}

void CMidiMeasure::RemoveAllGroups()
{
    while (!m_groups.empty()) {
        const size_t nBefore = m_groups.size();
        CMidiNoteGroup* pGroup = m_groups.front();
        RemoveGroup(pGroup);
        if (m_groups.size() == nBefore) {
            m_groups.erase(m_groups.begin());
            ++m_nGroupChanges;
            if (CMidiNoteGroup::MarksOtherMeasures(pGroup->GetGroupType()))
                --m_nGroupsMarkingOthers;
        }
    }
}

void CMidiMeasure::ResortGroups()
{
    // Mostly in order already: every recalculation asks, and a sort allocates. Groups of
    // different types, as most of a measure's are, are ordered without the comparer's call.
    const MidiGroupComparer byStart;
    const auto byTypeAndStart = [&byStart](const CMidiNoteGroup* a, const CMidiNoteGroup* b) {
        return a->GetGroupType() != b->GetGroupType() ? a->GetGroupType() < b->GetGroupType() : byStart(a, b);
    };
    if (!std::is_sorted(m_groups.begin(), m_groups.end(), byTypeAndStart))
        std::stable_sort(m_groups.begin(), m_groups.end(), byTypeAndStart);
}

void CMidiMeasure::RecalculateGroups()
{
    if (!GetTrack())
        return;
    const CMidiStylesGroup& styles = GetTrack()->GetStyles();
    styles.RecalculateFirst(this);
    ResortGroups();
    // A group may let go of this measure while it recalculates; until the list changes, every
    // group of the copy is still in it.
    const MeasureGroupsSnapshot groups(m_groups);
    const uint16_t nChanges = m_nGroupChanges;
    for (CMidiNoteGroup* pGroup : groups) {
        if (m_nGroupChanges == nChanges || std::find(m_groups.begin(), m_groups.end(), pGroup) != m_groups.end())
            pGroup->RecalculateGroup(this);
    }
    styles.RecalculateLast(this);
    if (!m_groups.empty()) {
        RepairOverlappedNotes();
        // Of the tempos groups wrote at one time only the last sounds: the others go.
        RepairOverlappedFermatas();
    }
    SortEvents();
}

void CMidiMeasure::RepairOverlappedNotes()
{
    constexpr int kVoices = 4;
    constexpr int kPitches = 128;
    const auto noteOf = [](CMidiTrackEvent* pEvent) { return MidiEventCast<CMidiNote>(pEvent); };
    // Notes overlap only at one pitch: a measure whose notes all differ in pitch has nothing to
    // repair, and is known by one look at each note.
    uint64_t pitchesSeen[kPitches / 64] = {};
    const bool bPitchShared = std::any_of(m_events.begin(), m_events.end(), [&](CMidiTrackEvent* pEvent) {
        const CMidiNote* pNote = noteOf(pEvent);
        const int nPitch = pNote ? pNote->GetPitch() : -1;
        if (nPitch < 0 || nPitch >= kPitches)
            return false;
        uint64_t& word = pitchesSeen[nPitch / 64];
        const uint64_t bit = uint64_t(1) << (nPitch % 64);
        const bool bSeen = (word & bit) != 0;
        word |= bit;
        return bSeen;
    });
    if (!bPitchShared)
        return;
    MeasureKeptNotes keptNotes;
    // Until the repair changes a note, the copy and the list hold the same events.
    bool bChanged = false;
    const auto deleteNote = [this](CMidiNote* pNote) {
        CMidiNote* pPrevAdded = pNote->GetPrevAddedNote();
        CMidiNote* pNextAdded = pNote->GetNextAddedNote();
        pNote->RemoveSelfFromMeasure(this, true);
        if (pPrevAdded && pNextAdded)
            pPrevAdded->SetNextAddedNote(pNextAdded);
    };
    const auto endOf = [](const CMidiNote* pNote) { return pNote->GetTime() + pNote->GetDuration(); };
    // Deleting a note deletes its end event as well, and a new length may make or drop an end:
    // once a note has changed, each entry is looked up before it is used.
    const TMidiSnapshot<CMidiTrackEvent, 32> events(m_events);
    for (CMidiTrackEvent* pEvent : events) {
        if (bChanged && FindEvent(pEvent) < 0)
            continue;
        CMidiNote* n = noteOf(pEvent);
        if (!n || (n->GetPrevTiedNote() && n->GetPrevTiedNote()->GetMeasure() == this))
            continue;
        const CMidiInstrument* pInstrument = n->GetInstrument();
        int nVoice = -1;
        if (!pInstrument || !pInstrument->GetCorrespondingScoreStaff(&nVoice))
            continue;
        const int nPitch = n->GetPitch();
        if (nVoice < 0 || nVoice >= kVoices || nPitch < 0 || nPitch >= kPitches)
            continue;
        CMidiNote*& slot = keptNotes.Slot(nVoice * kPitches + nPitch);
        CMidiNote* p = slot;
        if (!p || endOf(p) <= n->GetTime()) {
            slot = n;
            continue;
        }
        const int64_t nPEnd = endOf(p);
        const int64_t nNEnd = endOf(n);
        bool bDeletedN = false;
        bChanged = true;
        if (n->GetAutomaticOwner()) {
            if (n->GetPrevTiedNote() || nNEnd - nPEnd <= 0) {
                deleteNote(n);
                bDeletedN = true;
            } else {
                n->SetTime(nPEnd);
                n->SetDuration(nNEnd - nPEnd);
            }
        } else if (p->GetAutomaticOwner()) {
            if (!p->GetNextTiedNote() && p->GetTime() < n->GetTime())
                p->SetDuration(n->GetTime() - p->GetTime());
            else
                deleteNote(p);
        } else if (p->HasNoteGroups() && !p->GetNextTiedNote()) {
            if (p->GetTime() < n->GetTime())
                p->SetDuration(n->GetTime() - p->GetTime());
        } else if (n->HasNoteGroups() && !n->GetPrevTiedNote() && nNEnd > nPEnd) {
            n->SetTime(nPEnd);
            n->SetDuration(nNEnd - nPEnd);
        }
        slot = bDeletedN ? nullptr : n;
    }
}

void CMidiMeasure::CountEvent(CMidiTrackEvent* pEvent, bool bIn)
{
    CMidiEvent* pChannelEvent = MidiEventCast<CMidiEvent>(pEvent);
    CMidiInstrument* pInstrument = pChannelEvent ? pChannelEvent->GetInstrument() : nullptr;
    CMidiTrack* pTrack = GetTrack();
    if (!pInstrument || !pTrack)
        return;
    if (pChannelEvent->IsNoteKind())
        bIn ? pTrack->IncNoteUsage(pInstrument) : pTrack->DecNoteUsage(pInstrument);
    else
        bIn ? pTrack->IncUsage(pInstrument) : pTrack->DecUsage(pInstrument);
}

bool CMidiMeasure::InsertEvent(CMidiTrackEvent* pEvent)
{
    if (!pEvent)
        return false;
    if (pEvent->InsertSelfToMeasure(this))
        return true;
    // The run of events at the same offset is found by bisection and the event goes back through
    // it only past the events it goes before: what appending and a stable sort would give,
    // without sorting the whole list on every insertion.
    const int64_t nTime = pEvent->GetTime();
    const MidiTrackEventComparerSameSystem goesBefore;
    // A measure's first event takes room for a few: a file's reading and a score's conversion
    // fill measures event by event, and growing from one each time made allocations of its own.
    if (m_events.capacity() == 0)
        m_events.reserve(kFirstEventsRoom);
    auto place = m_events.end();
    if (m_events.empty() || m_events.back()->GetTime() <= nTime) {
        // At or after the last offset, as a reading in time order files most events: the run of
        // its offset is at the end, and no bisection is needed to find it.
        while (place != m_events.begin() && (*(place - 1))->GetTime() == nTime && goesBefore(pEvent, *(place - 1)))
            --place;
    } else {
        const auto byTime = [](const CMidiTrackEvent* p, int64_t t) { return p->GetTime() < t; };
        const auto runStart = std::lower_bound(m_events.begin(), m_events.end(), nTime, byTime);
        // The run's end by bisection as well: thousands of events at one offset (pieces of long
        // notes at a barline) would otherwise make each insertion walk them all.
        place = std::upper_bound(runStart, m_events.end(), nTime,
                                 [](int64_t t, const CMidiTrackEvent* p) { return t < p->GetTime(); });
        while (place != runStart && goesBefore(pEvent, *(place - 1)))
            --place;
    }
    m_events.insert(place, pEvent);
    CountEvent(pEvent, true);
    if (auto* pEOT = MidiEventCast<CMidiMetaEOT>(pEvent)) {
        if (CMidiTrack* pTrack = GetTrack())
            pTrack->AdoptEOT(pEOT);
    }
    return true;
}

bool CMidiMeasure::RemoveEvent(CMidiTrackEvent* pEvent, bool bDeleteIt)
{
    if (!pEvent)
        return false;
    if (pEvent->RemoveSelfFromMeasure(this, bDeleteIt))
        return true;
    // An event of another measure stays where it is, and alive.
    if (pEvent->GetMeasure())
        return false;
    PlayStateEventRemoved(pEvent);
    // An event is listed once. The search runs from the end, where the clearing below takes
    // every event from, so that a measure empties in linear time.
    const auto found = std::find(m_events.rbegin(), m_events.rend(), pEvent);
    const bool bListed = found != m_events.rend();
    if (bListed) {
        m_events.erase(std::next(found).base());
        CountEvent(pEvent, false);
    }
    if (bDeleteIt)
        delete pEvent;
    return true;
}

void CMidiMeasure::RemoveAllEvents(bool bDeleteThem)
{
    // The events leave first to last; the list is turned round so that each leaves from its end,
    // which moves nothing.
    std::reverse(m_events.begin(), m_events.end());
    while (!m_events.empty()) {
        CMidiTrackEvent* pEvent = m_events.back();
        if (!pEvent->RemoveSelfFromMeasure(this, bDeleteThem)) {
            // An entry whose event names another measure is dropped, so that the loop ends.
            m_events.pop_back();
        }
    }
}

void CMidiMeasure::DetachEvents()
{
    for (CMidiTrackEvent* pEvent : m_events)
        pEvent->DetachCorrespondingScoreObject();
}

void CMidiMeasure::SortEvents()
{
    // Mostly in order already (every converted or recalculated measure asks), and a stable sort
    // allocates its buffer each time.
    const MidiTrackEventComparerSameSystem byTime;
    if (!std::is_sorted(m_events.begin(), m_events.end(), byTime))
        std::stable_sort(m_events.begin(), m_events.end(), byTime);
}

void CMidiMeasure::SortEventsByDisplayTime()
{
    std::stable_sort(m_events.begin(), m_events.end(), MidiTrackEventComparerSameSystemByDisplayTime());
}

void CMidiMeasure::SortByTime(MidiTimeType nType)
{
    if (nType == kMidiDisplayTime)
        SortEventsByDisplayTime();
    else
        SortEvents();
}

void CMidiMeasure::SortEvent(CMidiTrackEvent* pEvent, CMidiTrackEvent* pAfter)
{
    if (!pEvent)
        return;
    // Filed where the removal and the scan below would file it, without taking it out first: the
    // walk passes over its own place, and the events between its old and new place move up by
    // one (an event is listed once). Every new length of a note files its end anew after the
    // note, which it mostly follows closely, so the lists are searched by hand. The anchor is
    // looked for from the back: a file's reading appends its notes, and every note it reads
    // files its end anew twice, so a search from the front made a measure of many notes
    // quadratic to read.
    CMidiTrackEvent** pList = m_events.data();
    const size_t nCount = m_events.size();
    const auto indexOf = [pList, nCount](const CMidiTrackEvent* p, size_t nFrom) {
        while (nFrom < nCount && pList[nFrom] != p)
            ++nFrom;
        return nFrom;
    };
    const auto lastIndexOf = [pList, nCount](const CMidiTrackEvent* p) {
        for (size_t n = nCount; n > 0; --n) {
            if (pList[n - 1] == p)
                return n - 1;
        }
        return nCount;
    };
    size_t nAt = nCount;
    size_t nScan = 0;
    if (!pAfter) {
        nAt = lastIndexOf(pEvent);
    } else if (pAfter != pEvent) {
        const size_t nAfter = lastIndexOf(pAfter);
        if (nAfter == nCount) {
            MeasureFileAnew(m_events, pEvent, pAfter);
            return;
        }
        // Not after its anchor, the event can only stand before it.
        nAt = indexOf(pEvent, nAfter + 1);
        if (nAt == nCount)
            nAt = indexOf(pEvent, 0);
        nScan = nAfter + 1;
    }
    if (nAt != nCount) {
        // Times first, the comparer's rules for events of one time only. An event files after
        // those it ties with, as an insertion does: two note ends of one tick keep the order
        // they were read in, and a file written from them reads back the same.
        const MidiTrackEventComparerSameSystem goesBefore;
        const int64_t nTime = pEvent->GetTime();
        while (nScan < nCount) {
            const CMidiTrackEvent* pScan = pList[nScan];
            if (nScan != nAt && !(pScan->GetTime() != nTime ? pScan->GetTime() < nTime : !goesBefore(pEvent, pScan)))
                break;
            ++nScan;
        }
        if (nScan > nAt) {
            std::copy(pList + nAt + 1, pList + nScan, pList + nAt);
            pList[nScan - 1] = pEvent;
        } else {
            std::copy_backward(pList + nScan, pList + nAt, pList + nAt + 1);
            pList[nScan] = pEvent;
        }
        return;
    }
    MeasureFileAnew(m_events, pEvent, pAfter);
}

int CMidiMeasure::FindEvent(const CMidiTrackEvent* pEvent) const
{
    const auto found = std::find(m_events.begin(), m_events.end(), pEvent);
    return found == m_events.end() ? -1 : static_cast<int>(found - m_events.begin());
}

CMidiTrackEvent* CMidiMeasure::GetEventByID(uint32_t id) const
{
    for (CMidiTrackEvent* pEvent : m_events) {
        if (pEvent->GetID() == id)
            return pEvent;
    }
    return nullptr;
}

namespace {

bool IsKind(const CMidiTrackEvent* pEvent, uint32_t nKind, int nSubType)
{
    return pEvent->GetEventType() == nKind && pEvent->GetSubType() == nSubType;
}

} // namespace

CMidiTrackEvent* CMidiMeasure::GetNextEvent(const CMidiTrackEvent* pEvent) const
{
    if (!pEvent)
        return m_events.empty() ? nullptr : m_events.front();
    const int n = FindEvent(pEvent);
    return n >= 0 && n + 1 < GetNumEvents() ? m_events[size_t(n + 1)] : nullptr;
}

CMidiTrackEvent* CMidiMeasure::GetNextEvent(const CMidiTrackEvent* pEvent, uint32_t nKind, int nSubType) const
{
    int n = 0;
    if (pEvent) {
        n = FindEvent(pEvent);
        if (n < 0)
            return nullptr;
        ++n;
    }
    for (; n < GetNumEvents(); ++n) {
        if (IsKind(m_events[size_t(n)], nKind, nSubType))
            return m_events[size_t(n)];
    }
    return nullptr;
}

CMidiTrackEvent* CMidiMeasure::GetPrevEvent(const CMidiTrackEvent* pEvent) const
{
    if (!pEvent)
        return m_events.empty() ? nullptr : m_events.back();
    const int n = FindEvent(pEvent);
    return n > 0 ? m_events[size_t(n - 1)] : nullptr;
}

CMidiTrackEvent* CMidiMeasure::GetPrevEvent(const CMidiTrackEvent* pEvent, uint32_t nKind, int nSubType) const
{
    int n = GetNumEvents() - 1;
    if (pEvent) {
        n = FindEvent(pEvent);
        if (n < 0)
            return nullptr;
        --n;
    }
    for (; n >= 0; --n) {
        if (IsKind(m_events[size_t(n)], nKind, nSubType))
            return m_events[size_t(n)];
    }
    return nullptr;
}

CMidiTrackEvent* CMidiMeasure::GetLastEventForTime(int64_t nOffset, MidiTimeType nType) const
{
    CMidiTrackEvent* pLast = nullptr;
    for (CMidiTrackEvent* pEvent : m_events) {
        if (pEvent->GetTime(nType) >= nOffset)
            break;
        pLast = pEvent;
    }
    return pLast;
}

CMidiTrackEvent* CMidiMeasure::GetLastEventForTime(int64_t nOffset, uint32_t nKind, int nSubType) const
{
    CMidiTrackEvent* pLast = nullptr;
    for (CMidiTrackEvent* pEvent : m_events) {
        if (pEvent->GetTime() >= nOffset)
            break;
        if (IsKind(pEvent, nKind, nSubType))
            pLast = pEvent;
    }
    return pLast;
}

CMidiTrackEvent* CMidiMeasure::GetNextEventForTime(int64_t nOffset, MidiTimeType nType) const
{
    for (CMidiTrackEvent* pEvent : m_events) {
        if (pEvent->GetTime(nType) >= nOffset)
            return pEvent;
    }
    return nullptr;
}

CMidiTrackEvent* CMidiMeasure::GetNextEventForTime(int64_t nOffset, uint32_t nKind, int nSubType) const
{
    for (CMidiTrackEvent* pEvent : m_events) {
        if (pEvent->GetTime() >= nOffset && IsKind(pEvent, nKind, nSubType))
            return pEvent;
    }
    return nullptr;
}

void CMidiMeasure::PlayStateEventRemoved(CMidiTrackEvent* pEvent)
{
    CMidiTrack* pTrack = GetTrack();
    CMidi* pMidi = pTrack ? pTrack->GetMidi() : nullptr;
    if (IMidiState* pState = pMidi ? pMidi->GetState() : nullptr)
        pState->EventRemoved(pEvent);
}

void CMidiMeasure::IncInstrumentUsage()
{
    for (CMidiTrackEvent* pEvent : m_events)
        CountEvent(pEvent, true);
}

void CMidiMeasure::DecInstrumentUsage()
{
    for (CMidiTrackEvent* pEvent : m_events)
        CountEvent(pEvent, false);
}

bool CMidiMeasure::HasSelected() const
{
    return IsSelected()
           || std::any_of(m_events.begin(), m_events.end(), [](const CMidiTrackEvent* p) { return p->IsSelected(); });
}

bool CMidiMeasure::HasToCopy() const
{
    return std::any_of(m_events.begin(), m_events.end(), [](const CMidiTrackEvent* p) { return p->IsToCopy(); });
}

void CMidiMeasure::RecalculateAll(bool bFull)
{
    if (CMidiTrack* pTrack = GetTrack())
        pTrack->RecalculateAll(bFull);
}

CMidiMeasure* CMidiMeasure::GetNextMeasure() const
{
    ILinkedItem* pItem = GetNextItem();
    return pItem ? FromItem(pItem) : nullptr;
}

CMidiMeasure* CMidiMeasure::GetPrevMeasure() const
{
    ILinkedItem* pItem = GetPrevItem();
    return pItem ? FromItem(pItem) : nullptr;
}

CMeasure* CMidiMeasure::GetCorrespondingScoreMeasure() const
{
    return dynamic_cast<CMeasure*>(GetCorrespondingScoreObject());
}

void CMidiMeasure::SetCorrespondingScoreMeasure(CMeasure* pMeasure)
{
    SetCorrespondingScoreObject(pMeasure);
}

int64_t CMidiMeasure::GetMeasureDuration() const
{
    return m_pSystem ? m_pSystem->GetMeasureDuration() : 0;
}

int64_t CMidiMeasure::GetBeatDuration() const
{
    return m_pSystem ? m_pSystem->GetBeatDuration() : 0;
}

void CMidiMeasure::MarkForRecalculation(bool bWithGroups)
{
    CMidiTrack* pTrack = GetTrack();
    if (pTrack && pTrack->GetPart())
        pTrack->GetPart()->GetRecalculator().AddDirtyMeasure(this);
    if (!bWithGroups)
        return;
    if (pTrack)
        pTrack->GetStyles().MarkMeasureForRecalculation(this);
    // Groups over notes of other measures (glissandos, two-note tremolos, arpeggio chains) mark
    // those too, so that they recalculate from written notes everywhere. The others would only
    // mark this measure again, and are not visited.
    if (m_nGroupsMarkingOthers == 0)
        return;
    const MeasureGroupsSnapshot groups(m_groups);
    for (CMidiNoteGroup* pGroup : groups) {
        if (CMidiNoteGroup::MarksOtherMeasures(pGroup->GetGroupType()))
            pGroup->MarkMeasureForRecalculation(this);
    }
}

void CMidiMeasure::StopPlaybackOnMidiChange()
{
    if (CMidiTrack* pTrack = GetTrack())
        pTrack->StopPlaybackOnMidiChange();
}

void CMidiMeasure::HighlightAll(bool bSelf)
{
    if (bSelf)
        Highlight();
    for (CMidiTrackEvent* pEvent : m_events)
        pEvent->Highlight();
}

void CMidiMeasure::UnhighlightAll(bool bSelf)
{
    for (CMidiTrackEvent* pEvent : m_events)
        pEvent->Unhighlight();
    if (bSelf)
        Unhighlight();
}

void CMidiMeasure::SelectRange(long nStart, long nEnd, unsigned int nMask)
{
    if (nStart < GetMeasureDuration())
        SetRange(nStart, nEnd);
    else
        SetRange(-1, -1);
    Select();
    const int64_t nFrom = GetRangeStart();
    const int64_t nTo = GetRangeEnd();
    for (CMidiTrackEvent* pEvent : m_events) {
        if (nFrom >= 0 && pEvent->GetTime() < nFrom)
            continue;
        if (nTo >= 0 && pEvent->GetTime() > nTo)
            break;
        if (const auto* pChannelEvent = MidiEventCast<CMidiEvent>(pEvent)) {
            const int nBit = ((pChannelEvent->GetVoiceOrChannel() % 32) + 32) % 32;
            if ((nMask & (1u << nBit)) == 0)
                continue;
        }
        pEvent->Select();
    }
}

void CMidiMeasure::SelectAll(bool bSelf)
{
    SetRange(-1, -1);
    if (bSelf)
        Select();
    for (CMidiTrackEvent* pEvent : m_events)
        pEvent->Select();
}

void CMidiMeasure::UnselectAll(bool bSelf)
{
    SetRange(-1, -1);
    for (CMidiTrackEvent* pEvent : m_events)
        pEvent->Unselect();
    if (bSelf)
        Unselect();
}

void CMidiMeasure::ToCopyAll(bool bValue, bool bSelf)
{
    for (CMidiTrackEvent* pEvent : m_events)
        pEvent->ToCopy(bValue);
    if (bSelf)
        ToCopy(bValue);
}

void CMidiMeasure::SelectedToCopyAll(bool bSelf)
{
    for (CMidiTrackEvent* pEvent : m_events)
        pEvent->SelectedToCopy();
    if (bSelf)
        SelectedToCopy();
}

CMidiMeasure* CMidiMeasure::OpInsert(CScoreOperator* pOperator, CMidiTrack* pTrack, CMidiSystem* pSystem)
{
    if (!pOperator || !pTrack || !pSystem)
        return nullptr;
    pOperator->BeginOperation(kAddMeasureID);
    pOperator->ExecuteAtom(std::make_unique<COpMidiMeasureIns>(pTrack, pSystem, pOperator->GetNewID()));
    pTrack->OpUpdateEOT(pOperator, false);
    pOperator->FinishOperation();
    return pSystem->GetMeasureByTrack(pTrack);
}

void CMidiMeasure::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator)
        return;
    pOperator->BeginOperation(kRemoveMeasureID);
    OpRemoveAllEvents(pOperator);
    CMidiTrack* pTrack = GetTrack();
    // The atom deletes this measure.
    pOperator->ExecuteAtom(std::make_unique<COpMidiMeasureDel>(this));
    if (pTrack)
        pTrack->OpUpdateEOT(pOperator, false);
    pOperator->FinishOperation();
}

void CMidiMeasure::OpRemoveAllEvents(CScoreOperator* pOperator)
{
    if (!pOperator)
        return;
    const CMidiTrack* pTrack = GetTrack();
    const bool bStaffTrack = pTrack && pTrack->GetCorrespondingStaff();
    // A staff track keeps its end of track and its default program changes.
    const auto mayGo = [bStaffTrack](const CMidiTrackEvent* pEvent) {
        const auto* pProgram = MidiEventCast<CMidiProgramChange>(pEvent);
        return !bStaffTrack || !(MidiEventCast<CMidiMetaEOT>(pEvent) || (pProgram && pProgram->IsDefault()));
    };
    for (;;) {
        const auto found = std::find_if(m_events.begin(), m_events.end(), mayGo);
        if (found == m_events.end())
            break;
        CMidiTrackEvent* pEvent = *found;
        const size_t nBefore = m_events.size();
        if (pEvent->GetAutomaticOwner())
            pEvent->RemoveSelfFromMeasure(this, true);
        else
            pEvent->OpRemove(pOperator);
        // An event that would not go ends the walk instead of holding it for ever.
        if (m_events.size() >= nBefore)
            break;
    }
}

void CMidiMeasure::OpRemoveSelected(CScoreOperator* pOperator)
{
    std::vector<CMidiTrackEvent*> written;
    for (CMidiTrackEvent* pEvent : m_events) {
        if (!pEvent->GetAutomaticOwner() && pEvent->GetEventType() != CMidiTrackEvent::kNoteOff)
            written.push_back(pEvent);
    }
    for (CMidiTrackEvent* pEvent : written) {
        // An earlier removal may have taken this one along.
        if (FindEvent(pEvent) >= 0 && pEvent->IsSelected())
            pEvent->OpRemove(pOperator);
    }
}

void CMidiMeasure::OpChangeRepeatLastMeasure(CScoreOperator* pOperator, bool bRepeat)
{
    if (CMeasure* pMeasure = GetCorrespondingScoreMeasure())
        pMeasure->SetRepeatLastMeasure(pOperator, bRepeat);
}

void CMidiMeasure::ReorderScoreVoices(CScoreOperator* pOperator)
{
    if (CMeasure* pMeasure = GetCorrespondingScoreMeasure())
        pMeasure->ReorderVoices(pOperator, false, false);
}

int CMidiMeasure::GetTrackIndexInPart() const
{
    const CMidiTrack* pTrack = GetTrack();
    const CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    return pPart ? pPart->FindTrack(pTrack) : -1;
}

CMidiMetaKeySignature* CMidiMeasure::GetKeySignature(bool bOrTempoTrack) const
{
    const int nIndex = GetTrackIndexInPart();
    if (nIndex < 0 || !m_pSystem)
        return nullptr;
    CMidiMetaKeySignature* pKey = m_pSystem->GetKeySignature(nIndex);
    return !pKey && bOrTempoTrack ? m_pSystem->GetKeySignature(0) : pKey;
}

void CMidiMeasure::SetKeySignature(int nKey, int nTonality)
{
    const int nIndex = GetTrackIndexInPart();
    if (nIndex >= 0 && m_pSystem)
        m_pSystem->SetKeySignature(nIndex, nKey, nTonality);
}

void CMidiMeasure::RemoveKeySignature()
{
    const int nIndex = GetTrackIndexInPart();
    if (nIndex >= 0 && m_pSystem)
        m_pSystem->RemoveKeySignature(nIndex);
}

CMidiMetaKeySignature* CMidiMeasure::OpChangeKeySignature(CScoreOperator* pOperator, int nKey, int nTonality)
{
    if (!pOperator)
        return nullptr;
    if (CMeasure* pScoreMeasure = GetCorrespondingScoreMeasure()) {
        CMidiMetaKeySignature::SetScoreKeySignature(pOperator, pScoreMeasure, nKey);
        CMidiMetaKeySignature* pKey = GetKeySignature(false);
        if (pKey)
            pKey->OpChangeTonality(pOperator, nTonality);
        return pKey;
    }
    CMidiMetaKeySignature* pKey = GetKeySignature(false);
    if (pKey && pKey->GetMeasure() == this) {
        pKey->OpChangeData(pOperator, nKey, nTonality);
        return pKey;
    }
    // A key of an earlier system runs on: this measure gets one of its own.
    if (pKey && pKey->GetKey() == nKey && pKey->GetTonality() == nTonality)
        return pKey;
    return CMidiMetaKeySignature::OpInsert(pOperator, this, 0, nKey, nTonality);
}

void CMidiMeasure::RepairOverlappedFermatas()
{
    std::vector<CMidiTempo*> doomed;
    CMidiTempo* pLastOfOffset = nullptr;
    std::vector<CMidiTempo*> run;
    const auto closeRun = [&]() {
        // The last automatic tempo of the run stays; the earlier automatic ones go.
        CMidiTempo* pKept = nullptr;
        for (auto it = run.rbegin(); it != run.rend(); ++it) {
            if ((*it)->GetAutomaticOwner()) {
                pKept = *it;
                break;
            }
        }
        for (CMidiTempo* pTempo : run) {
            if (pTempo != pKept && pTempo->GetAutomaticOwner())
                doomed.push_back(pTempo);
        }
        run.clear();
    };
    for (CMidiTrackEvent* pEvent : m_events) {
        auto* pTempo = MidiEventCast<CMidiTempo>(pEvent);
        if (!pTempo)
            continue;
        if (pLastOfOffset && pLastOfOffset->GetTime() != pTempo->GetTime())
            closeRun();
        run.push_back(pTempo);
        pLastOfOffset = pTempo;
    }
    closeRun();
    for (CMidiTempo* pTempo : doomed)
        RemoveEvent(pTempo, true);
}

void CMidiMeasure::SplitMidi0(const std::vector<CMidiTrack*>& tracks, CMidiTrack* pFallback)
{
    CMidiTrack* pOwnTrack = GetTrack();
    CMidiPart* pPart = pOwnTrack ? pOwnTrack->GetPart() : nullptr;
    if (!pPart || !m_pSystem)
        return;
    const auto channelTrack = [&](const CMidiInstrument* pInstrument, CMidiTrack*& pTarget) {
        const size_t nChannel = pInstrument->GetChannel();
        if (nChannel < tracks.size()) {
            pTarget = tracks[nChannel];
            return pTarget != nullptr;
        }
        pTarget = pFallback;
        return true;
    };
    std::vector<CMidiTrackEvent*> work;
    for (CMidiTrackEvent* pEvent : m_events) {
        if (pEvent->GetEventType() != CMidiTrackEvent::kNoteOff)
            work.push_back(pEvent);
    }
    const int nOwnIndex = m_pSystem->FindMeasure(this);
    for (CMidiTrackEvent* pEvent : work) {
        CMidiTrack* pTarget = pFallback;
        if (auto* pChannel = MidiEventCast<CMidiEvent>(pEvent); pChannel && pChannel->GetInstrument()) {
            if (!channelTrack(pChannel->GetInstrument(), pTarget))
                continue;
        } else if (pEvent->GetEventType() == CMidiTrackEvent::kMeta) {
            switch (pEvent->GetSubType()) {
            case CMidiMetaEvent::kEndOfTrack:
                continue;
            case CMidiMetaEvent::kTempo:
            case CMidiMetaEvent::kTimeSignature:
                pTarget = pPart->GetTempoTrack();
                break;
            case CMidiMetaEvent::kKeySignature:
                pTarget = pPart->GetTempoTrack();
                if (auto* pKey = MidiEventCast<CMidiMetaKeySignature>(pEvent)) {
                    for (int i = 0; i < m_pSystem->GetNumMeasures(); ++i) {
                        if (i != nOwnIndex)
                            m_pSystem->SetKeySignature(i, pKey->GetKey(), pKey->GetTonality());
                    }
                }
                break;
            case CMidiMetaEvent::kInstrumentName: {
                auto* pName = MidiEventCast<CMidiInstrumentNameText>(pEvent);
                if (pName && pName->GetInstrument() && !channelTrack(pName->GetInstrument(), pTarget))
                    continue;
                break;
            }
            default:
                break;
            }
        }
        CMidiMeasure* pTargetMeasure = pTarget ? m_pSystem->GetMeasureByTrack(pTarget) : nullptr;
        if (!pTarget || pTarget == pOwnTrack || !pTargetMeasure || pTargetMeasure == this)
            continue;
        RemoveEvent(pEvent, false);
        pTargetMeasure->InsertEvent(pEvent);
    }
}

std::vector<std::vector<CMidiSyllabe>> CMidiMeasure::GetMeasureLyrics() const
{
    std::vector<std::vector<CMidiSyllabe>> lyrics;
    const int64_t nDuration = GetMeasureDuration();
    if (const CMeasure* pScoreMeasure = GetCorrespondingScoreMeasure()) {
        if (!m_pSystem)
            return lyrics;
        for (CMeasureChunk* pChunk = pScoreMeasure->GetFirstChunk(CVerticalEventChunk::kTag); pChunk;
             pChunk = pScoreMeasure->GetNextChunk(pChunk, CVerticalEventChunk::kTag)) {
            const auto* pEvent = dynamic_cast<const CVerticalEventChunk*>(pChunk);
            if (!pEvent || pEvent->GetLyricLineCount() == 0)
                continue;
            const int64_t nOffset = m_pSystem->GetMidiOffset(static_cast<uint32_t>(pEvent->GetTimePos()));
            if (nOffset >= nDuration)
                continue;
            const int64_t nLength = std::min(
                m_pSystem->GetMidiDuration(static_cast<uint32_t>(pEvent->GetMinTimeDur(true))), nDuration - nOffset);
            if (nLength < 1)
                continue;
            std::vector<CMidiSyllabe> position;
            for (size_t i = 0; i < pEvent->GetLyricLineCount(); ++i)
                position.emplace_back(nOffset, nLength, pEvent->GetLyric(static_cast<uint32_t>(i)));
            lyrics.push_back(std::move(position));
        }
        return lyrics;
    }
    for (const CMidiTrackEvent* pEvent : m_events) {
        if (pEvent->GetEventType() != CMidiTrackEvent::kMeta || pEvent->GetSubType() != CMidiMetaEvent::kLyric)
            continue;
        const auto* pLyric = MidiEventCast<CMidiLyricText>(pEvent);
        if (!pLyric || pLyric->GetTime() >= nDuration)
            break;
        lyrics.push_back({pLyric->GetSyllabe()});
    }
    return lyrics;
}
} // namespace vq
