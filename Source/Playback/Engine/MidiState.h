#pragma once
// The play and record state of one MIDI model. Until it walks the model into the timer core's
// buffer it keeps only its flags, the measures asked for and the last position it was sent to.

#include "MIDI/Model/MidiEngine.h"

namespace vq {

class CMidiState : public IMidiState
{
public:
    explicit CMidiState(CMidi* pMidi) : m_pMidi(pMidi) {}
    CMidiState(const CMidiState&) = delete;
    CMidiState& operator=(const CMidiState&) = delete;

    void Detach(CMidi* pMidi) override;
    void Reset() override;
    void TrackInserted(CMidiTrack*) override {}
    void TrackRemoved(CMidiTrack*) override {}
    void EventRemoved(CMidiTrackEvent*) override {}

    bool IsStarted() const override { return m_bStarted; }
    bool IsRecording() const override { return false; }
    bool IsPaused() const override { return !m_bStarted && m_bRan && !m_bReset; }
    void SetShuttle(bool bShuttle) override { m_bShuttle = bShuttle; }
    bool IsShuttle() const override { return m_bShuttle; }

    void CreatePlayState() override {}
    void CreateRecState() override {}

    void JumpToScoreTime(int64_t nScoreTime) override { m_nScoreTime = nScoreTime; }
    void JumpMeasures(int) override {}
    void ShuttleTo(int64_t) override {}
    int64_t GetCurrentScoreTime() const override { return m_nScoreTime; }

    // The engine's start and stop.
    void SetStarted(bool bStarted);
    CMidi* GetMidi() const { return m_pMidi; }

private:
    CMidi* m_pMidi;
    bool m_bStarted = false;
    bool m_bRan = false;
    bool m_bReset = true;
    bool m_bShuttle = false;
    int64_t m_nScoreTime = 0;
};

} // namespace vq
