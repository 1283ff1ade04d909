/*
 * Aligns the notes and other events of measures to time grids, shortens notes that run into the
 * next start, and looks for triplet groups. Calls for a model, a part or a track are passed down
 * by ForEachMeasure to the functions that work on one measure. These first copy the events they
 * need, because edits can change the measure's own list, and sort the measure at the end. Edits go
 * through m_pOperator if there is one and straight to the model otherwise. The tolerance, rounding
 * mode, selection and triplet settings are members shared by the passes.
 */
#include "MIDI/Convert/NoteSnapping.h"

#include "MIDI/Convert/MidiNoteEvents.h"
#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/MeasurePrefetch.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"

#include <algorithm>
#include <unordered_set>

namespace vq {

using namespace note_events;

namespace {

// C++ division cuts towards zero, which would put negative values on the grid line above them.
// Here -5 / 4 gives -2 instead of -1. The divisor must not be 0.
int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Passes work on copied lists, and an edit to one note can take another out of the measure, so
// they ask this before they touch a copied entry.
bool StillIn(const CMidiMeasure* pMeasure, const CMidiTrackEvent* pEvent)
{
    return pEvent->GetMeasure() == pMeasure;
}

} // namespace

int64_t CNoteSnapping::RoundToGrid(int64_t nValue, int64_t nGrid, int32_t nMode)
{
    if (nGrid < 1)
        nGrid = 1;
    // The line below is found with floor division, so the remainder lies between 0 and nGrid - 1
    // for negative values too: -30 on a grid of 120 has line -120 and remainder 90.
    const int64_t below = FloorDiv(nValue, nGrid) * nGrid;
    const int64_t remainder = nValue - below;
    if (remainder == 0)
        return nValue;
    switch (nMode) {
    case kRoundDown:
        return below;
    case kRoundUp:
        return below + nGrid;
    default:
        // An exact half goes down: on a grid of 120, 180 becomes 120 and 181 becomes 240.
        return remainder * 2 > nGrid ? below + nGrid : below;
    }
}

int64_t CNoteSnapping::GetNoteDuration(const CMidi* pMidi, int nDuration, int nDots)
{
    const int64_t base = CMidi::GetMidiTime(pMidi ? pMidi->GetDivision() : 0, nDuration);
    int64_t total = base;
    int64_t added = base;
    // Each dot adds half of what was added before: a base of 480 with two dots gives 480 + 240 +
    // 120 = 840. Odd values lose their fraction at each halving.
    for (int dot = 0; dot < nDots; ++dot) {
        added /= 2;
        total += added;
    }
    return total;
}

int64_t CNoteSnapping::GetArythmicNoteDuration(const CMidi* pMidi, int nA, int nB, int nDuration, int nDots)
{
    // The multiplication must come before the division: 480 * 2 / 3 is 320, while 2 / 3 alone
    // would be 0 in integers. A zero nB gives a length of 0.
    return nB == 0 ? 0 : GetNoteDuration(pMidi, nDuration, nDots) * nA / nB;
}

bool CNoteSnapping::Takes(const CMidiTrackEvent* pEvent) const
{
    // With m_bSelectedOnly set, the selection of the main event decides, not that of the event
    // passed in.
    return !m_bSelectedOnly || const_cast<CMidiTrackEvent*>(pEvent)->GetMainEvent()->IsSelected();
}

bool CNoteSnapping::OnGrid(int64_t nValue, int64_t nGrid) const
{
    const int64_t remainder = nValue % nGrid;
    // The bounds are exclusive: with a grid of 120 and a tolerance of 10, 129 passes and 130 does
    // not. The grid must not be 0, which the callers check beforehand.
    return remainder > -m_nTolerance && remainder < m_nTolerance;
}

// Without an operator, a note that is in no measure is left alone.
void CNoteSnapping::RemoveNote(CMidiNote* pNote)
{
    if (m_pOperator)
        pNote->OpRemove(m_pOperator);
    else if (CMidiMeasure* pMeasure = pNote->GetMeasure())
        pNote->RemoveSelfFromMeasure(pMeasure, true);
}

// Without an operator the track makes the change, and a note that has no track keeps its length.
void CNoteSnapping::SetNoteLength(CMidiNote* pNote, int64_t nLength)
{
    if (m_pOperator)
        pNote->OpChangeDuration(m_pOperator, nLength);
    else if (CMidiTrack* pTrack = pNote->GetTrack())
        pTrack->SetNoteLength(pNote, nLength);
}

// These templates are defined here and not in the header, so they can be used from this file only.
// Each level hands its children to the overload below, which returns at once on null.
template <class F>
void CNoteSnapping::ForEachMeasure(CMidiTrack* pTrack, F f)
{
    if (!pTrack)
        return;
    for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure; pMeasure = pTrack->GetNextMeasure(pMeasure)) {
        // The next measure's events come while this one is at work.
        if (const CMidiMeasure* pNext = pMeasure->GetNextMeasure())
            PrefetchMeasureEvents(pNext);
        // The successor is looked up after f returns, so f may edit the events of the measure but
        // must leave the measure itself in the track.
        f(pMeasure);
    }
}

template <class F>
void CNoteSnapping::ForEachMeasure(CMidiPart* pPart, F f)
{
    if (!pPart)
        return;
    for (int i = 0; i < pPart->GetNumTracks(false); ++i)
        ForEachMeasure(pPart->GetTrack(static_cast<unsigned>(i)), f);
}

template <class F>
void CNoteSnapping::ForEachMeasure(CMidi* pMidi, F f)
{
    if (!pMidi)
        return;
    for (int i = 0; i < pMidi->GetNumParts(); ++i)
        ForEachMeasure(pMidi->GetPart(i), f);
}

void CNoteSnapping::SnapBeginEnd(CMidiMeasure* pMeasure, int64_t nStartGrid, int64_t nEndGrid)
{
    if (pMeasure)
        SnapBeginEndInMeasure(pMeasure, nStartGrid, nEndGrid);
}

void CNoteSnapping::SnapBeginEnd(CMidiTrack* pTrack, int64_t nStartGrid, int64_t nEndGrid)
{
    ForEachMeasure(pTrack, [&](CMidiMeasure* pMeasure) { SnapBeginEndInMeasure(pMeasure, nStartGrid, nEndGrid); });
}

void CNoteSnapping::SnapBeginEnd(CMidiPart* pPart, int64_t nStartGrid, int64_t nEndGrid)
{
    ForEachMeasure(pPart, [&](CMidiMeasure* pMeasure) { SnapBeginEndInMeasure(pMeasure, nStartGrid, nEndGrid); });
}

void CNoteSnapping::SnapBeginEnd(CMidi* pMidi, int64_t nStartGrid, int64_t nEndGrid)
{
    ForEachMeasure(pMidi, [&](CMidiMeasure* pMeasure) { SnapBeginEndInMeasure(pMeasure, nStartGrid, nEndGrid); });
}

void CNoteSnapping::SnapBeginDuration(CMidiMeasure* pMeasure, int64_t nStartGrid, int64_t nLengthGrid)
{
    if (pMeasure)
        SnapBeginDurationInMeasure(pMeasure, nStartGrid, nLengthGrid);
}

void CNoteSnapping::SnapBeginDuration(CMidiTrack* pTrack, int64_t nStartGrid, int64_t nLengthGrid)
{
    ForEachMeasure(pTrack,
                   [&](CMidiMeasure* pMeasure) { SnapBeginDurationInMeasure(pMeasure, nStartGrid, nLengthGrid); });
}

void CNoteSnapping::SnapBeginDuration(CMidiPart* pPart, int64_t nStartGrid, int64_t nLengthGrid)
{
    ForEachMeasure(pPart,
                   [&](CMidiMeasure* pMeasure) { SnapBeginDurationInMeasure(pMeasure, nStartGrid, nLengthGrid); });
}

void CNoteSnapping::SnapBeginDuration(CMidi* pMidi, int64_t nStartGrid, int64_t nLengthGrid)
{
    ForEachMeasure(pMidi,
                   [&](CMidiMeasure* pMeasure) { SnapBeginDurationInMeasure(pMeasure, nStartGrid, nLengthGrid); });
}

void CNoteSnapping::CutOverlappingNotes(CMidiMeasure* pMeasure, bool bEqualiseChords)
{
    if (pMeasure)
        CutOverlappingNotesInMeasure(pMeasure, bEqualiseChords);
}

void CNoteSnapping::CutOverlappingNotes(CMidiTrack* pTrack, bool bEqualiseChords)
{
    ForEachMeasure(pTrack, [&](CMidiMeasure* pMeasure) { CutOverlappingNotesInMeasure(pMeasure, bEqualiseChords); });
}

void CNoteSnapping::CutOverlappingNotes(CMidiPart* pPart, bool bEqualiseChords)
{
    ForEachMeasure(pPart, [&](CMidiMeasure* pMeasure) { CutOverlappingNotesInMeasure(pMeasure, bEqualiseChords); });
}

void CNoteSnapping::CutOverlappingNotes(CMidi* pMidi, bool bEqualiseChords)
{
    ForEachMeasure(pMidi, [&](CMidiMeasure* pMeasure) { CutOverlappingNotesInMeasure(pMeasure, bEqualiseChords); });
}

void CNoteSnapping::SnapBeginEndInMeasure(CMidiMeasure* pMeasure, int64_t nStartGrid, int64_t nEndGrid)
{
    SnapInMeasure(pMeasure, nStartGrid, nEndGrid, true);
}

void CNoteSnapping::SnapBeginDurationInMeasure(CMidiMeasure* pMeasure, int64_t nStartGrid, int64_t nLengthGrid)
{
    SnapInMeasure(pMeasure, nStartGrid, nLengthGrid, false);
}

// Starts go to the nearest line of nStartGrid. The second grid applies to the end if bEnds is set
// and to the length otherwise, and it is the length, not the end, that follows m_nRoundingMode.
void CNoteSnapping::SnapInMeasure(CMidiMeasure* pMeasure, int64_t nStartGrid, int64_t nSecondGrid, bool bEnds)
{
    if (!pMeasure)
        return;
    // A grid below one tick would divide by nothing: it snaps to every tick instead.
    nStartGrid = std::max<int64_t>(nStartGrid, 1);
    nSecondGrid = std::max<int64_t>(nSecondGrid, 1);
    std::vector<CMidiTrackEvent*> events;
    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        // End events follow their note and are not snapped on their own.
        if (IsNoteEnd(pEvent))
            continue;
        const CMidiNote* pNote = AsNoteOn(pEvent);
        // A note tied to an earlier one is covered by the head of its chain, whose total duration
        // is used below. Snapping it separately would pull the chain apart.
        if (pNote && pNote->GetPrevTiedNote())
            continue;
        events.push_back(pEvent);
    }
    // The calls take the notes of detected groups out of the list, so the loop below does not snap
    // them. The finer of the two grids is the base for the detection.
    if (m_bTripletDetection) {
        if (bEnds)
            SnapArythmicBeginEndInMeasure(pMeasure, std::min(nStartGrid, nSecondGrid), events);
        else
            SnapArythmicBeginDurationInMeasure(pMeasure, std::min(nStartGrid, nSecondGrid), events);
    }
    // Event times are relative to the system, while the operator calls and MoveNote are given the
    // time with the system's start added. SetTimes below gets the relative value.
    const int64_t systemStart = pMeasure->GetSystem() ? pMeasure->GetSystem()->GetStartTime() : 0;
    for (CMidiTrackEvent* pEvent : events) {
        // An earlier change may have taken it along (the end of a chain it belonged to).
        if (!StillIn(pMeasure, pEvent) || !Takes(pEvent))
            continue;
        const int64_t t = pEvent->GetTime();
        const int64_t start = RoundToGrid(t, nStartGrid, kRoundNearest);
        if (CMidiNote* pNote = AsNoteOn(pEvent)) {
            const int64_t total = pNote->GetTotalDuration(kMidiPlayTime);
            int64_t length = 0;
            // Start and end are rounded separately, so a short note can collapse. At 70 with a
            // length of 100 and both grids 120, the start goes to 120 and the end, 170, also to
            // 120, which leaves 0. By duration with nearest rounding, the same note would get a
            // length of 120.
            if (bEnds)
                length = RoundToGrid(t + total, nSecondGrid, kRoundNearest) - start;
            else
                length = RoundToGrid(total, nSecondGrid, m_nRoundingMode);
            // A note without length cannot stand in the measure and is removed, for instance one
            // of 100 that is rounded down on a grid of 120.
            if (length < 1) {
                RemoveNote(pNote);
                continue;
            }
            // Notes already in place are skipped, so the operator receives no change that changes
            // nothing.
            if (start == t && length == total)
                continue;
            if (m_pOperator)
                pNote->OpChangeTimeAndDuration(m_pOperator, systemStart + start, length);
            else if (CMidiTrack* pTrack = pNote->GetTrack())
                pTrack->MoveNote(pNote, systemStart + start, length);
        } else if (start != t) {
            if (m_pOperator)
                pEvent->OpChangeTime(m_pOperator, systemStart + start);
            else
                pEvent->SetTimes(start, start);
        }
    }
    // New start times can leave the event list out of order, so it is sorted once after the last
    // change.
    pMeasure->SortEvents();
}

void CNoteSnapping::CutOverlappingNotesInMeasure(CMidiMeasure* pMeasure, bool bEqualiseChords)
{
    if (!pMeasure)
        return;
    std::vector<CMidiNote*> notes;
    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        CMidiNote* pNote = AsNoteOn(pEvent);
        // Unlike in SnapInMeasure, a note tied over from an earlier measure is taken, since it is
        // the first of its chain in this one. Later links in the same measure are left out.
        if (pNote && !(pNote->GetPrevTiedNote() && pNote->GetPrevTiedNote()->GetMeasure() == pMeasure))
            notes.push_back(pNote);
    }
    std::vector<CMidiNote*> chord;
    // Handles one chord, the notes collected with the same start, once the start of the next one
    // is known. It may equalise the lengths first, then cuts what reaches past nNextStart.
    const auto handle = [&](int64_t nNextStart) {
        chord.erase(std::remove_if(chord.begin(), chord.end(),
                                   [&](const CMidiNote* pNote) { return !StillIn(pMeasure, pNote); }),
                    chord.end());
        if (chord.empty())
            return;
        // The start is read before any change, because the front note itself may be removed below.
        const int64_t t0 = chord.front()->GetTime();
        int64_t length = 0;
        if (bEqualiseChords && chord.size() >= 2) {
            int64_t sum = 0;
            int64_t longest = 0;
            int64_t shortest = INT64_MAX;
            for (const CMidiNote* pNote : chord) {
                const int64_t total = pNote->GetTotalDuration(kMidiPlayTime);
                sum += total;
                longest = std::max(longest, total);
                shortest = std::min(shortest, total);
            }
            // The rounding mode picks the common length: for notes of 100, 110 and 121, rounding
            // up gives 121, rounding down 100 and otherwise the mean 331 / 3 = 110. Notes outside
            // the selection count here too, though they are not changed.
            length = m_nRoundingMode == kRoundUp     ? longest
                     : m_nRoundingMode == kRoundDown ? shortest
                                                     : sum / static_cast<int64_t>(chord.size());
            std::vector<CMidiNote*> kept;
            for (CMidiNote* pNote : chord) {
                if (!Takes(pNote)) {
                    kept.push_back(pNote);
                    continue;
                }
                if (length <= 0) {
                    RemoveNote(pNote);
                    continue;
                }
                if (pNote->GetTotalDuration(kMidiPlayTime) != length)
                    SetNoteLength(pNote, length);
                kept.push_back(pNote);
            }
            // Removed notes drop out of the chord here, so the cut below does not touch them
            // again.
            chord.swap(kept);
        } else {
            for (const CMidiNote* pNote : chord)
                length = std::max(length, pNote->GetTotalDuration(kMidiPlayTime));
        }
        // Notes that end exactly at the next start stay as they are. A single note at 0 with
        // length 500 before a start at 480 is cut to 480.
        if (t0 + length > nNextStart) {
            for (CMidiNote* pNote : chord) {
                if (Takes(pNote) && StillIn(pMeasure, pNote)
                    && pNote->GetTotalDuration(kMidiPlayTime) != nNextStart - t0)
                    SetNoteLength(pNote, nNextStart - t0);
            }
        }
    };
    for (CMidiNote* pNote : notes) {
        if (!StillIn(pMeasure, pNote))
            continue;
        // The start must match exactly: notes one tick apart form separate chords, and the first
        // is cut to one tick if it is longer. Chords played unevenly hold together only if their
        // starts were snapped before.
        if (!chord.empty() && pNote->GetTime() != chord.front()->GetTime()) {
            handle(pNote->GetTime());
            chord.clear();
        }
        chord.push_back(pNote);
    }
    pMeasure->SortEvents();
}

std::vector<CNoteSnapping::ArythmicGroup> CNoteSnapping::DetectArythmicGroups(CMidiMeasure* pMeasure, int nA, int nB,
                                                                              int64_t nGrid) const
{
    std::vector<ArythmicGroup> groups;
    if (!pMeasure || nB == 0 || nGrid < 1)
        return groups;
    // The product comes first to keep the fraction: a ratio of 2 to 3 on a grid of 120 gives 2 *
    // 120 / 3 = 80.
    const int64_t tripletGrid = nA * nGrid / nB;
    // A grid too fine for its thirds has no triplet grid at all.
    if (tripletGrid < 1)
        return groups;
    std::vector<CMidiNote*> candidates;
    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        CMidiNote* pNote = AsNoteOn(pEvent);
        if (pNote && !pNote->GetPrevTiedNote() && OnGrid(pNote->GetTotalDuration(kMidiPlayTime), nGrid))
            candidates.push_back(pNote);
    }
    size_t position = 0;
    while (position < candidates.size()) {
        // The position is passed by reference and moves on by at least one note per call, so the
        // loop ends. Notes used up by a group without a ratio are not tried again.
        ArythmicGroup group = DetectArythmicGroup(pMeasure, candidates, position, nA, nB, nGrid, tripletGrid);
        if (group.HasRatio())
            groups.push_back(std::move(group));
    }
    return groups;
}

// Builds a group from the candidate at nPosition on, with lengths rounded to the triplet grid,
// until their sum lies on the normal grid. An entry without a note is a rest. The ratio is set
// only on success, and the caller drops groups that lack it.
CNoteSnapping::ArythmicGroup CNoteSnapping::DetectArythmicGroup(CMidiMeasure* pMeasure,
                                                                const std::vector<CMidiNote*>& candidates,
                                                                size_t& nPosition, int nA, int nB, int64_t nGrid,
                                                                int64_t nTripletGrid) const
{
    ArythmicGroup group;
    const auto rnd = [&](int64_t x) { return RoundToGrid(x, nTripletGrid, m_nRoundingMode); };
    const auto add = [&](CMidiNote* pNote, int64_t nLength, bool bFront) {
        if (bFront)
            group.entries.insert(group.entries.begin(), {pNote, nLength});
        else
            group.entries.push_back({pNote, nLength});
        group.nLength += nLength;
    };
    CMidiNote* pFirst = candidates[nPosition++];
    const int64_t t = pFirst->GetTime();
    group.nStart = t;
    add(pFirst, rnd(pFirst->GetTotalDuration(kMidiPlayTime)), false);
    // A first note off the grid can still belong to a group that opens with a rest. With grid 120
    // and triplet grid 80, a note at 80 with none before it has a gap of 80, so a rest of 80 goes
    // in front and the group starts at 0.
    if (!OnGrid(t, nGrid)) {
        const CMidiNote* pBefore = nullptr;
        for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
            const CMidiNote* pNote = AsNoteOn(pEvent);
            if (pNote && pNote->GetTime() < t)
                pBefore = pNote;
        }
        const int64_t gap = pBefore ? t - (pBefore->GetTime() + pBefore->GetDuration()) : t;
        // The gap must be a real one and lie on the triplet grid within the tolerance. Otherwise
        // the group goes back without a ratio.
        if (!(gap >= m_nTolerance && gap % nTripletGrid < m_nTolerance))
            return group;
        const int64_t rest = rnd(gap);
        add(nullptr, rest, true);
        group.nStart -= rest;
    }
    bool bComplete = false;
    for (;;) {
        const bool bLeft = nPosition < candidates.size();
        const bool bOn = OnGrid(group.nLength, nGrid);
        // A single entry on the grid does not close the group while more candidates remain.
        if (bOn && (group.entries.size() > 1 || !bLeft)) {
            bComplete = true;
            break;
        }
        // With no candidate left, a final rest may complete the sum. It reaches to the next
        // note-on at or after the group's end, or to the end of the measure: a group from 0 with
        // length 160 and a note at 240 gets a rest of 80.
        if (!bOn && !bLeft) {
            const int64_t end = group.nStart + group.nLength;
            int64_t next = pMeasure->GetMeasureDuration();
            for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
                if (AsNoteOn(pEvent) && pEvent->GetTime() >= end) {
                    next = pEvent->GetTime();
                    break;
                }
            }
            const int64_t rest = rnd(next - end);
            if (rest <= 0)
                return group;
            add(nullptr, rest, false);
            bComplete = true;
            break;
        }
        CMidiNote* pNext = candidates[nPosition];
        const int64_t distance = pNext->GetTime() - (group.nStart + group.nLength);
        if (distance >= m_nTolerance || -distance >= m_nTolerance) {
            add(nullptr, rnd(distance), false);
            // If the rest alone completes the group, pNext has not been used up: nPosition still
            // points to it, and it opens the next group.
            if (OnGrid(group.nLength, nGrid)) {
                bComplete = true;
                break;
            }
        }
        ++nPosition;
        add(pNext, rnd(pNext->GetTotalDuration(kMidiPlayTime)), false);
    }
    // The sum is tested again because the closing rest may fill the space and still leave the
    // length off the grid.
    if (bComplete && OnGrid(group.nLength, nGrid)) {
        group.nRatioA = nA;
        group.nRatioB = nB;
    }
    return group;
}

void CNoteSnapping::SnapArythmicBeginEndInMeasure(CMidiMeasure* pMeasure, int64_t nGrid,
                                                  std::vector<CMidiTrackEvent*>& events) const
{
    // Grouped notes are put in a set first, so the events can be filtered in one pass without
    // searching the groups for each.
    std::unordered_set<const CMidiTrackEvent*> grouped;
    for (const ArythmicGroup& group : DetectArythmicGroups(pMeasure, 2, 3, nGrid)) {
        for (const ArythmicGroup::Entry& entry : group.entries) {
            if (entry.pNote)
                grouped.insert(entry.pNote);
        }
    }
    events.erase(std::remove_if(events.begin(), events.end(),
                                [&](const CMidiTrackEvent* pEvent) { return grouped.count(pEvent) != 0; }),
                 events.end());
}

void CNoteSnapping::SnapArythmicBeginDurationInMeasure(CMidiMeasure* pMeasure, int64_t nGrid,
                                                       std::vector<CMidiTrackEvent*>& events) const
{
    // Filtering depends on the grid alone, so both ways of snapping share it.
    SnapArythmicBeginEndInMeasure(pMeasure, nGrid, events);
}

CMidiNote* CNoteSnapping::FindNoteWithBaseLength(CMidiMeasure* pMeasure, const CMidiTrackEvent* pAfter,
                                                 int64_t nGrid) const
{
    if (!pMeasure || nGrid < 1)
        return nullptr;
    // Passing the note returned last as pAfter continues the search behind it; null starts at the
    // front. If pAfter is not in the measure, the result is null.
    bool bPassed = pAfter == nullptr;
    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        if (!bPassed) {
            bPassed = pEvent == pAfter;
            continue;
        }
        CMidiNote* pNote = AsNoteOn(pEvent);
        if (!pNote || pNote->GetPrevTiedNote())
            continue;
        const int64_t total = pNote->GetTotalDuration(kMidiPlayTime);
        const int64_t nearest = RoundToGrid(total, nGrid, kRoundNearest);
        // The length may miss a grid multiple on either side by less than the tolerance: with grid
        // 120 and tolerance 5, 236 matches 240 and 235 does not.
        if (nearest - total < m_nTolerance && total - nearest < m_nTolerance)
            return pNote;
    }
    return nullptr;
}

} // namespace vq
