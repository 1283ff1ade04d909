#pragma once
// The play state of one MIDI model: where playback stands on its two time lines (score time as
// the model stores it, play time along each part's playback order), where it starts and ends,
// the tempo in force, and the play state that fills the timer core's buffer.

#include "MIDI/Model/MidiEngine.h"
#include "MIDI/Model/MidiSystem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CMidiInstrument;
class CMidiLocation;
class CMidiPart;
class CObject;
class CPlayTimeHint;
class CMidiPlayState;
class CMidiRecState;

class CMidiState : public IMidiState
{
public:
    static constexpr int64_t kDefaultTempo = 500000;

    explicit CMidiState(CMidi* pMidi);
    ~CMidiState() override;
    CMidiState(const CMidiState&) = delete;
    CMidiState& operator=(const CMidiState&) = delete;

    void Detach(CMidi* pMidi) override;
    void Reset() override;
    void TrackInserted(CMidiTrack* pTrack) override;
    void TrackRemoved(CMidiTrack* pTrack) override;
    void EventRemoved(CMidiTrackEvent* pEvent) override;

    bool IsStarted() const override { return m_bStarted; }
    bool IsRecording() const override { return m_bRecording; }
    bool IsPaused() const override { return !m_bStarted && m_bRan && !m_bReset; }
    void SetShuttle(bool bShuttle) override { m_bShuttle = bShuttle; }
    bool IsShuttle() const override { return m_bShuttle; }

    void CreatePlayState() override;
    // Recording is not offered: a record state made here is let go at once (but by a state that
    // keeps it).
    void CreateRecState() override;
    CMidiRecState* GetRecState() const { return m_pRecState.get(); }

    void JumpToScoreTime(int64_t nScoreTime) override;
    // Whole systems along part 0's playback order (or its systems and the measures past them).
    void JumpMeasures(int nMeasures) override;
    // Scrubbing of the running state in shuttle mode: what lies between the last position and
    // this one is sent at once.
    void ShuttleTo(int64_t nPlayTime) override;
    int64_t GetCurrentScoreTime() const override { return m_nCurrentScoreTime; }
    int64_t GetCurrentScoreTime(int nPart) const;
    // The playing system's signature; 4/4 (120 clocks a click, 8 thirty-seconds a quarter)
    // without one.
    CMidiTimeSignatureData GetCurrentTimeSignature() const;
    // The measure (the playing system's, counting the measures played past the last) and the
    // beat in it of the current score time; the beat is also the result. 0 and 0 without a
    // playing system.
    int64_t GetCurrentMeasureBeatTime(int& nMeasure, int& nBeat) const;
    // The earliest start of a selected score measure over the tracks that have a staff; -1 for
    // none, or for a model without a score.
    int64_t GetSelectionStart() const;

    // The engine's start and stop.
    void SetStarted(bool bStarted);
    CMidi* GetMidi() const { return m_pMidi; }
    CMidiPlayState* GetPlayState() const { return m_pPlayState.get(); }

    // The two time lines of a part.
    int64_t GetFirstPlayTimeForScoreTime(int nPart, int64_t nScoreTime) const;
    int64_t GetScoreTimeForPlayTime(int nPart, int64_t nPlayTime) const;
    void UpdateTimesFromPlayTime(int64_t nPlayTime, bool bResetEnds);
    void UpdateTimesFromScoreTime(int64_t nScoreTime, bool bResetEnds);

    // Where a part's playback order ends, as the last start or reset found it.
    int64_t GetPlayEndTime(int nPart) const;
    int64_t GetStartTime() const { return m_nStartTime; }
    int64_t GetEndPlayTime() const { return m_nEndPlayTime; }
    int64_t GetCurrentPlayTime() const { return m_nCurrentPlayTime; }
    int64_t GetPlayOffset() const { return m_nPlayOffset; }
    bool IsLoop() const { return m_bLoop; }
    void SetLoop(bool bLoop) { m_bLoop = bLoop; }
    // A played event moves its part's position; part 0 (or a model whose part 0 has none)
    // moves the state's.
    void SetPartScoreTime(int nPart, int64_t nScoreTime);

    int64_t GetCurrentTempo() const { return m_nCurrentTempo; }
    // The user's tempo overrides the tempo events; while playing it applies at once.
    void SetCurrentTempo(int64_t nMicrosPerQuarter);
    void SetCurrentTempoBPM(int64_t nBeatsPerMinute);
    void SendTempoMsg() const;
    bool IsUserTempo() const { return m_bUserTempo; }
    // A tempo event that sounded: the tempo in force unless the user set one.
    void TakeTempoEvent(int64_t nMicrosPerQuarter);

    // The timer core takes the model's division, tempo and transposition.
    void InitMidiState();
    // The console's restore: the tempo and the instruments' pan, volume and program as the model
    // has them at the current score time, sent to the core and the devices again.
    void ResetMidiState();
    void ResetCurrentTempo();
    void OnStart();
    // A recording of the type starts at the edit mark, or before 0 by the lead-in measures.
    void OnStartRec(RecordingType eType);
    void OnStop();
    // The input notice: the record state takes what came in.
    void OnInputEvent();
    void SetEndScoreTime(int64_t nScoreTime) { m_nEndScoreTime = nScoreTime; }
    // The model is letting go of the state: its document is not to be told anything.
    bool IsDetaching() const { return m_bDetaching; }
    // The event-taken notice: the tick of the entry and the location it came from.
    void OnEventPlayed(int64_t nTick, const CMidiLocation* pLocation);

    // The period notice: the play clock's tick moves both time lines.
    void OnPeriod(int64_t nTick);
    void OnPeriodInternal(int64_t nScoreTime);
    void JumpToPlayTime(int64_t nPlayTime);
    CMidiSystem* GetCurrentSystem() const { return m_pCurrentSystem; }
    // Looks the playing system up anew: an edit may have removed the one it kept.
    void RefreshCurrentSystem();
    // Whole measures played past the end of the last system.
    int GetExtraMeasures() const { return m_nExtraMeasures; }

    // The play state found nothing more to play: the music has ended.
    void OnBufferEmpty();
    bool IsStopped() const { return m_bStopped; }

    // The document's views, all of them.
    void UpdateAllViews(uint32_t nHint, CObject* pHint) const;

protected:
    // Whether a record state made by CreateRecState stays.
    virtual bool KeepsRecState() const { return false; }

private:
    CMidiPart* GetPart(int nPart) const;
    CPlayTimeHint MakeTimeHint(bool bRunning) const;
    void UpdateConsoles() const;
    // Only the tempo shown.
    void UpdateTempoConsoles() const;
    void RealizeTrackInstruments();
    // The core's channel flags and tempo block cleared, and the model's division given.
    void SendClearAndDivision() const;
    // The tempo in force: at once when the user set it, else from the current play time.
    void SendTempoWord() const;
    void SendTransposition() const;
    // The first system of the first part that has one; the playing one is searched from there.
    void ResetCurrentSystem();
    void FindCurrentSystem(int64_t nScoreTime);
    void UnrealizeTrackInstruments();
    bool IsCurrentRunning() const;

    CMidi* m_pMidi;
    std::unique_ptr<CMidiPlayState> m_pPlayState;
    std::unique_ptr<CMidiRecState> m_pRecState;
    bool m_bRecording = false;
    int64_t m_nStartTime = -1;
    int64_t m_nEndScoreTime = -1;
    int64_t m_nEndPlayTime = -1;
    int64_t m_nCurrentScoreTime = -1;
    std::vector<int64_t> m_partScoreTimes;
    std::vector<int64_t> m_partEndTimes;
    int64_t m_nCurrentPlayTime = -1;
    int64_t m_nPlayOffset = 0;
    bool m_bStopped = true;
    bool m_bLoop = false;
    bool m_bShuttle = false;
    int64_t m_nCurrentTempo = kDefaultTempo;
    bool m_bUserTempo = false;
    CMidiSystem* m_pCurrentSystem = nullptr;
    int m_nExtraMeasures = 0;
    bool m_bStarted = false;
    bool m_bRan = false;
    bool m_bReset = true;
    bool m_bDetaching = false;
    // The tracks' instruments outside the document's list that this state realised.
    std::vector<CMidiInstrument*> m_trackInstruments;
};

} // namespace vq
