#pragma once
// One track of a MIDI part: the tempo track (track 0) or the mirror of a staff, or a track of a
// MIDI file. It owns a chain of measures, one per system of its part, and through them its
// events; it keeps its end of track, counts the instruments its events use and moves events
// between measures when their times change.

#include "MIDI/Groups/MidiStyles.h"
#include "MIDI/Model/LinkedItem.h"
#include "MIDI/Model/MidiRangeSelectionObject.h"
#include "Mac/MacMFC/String.h"

#include "MIDI/Events/MidiTrackEvent.h"

#include <cstdint>
#include <map>
#include <vector>

namespace vq {

class CMidi;
class CMidiInstrument;
class CMidiMeasure;
class CMidiNote;
class CMidiProgramChange;
class CMidiMetaEOT;
class CMidiPart;
class CMidiSystem;
class CScoreOperator;
class CStaff;

// Instruments by id, so that the first instrument of a table does not vary from run to run.
struct MidiInstrumentByID
{
    bool operator()(const CMidiInstrument* a, const CMidiInstrument* b) const;
};

class CMidiTrack : public CMidiRangeSelectionObject
{
public:
    // The view hint: the set of instruments that the track's notes use changed.
    static constexpr uint32_t kNoteInstrumentsHint = 19;
    using UsageTable = std::map<CMidiInstrument*, int32_t, MidiInstrumentByID>;

    CMidiTrack(uint32_t id, CMidiPart* pPart, bool bTempoTrack);
    // Deletes every measure of the chain with its events, and the end of track.
    ~CMidiTrack() override;

    CMidiPart* GetPart() const { return m_pPart; }
    CMidi* GetMidi() const;
    bool IsTempoTrack() const { return m_bTempoTrack; }
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    // The index plus the part's first track number.
    int GetAbsTrackNo() const;
    bool IsAutoDrums() const;

    CMidiMeasure* GetFirstMeasure() const;
    CMidiMeasure* GetLastMeasure() const;
    int GetNumMeasures() const { return m_measures.GetCount(); }
    CMidiMeasure* GetNextMeasure(const CMidiMeasure* pMeasure) const;
    CMidiMeasure* GetPrevMeasure(const CMidiMeasure* pMeasure) const;
    int FindMeasure(const CMidiMeasure* pMeasure) const;
    // The first for i <= 0, none past the end.
    CMidiMeasure* GetMeasureAtPos(int i) const;
    CMidiMeasure* GetMeasureByID(uint32_t id) const;
    int FindMeasureByID(uint32_t id) const;
    CMidiMeasure* GetMeasureForTime(int64_t nTime, bool bAtEnd) const;
    CMidiMeasure* GetOrCreateMeasureForTime(int64_t nTime, bool bAtEnd);

    // Without a system: the part's system at the measure's place, appended when missing.
    bool AppendMeasure(CMidiMeasure* pMeasure, CMidiSystem* pSystem);
    bool InsertMeasure(int nIndex, CMidiMeasure* pMeasure, CMidiSystem* pSystem);
    bool RemoveMeasure(CMidiMeasure* pMeasure, bool bShiftFollowing, bool bDeleteIt);

    CStaff* GetCorrespondingStaff() const;
    void SetCorrespondingStaff(CStaff* pStaff);

    // The linked staff's name, else the own one.
    CString GetName() const;
    const CString& GetOrgName() const { return m_strName; }
    void SetName(const CString& strName);
    // The name from the first track-name event of the track; empty without one. A track that
    // mirrors a staff keeps the staff's name.
    void UpdateTrackName();
    // Every measure hands its events to the tracks of their channels (indexed by channel).
    void SplitMidi0(const std::vector<CMidiTrack*>& tracks, CMidiTrack* pFallback);
    // A staff's track renames the staff; another changes or adds its first track-name event.
    void OpSetName(CScoreOperator* pOperator, const CString& strName);
    CString GetDisplayName(bool bShort) const;

    // Channel events (notes and default program changes included) and notes of the track that
    // use each instrument; 0 for an instrument that none uses.
    int GetInstrumentUsage(CMidiInstrument* pInstrument) const;
    int GetInstrumentNoteUsage(CMidiInstrument* pInstrument) const;
    const UsageTable& GetUsageTable() const { return m_usage; }
    const UsageTable& GetNoteUsageTable() const { return m_noteUsage; }
    void IncUsage(CMidiInstrument* pInstrument);
    void DecUsage(CMidiInstrument* pInstrument);
    // The first and the last note of an instrument tell the views.
    void IncNoteUsage(CMidiInstrument* pInstrument);
    // A staff track and the automatic drum track keep one default program change for every
    // instrument their events use; the program change counts as a use itself.
    void InsertAutoProgramChangeFromScore(CMidiInstrument* pInstrument);
    // The same for every instrument the track still uses: what a regenerated or replaced first
    // measure lost comes back as a fresh conversion has it.
    void InsertAutoProgramChangesForUsedInstruments();
    void RemoveAutoProgramChangeFromScore(CMidiInstrument* pInstrument);
    void DecNoteUsage(CMidiInstrument* pInstrument);

    // Walks over the measure chain; without an event from the first (or last) of the track.
    CMidiTrackEvent* GetNextEvent(const CMidiTrackEvent* pEvent) const;
    CMidiTrackEvent* GetNextEvent(const CMidiTrackEvent* pEvent, uint32_t nKind, int nSubType) const;
    CMidiTrackEvent* GetPrevEvent(const CMidiTrackEvent* pEvent) const;
    CMidiTrackEvent* GetPrevEvent(const CMidiTrackEvent* pEvent, uint32_t nKind, int nSubType) const;
    // The last event that plays before the time.
    CMidiTrackEvent* GetLastEventForTime(int64_t nTime) const;
    CMidiTrackEvent* GetLastEventForTime(int64_t nTime, uint32_t nKind, int nSubType) const;
    // The first event at or after the time.
    CMidiTrackEvent* GetNextEventForTime(int64_t nTime) const;
    CMidiTrackEvent* GetNextEventForTime(int64_t nTime, uint32_t nKind, int nSubType) const;
    // The event that plays exactly at the time.
    CMidiTrackEvent* GetEventForTime(int64_t nTime) const;
    CMidiTrackEvent* GetEventForTime(int64_t nTime, uint32_t nKind, int nSubType) const;
    // The latest program change at or before the absolute time whose instrument plays on the
    // channel of the device; none past the first event that is not a program change.
    CMidiProgramChange* GetLastProgramForTime(int64_t nTime, int nChannel, int nDevice) const;
    CMidiInstrument* GetLastInstrumentForTime(int64_t nTime, int nChannel, int nDevice) const;
    // The instrument of the track's first program change, else of its first note; else the
    // staff's instrument of voice 0 (none is made for it), else the first instrument the track
    // uses.
    CMidiInstrument* GetDefaultInstrumentForTrack() const;
    // A staff track plays its default instrument throughout; another track the instrument of its
    // last program change at or before the time, whatever its channel.
    CMidiInstrument* GetInstrumentForTrack(int64_t nTime) const;
    void GetMeasureBeatForTime(int64_t nTime, int& nMeasure, int& nBeat, int* pTick) const;
    int64_t GetTimeForMeasureBeat(int nMeasure, int nBeat, int nTick) const;
    void SortByTime(MidiTimeType nType);
    void DetachMeasureEvents();
    // Every channel event takes the instrument of the last program change before it on its
    // device and channel: this track's, else the part's, else the track's instrument for its time.
    void CorrectInstruments(CScoreOperator* pOperator);

    // Puts the event at the absolute time, in another measure (of a system appended when
    // needed) when the time lies outside its own. At the end of track, the end of the last
    // measure still counts as inside it. False when no measure can take it; the event then stays.
    bool MoveEvent(CMidiTrackEvent* pEvent, int64_t nTime, bool bAtEnd);
    // Puts the note at the absolute time with the total duration (its own total when negative),
    // splitting it into tied notes at measure ends.
    bool MoveNote(CMidiNote* pNote, int64_t nTime, int64_t nDuration);
    // Gives the note the total duration: the chain of tied notes grows into the following
    // measures, reusing the notes it has, and the surplus goes; one end event, behind the last.
    bool SetNoteLength(CMidiNote* pNote, int64_t nDuration);
    // Puts the note alone at the absolute time; its durations and ties stay as they are.
    void MoveNotePreserveTies(CMidiNote* pNote, int64_t nTime);
    // The lowest and highest pitch over the measures with notes; -1 and -1 without.
    void UpdateMinMaxPitch();
    int GetLowestPitch() const { return m_nLowestPitch; }
    int GetHighestPitch() const { return m_nHighestPitch; }
    void OpTranspose(CScoreOperator* pOperator, int nSemitones, bool bSelectedOnly);
    // The automatic drum track's measures from the system on, from the score's drum patterns.
    void UpdateDrumTrack(CMidiSystem* pSystem);

    CMidiMetaEOT* GetEOT() const { return m_pEOT; }
    // While set, a measure joining a track whose end of track is placed leaves it where it is and
    // only notes that it is due: a whole conversion appends every measure of a part, and the end
    // would move into each. PlaceHeldEOT then places it as the last skipped step would have.
    static inline bool m_bHoldEOT = false;
    void PlaceHeldEOT();
    // A track without end of track takes the one that enters its measures.
    void AdoptEOT(CMidiMetaEOT* pEOT);
    // With a score part: the end of track at the end of the last measure.
    void UpdateEOTFromScore();
    void SetEOT(int64_t nTime);
    // The later of the play and display time of the last event; 0 without events.
    int64_t GetAbsEOTTime() const;
    void OpUpdateEOT(CScoreOperator* pOperator, bool bToMeasureEnd);
    void OnEOTDeleted(CMidiMetaEOT* pEOT);
    void RecalculateAll(bool bFull);
    bool HasSelected() const;

    // A staff of the linked score part, or a track with a measure in every system.
    static CMidiTrack* OpInsert(CScoreOperator* pOperator, CMidiPart* pPart, int nIndex, const CString& strName);
    void OpRemove(CScoreOperator* pOperator);
    CMidiMeasure* OpCreateMeasureForTime(CScoreOperator* pOperator, int64_t nTime, bool bAtEnd);
    // The program change of the instrument in force at the time, or a new default one there.
    CMidiProgramChange* OpInsertAutoProgramChange(CScoreOperator* pOperator, CMidiInstrument* pInstrument,
                                                  int64_t nTime);
    // Only while the instrument's one use is its program change: every program change of it goes.
    void OpRemoveAutoProgramChange(CScoreOperator* pOperator, CMidiInstrument* pInstrument);
    void OpRemoveSelected(CScoreOperator* pOperator);

    // Neither the tempo track nor the automatic drum track plays styles.
    bool TakesStyles() const;
    // Each of these changes the styles of a track that takes styles and recalculates all its
    // measures; a track that takes none ignores them.
    void AddStyle(CMidiStyle* pStyle);
    void RemoveStyle(MidiGroupType nType);
    void OnStyleChanged();
    const CMidiStylesGroup& GetStyles() const { return m_styles; }
    CMidiStylesGroup& GetStyles() { return m_styles; }
    // Holds the given group's styles instead of its own.
    void SetStyles(const CMidiStylesGroup& styles) { m_styles = styles; }

    void StopPlaybackOnMidiChange();
    // A file track's events keep their tick numbers and land in the measures of the new grid; a
    // score's tracks are only marked, since the score gives them again.
    void ChangeDivision(int64_t nOld, int64_t nNew);

    void HighlightAll(bool bSelf) override;
    void UnhighlightAll(bool bSelf) override;
    void SelectRange(long nStart, long nEnd, unsigned int nMask) override;
    void SelectAll(bool bSelf) override;
    void UnselectAll(bool bSelf) override;
    void ToCopyAll(bool bValue, bool bSelf) override;
    void SelectedToCopyAll(bool bSelf) override;

private:
    // Every measure is marked without its groups and the part's pass runs.
    void RecalculateForStyles();
    void PlaceMeasure(CMidiMeasure* pMeasure, CMidiSystem* pSystem);
    // The steps after a measure joined the chain.
    void MeasureAdded(CMidiMeasure* pMeasure);
    // The end of track created when missing and moved to the time.
    void PlaceEOT(int64_t nTime);
    void NotifyNoteInstruments();

    CLinkedList m_measures{this};
    CMidiPart* m_pPart;
    CString m_strName;
    bool m_bTempoTrack;
    int32_t m_nIndex = -1;
    CMidiStylesGroup m_styles;
    CMidiMetaEOT* m_pEOT = nullptr;
    bool m_bEOTHeld = false;
    UsageTable m_usage;
    UsageTable m_noteUsage;
    // The entry counted last in each table: a file's reading and a conversion count event after
    // event of one instrument, and the tables compare their keys by the instruments' ids. Any
    // removal from a table forgets its entry.
    struct CountedEntry
    {
        const CMidiInstrument* pInstrument = nullptr;
        int32_t* pCount = nullptr;
    };
    CountedEntry m_lastUsage;
    CountedEntry m_lastNoteUsage;
    static int32_t& CountOf(UsageTable& table, CountedEntry& last, CMidiInstrument* pInstrument);
    int32_t m_nLowestPitch = -1;
    int32_t m_nHighestPitch = -1;
};

} // namespace vq
