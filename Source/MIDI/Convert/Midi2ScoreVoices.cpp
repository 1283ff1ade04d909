// Voice separation: every note of a measure gets a voice 0 to 3 before the measure is written.

#include "MIDI/Convert/Midi2ScoreVoices.h"

#include "MIDI/Convert/MidiNoteEvents.h"
#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiTrack.h"

#include <algorithm>

namespace vq {

using namespace note_events;

namespace {

constexpr int kVoiceCount = CMidiVoicesInfo::kVoices;

int VoiceLimit()
{
    // The limit is the highest voice number allowed, not a count: with a limit of 1, voices 0 and
    // 1 are given out. The cap at 3 keeps the voices handed out inside the four-entry arrays even
    // when the setting is larger.
    return std::min(CMidi2Score::m_nVoiceLimit, kVoiceCount - 1);
}

} // namespace

// While a measure is walked, the counts hold changes at one time, not totals: three notes of voice
// 0 that start at 480 leave +3 in the entry for 480. SumUpNotes later turns the changes into
// totals.
void CMidiVoicesTimeInfo::AddNoteToVoice(int nVoice)
{
    if (nVoice < 0 || nVoice >= kVoiceCount)
        return;
    ++m_nNotes;
    ++m_voiceNotes[static_cast<size_t>(nVoice)];
}

void CMidiVoicesTimeInfo::RemNoteFromVoice(int nVoice)
{
    if (nVoice < 0 || nVoice >= kVoiceCount)
        return;
    --m_nNotes;
    --m_voiceNotes[static_cast<size_t>(nVoice)];
}

bool CMidiVoicesTimeInfo::Equals(const CMidiVoicesTimeInfo& other) const
{
    return m_nNotes == other.m_nNotes && m_nVoicesSounding == other.m_nVoicesSounding
           && m_voiceNotes == other.m_voiceNotes && m_nFreeVoices == other.m_nFreeVoices
           && m_freeFlags == other.m_freeFlags && m_nExtraNotes == other.m_nExtraNotes;
}

CMidiVoicesTimeInfo* CMidiVoicesTimeInfoCollection::FindCreateTimeInfo(int32_t nTime)
{
    for (CMidiVoicesTimeInfo& info : m_infos) {
        if (info.m_nTime == nTime)
            return &info;
    }
    return &m_infos.emplace_back(nTime);
}

void CMidiVoicesTimeInfoCollection::AddNoteOnInfo(const CMidiNote* pNote)
{
    FindCreateTimeInfo(static_cast<int32_t>(pNote->GetTime()))->AddNoteToVoice(pNote->GetVoice());
}

void CMidiVoicesTimeInfoCollection::AddNoteOffInfo(const CMidiTrackEvent* pEnd)
{
    const CMidiNote* pNote = OwnerNote(pEnd);
    // An end whose owner is not a note passes -1, which changes no count. The entry for its time
    // is made all the same and still divides the spans that FindOuterTimeInfo compares.
    FindCreateTimeInfo(static_cast<int32_t>(pEnd->GetTime()))->RemNoteFromVoice(pNote ? pNote->GetVoice() : -1);
}

CMidiVoicesTimeInfo* CMidiVoicesTimeInfoCollection::FindOuterTimeInfo(int32_t nBegin, int32_t nEnd)
{
    // Neighbouring entries are compared, so a recorded time inside the span rules it out: with
    // entries at 0, 240 and 480, a chord from 0 to 240 gets the first entry and one from 0 to 480
    // gets none. This relies on the entries standing in rising time, which they do when the
    // measure's events are walked in that order.
    for (size_t i = 0; i + 1 < m_infos.size(); ++i) {
        if (m_infos[i].m_nTime <= nBegin && m_infos[i + 1].m_nTime >= nEnd)
            return &m_infos[i];
    }
    return nullptr;
}

void CMidiVoicesTimeInfoCollection::SumUpNotes(const std::array<int32_t, CMidiVoicesInfo::kVoices>& used)
{
    int32_t notes = 0;
    std::array<int32_t, kVoiceCount> voiceNotes{};
    // The running sums overwrite the changes in place, so a second call without new entries would
    // add them up again. If three notes of voice 0 start in the first entry and used is {1,1,0,0},
    // that entry ends with 3 notes, 1 sounding voice, 1 free voice (voice 1) and 2 extra notes.
    for (CMidiVoicesTimeInfo& info : m_infos) {
        notes += info.m_nNotes;
        info.m_nNotes = notes;
        info.m_nVoicesSounding = 0;
        info.m_nFreeVoices = 0;
        for (size_t v = 0; v < kVoiceCount; ++v) {
            voiceNotes[v] += info.m_voiceNotes[v];
            info.m_voiceNotes[v] = voiceNotes[v];
            const bool bSounding = voiceNotes[v] > 0;
            info.m_nVoicesSounding += bSounding ? 1 : 0;
            info.m_freeFlags[v] = used[v] && !bSounding ? 1 : 0;
            info.m_nFreeVoices += info.m_freeFlags[v];
        }
        info.m_nExtraNotes = info.m_nNotes - info.m_nVoicesSounding;
    }
}

void CMidi2ScoreSimpleNotesCollection::GetFreeVoice(CMidiVoicesInfo& voices)
{
    for (int voice = 0; voice <= VoiceLimit(); ++voice) {
        if (!voices.IsBusy(voice)) {
            // The voice stays taken until CalculateVoices reaches the end event of a note that has
            // it.
            voices.SetBusy(voice, true);
            m_nVoice = voice;
            return;
        }
    }
}

CMidi2ScoreSimpleNotesCollection* CMidi2ScoreNotesCollection::NewSimpleCollection(int64_t nEnd)
{
    if (!m_pSpares || m_pSpares->empty()) {
        m_collections.push_back(std::make_unique<CMidi2ScoreSimpleNotesCollection>(nEnd));
        return m_collections.back().get();
    }
    m_collections.push_back(std::move(m_pSpares->back()));
    m_pSpares->pop_back();
    CMidi2ScoreSimpleNotesCollection* pSimple = m_collections.back().get();
    pSimple->m_nEnd = nEnd;
    // A reused collection still carries the voice of its earlier use. Without the reset InsertNote
    // would see a voice of 0 or more and skip the search for a free one.
    pSimple->m_nVoice = -1;
    return pSimple;
}

CMidi2ScoreSimpleNotesCollection* CMidi2ScoreNotesCollection::FindCreateSimpleCollection(int64_t nEnd)
{
    for (const std::unique_ptr<CMidi2ScoreSimpleNotesCollection>& pSimple : m_collections) {
        if (pSimple->m_nEnd == nEnd)
            return pSimple.get();
    }
    return NewSimpleCollection(nEnd);
}

void CMidi2ScoreNotesCollection::CollectNoteAndCalculateVoices(CMidiNote* pNote, CMidiMeasure* pMeasure,
                                                               CMidiVoicesInfo& voices)
{
    InsertNote(pNote, pMeasure, voices, kInsertByEnd);
}

void CMidi2ScoreNotesCollection::InsertNote(CMidiNote* pNote, CMidiMeasure* pMeasure, CMidiVoicesInfo& voices,
                                            insertnotemode nMode)
{
    CMidi2ScoreSimpleNotesCollection* pSimple = nullptr;
    if (nMode == kInsertByEnd) {
        // Notes that share begin and end share a voice. With all voices free and a limit of at
        // least 1, notes at 0 that end at 480, 960 and 480 get voices 0, 1 and 0.
        pSimple = FindCreateSimpleCollection(pNote->GetTime() + pNote->GetDuration());
        if (pSimple->m_nVoice < 0)
            pSimple->GetFreeVoice(voices);
        // Two heads of one pitch cannot share a stem: the second goes to a voice of its own.
        for (const CMidiNote* pOther : pSimple->m_notes) {
            // GetFreeVoice changes the voice of the whole collection, but notes already stored
            // keep the one they were given. Notes added later follow the new voice.
            if (pOther->GetPitch() == pNote->GetPitch())
                pSimple->GetFreeVoice(voices);
        }
        pNote->SetVoice(pSimple->m_nVoice);
    } else if (nMode == kInsertByVoice) {
        // Here the note brings its voice along and the busy flags are neither read nor set. The
        // end time matters just for a new collection; a note that joins an existing one leaves its
        // m_nEnd as it was.
        for (const std::unique_ptr<CMidi2ScoreSimpleNotesCollection>& pCandidate : m_collections) {
            if (pCandidate->m_nVoice == pNote->GetVoice())
                pSimple = pCandidate.get();
        }
        if (!pSimple) {
            pSimple = NewSimpleCollection(pNote->GetTime() + pNote->GetDuration());
            pSimple->m_nVoice = pNote->GetVoice();
        }
    } else {
        return;
    }
    if (pMeasure)
        pMeasure->SetVoiceUsed(pSimple->m_nVoice, true);
    // The note is stored last, so the pitch comparison above never meets the note itself.
    pSimple->m_notes.push_back(pNote);
}

CMidi2ScoreNotesCollection* CMidi2ScoreNotesCollector::FindCreateCollectionForBeginTime(int64_t nBegin)
{
    for (const std::unique_ptr<CMidi2ScoreNotesCollection>& pCollection : m_collections) {
        if (pCollection->m_nBegin == nBegin)
            return pCollection.get();
    }
    if (m_spares.empty()) {
        // The new collection keeps a pointer to this collector's m_simpleSpares, so the collector
        // must stay at its address while its collections are in use.
        m_collections.push_back(std::make_unique<CMidi2ScoreNotesCollection>(nBegin, &m_simpleSpares));
    } else {
        m_collections.push_back(std::move(m_spares.back()));
        m_spares.pop_back();
        // The begin time is all that needs setting: Clear has emptied the collection, and its
        // pointer to the spares still leads to this collector.
        m_collections.back()->m_nBegin = nBegin;
    }
    return m_collections.back().get();
}

void CMidi2ScoreNotesCollector::Clear()
{
    for (std::unique_ptr<CMidi2ScoreNotesCollection>& pCollection : m_collections) {
        for (std::unique_ptr<CMidi2ScoreSimpleNotesCollection>& pSimple : pCollection->m_collections) {
            // Clearing drops the note pointers but keeps the vector's storage, so a reused
            // collection can take notes without allocating again.
            pSimple->m_notes.clear();
            m_simpleSpares.push_back(std::move(pSimple));
        }
        pCollection->m_collections.clear();
        m_spares.push_back(std::move(pCollection));
    }
    // The moves above left null pointers here, which the searches by begin time would dereference.
    m_collections.clear();
}

void CMidi2ScoreNotesCollector::CollectNoteAndCalculateVoices(CMidiNote* pNote, CMidiMeasure* pMeasure,
                                                              CMidiVoicesInfo& voices)
{
    InsertNote(pNote, pMeasure, voices, kInsertByEnd);
}

void CMidi2ScoreNotesCollector::InsertNote(CMidiNote* pNote, CMidiMeasure* pMeasure, CMidiVoicesInfo& voices,
                                           insertnotemode nMode)
{
    FindCreateCollectionForBeginTime(pNote->GetTime())->InsertNote(pNote, pMeasure, voices, nMode);
}

void CMidi2ScoreNotesCollector::SplitVoices(CMidiVoicesTimeInfoCollection& infos, CMidiMeasure* pMeasure)
{
    // FindOuterTimeInfo needs an entry and its successor, so fewer than two entries leave nothing
    // to split.
    if (infos.GetCount() < 2)
        return;
    for (const std::unique_ptr<CMidi2ScoreNotesCollection>& pCollection : m_collections) {
        for (const std::unique_ptr<CMidi2ScoreSimpleNotesCollection>& pChord : pCollection->m_collections) {
            CMidiVoicesTimeInfo* pInfo = infos.FindOuterTimeInfo(static_cast<int32_t>(pCollection->m_nBegin),
                                                                 static_cast<int32_t>(pChord->m_nEnd));
            if (!pInfo)
                continue;
            const int free = pInfo->m_nFreeVoices;
            const int count = static_cast<int>(pChord->m_notes.size());
            // At least one note stays in the chord's own voice. Three notes move one with 1 free
            // voice, and two with 2 or more.
            const int moved = free < count ? free : count - 1;
            if (moved <= 0)
                continue;
            // The last notes of the chord move, each to the lowest voice still free. With four
            // notes and voices 1 and 3 free, the third note goes to voice 1 and the fourth to
            // voice 3.
            for (size_t n = pChord->m_notes.size() - static_cast<size_t>(moved); n < pChord->m_notes.size(); ++n) {
                for (size_t v = 0; v < kVoiceCount; ++v) {
                    if (!pInfo->m_freeFlags[v])
                        continue;
                    // Taking the flag down keeps the next note of the chord from landing in the
                    // same voice. The note and voice totals of the entry are not adjusted and
                    // still describe the state before the split.
                    pInfo->m_freeFlags[v] = 0;
                    --pInfo->m_nFreeVoices;
                    pChord->m_notes[n]->SetVoice(static_cast<int>(v));
                    if (pMeasure)
                        pMeasure->SetVoiceUsed(static_cast<int>(v), true);
                    break;
                }
            }
        }
    }
}

void CMidi2Score::CollectNoteAndCalculateVoices(CMidiNote* pNote, CMidiMeasure* pMeasure, CMidiVoicesInfo& voices)
{
    if (m_pNotesColl)
        m_pNotesColl->CollectNoteAndCalculateVoices(pNote, pMeasure, voices);
}

void CMidi2Score::CalculateVoices(CMidiMeasure* pMeasure, CMidiVoicesInfo& voices)
{
    if (!pMeasure)
        return;
    // The class functions run without a live instance too (re-conversion, the tests). What a
    // measure collects is emptied when it is done but kept for the next: every measure of a
    // track comes here in turn, and collections made anew for each took several allocations
    // per note.
    thread_local CMidi2ScoreNotesCollector local;
    thread_local CMidiVoicesTimeInfoCollection infos;
    CMidi2ScoreNotesCollector& collector = m_pNotesColl ? *m_pNotesColl : local;
    // A collector reached through m_pNotesColl may hold notes from other calls, so it is emptied
    // before the walk as well as after it.
    collector.Clear();
    infos.Clear();
    pMeasure->ClearVoicesUsed();
    std::array<int32_t, kVoiceCount> used{};
    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        if (CMidiNote* pNote = AsNoteOn(pEvent)) {
            collector.CollectNoteAndCalculateVoices(pNote, pMeasure, voices);
            const int voice = pNote->GetVoice();
            // A note keeps voice -1 if every voice up to the limit was busy, and that must not
            // index the array.
            if (voice >= 0 && voice < kVoiceCount)
                used[static_cast<size_t>(voice)] = 1;
            infos.AddNoteOnInfo(pNote);
        } else if (const CMidiNote* pOwner = OwnerNote(pEvent)) {
            // The order of events decides here: a note that starts when another ends can take over
            // its voice only if the end event comes first.
            voices.SetBusy(pOwner->GetVoice(), false);
            infos.AddNoteOffInfo(pEvent);
        }
    }
    infos.SumUpNotes(used);
    // Splitting has to wait for the end of the walk. Which voices the measure uses is known only
    // then, and the end events read the voice from their note, so an earlier change would release
    // and count down the wrong voice.
    collector.SplitVoices(infos, pMeasure);
    collector.Clear();
}

void CMidi2Score::CalculateVoices(CMidiTrack* pTrack)
{
    if (!pTrack)
        return;
    // One set of busy flags runs through the whole track, so a voice whose note has not ended by
    // the end of a measure is still busy in the next.
    CMidiVoicesInfo voices;
    for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure; pMeasure = pTrack->GetNextMeasure(pMeasure))
        CalculateVoices(pMeasure, voices);
}

} // namespace vq
