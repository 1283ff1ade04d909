#pragma once
// An instrument manager of a test's own over fake output devices, with the program's playback
// host kept quiet meanwhile. When it goes, the fake devices are closed before they are freed, and
// the previous manager comes back with its devices opened again.

#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/PlaybackHost.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Support/FakeMidiDevice.h"

#include <cstdint>
#include <memory>

namespace vq::test {

// Hears nothing of the instrument manager: a test alone decides what reaches the console.
class QuietPlaybackHost : public IPlaybackHost
{
public:
    void UpdateConsole(int64_t) override {}
    void SetupTimePositionsInAllDocs() override {}
    void ReopenConsole() override {}
};

class FakeDeviceManager
{
public:
    // The devices are made before the manager, which reads the stored device names.
    explicit FakeDeviceManager(uint32_t nDevices) : m_pFake(std::make_unique<FakeMidiDevice>(nDevices))
    {
        CMidiTimerDll::LoadDLL(nullptr, nullptr);
        m_pPrevious = CMidiInstrumentManager::m_pInstance;
        CMidiInstrumentManager::m_pInstance = nullptr;
        m_pManager = std::make_unique<CMidiInstrumentManager>();
        SetPlaybackHost(&m_host);
    }
    ~FakeDeviceManager()
    {
        SetPlaybackHost(nullptr);
        m_pManager.reset();
        CMidiTimerDll::DisableSound();
        m_pFake.reset();
        CMidiTimerDll::LoadDLL(nullptr, nullptr);
        CMidiInstrumentManager::m_pInstance = m_pPrevious;
        if (m_pPrevious != nullptr)
            m_pPrevious->SetDeviceMask(m_pPrevious->GetDeviceMask());
    }
    FakeDeviceManager(const FakeDeviceManager&) = delete;
    FakeDeviceManager& operator=(const FakeDeviceManager&) = delete;

    FakeMidiDevice& Devices() { return *m_pFake; }
    CMidiInstrumentManager& Manager() { return *m_pManager; }

private:
    std::unique_ptr<FakeMidiDevice> m_pFake;
    std::unique_ptr<CMidiInstrumentManager> m_pManager;
    CMidiInstrumentManager* m_pPrevious = nullptr;
    QuietPlaybackHost m_host;
};

} // namespace vq::test
