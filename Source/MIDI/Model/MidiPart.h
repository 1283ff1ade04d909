#pragma once
// One part of a MIDI document: a grid of tracks by systems whose cells are measures. Track 0 is
// the tempo track. In a score's MIDI mirror the part mirrors one score part. The part keeps the
// indices that make the grid consistent, owns the recalculation of its dirty measures and
// converts between ticks and measure:beat:tick positions.

#include "MIDI/Events/MidiTrackEvent.h"
#include "MIDI/Groups/MidiRecalculator.h"
#include "MIDI/Groups/MidiStyles.h"
#include "MIDI/Model/LinkedItem.h"
#include "MIDI/Model/MidiRangeSelectionObject.h"
#include "Mac/MacMFC/String.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq {

class CMidiTrackEvent;

class CMidiInstrument;

class CMidiProgramChange;

class CMidi;
class CMidiSystem;
class CMidiTrack;
class CPart;
class CPlaybackOrder;
class CScoreOperator;

class CMidiPart : public CMidiRangeSelectionObject
{
public:
    // The hidden setting that shows times as plain tick counts when 1.
    static constexpr uint32_t kTickModeProperty = 1282;

    CMidiPart(uint32_t id, CMidi* pMidi);
    // Deletes every track and system; sends no hint.
    ~CMidiPart() override;

    CMidi* GetMidi() const { return m_pMidi; }
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    int GetFirstTrackNumber() const { return m_nFirstTrackNumber; }
    void SetFirstTrackNumber(int nNumber) { m_nFirstTrackNumber = nNumber; }
    CMidiRecalculator& GetRecalculator() { return m_recalculator; }

    // Deletes every track and system and creates the empty tempo track.
    bool ClearPart();

    CPart* GetCorrespondingPart() const;
    void SetCorrespondingPart(CPart* pPart);
    CString GetName() const;
    void SetName(const CString& strName);
    CString GetDisplayName(bool bShort) const;
    void StopPlaybackOnMidiChange();
    // Lays out the linked score part's pages again; nothing without one.
    void RearrangeScorePages();

    int GetNumTracks(bool bWithoutTempo) const;
    // The latest program change at or before the absolute time on the channel of the device over
    // all tracks; the earlier track on equal times.
    CMidiProgramChange* GetLastProgramForTime(int64_t nTime, int nChannel, int nDevice) const;
    CMidiInstrument* GetLastInstrumentForTime(int64_t nTime, int nChannel, int nDevice) const;
    // The event's own track first, then every track.
    CMidiProgramChange* GetLastProgramForEvent(const CMidiTrackEvent* pEvent, int nChannel, int nDevice) const;
    CMidiInstrument* GetLastInstrumentForEvent(const CMidiTrackEvent* pEvent, int nChannel, int nDevice) const;
    CMidiTrack* GetTrack(unsigned int nIndex) const { return m_tracks[nIndex]; }
    CMidiTrack* GetTempoTrack() const { return m_tracks.empty() ? nullptr : m_tracks.front(); }
    int FindTrack(const CMidiTrack* pTrack) const;
    CMidiTrack* GetTrackByID(uint32_t id) const;
    int FindTrackByID(uint32_t id) const;
    bool InsertTrack(int nIndex, CMidiTrack* pTrack);
    bool AppendTrack(CMidiTrack* pTrack);
    // A format-0 part: the events of track 0 go to tracks made for their channels (after track 0
    // in channel order), or to one new track.
    void SplitMidi0(bool bByChannel);
    void RemoveTrack(CMidiTrack* pTrack, bool bDeleteTrack);
    bool CanDeleteTrack(const CMidiTrack* pTrack) const;
    CMidiTrack* GetAutoDrumTrack() const { return m_pAutoDrumTrack; }
    // Makes the track when the part has none; either way it is regenerated from the patterns.
    CMidiTrack* AddAutoDrumTrack();
    void UpdateAutoDrumTrack();
    // The part's own styles group, then every track.
    void AddStyle(CMidiStyle* pStyle);
    void RemoveStyle(MidiGroupType nType);
    void OnStyleChanged();
    const CMidiStylesGroup& GetStyles() const { return m_styles; }
    void ChangeDivision(int64_t nOld, int64_t nNew);
    void SortByTime(MidiTimeType nType);
    // Every track's events let go of their score partners; then a full recalculation.
    void DetachTrackEvents();

    int GetNumSystems() const { return m_systems.GetCount(); }
    CMidiSystem* GetFirstSystem() const;
    CMidiSystem* GetLastSystem() const;
    // None beyond the last system.
    CMidiSystem* GetSystem(unsigned int n) const;
    int FindSystem(const CMidiSystem* pSystem) const;
    CMidiSystem* GetSystemByID(uint32_t id) const;
    int FindSystemByID(uint32_t id) const;
    CMidiSystem* GetPrevSystem(const CMidiSystem* pSystem) const;
    CMidiSystem* GetNextystem(const CMidiSystem* pSystem) const;
    CMidiSystem* AppendNewSystem(bool bWithMeasures);
    CMidiSystem* InsertNewSystem(int nIndex, bool bWithMeasures);
    CMidiSystem* InsertNewSystem(uint32_t id, int nIndex, bool bWithMeasures);
    // Unlinks the system without deleting it; its owner does.
    void RemoveSystem(CMidiSystem* pSystem, bool bRemoveAllMeasures);
    void UpdateSystemStartTimes();
    // The systems' lengths or places changed: the lookup table is made again when next needed.
    void InvalidateSystemTable() { InvalidateSystemRows(0); }
    // The system and those after it changed their starts, lengths or places; the rows of the
    // systems before it stay, so appending systems one by one does not make the table anew each
    // time.
    void InvalidateSystemTable(const CMidiSystem* pFrom);

    int GetNumSystemsWithRests() const;
    int GetSystemNumberWithRests(const CMidiSystem* pSystem) const;
    CMidiSystem* GetSystemWithRests(unsigned int n) const;
    CMidiSystem* GetSystemForTime(int64_t nTime, bool bAtEnd) const;
    CMidiSystem* GetSystemForTimeProgressive(CMidiSystem* pSystem, int64_t nTime, bool bAtEnd) const;
    CMidiSystem* GetOrCreateSystemForTime(int64_t nTime, bool bAtEnd);
    CMidiSystem* OpCreateSystemForTime(CScoreOperator* pOperator, int64_t nTime, bool bAtEnd);
    CMidiSystem* OpRemoveMultiRestFromRange(CScoreOperator* pOperator, int64_t nStart, int64_t nLength);

    int64_t GetTotalTicks() const;
    void GetMeasureBeatForTime(int64_t nTime, int& nMeasure, int& nBeat, int* pTick) const;
    int64_t GetTimeForMeasureBeat(int nMeasure, int nBeat, int nTick) const;
    CString GetStringForTime(int64_t nTime) const;
    CString GetStringForTime(int nMeasure, int nBeat, int nTick) const;
    int64_t GetTimeForString(const CString& strText) const;
    void GetTimeForString(const CString& strText, int& nMeasure, int& nBeat, int* pTick) const;

    // Owned by the caller; none without a score part.
    CPlaybackOrder* GetPlaybackOrder() const;
    // After events moved between channels or devices: every channel event takes the instrument of
    // the last program change before it on its device and channel, its own track's first.
    void CorrectInstruments(CScoreOperator* pOperator);
    bool HasSelected() const;

    void HighlightAll(bool bSelf) override;
    void UnhighlightAll(bool bSelf) override;
    void SelectRange(long nStart, long nEnd, unsigned int nMask) override;
    void SelectAll(bool bSelf) override;
    void UnselectAll(bool bSelf) override;
    void ToCopyAll(bool bValue, bool bSelf) override;
    void SelectedToCopyAll(bool bSelf) override;

private:
    // The systems by index with what the time conversions add up over them, so that a lookup
    // bisects instead of walking the chain. Made from the chain when invalid.
    struct SystemTable
    {
        std::vector<CMidiSystem*> systems;
        std::vector<int64_t> starts;
        // Measures and ticks before each system, one entry more than systems.
        std::vector<int64_t> measuresBefore;
        std::vector<int64_t> ticksBefore;
        // Start times that never fall: a bisection finds what the walk finds.
        bool bOrdered = true;
        // No system takes its length from a linked score system, which may change unseen.
        bool bFixedLengths = true;
        // The first rows that break those two, so that a kept beginning keeps its answers.
        size_t nFirstFall = SIZE_MAX;
        size_t nFirstLinked = SIZE_MAX;
    };
    const SystemTable& GetSystemTable() const;
    void InvalidateSystemRows(size_t nFrom);
    uint32_t GenID() const;
    void RenumberTracks(int nFrom);
    void RenumberSystems(CMidiSystem* pFrom, int nIndex);
    // Unlinks and deletes every system.
    void DeleteSystems();

    CMidi* m_pMidi;
    CString m_strName;
    CLinkedList m_systems{this};
    std::vector<CMidiTrack*> m_tracks;
    CMidiTrack* m_pAutoDrumTrack = nullptr;
    CMidiStylesGroup m_styles;
    int32_t m_nIndex = 0;
    int32_t m_nFirstTrackNumber = 0;
    CMidiRecalculator m_recalculator;
    mutable SystemTable m_table;
    // Leading rows of the table that are still right; all of them when the table is complete.
    mutable size_t m_nValidRows = 0;
    mutable bool m_bTableValid = false;
    // The system GetSystemByID found last; forgotten whenever the chain changes.
    mutable CMidiSystem* m_pFoundSystem = nullptr;
};

} // namespace vq
