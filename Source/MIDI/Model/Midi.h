#pragma once
// The root of the MIDI model of one document: the MIDI mirror of a score, the content of a MIDI
// file, or a private model without document (the MIDI clipboard). It owns the parts, holds the
// time base, the play range, the general volumes and transposition and the snap grid, and it is
// the one entry through which the document starts and stops playback. Undo atoms find its
// objects by id through IMidiLookup.

#include "MIDI/Events/MidiTrackEvent.h"
#include "MIDI/Groups/MidiStyles.h"
#include "MIDI/Model/MidiRangeSelectionObject.h"
#include "Mac/MacMFC/String.h"
#include "Score/Operations/Core/MidiLookup.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vq {

class CInstrumentList;
class CMidiPart;
class IMidiEngine;
class IMidiState;
class CMidiTempo;
class CMidiTrack;
class CScore;
class CScoreIdGenerator;
class CScoreOperator;
class IMidiDocument;
enum RecordingType : int32_t;

class CMidi : public CMidiRangeSelectionObject, public IMidiLookup
{
public:
    static constexpr int64_t kDefaultDivision = 120;
    static constexpr int kVolumeSlots = 32;
    static constexpr uint32_t kFullVolume = 65535;
    static constexpr int kMaxTransposition = 24;
    static constexpr uint32_t kDefaultSnapCommand = 22404;
    static constexpr uint32_t kNoSnapCommand = 22401;
    // The default tempo of a model without score: a quarter note at 100.
    static constexpr int kDefaultTempoNote = 4;
    static constexpr int kDefaultTempoCount = 100;

    CMidi();
    ~CMidi() override;

    // Binds to a document and empties the model.
    void CreateMidi(IMidiDocument* pDocument);
    // Links the model to a score and rebuilds it from the score; null unlinks and keeps the parts.
    // Defined with the conversion (MIDI/Convert), which it runs.
    void SetNewCorrespondingScore(CScore* pScore);
    void ClearMidi();
    CScore* GetCorrespondingScore() const;
    void RearrangeScorePages();

    IMidiDocument* GetDocument() const { return m_pDocument; }
    CScoreOperator* GetOperator() const;
    CScoreIdGenerator* GetIDGen() const;
    // The next id of the document's sequence; 0 without a document.
    uint32_t GenID() const;
    CInstrumentList* GetInstrumentList() const;
    void SetOtherInstrumentList(CInstrumentList* pList) { m_pOtherInstruments = pList; }
    // The instrument list's assignment update; 0 without a list.
    int UpdateInstrumentAssignment();

    const CString& GetCopyright() const { return m_strCopyright; }
    void SetCopyright(const CString& str) { m_strCopyright = str; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& str) { m_strName = str; }
    int64_t GetEditMarkTime() const { return m_nEditMark; }
    void SetEditMarkTime(int64_t t) { m_nEditMark = t; }

    int GetNumParts() const { return static_cast<int>(m_parts.size()); }
    CMidiPart* GetPart(int nIndex) const { return m_parts[static_cast<size_t>(nIndex)]; }
    int FindPart(const CMidiPart* pPart) const;
    CMidiPart* GetPartByID(uint32_t id) const;
    bool InsertPart(int nIndex, CMidiPart* pPart);
    CMidiPart* InsertNewPart(int nIndex);
    void RemovePart(CMidiPart* pPart, bool bDeletePart);
    CMidiPart* GetPrevPart(const CMidiPart* pPart) const;
    CMidiPart* GetNextPart(const CMidiPart* pPart) const;
    CMidiTrack* GetPrevTrack(const CMidiTrack* pTrack) const;
    CMidiTrack* GetNextTrack(const CMidiTrack* pTrack) const;
    CMidiTrack* GetTempoTrack() const;
    // Gives every part the absolute number of its first track: the tracks of the parts before it.
    void UpdateTrackNumbers();
    void RecalculateAllParts(bool bFull);
    // The one part that plays the score's automatic drum track; null removes it from every part.
    void SetAutoDrumTrack(CMidiPart* pPart);
    void UpdateAutoDrumTrack();
    // Every part's events sorted by play or display time.
    void SortByTime(MidiTimeType nType);
    // Every event lets go of its score partner.
    void DetachPartEvents();

    int64_t GetDivision() const { return m_nDivision; }
    // Takes a file's division without rescaling.
    void SetDivision(int64_t nDivision);
    void ChangeDivision(int64_t nDivision);
    void OpChangeDivision(CScoreOperator* pOperator, int64_t nDivision);
    bool IsSplitDone() const { return m_bSplitDone; }
    // A format-0 file's reader clears the flag; the split sets it again.
    void SetSplitDone(bool bDone) { m_bSplitDone = bDone; }
    // Every part hands the events of its first track to tracks by channel, or to one new track.
    void SplitMidi0(bool bByChannel);

    // Note values: 1 breve, 2 whole, 3 half, 4 quarter and so on.
    int64_t GetMidiTime(int nDuration) const { return GetMidiTime(m_nDivision, nDuration); }
    static int64_t GetMidiTime(int64_t nDivision, int nDuration);
    static int64_t GetMSTime(int64_t nDivision, int64_t nTicks, int64_t nMicrosecondsPerQuarter);
    // At the default tempo; 0 without a default tempo event.
    int64_t GetMSTime(int64_t nTicks) const;
    int64_t GetMSTimeForDuration(int nDuration) const;

    // The tempo track's last tempo before the time, and its first at or after it.
    CMidiTempo* GetLastTempoForTime(int64_t nTime) const;
    CMidiTempo* GetNextTempoForTime(int64_t nTime) const;
    // The tempo in force at the start: the tempo track's before time 1, else the default tempo.
    CMidiTempo* GetFirstTempo() const;
    CMidiTempo* GetDefaultTempoEvent() const { return m_pDefaultTempo; }
    // Makes the default tempo event when there is none (from the score's default tempo, or a
    // quarter at 100) and, in a score's mirror, keeps it at offset 0 of the tempo track's first
    // measure.
    void UpdateDefaultTempoEvent();
    // Forgets the event without deleting it.
    void OnDefaultTempoDeleted(CMidiTempo* pTempo);

    int64_t GetTotalTicks() const;
    int GetMaxNumSystems() const;
    int64_t GetPlayStartTime() const;
    int64_t GetPlayEndTime() const;
    void GetMeasureBeatForTime(int64_t nTime, int& nMeasure, int& nBeat, int* pTick) const;
    int64_t GetTimeForMeasureBeat(int nMeasure, int nBeat, int nTick) const;
    CString GetStringForTime(int64_t nTime) const;
    int64_t GetTimeForString(const CString& strText) const;

    // The play range, written by the play-range dialog.
    void SetPlayRange(int nFirstMeasure, int nLastMeasure, bool bPlayWhole, bool bLoop);
    bool IsLoop() const { return m_bLoop; }
    bool IsPlayWhole() const { return m_bPlayWhole; }
    // The range's measures, counted from 0.
    int GetPlayFirstMeasure() const { return m_nPlayFirstMeasure; }
    int GetPlayLastMeasure() const { return m_nPlayLastMeasure; }

    IMidiState* CreateState(bool bWithRecord);
    void RemoveState();
    IMidiState* GetState() const { return m_pState; }
    // Gives the model a state made elsewhere (the engine's); the former one is detached.
    void SetState(IMidiState* pState);
    void StartPlayback();
    void StartShuttlePlayback();
    void PausePlayback();
    void StopPlayback();
    // Makes the model's state, with its record state, the engine's without starting it; the
    // record state's owner starts the recording.
    void StartRecording(RecordingType nType);
    void StopPlaybackOnMidiChange();
    bool IsPlaying() const;
    bool IsRecording() const;
    bool IsPaused() const;
    bool IsShuttle() const;
    bool IsRecordChecked() const;
    // Releases the damper pedal of every instrument of the list.
    void AllPedalsOff() const;

    uint32_t GetLVol(int nSlot) const { return m_leftVolumes[static_cast<size_t>(nSlot)]; }
    // 0 outside the 32 slots.
    uint32_t GetRVol(int nSlot) const;
    void SetLVol(int nValue, int nSlot) { m_leftVolumes[static_cast<size_t>(nSlot)] = static_cast<uint32_t>(nValue); }
    void SetRVol(int nValue, int nSlot) { m_rightVolumes[static_cast<size_t>(nSlot)] = static_cast<uint32_t>(nValue); }
    int GetTransposition() const { return m_nTransposition; }
    // Kept within two octaves either way.
    void SetTransposition(int nTransposition);
    bool GetGlobalLock() const { return m_bGlobalLock; }
    // Also locks or unlocks every instrument that the notes of a track use.
    void SetGlobalLock(bool bLock);
    int64_t GetSnapDuration() const { return m_nSnapDuration; }
    uint32_t GetSnapCommand() const { return m_nSnapCommand; }
    void SetNoteSnap(uint32_t nCommand);
    // A locked instrument of the document's list on the default device (0), program 0; null
    // without a list that can give ids.
    CMidiInstrument* CreateInstrumentForChannel(uint8_t nChannel);
    // The model's styles, which every part and every track that takes styles shares.
    void AddStyle(CMidiStyle* pStyle);
    void RemoveStyle(MidiGroupType nType);
    // A style's settings changed: every part's measures are recalculated.
    void OnStyleChanged();
    const CMidiStylesGroup& GetStyles() const { return m_styles; }

    void HighlightAll(bool bSelf) override;
    void UnhighlightAll(bool bSelf) override;
    void SelectRange(long nStart, long nEnd, unsigned int nMask) override;
    void SelectAll(bool bSelf) override;
    void UnselectAll(bool bSelf) override;
    void ToCopyAll(bool bValue, bool bSelf) override;
    void SelectedToCopyAll(bool bSelf) override;

    CMidiPart* LookupPart(uint32_t nPartID) override;
    CMidiTrack* LookupTrack(CMidiPart* pPart, uint32_t nTrackID) override;
    CMidiSystem* LookupSystem(CMidiPart* pPart, uint32_t nSystemID) override;
    CMidiMeasure* LookupMeasure(CMidiSystem* pSystem, uint32_t nMeasureID) override;
    CMidiMeasure* LookupMeasure(CMidiTrack* pTrack, uint32_t nMeasureID) override;
    CMidiTrackEvent* LookupEvent(CMidiMeasure* pMeasure, uint32_t nEventID) override;
    bool HasInstrumentList() override;
    CMidiInstrument* LookupInstrument(uint32_t nInstrumentID) override;

private:
    void StartPlaybackWithShuttle(bool bShuttle);
    // The engine with this state current (stopping another state it ran); nullptr without one.
    static IMidiEngine* TakeEngine(IMidiState* pState);
    bool IsCurrentRunningState() const;

    void RemoveAllParts();
    // The default tempo event, from the score's default tempo, or a quarter at 100 without one.
    void CreateDefaultTempoEvent(const CScore* pScore);
    // The measure count of the data: the longest part in measures, a started one counted.
    int GetDataMeasureCount() const;

    IMidiDocument* m_pDocument = nullptr;
    CInstrumentList* m_pOtherInstruments = nullptr;
    bool m_bGlobalLock = false;
    CString m_strCopyright;
    CString m_strName;
    int64_t m_nDivision = kDefaultDivision;
    CMidiTempo* m_pDefaultTempo = nullptr;
    bool m_bSplitDone = true;
    std::vector<CMidiPart*> m_parts;
    IMidiState* m_pState = nullptr;
    std::array<uint32_t, kVolumeSlots> m_leftVolumes;
    std::array<uint32_t, kVolumeSlots> m_rightVolumes;
    int32_t m_nTransposition = 0;
    CMidiStylesGroup m_styles;
    int64_t m_nSnapDuration = 1;
    uint32_t m_nSnapCommand = kDefaultSnapCommand;
    int64_t m_nEditMark = -1;
    int32_t m_nPlayFirstMeasure = 0;
    int32_t m_nPlayLastMeasure = 0;
    bool m_bPlayWhole = true;
    bool m_bLoop = false;
};

} // namespace vq
