/*
 * Constructing the engine registers a factory that returns this same object and keeps what
 * SetMidiEngineFactory gave back; destruction hands that value over again, so nested engines must
 * end in reverse order. Start and Stop change the flags of the current state through a dynamic
 * cast, and IsPlaying reads them back through the interface. Engine and state point at each other,
 * and Detach cuts that link before the state deletes itself.
 */
#pragma once
// A playback engine for the model's own tests: it keeps the words sent to it, oldest first, and
// gives the models a state that only keeps its flags. Made on the stack, it is the engine the
// model reaches until it goes out of scope.

#include "MIDI/Model/MidiEngine.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vq::test {

class RecordingMidiEngine;

// A state that keeps its flags and the measures asked for; tests derive from it to count or
// record what the model tells it.
class RecordingMidiState : public IMidiState
{
public:
    explicit RecordingMidiState(CMidi* pMidi, RecordingMidiEngine* pEngine = nullptr)
        : m_pMidi(pMidi), m_pEngine(pEngine)
    {}

    void Detach(CMidi* pMidi) override;
    void Reset() override
    {
        m_bStarted = false;
        m_bReset = true;
    }
    void TrackInserted(CMidiTrack*) override {}
    void TrackRemoved(CMidiTrack*) override {}
    void EventRemoved(CMidiTrackEvent*) override {}

    bool IsStarted() const override { return m_bStarted; }
    // The flag alone is not enough: after SetRecording(true) this stays false until the state is
    // started, and a stop hides the flag without clearing it.
    bool IsRecording() const override { return m_bRecording && m_bStarted; }
    // True after a start and a stop with no Reset in between. Reset leaves m_bRan set, so it is
    // m_bReset that ends the pause.
    bool IsPaused() const override { return !m_bStarted && m_bRan && !m_bReset; }
    void SetShuttle(bool bShuttle) override { m_bShuttle = bShuttle; }
    bool IsShuttle() const override { return m_bShuttle; }
    void CreatePlayState() override { m_bPlayState = true; }
    void CreateRecState() override { m_bRecState = true; }
    void JumpToScoreTime(int64_t nScoreTime) override { m_nScoreTime = nScoreTime; }
    // Jumps add up: 2 and then -1 leave 1. Reset does not clear the sum.
    void JumpMeasures(int nMeasures) override { m_nMeasureJump += nMeasures; }
    void ShuttleTo(int64_t) override {}
    int64_t GetCurrentScoreTime() const override { return m_nScoreTime; }

    void SetStarted(bool bStarted)
    {
        m_bStarted = bStarted;
        if (bStarted) {
            m_bRan = true;
            m_bReset = false;
        }
    }
    void SetRecording(bool bRecording) { m_bRecording = bRecording; }
    bool HasPlayState() const { return m_bPlayState; }
    bool HasRecState() const { return m_bRecState; }
    int GetMeasureJump() const { return m_nMeasureJump; }
    CMidi* GetMidi() const { return m_pMidi; }

private:
    CMidi* m_pMidi;
    // Not owned. Null for a state made without an engine; Detach then only deletes the state.
    RecordingMidiEngine* m_pEngine;
    bool m_bStarted = false;
    bool m_bRecording = false;
    bool m_bRan = false;
    bool m_bReset = true;
    bool m_bShuttle = false;
    bool m_bPlayState = false;
    bool m_bRecState = false;
    int64_t m_nScoreTime = 0;
    int m_nMeasureJump = 0;
};

class RecordingMidiEngine : public IMidiEngine
{
public:
    // The factory captures `this`, so the object must stay at one address; hence the deleted copy
    // operations below.
    RecordingMidiEngine() : m_previous(SetMidiEngineFactory([this]() -> IMidiEngine* { return this; })) {}
    ~RecordingMidiEngine() override { SetMidiEngineFactory(std::move(m_previous)); }
    RecordingMidiEngine(const RecordingMidiEngine&) = delete;
    RecordingMidiEngine& operator=(const RecordingMidiEngine&) = delete;

    IMidiState* GetState() const override { return m_pState; }
    void SetState(IMidiState* pState) override { m_pState = pState; }
    void Start() override
    {
        // A null state, or one not derived from RecordingMidiState, is skipped without effect.
        if (auto* pState = dynamic_cast<RecordingMidiState*>(m_pState))
            pState->SetStarted(true);
    }
    void Stop() override
    {
        if (auto* pState = dynamic_cast<RecordingMidiState*>(m_pState))
            pState->SetStarted(false);
    }
    bool IsPlaying() const override { return m_pState && m_pState->IsStarted(); }
    void ShortMessage(uint32_t nWord) override { m_sent.push_back(nWord); }
    uint32_t GetDeviceMask() const override { return 0; }
    void PlayDurationEvent(CMidiDurationEvent*, bool) override {}
    void EndDurationEvent(CMidiDurationEvent*) override {}
    void EndSoundingEvent() override {}
    // The new state is not installed here; that takes a call to SetState.
    IMidiState* CreateState(CMidi* pMidi) override { return new RecordingMidiState(pMidi, this); }

    const std::vector<uint32_t>& GetSentMessages() const { return m_sent; }
    void ClearSentMessages() { m_sent.clear(); }

private:
    MidiEngineFactory m_previous;
    IMidiState* m_pState = nullptr;
    std::vector<uint32_t> m_sent;
};

// Defined here because it needs the complete engine class. The state must come from `new`. Stop
// runs before SetState(nullptr), since it works on the engine's current state.
inline void RecordingMidiState::Detach(CMidi*)
{
    if (m_pEngine && m_pEngine->GetState() == this) {
        m_pEngine->Stop();
        m_pEngine->SetState(nullptr);
    }
    delete this;
}

} // namespace vq::test
