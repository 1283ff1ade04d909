#pragma once
// What voice separation keeps while it gives the notes of a measure their voices: which
// voices sound now, how many notes and voices sound from each time of the measure on, and the
// notes gathered by start and end, so that notes that start and end together share a voice and
// a chord can spread over voices that stay silent for its whole span.

#include "MIDI/Convert/Midi2Score.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CMidiMeasure;
class CMidiNote;
class CMidiTrackEvent;

class CMidiVoicesInfo
{
public:
    static constexpr int kVoices = 4;
    void Clear() { m_busy = {}; }
    bool IsBusy(int nVoice) const { return nVoice >= 0 && nVoice < kVoices && m_busy[nVoice] != 0; }
    void SetBusy(int nVoice, bool bBusy)
    {
        if (nVoice >= 0 && nVoice < kVoices)
            m_busy[nVoice] = bBusy ? 1 : 0;
    }

private:
    std::array<int32_t, kVoices> m_busy{};
};

class CMidiVoicesTimeInfo
{
public:
    static constexpr int kVoices = CMidiVoicesInfo::kVoices;
    explicit CMidiVoicesTimeInfo(int32_t nTime) : m_nTime(nTime) {}

    // One note more or fewer, in the totals and in the voice; a voice outside 0 to 3 changes
    // nothing.
    void AddNoteToVoice(int nVoice);
    void RemNoteFromVoice(int nVoice);
    // Everything but the time.
    bool Equals(const CMidiVoicesTimeInfo& other) const;

    int32_t m_nTime;
    int32_t m_nNotes = 0;
    int32_t m_nVoicesSounding = 0;
    std::array<int32_t, kVoices> m_voiceNotes{};
    int32_t m_nFreeVoices = 0;
    std::array<int32_t, kVoices> m_freeFlags{};
    int32_t m_nExtraNotes = 0;
};

class CMidiVoicesTimeInfoCollection
{
public:
    // Valid until the next entry is made.
    CMidiVoicesTimeInfo* FindCreateTimeInfo(int32_t nTime);
    void AddNoteOnInfo(const CMidiNote* pNote);
    void AddNoteOffInfo(const CMidiTrackEvent* pEnd);
    // The entry at or before nBegin whose successor lies at or after nEnd; none without.
    CMidiVoicesTimeInfo* FindOuterTimeInfo(int32_t nBegin, int32_t nEnd);
    // The changes turned into what sounds from each time on; used[v] marks the voices the
    // measure writes, which count as free where they are silent.
    void SumUpNotes(const std::array<int32_t, CMidiVoicesInfo::kVoices>& used);
    void Clear() { m_infos.clear(); }
    size_t GetCount() const { return m_infos.size(); }
    CMidiVoicesTimeInfo* GetAt(size_t nIndex) { return &m_infos[nIndex]; }

private:
    // In the order their times first occur. Held by value: one collection serves every measure
    // of a track, and a cleared one keeps its room for the next.
    std::vector<CMidiVoicesTimeInfo> m_infos;
};

// The notes of one begin and one end time, with the voice they share (-1 none yet).
class CMidi2ScoreSimpleNotesCollection
{
public:
    explicit CMidi2ScoreSimpleNotesCollection(int64_t nEnd) : m_nEnd(nEnd) {}
    // The first voice up to the limit that is not busy, now busy and the collection's; with
    // every voice busy the collection keeps its own.
    void GetFreeVoice(CMidiVoicesInfo& voices);

    int64_t m_nEnd;
    int m_nVoice = -1;
    std::vector<CMidiNote*> m_notes;
};

using SimpleNotesCollections = std::vector<std::unique_ptr<CMidi2ScoreSimpleNotesCollection>>;

// The notes that begin at one time, by their end.
class CMidi2ScoreNotesCollection
{
public:
    // New end collections come from the spares when there are any.
    explicit CMidi2ScoreNotesCollection(int64_t nBegin, SimpleNotesCollections* pSpares = nullptr)
        : m_nBegin(nBegin), m_pSpares(pSpares)
    {}
    CMidi2ScoreSimpleNotesCollection* FindCreateSimpleCollection(int64_t nEnd);
    void CollectNoteAndCalculateVoices(CMidiNote* pNote, CMidiMeasure* pMeasure, CMidiVoicesInfo& voices);
    void InsertNote(CMidiNote* pNote, CMidiMeasure* pMeasure, CMidiVoicesInfo& voices, insertnotemode nMode);

    int64_t m_nBegin;
    SimpleNotesCollections m_collections;

private:
    CMidi2ScoreSimpleNotesCollection* NewSimpleCollection(int64_t nEnd);

    SimpleNotesCollections* m_pSpares;
};

class CMidi2ScoreNotesCollector
{
public:
    CMidi2ScoreNotesCollection* FindCreateCollectionForBeginTime(int64_t nBegin);
    void CollectNoteAndCalculateVoices(CMidiNote* pNote, CMidiMeasure* pMeasure, CMidiVoicesInfo& voices);
    void InsertNote(CMidiNote* pNote, CMidiMeasure* pMeasure, CMidiVoicesInfo& voices, insertnotemode nMode);
    // Chords moved, note by note, to the voices the measure writes that are silent over them.
    void SplitVoices(CMidiVoicesTimeInfoCollection& infos, CMidiMeasure* pMeasure);
    // The collections emptied and kept for the next measure: a conversion collects every
    // measure of a track in turn, and making them anew took a few allocations per note.
    void Clear();

    std::vector<std::unique_ptr<CMidi2ScoreNotesCollection>> m_collections;

private:
    std::vector<std::unique_ptr<CMidi2ScoreNotesCollection>> m_spares;
    SimpleNotesCollections m_simpleSpares;
};

} // namespace vq
