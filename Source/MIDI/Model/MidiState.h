#pragma once
// The play and record state of one MIDI model, as the model sees it: whether it runs, records or
// has been reset, and the structural changes it must hear of. The playback engine that drives it
// is not built yet; until then the state only keeps its flags. Its calls are virtual so that the
// engine's state (and a test's) can follow them.

#include <cstdint>
#include <functional>
#include <vector>

namespace vq {

struct tagMSG;
class CMidi;
class CMidiInstrument;
class CMidiTrack;
class CMidiTrackEvent;

// How a recording takes its input: in real time (all events, or notes only) or step by step.
enum RecordingType : int32_t
{
    kRecordRealTime = 0,
    kRecordRealTimeNotes = 1,
    kRecordStep = 2,
};

class CMidiState
{
public:
    explicit CMidiState(CMidi* pMidi) : m_pMidi(pMidi) {}
    virtual ~CMidiState() = default;
    CMidiState(const CMidiState&) = delete;
    CMidiState& operator=(const CMidiState&) = delete;

    // The model lets go of the state, which then ends itself.
    virtual void Detach(CMidi* pMidi);
    // Back to the play start, stopped.
    virtual void Reset();
    virtual void TrackInserted(CMidiTrack* pTrack);
    virtual void TrackRemoved(CMidiTrack* pTrack);
    // An event is about to go; a running iteration must not keep it.
    virtual void EventRemoved(CMidiTrackEvent*) {}

    virtual bool IsRunning() const { return m_bRunning; }
    virtual bool IsRecording() const { return m_bRecording && m_bRunning; }
    // Stopped and not reset since it last ran.
    bool IsPaused() const { return !IsRunning() && m_bRan && !m_bReset; }
    bool IsShuttle() const { return m_bShuttle; }
    void SetShuttle(bool bShuttle) { m_bShuttle = bShuttle; }

    bool HasPlayState() const { return m_bPlayState; }
    void CreatePlayState() { m_bPlayState = true; }
    bool HasRecState() const { return m_bRecState; }
    void CreateRecState() { m_bRecState = true; }

    // The engine's start and stop.
    void SetRunning(bool bRunning);
    // Moves the play position by whole measures (back when negative). The engine that plays
    // from the position is not built: the measures asked for add up until it takes them.
    virtual void JumpMeasures(int nMeasures) { m_nMeasureJump += nMeasures; }
    int GetMeasureJump() const { return m_nMeasureJump; }

    CMidi* GetMidi() const { return m_pMidi; }

private:
    CMidi* m_pMidi;
    bool m_bRunning = false;
    bool m_bRecording = false;
    bool m_bRan = false;
    bool m_bReset = true;
    bool m_bShuttle = false;
    bool m_bPlayState = false;
    bool m_bRecState = false;
    int m_nMeasureJump = 0;
};

// The one playback engine of the program: the state it drives, started and stopped.
class CMidiPlayback
{
public:
    // The engine, made on first use when none exists.
    static CMidiPlayback& GetInstance();
    // The engine while one exists; its constructor sets it and its destructor clears it.
    static CMidiPlayback* m_pInstance;

    CMidiPlayback();
    ~CMidiPlayback();
    CMidiPlayback(const CMidiPlayback&) = delete;
    CMidiPlayback& operator=(const CMidiPlayback&) = delete;

    // Opens the playback devices; none are reached on this platform yet.
    void LoadDLL() {}

    CMidiState* GetState() const { return m_pState; }
    void SetState(CMidiState* pState) { m_pState = pState; }
    void Start();
    void Stop();

    // A channel message sent at once, outside the play buffer.
    struct ShortMessageRecord
    {
        int nDevice;
        uint8_t nChannel;
        uint8_t nStatus;
        uint8_t nData1;
        uint8_t nData2;
        // A word of the timer core sent at once, instead of a channel message.
        uint32_t nWord = 0;
        bool operator==(const ShortMessageRecord&) const = default;
    };
    // Sends a channel message (status without channel) on the instrument's device and channel.
    // The devices are not reached yet: the messages are only kept, oldest first.
    void ShortMessage(const CMidiInstrument& instrument, uint8_t nStatus, uint8_t nData1, uint8_t nData2);
    // A word of the timer core sent at once.
    void ShortMessage(uint32_t nWord);
    const std::vector<ShortMessageRecord>& GetSentMessages() const { return m_sent; }
    void ClearSentMessages() { m_sent.clear(); }

    // The engine's notifications, posted by its threads and handed over on the user-interface
    // thread: true for 1286 to 1289 and 1291, each passed to its handler.
    static constexpr uint32_t kMsgPeriod = 1286;
    static constexpr uint32_t kMsgTakenEvent = 1287;
    static constexpr uint32_t kMsgBufferEmpty = 1288;
    static constexpr uint32_t kMsgInputEvent = 1289;
    static constexpr uint32_t kMsgEventData = 1291;
    bool PreTranslateMessage(tagMSG* pMsg);
    // Nothing plays yet: the handlers only tell the observer which notification came.
    void OnPeriod(uint64_t wParam, int64_t lParam);
    void OnTakenEvent(uint64_t wParam, int64_t lParam);
    void OnBufferEmpty(uint64_t wParam, int64_t lParam);
    void OnInputEvent(uint64_t wParam, int64_t lParam);
    void OnEventData(uint64_t wParam, int64_t lParam);
    std::function<void(uint32_t nMessage)> m_onNotification;

private:
    void Notify(uint32_t nMessage);

    CMidiState* m_pState = nullptr;
    std::vector<ShortMessageRecord> m_sent;
};

} // namespace vq
