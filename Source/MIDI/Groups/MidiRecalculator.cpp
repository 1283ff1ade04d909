#include "MIDI/Groups/MidiRecalculator.h"

#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Groups/MidiNoteGroup.h"
#include "MIDI/Groups/MidiStyles.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Walk/MidiComparers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vq {

namespace {

bool s_bRecalcGroupsFollowClosely = true;

constexpr int64_t kRecalcEverything = std::numeric_limits<int64_t>::max();

int64_t RecalcSystemStart(const CMidiMeasure* pMeasure)
{
    const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    return pSystem ? pSystem->GetStartTime() : kRecalcEverything;
}

// The latest absolute time that recalculating the measure's groups may read or change: the
// notes of its groups with every note tied on, every measure the groups are associated with,
// and a note lengthened past its end by up to twice its length (a tenuto adds at most 127 %).
// An arpeggio plays its whole chain. A style may move any note tied on from its measures, and a
// measure without system or track is not placed in time: with either, everything.
int64_t RecalcGroupsReach(const CMidiMeasure* pMeasure)
{
    const CMidiTrack* pTrack = pMeasure->GetTrack();
    if (!pTrack || !pTrack->GetStyles().GetStyles().empty())
        return kRecalcEverything;
    int64_t nReach = RecalcSystemStart(pMeasure);
    const auto reachNote = [&nReach](const CMidiNote* pNote, int64_t nLengthening) {
        const CMidiMeasure* pNoteMeasure = pNote->GetMeasure();
        const CMidiSystem* pSystem = pNoteMeasure ? pNoteMeasure->GetSystem() : nullptr;
        if (!pSystem) {
            nReach = kRecalcEverything;
            return;
        }
        const int64_t nLength = std::max<int64_t>(pNote->GetDuration(), 0);
        // Times beyond any score's are read as reaching everything rather than overflowing.
        int64_t nEnd = 0;
        if (__builtin_mul_overflow(nLength, nLengthening + 1, &nEnd)
            || __builtin_add_overflow(pNote->GetTime(), nEnd, &nEnd)
            || __builtin_add_overflow(pSystem->GetStartTime(), nEnd, &nEnd)) {
            nReach = kRecalcEverything;
            return;
        }
        nReach = std::max(nReach, nEnd);
    };
    // The groups lie apart in memory and are read one after the other: asked for all at once,
    // their cache misses overlap.
    for (const CMidiNoteGroup* pGroup : pMeasure->GetGroups())
        __builtin_prefetch(pGroup);
    std::vector<CMidiMeasure*> chain;
    for (const CMidiNoteGroup* pGroup : pMeasure->GetGroups()) {
        // The score symbol the group plays is read next, when the group recalculates.
        __builtin_prefetch(pGroup->GetCorrespondingScoreObject());
        for (const CMidiMeasure* pOther : pGroup->GetMeasures())
            nReach = std::max(nReach, RecalcSystemStart(pOther));
        if (pGroup->GetGroupType() == kMidiArpeggioGroup) {
            pGroup->GetUsedMeasures(chain);
            for (const CMidiMeasure* pOther : chain)
                nReach = std::max(nReach, RecalcSystemStart(pOther));
        }
        for (const CMidiNote* pNote : pGroup->GetNotes()) {
            reachNote(pNote, 2);
            for (const CMidiNote* pTied = pNote->GetNextTiedNote(); pTied; pTied = pTied->GetNextTiedNote())
                reachNote(pTied, 0);
        }
        if (nReach == kRecalcEverything)
            break;
    }
    return nReach;
}

// Whether the measure's system begins by the time, or follows one that does: converting a
// measure reads the notes tied to its own in the measures before and after it.
bool RecalcWithinReach(const CMidiMeasure* pMeasure, int64_t nReach)
{
    const CMidiSystem* pSystem = pMeasure->GetSystem();
    if (nReach == kRecalcEverything || !pSystem)
        return true;
    const CMidiSystem* pPrev = pSystem->GetPrevSystem();
    return (pPrev ? pPrev->GetStartTime() : pSystem->GetStartTime()) <= nReach;
}

} // namespace

bool CMidiRecalculator::HasDirtyMeasure(const CMidiMeasure* pMeasure) const
{
    return pMeasure && pMeasure->m_pDirtyIn == this;
}

void CMidiRecalculator::AddDirtyMeasure(CMidiMeasure* pMeasure)
{
    if (!pMeasure || pMeasure->m_pDirtyIn == this)
        return;
    pMeasure->m_pDirtyIn = this;
    m_dirty.push_back(pMeasure);
    m_bSorted = false;
    m_pending.push_back(pMeasure);
}

void CMidiRecalculator::RemoveDirtyMeasure(CMidiMeasure* pMeasure)
{
    if (!HasDirtyMeasure(pMeasure))
        return;
    pMeasure->m_pDirtyIn = nullptr;
    m_dirty.erase(std::remove(m_dirty.begin(), m_dirty.end(), pMeasure), m_dirty.end());
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), pMeasure), m_pending.end());
}

void CMidiRecalculator::Clear()
{
    for (CMidiMeasure* pMeasure : m_dirty) {
        if (pMeasure->m_pDirtyIn == this)
            pMeasure->m_pDirtyIn = nullptr;
    }
    m_dirty.clear();
    m_pending.clear();
    m_bSorted = true;
}

const std::vector<CMidiMeasure*>& CMidiRecalculator::GetDirtyMeasures()
{
    if (!m_bSorted) {
        // A measure's system and track number are unique within the part, so the order is total.
        std::stable_sort(m_dirty.begin(), m_dirty.end(), MidiMeasureComparer());
        m_bSorted = true;
    }
    return m_dirty;
}

void CMidiRecalculator::WorkOffPending(bool bFull)
{
    while (!m_pending.empty()) {
        const std::vector<CMidiMeasure*> queue = std::move(m_pending);
        m_pending.clear();
        for (CMidiMeasure* pMeasure : queue) {
            if (bFull)
                pMeasure->MarkForRecalculation(true);
            if (const CMidiSystem* pSystem = pMeasure->GetSystem())
                AddDirtyMeasure(pSystem->GetTempoMeasure());
        }
    }
}

void CMidiRecalculator::SetGroupsFollowClosely(bool bOn)
{
    s_bRecalcGroupsFollowClosely = bOn;
}

void CMidiRecalculator::RecalculateDirtyMeasures(bool bFull)
{
    if (m_dirty.empty())
        return;
    WorkOffPending(bFull);
    // The default tempo is placed again at the start of the first tempo measure before anything
    // reads the tempo in force: the measure that held it may be another one by now.
    if (CMidiTrack* pTrack = GetDirtyMeasures().front()->GetTrack()) {
        if (CMidi* pMidi = pTrack->GetMidi())
            pMidi->UpdateDefaultTempoEvent();
    }
    const std::vector<CMidiMeasure*>& dirty = GetDirtyMeasures();
    const size_t nCount = dirty.size();
    // Every measure is converted again from the score, in pass order.
    size_t nConverted = 0;
    bool bStartTimesDone = false;
    const auto convertUpTo = [&](size_t nEnd) {
        for (; nConverted < nEnd; ++nConverted) {
            CMidiMeasure* pMeasure = dirty[nConverted];
            CMidiSystem* pSystem = pMeasure->GetSystem();
            if (!bStartTimesDone && pSystem && !pSystem->IsLockedToTimeSignature()) {
                pSystem->UpdateStartTime();
                bStartTimesDone = true;
            }
            pMeasure->SetupTimePosFromScore(false);
        }
    };
    if (!bFull) {
        convertUpTo(nCount);
        Clear();
        return;
    }
    // The groups of a measure run once every measure they may reach, and the one after it, is
    // converted again, and before the measures past that: they neither read nor change what
    // converting those measures reads or changes, so the result is that of converting every
    // measure first, while the measure's groups, stems and notes are still in the cache. Up to
    // the measure whose system moves the start times of the systems after it, everything is
    // converted first, as before.
    if (!s_bRecalcGroupsFollowClosely) {
        convertUpTo(nCount);
    } else {
        for (size_t i = 0; i < nCount; ++i) {
            const CMidiSystem* pSystem = dirty[i]->GetSystem();
            if (pSystem && !pSystem->IsLockedToTimeSignature()) {
                convertUpTo(i + 1);
                break;
            }
        }
    }
    for (size_t i = 0; i < nCount; ++i) {
        CMidiMeasure* pMeasure = dirty[i];
        while (nConverted < nCount) {
            const int64_t nReach = RecalcGroupsReach(pMeasure);
            size_t nEnd = nConverted;
            while (nEnd < nCount && RecalcWithinReach(dirty[nEnd], nReach))
                ++nEnd;
            if (nEnd == nConverted)
                break;
            convertUpTo(nEnd);
        }
        pMeasure->RecalculateGroups();
        // A group that lengthened or moved a note filed its end by time alone, and the sort that
        // ends the groups' pass puts a released sustain pedal before every other controller of
        // its time, whichever symbol comes first in the score: among the events of one time the
        // measure keeps the order a conversion gives it.
        CScore2Midi::OrderEventsLikeScore(pMeasure);
    }
    Clear();
}

} // namespace vq
