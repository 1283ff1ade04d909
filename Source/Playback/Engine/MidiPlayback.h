#pragma once
// The one playback controller of the program: a hidden window that drives the timer core for the
// state of the document being played, turns the core's notices into calls on that state, tells
// its listeners when playback starts and stops, and sounds single notes outside playback.

#include "MIDI/Model/MidiEngine.h"
#include "MIDI/Timer/TimerNotices.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>
#include <vector>

namespace vq {

class CMidiState;
struct tagMSG;

// Told, through tasks posted to the user-interface thread, when playback starts (or failed to)
// and when it stops.
class CMidiPlaybackListener
{
public:
    virtual ~CMidiPlaybackListener() = default;
    virtual void OnMidiPlaybackStarted(bool bStarted) = 0;
    virtual void OnMidiPlaybackStopped() = 0;
};

class CMidiPlayback : public CWnd, public IMidiEngine
{
public:
    // The controller, made on first use when none exists.
    static CMidiPlayback& GetInstance();
    // The controller while one exists; its constructor sets it and its destructor clears it.
    static CMidiPlayback* m_pInstance;

    static constexpr uint32_t kControlId = 307;
    // The timer that ends a note preview.
    static constexpr uint64_t kPreviewTimer = 22;
    // The timer core switches sound to another set of devices at once.
    static constexpr uint32_t kDeviceMaskWord = 0x99000000;

    // Installs itself as the model's engine and as the receiver of the timer core's notices.
    CMidiPlayback();
    ~CMidiPlayback() override;

    // Makes the MIDI port manager and initialises the timer core; false when either fails.
    bool LoadDLL();
    bool IsDLLLoaded() const;
    void UnloadDll();

    uint32_t GetDeviceMask() const override;
    // Stored with the instrument manager, which enables sound on it; while playing the core
    // switches at once.
    void SetDeviceMask(uint32_t dwMask);
    static uint16_t GetTimerFlags() { return 0; }
    // Both metronome bits off.
    static void SetupMetronome();
    CMidi* GetMidi() const;

    IMidiState* GetState() const override;
    CMidiState* GetMidiState() const { return m_pState; }
    void SetState(IMidiState* pState) override;
    IMidiState* CreateState(CMidi* pMidi) override;

    void Start() override;
    void Stop() override;
    bool IsPlaying() const override { return m_bPlaying; }
    bool SendStart(int64_t nStartTicks);
    bool SendStartShuttle(int64_t nStartTicks);
    void SendStop();
    void GoToTime(int64_t nTicks);

    // Sent at once to the instrument manager's devices.
    void ShortMessage(uint32_t nWord) override;
    // A run of an event's messages: from index first (step when 0) in steps to last (the
    // event's count when not positive); negative indices are the event's ending messages.
    void ShortMessage(const CMidiTrackEvent* pEvent, int nStep, int nFirst, int nLast);
    void StartEcho();
    void StopEcho();
    void SendStopEcho();
    void SendStartEcho(uint32_t dwMask);

    // A note preview: ends the one sounding, sounds this one and, unless told otherwise, ends
    // it after its length.
    void PlayDurationEvent(CMidiDurationEvent* pEvent, bool bNoTimer) override;
    // A note ending here tells the note player, which gives its instrument's channel back.
    void EndDurationEvent(CMidiDurationEvent* pEvent) override;
    void EndSoundingEvent() override;
    CMidiDurationEvent* GetSoundingEvent() const { return m_pSoundingEvent; }

    // The same listener may be registered more than once; unregistering removes every entry.
    void RegisterPlaybackListener(CMidiPlaybackListener* pListener);
    void UnregisterPlaybackListener(CMidiPlaybackListener* pListener);

    // The timer core's notices, handed over on the user-interface thread; each answers 1.
    static constexpr uint32_t kMsgPeriod = 1286;
    static constexpr uint32_t kMsgTakenEvent = 1287;
    static constexpr uint32_t kMsgBufferEmpty = 1288;
    static constexpr uint32_t kMsgInputEvent = 1289;
    static constexpr uint32_t kMsgEventTime = 1290;
    static constexpr uint32_t kMsgEventData = 1291;
    virtual int64_t OnPeriod(uint64_t wParam, int64_t lParam);
    virtual int64_t OnTakenEvent(uint64_t wParam, int64_t lParam);
    virtual int64_t OnBufferEmpty(uint64_t wParam, int64_t lParam);
    virtual int64_t OnInputEvent(uint64_t wParam, int64_t lParam);
    virtual int64_t OnEventTime(uint64_t wParam, int64_t lParam);
    virtual int64_t OnEventData(uint64_t wParam, int64_t lParam);

    // 1286 to 1289 and 1291 go to their handlers and count as handled.
    bool PreTranslateMessage(tagMSG* pMsg) override;
    void OnTimer(uint64_t nIDEvent) override;

protected:
    bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                       uint32_t nID) override;

private:
    // Receives the timer core's notices for the controller in force.
    class NoticeSink : public ITimerNoticeSink
    {
    public:
        explicit NoticeSink(CMidiPlayback& playback) : m_playback(playback) {}
        void OnPeriod(uint64_t w, int64_t l) override { m_playback.OnPeriod(w, l); }
        void OnTakenEvent(uint64_t w, int64_t l) override { m_playback.OnTakenEvent(w, l); }
        void OnBufferEmpty(uint64_t w, int64_t l) override { m_playback.OnBufferEmpty(w, l); }
        void OnInputEvent(uint64_t w, int64_t l) override { m_playback.OnInputEvent(w, l); }
        void OnEventTime(uint64_t w, int64_t l) override { m_playback.OnEventTime(w, l); }
        void OnEventData(uint64_t w, int64_t l) override { m_playback.OnEventData(w, l); }

    private:
        CMidiPlayback& m_playback;
    };

    // The timer core's arguments of a start: the current system's measure and beat in ms.
    void PrepareStart(uint32_t& nMeasureMs, uint32_t& nBeatMs);
    // Returns once every open sound-font device plays, or after a bounded wait.
    static void WaitForSoundingDevices();
    // The play clock of the first open sound-font device, or the system's.
    static void FollowRenderedClock();
    enum class ListenerCall
    {
        Started,
        Stopped,
    };
    void PostToListeners(ListenerCall eCall, bool bStarted);
    static void SendMessages(const CMidiTrackEvent* pEvent, bool bEnding, uint32_t dwMask);

    bool m_bPlaying = false;
    CMidiState* m_pState = nullptr;
    std::vector<CMidiPlaybackListener*> m_listeners;
    CMidiDurationEvent* m_pSoundingEvent = nullptr;
    NoticeSink m_sink{*this};
};

} // namespace vq
