#pragma once
// The content of one track in one system: the events that sound in that stretch of time, owned
// and kept in measure order (play offset, then the tie rules), the usage of their instruments
// reported to the track, and the link to the score measure. The note groups that play over its
// events are classes of their own (MIDI/Groups).

#include "MIDI/Model/LinkedItem.h"
#include "MIDI/Model/MidiRangeSelectionObject.h"

#include "MIDI/Events/MidiTrackEvent.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vq {

class CDrumData;
class CMeasure;
class CMidiNote;
class CMidiMetaKeySignature;
class CMidiSyllabe;
class CMidiNoteGroup;
class CMidiRecalculator;
class CMidiSystem;
class CMidiTrack;
class CMidiTrackEvent;
class CScoreOperator;

class CMidiMeasure : public CMidiRangeSelectionObject, private ILinkedItem
{
public:
    static constexpr int kVoices = 4;

    explicit CMidiMeasure(uint32_t id);
    // Deletes every event.
    ~CMidiMeasure() override;

    static CMidiMeasure* FromItem(ILinkedItem* pItem) { return static_cast<CMidiMeasure*>(pItem); }
    ILinkedItem* AsItem() { return this; }

    CMidiTrack* GetTrack() const { return static_cast<CMidiTrack*>(GetOwner()); }
    CMidiSystem* GetSystem() const { return m_pSystem; }
    void SetSystem(CMidiSystem* pSystem) { m_pSystem = pSystem; }
    CMidiMeasure* GetNextMeasure() const;
    CMidiMeasure* GetPrevMeasure() const;

    CMeasure* GetCorrespondingScoreMeasure() const;
    void SetCorrespondingScoreMeasure(CMeasure* pMeasure);

    // Files the event in measure order: after the events of its offset that it does not go
    // before, as appending and a stable sort would. Counts its instrument into the track.
    bool InsertEvent(CMidiTrackEvent* pEvent);
    // Takes the event out, uncounts it and deletes it when asked.
    bool RemoveEvent(CMidiTrackEvent* pEvent, bool bDeleteIt);
    void RemoveAllEvents(bool bDeleteThem);
    // Every event lets go of its score partner.
    void DetachEvents();
    void SortEvents();
    void SortEventsByDisplayTime();
    void SortByTime(MidiTimeType nType);
    // Files one event anew, scanning from the event after pAfter (from the start without one).
    void SortEvent(CMidiTrackEvent* pEvent, CMidiTrackEvent* pAfter);

    int GetNumEvents() const { return static_cast<int>(m_events.size()); }
    CMidiTrackEvent* GetEvent(int nIndex) const { return m_events[static_cast<size_t>(nIndex)]; }
    const std::vector<CMidiTrackEvent*>& GetEvents() const { return m_events; }
    int FindEvent(const CMidiTrackEvent* pEvent) const;
    CMidiTrackEvent* GetEventByID(uint32_t id) const;
    CMidiTrackEvent* GetNextEvent(const CMidiTrackEvent* pEvent) const;
    CMidiTrackEvent* GetNextEvent(const CMidiTrackEvent* pEvent, uint32_t nKind, int nSubType) const;
    CMidiTrackEvent* GetPrevEvent(const CMidiTrackEvent* pEvent) const;
    CMidiTrackEvent* GetPrevEvent(const CMidiTrackEvent* pEvent, uint32_t nKind, int nSubType) const;
    CMidiTrackEvent* GetLastEventForTime(int64_t nOffset, MidiTimeType nType) const;
    CMidiTrackEvent* GetLastEventForTime(int64_t nOffset, uint32_t nKind, int nSubType) const;
    CMidiTrackEvent* GetNextEventForTime(int64_t nOffset, MidiTimeType nType) const;
    CMidiTrackEvent* GetNextEventForTime(int64_t nOffset, uint32_t nKind, int nSubType) const;
    // The model's play state hears of an event that goes.
    void PlayStateEventRemoved(CMidiTrackEvent* pEvent);

    // Every channel event with an instrument counted into, or out of, the track's tables.
    void IncInstrumentUsage();
    void DecInstrumentUsage();
    bool HasSelected() const;
    bool HasToCopy() const;
    bool IsRepeatLastMeasure() const { return m_bRepeatLast; }
    void SetRepeatLastMeasure(bool bRepeat) { m_bRepeatLast = bRepeat; }

    int64_t GetMeasureDuration() const;
    int64_t GetBeatDuration() const;

    void MarkForRecalculation(bool bWithGroups);
    // Every written event converted again from its score symbol, then re-sorted. Reading the
    // score is the conversion's business: this is defined with it (MIDI/Convert).
    void SetupTimePosFromScore(bool bWithGroups);
    // The groups in type order recompute what they do here, then the events are re-sorted.
    void RecalculateGroups();
    // The measure side of a group's association: the group records the measure first.
    bool AddGroup(CMidiNoteGroup* pGroup);
    bool RemoveGroup(CMidiNoteGroup* pGroup);
    void RemoveAllGroups();
    void ResortGroups();
    // Notes of one score voice and pitch do not overlap: written notes win over the notes groups
    // made. A note whose voice or pitch has no slot is passed over.
    void RepairOverlappedNotes();
    const std::vector<CMidiNoteGroup*>& GetGroups() const { return m_groups; }
    void RecalculateAll(bool bFull);
    void StopPlaybackOnMidiChange();

    void HighlightAll(bool bSelf) override;
    void UnhighlightAll(bool bSelf) override;
    void SelectRange(long nStart, long nEnd, unsigned int nMask) override;
    void SelectAll(bool bSelf) override;
    void UnselectAll(bool bSelf) override;
    void ToCopyAll(bool bValue, bool bSelf) override;
    void SelectedToCopyAll(bool bSelf) override;

    static CMidiMeasure* OpInsert(CScoreOperator* pOperator, CMidiTrack* pTrack, CMidiSystem* pSystem);
    void OpRemove(CScoreOperator* pOperator);
    void OpRemoveAllEvents(CScoreOperator* pOperator);
    void OpRemoveSelected(CScoreOperator* pOperator);
    void OpChangeRepeatLastMeasure(CScoreOperator* pOperator, bool bRepeat);
    // Through the score measure when there is one; the track's key-signature event of the system.
    CMidiMetaKeySignature* OpChangeKeySignature(CScoreOperator* pOperator, int nKey, int nTonality);
    // The key signature of this measure's track in the system; that of track 0 when asked.
    CMidiMetaKeySignature* GetKeySignature(bool bOrTempoTrack) const;
    void SetKeySignature(int nKey, int nTonality);
    void RemoveKeySignature();
    // Of automatic tempo changes at one offset only the last stays; written ones all stay.
    void RepairOverlappedFermatas();
    // The karaoke syllables of the measure, one element a sounding position: every lyric line of
    // the score's vertical events, or the lyric events of a file.
    std::vector<std::vector<CMidiSyllabe>> GetMeasureLyrics() const;
    // Hands the events to the measures of their channels' tracks in the same system; tempo, time
    // and key signatures go to the tempo track, the end of track stays.
    void SplitMidi0(const std::vector<CMidiTrack*>& tracks, CMidiTrack* pFallback);
    void ReorderScoreVoices(CScoreOperator* pOperator);

    // Every note's pitch summed and counted, and marked in marks (pitch modulo 256); the caller
    // starts the three.
    void GetTotalMidiPitches(int& nSum, int& nCount, char marks[256]) const;
    // The voice-used flags anew from the voices the notes have now.
    void ResetVoicesFromNotes();
    // Score voices 0 to 3 that notes of the measure are written in; other voices ask nothing.
    bool IsVoiceUsed(int nVoice) const { return nVoice >= 0 && nVoice < kVoices && m_voicesUsed[nVoice] != 0; }
    void SetVoiceUsed(int nVoice, bool bUsed)
    {
        if (nVoice >= 0 && nVoice < kVoices)
            m_voicesUsed[nVoice] = bUsed ? 1 : 0;
    }
    void ClearVoicesUsed() { m_voicesUsed = {}; }

    // The first note at the offset with the pitch; none without one.
    CMidiNote* FindNoteForTimePitchVoice(int64_t nOffset, int nPitch) const;
    // The range from the first note on, which stops at the first later note without length;
    // -1 and -1 without notes. The MIDI views lay out by it.
    void UpdateMinMaxPitch();
    int GetLowestPitch() const { return m_nLowestPitch; }
    int GetHighestPitch() const { return m_nHighestPitch; }
    // Every written note that starts a chain (only the selected ones when asked) moves by the
    // semitones, kept within 0..127.
    void OpTranspose(CScoreOperator* pOperator, int nSemitones, bool bSelectedOnly);
    // A measure of the automatic drum track made again from the pattern: the first measure of the
    // track keeps its pan and volume; without a pattern the measure stays empty.
    void UpdateDrumTrack(CDrumData* pDrums);

private:
    friend class CMidiRecalculator;

    int GetTrackIndexInPart() const;
    // The track counts or uncounts one channel event with an instrument.
    void CountEvent(CMidiTrackEvent* pEvent, bool bIn);

    CMidiSystem* m_pSystem = nullptr;
    std::vector<CMidiTrackEvent*> m_events;
    std::vector<CMidiNoteGroup*> m_groups;
    // The recalculator whose dirty list holds the measure.
    CMidiRecalculator* m_pDirtyIn = nullptr;
    // How many of the groups mark measures beside the one they are asked for: marking the
    // measure with its groups visits them only then.
    uint16_t m_nGroupsMarkingOthers = 0;
    // Counts the changes of the group list, so that a walk over a copy knows whether a group
    // left meanwhile.
    uint16_t m_nGroupChanges = 0;
    bool m_bRepeatLast = false;
    int32_t m_nLowestPitch = -1;
    int32_t m_nHighestPitch = -1;
    std::array<int32_t, kVoices> m_voicesUsed{};
};

} // namespace vq
