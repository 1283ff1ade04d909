#pragma once
// The one playback engine of the program: the state it drives, started and stopped, and the
// notifications of the timer core handed over on the user-interface thread.

#include "MIDI/Model/MidiEngine.h"

#include <cstdint>
#include <functional>

namespace vq {

struct tagMSG;

class CMidiPlayback : public IMidiEngine
{
public:
    // The engine, made on first use when none exists.
    static CMidiPlayback& GetInstance();
    // The engine while one exists; its constructor sets it and its destructor clears it.
    static CMidiPlayback* m_pInstance;

    // Installs itself as the model's engine.
    CMidiPlayback();
    ~CMidiPlayback() override;
    CMidiPlayback(const CMidiPlayback&) = delete;
    CMidiPlayback& operator=(const CMidiPlayback&) = delete;

    // Opens the playback devices; none are reached on this platform yet.
    void LoadDLL() {}

    IMidiState* GetState() const override { return m_pState; }
    void SetState(IMidiState* pState) override { m_pState = pState; }
    void Start() override;
    void Stop() override;
    bool IsPlaying() const override;
    // The devices are not reached yet: a word sent at once goes nowhere.
    void ShortMessage(uint32_t) override {}
    uint32_t GetDeviceMask() const override { return 0; }
    void PlayDurationEvent(CMidiDurationEvent*, bool) override {}
    void EndDurationEvent(CMidiDurationEvent*) override {}
    IMidiState* CreateState(CMidi* pMidi) override;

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

    IMidiState* m_pState = nullptr;
};

} // namespace vq
