#pragma once
// The recording side of a MIDI state: which tracks receive what comes in and on which voice or
// channel, the timer core's record buffer drained on each input notice into events of the model
// (notes from note-on and note-off pairs, pressures, controllers with their fine halves merged,
// programs, pitch bends), and step recording with its note value, cursor and own history. Its
// options are hidden program settings, read and written here directly; they survive a restart.

#include "MIDI/Model/MidiEngine.h"
#include "MIDI/Timer/Timer16.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vq {

class CMidiControlEvent;
class CMidiInstrument;
class CMidiMeasure;
class CMidiState;
class CMidiTrack;
class CMidiTrackEvent;
class CScoreOperator;
class CStepRecWnd;
class CUndoManager;

class CMidiRecState
{
public:
    static constexpr uint32_t kRecordBufferSize = 4096;
    // The step commands: note values 310 to 322, then step back, beat back and forward, measure
    // back and forward.
    static constexpr uint32_t kFirstStepCommand = 310;
    static constexpr uint32_t kStepBackCommand = 323;
    static constexpr uint32_t kBeatBackCommand = 324;
    static constexpr uint32_t kBeatForwardCommand = 325;
    static constexpr uint32_t kMeasureBackCommand = 326;
    static constexpr uint32_t kMeasureForwardCommand = 327;
    // The names of the recording's undo steps.
    static constexpr uint32_t kRecordMidiStringID = 44167;
    static constexpr uint32_t kRecordStepStringID = 44169;

    explicit CMidiRecState(CMidiState* pState);
    ~CMidiRecState();
    CMidiRecState(const CMidiRecState&) = delete;
    CMidiRecState& operator=(const CMidiRecState&) = delete;

    void Reset();
    void OnStart(RecordingType eType);
    void OnStop();
    // The input notice: everything the core put into the record buffer becomes events.
    void OnInputEvent();
    // One received message at a play time: status | data1 << 8 | data2 << 16 | port << 24.
    void ProcessEvent(int64_t nPlayTime, uint32_t dwMessage);
    void OnStepRecordingCmd(uint32_t nCommand);
    void ShowStepRecWindow();
    void HideStepRecWindow();

    // The only record track, for every key.
    void SetRecordingTrack(CMidiTrack* pTrack);
    // The tracks with the highest key each receives; as many as the shorter list holds.
    void SetRecordingTracks(const std::vector<CMidiTrack*>& tracks, const std::vector<uint32_t>& splitKeys);
    void SetRecordingVoiceOrChannel(CMidiTrack* pTrack, int nValue);
    // -1 for a track that is not recorded.
    int GetRecordingVoiceOrChannel(CMidiTrack* pTrack) const;
    // A channel no instrument of a model without score uses (not the drums' 9); 0 otherwise.
    int GetRecordingChannel() const;
    int GetRecordingVoiceForTrack(CMidiTrack* pTrack) const;
    // Where a recording of the type starts: before 0 by the lead-in measures.
    int64_t GetRecordStartTime(RecordingType eType) const;
    void TrackRemoved(CMidiTrack* pTrack);
    void TrackInserted(CMidiTrack*) {}
    // An event is about to go: a controller kept for its fine half is forgotten.
    void EventRemoved(CMidiTrackEvent* pEvent);

    HCIRCBUFFER16 GetBuffer() const { return m_hBuffer; }
    RecordingType GetRecordingType() const { return m_eType; }
    std::pair<int, int> GetStepValue() const { return {m_nStepNumerator, m_nStepDenominator}; }
    int GetStepsDone() const { return m_nStepsDone; }
    CStepRecWnd* GetStepRecWindow() const { return m_pStepWindow.get(); }
    const std::vector<CMidiTrack*>& GetRecordingTracks() const { return m_tracks; }

    // The hidden settings, in this order from 1429.
    static constexpr uint32_t kPropEcho = 1429;
    static constexpr uint32_t kPropExternalTimer = 1430;
    static constexpr uint32_t kPropMetronome = 1431;
    static constexpr uint32_t kPropMetronomePrimary = 1432;
    static constexpr uint32_t kPropMetronomeSecondary = 1433;
    static constexpr uint32_t kPropMetronomePrimaryPitch = 1434;
    static constexpr uint32_t kPropMetronomeSecondaryPitch = 1435;
    static constexpr uint32_t kPropMetronomePrimaryVolume = 1436;
    static constexpr uint32_t kPropMetronomeSecondaryVolume = 1437;
    static constexpr uint32_t kPropMetronomeDevice = 1438;
    static constexpr uint32_t kPropMetronomeChannel = 1439;
    static constexpr uint32_t kPropSynchroStart = 1440;
    static constexpr uint32_t kPropLeadInMeasures = 1441;

    // Input echoed to the outputs while recording.
    static bool IsEcho();
    static void SetEcho(bool bOn);
    // Recording timed by an external MIDI clock.
    static bool IsExternalTimer();
    static void SetExternalTimer(bool bOn);
    static bool IsMetronome();
    static void SetMetronome(bool bOn);
    static bool IsMetronomePrimary();
    static void SetMetronomePrimary(bool bOn);
    static bool IsMetronomeSecondary();
    static void SetMetronomeSecondary(bool bOn);
    static int GetMetronomePrimaryPitch();
    static void SetMetronomePrimaryPitch(int nPitch);
    static int GetMetronomeSecondaryPitch();
    static void SetMetronomeSecondaryPitch(int nPitch);
    static int GetMetronomePrimaryVolume();
    static void SetMetronomePrimaryVolume(int nVolume);
    static int GetMetronomeSecondaryVolume();
    static void SetMetronomeSecondaryVolume(int nVolume);
    static int GetMetronomeDevice();
    static void SetMetronomeDevice(int nDevice);
    static int GetMetronomeChannel();
    static void SetMetronomeChannel(int nChannel);
    // Recording starts with the first message that comes in.
    static bool IsSynchroStart();
    static void SetSynchroStart(bool bOn);
    // None for step recording or a synchronised start, else the setting.
    static int GetLeadInMeasures(RecordingType eType);
    static void SetLeadInMeasures(int nMeasures);
    // Every device, and the channel unchanged.
    static int GetEchoDevice() { return 255; }
    static int GetEchoChannel() { return 255; }

private:
    static constexpr int kChannels = 16;
    static constexpr int kKeys = 128;
    struct PendingNote
    {
        int64_t nScoreTime;
        int nVelocity;
    };

    CMidi* GetMidi() const;
    CMidiTrack* TrackForKey(int nKey) const;
    // The track's measure that holds the time, made (undoably) when asked and missing; null
    // when there is none.
    CMidiMeasure* MeasureForTime(CMidiTrack* pTrack, int64_t nScoreTime, bool bCreate);
    CMidiInstrument* InstrumentFor(CMidiTrack* pTrack, int nChannel, int nPort, int64_t nScoreTime);
    void BeginStepOperation();
    void CancelStepOperation();
    void ForgetModelObjects();
    void FinishStepOperation();
    // The history the step operations go into.
    CUndoManager* GetStepHistory() const;
    int PendingCount() const;
    void ClearTables();
    void AssignVoicesOrChannels();
    void RecordNoteOff(CMidiTrack* pTrack, int nChannel, int nKey, int64_t nScoreTime, CMidiInstrument* pInstrument);

    CMidiState* m_pState;
    HCIRCBUFFER16 m_hBuffer = 0;
    RecordingType m_eType = kRecordRealTime;
    std::unique_ptr<CStepRecWnd> m_pStepWindow;
    int m_nStepNumerator = 1;
    int m_nStepDenominator = 1;
    bool m_bChord = true;
    bool m_bOperationOpen = false;
    int m_nStepsDone = 0;
    std::vector<CMidiTrack*> m_tracks;
    std::vector<uint32_t> m_splitKeys;
    std::vector<int> m_voicesOrChannels;
    std::array<std::vector<CMidiInstrument*>, kChannels> m_instruments;
    CScoreOperator* m_pOperator = nullptr;
    std::unique_ptr<CScoreOperator> m_pOwnOperator;
    std::unique_ptr<CUndoManager> m_pStepUndo;
    std::array<std::array<std::vector<PendingNote>, kKeys>, kChannels> m_pending;
    std::array<std::array<CMidiControlEvent*, kKeys>, kChannels> m_lastControllers{};
};

} // namespace vq
