#pragma once
// Software sound devices for the timer core's tests: a number of devices reached through the
// eight custom procedures, which log every call and every short message with the slot it came
// for, the thread that sent it and when it arrived (the core's clock and the play clock). One set
// is installed at a time; it registers itself with the core and with the facade and takes both
// back when it goes.

#include "MIDI/Timer/MidiTimerDll.h"
#include "MIDI/Timer/Timer16.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vq::test {

class FakeMidiDevice
{
public:
    struct Arrival
    {
        uint32_t nSlot;  // the core's slot: software device + 1
        uint32_t dwWord; // as the core passed it
        std::thread::id thread;
        uint64_t nClockMs; // the core's clock at arrival
        int64_t nPlayMs;   // the play clock at arrival
        std::chrono::steady_clock::time_point at;
    };

    explicit FakeMidiDevice(uint32_t nDevices = 2) : m_devices(nDevices)
    {
        for (uint32_t i = 0; i < nDevices; ++i)
            m_devices[i].nNumber = i;
        s_pActive = this;
        const CMidiTimerDll::CustomProcedures procedures{&GetNumDevs, &GetDevCaps, &Open,      &Close,
                                                         &Reset,      &ShortMsg,   &GetVolume, &SetVolume};
        CMidiTimerDll::SetCustomProcedures(procedures);
        Register(procedures);
    }
    ~FakeMidiDevice()
    {
        CMidiTimerDll::SetCustomProcedures({});
        Register({});
        s_pActive = nullptr;
    }
    FakeMidiDevice(const FakeMidiDevice&) = delete;
    FakeMidiDevice& operator=(const FakeMidiDevice&) = delete;

    // Short messages in arrival order, taken out of the log.
    std::vector<Arrival> TakeArrivals()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Arrival> arrivals;
        arrivals.swap(m_arrivals);
        return arrivals;
    }
    // The same as "slot:word" lines without the slot bits, e.g. "1:643C90".
    std::vector<std::string> TakeMessages()
    {
        std::vector<std::string> lines;
        for (const Arrival& arrival : TakeArrivals())
            lines.push_back(Line(arrival.nSlot, arrival.dwWord & 0xFFFFFF));
        return lines;
    }
    // Every other call: "open 0", "close 1", "reset 0", "getvolume 0", "setvolume 1 40008000".
    std::vector<std::string> TakeCalls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> calls;
        calls.swap(m_calls);
        return calls;
    }
    // Short messages so far, taken or not; without the log's lock, so that a test that waits
    // for them never holds up the timer's thread.
    size_t ArrivalCount() const { return m_nArrivals.load(); }

    // A device that cannot set its volume answers 8 (not supported); one that cannot open, 68.
    void SetVolumeSupported(uint32_t nDevice, bool bSupported) { m_devices.at(nDevice).bSetsVolume = bSupported; }
    // The name the device reports instead of "Fake device <n>".
    void SetName(uint32_t nDevice, const std::string& name) { m_devices.at(nDevice).name = name; }
    void SetOwnVolume(uint32_t nDevice, uint32_t dwVolume) { m_devices.at(nDevice).dwVolume = dwVolume; }
    void SetOpenFails(uint32_t nDevice, bool bFails) { m_devices.at(nDevice).bOpenFails = bFails; }
    bool IsOpen(uint32_t nDevice) const { return m_devices.at(nDevice).bOpen; }

    static std::string Line(uint32_t nSlot, uint32_t dwMessage)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%u:%X", nSlot, dwMessage);
        return text;
    }

private:
    struct Device
    {
        uint32_t nNumber = 0;
        bool bOpen = false;
        bool bSetsVolume = true;
        bool bOpenFails = false;
        uint32_t dwVolume = 0xFFFFFFFF;
        std::string name;
    };

    static void Register(const CMidiTimerDll::CustomProcedures& p)
    {
        RegisterCustomMidiOutGetNumDevsProc16(p.pfnGetNumDevs);
        RegisterCustomMidiOutGetDevCapsAProc16(p.pfnGetDevCaps);
        RegisterCustomMidiOutOpenProc16(p.pfnOpen);
        RegisterCustomMidiOutCloseProc16(p.pfnClose);
        RegisterCustomMidiOutResetProc16(p.pfnReset);
        RegisterCustomMidiOutShortMsgProc16(p.pfnShortMsg);
        RegisterCustomMidiOutGetVolumeProc16(p.pfnGetVolume);
        RegisterCustomMidiOutSetVolumeProc16(p.pfnSetVolume);
    }

    static Device* DeviceOf(CNativeSoundsDevice* pDevice) { return reinterpret_cast<Device*>(pDevice); }

    void Call(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(call);
    }

    static uint32_t GetNumDevs() { return static_cast<uint32_t>(s_pActive->m_devices.size()); }
    static MMRESULT GetDevCaps(uint32_t uDeviceID, tagMIDIOUTCAPSA* pCaps, uint32_t cbCaps)
    {
        if (pCaps == nullptr || cbCaps != sizeof(tagMIDIOUTCAPSA))
            return kMMSysErrInvalidParam;
        if (uDeviceID >= s_pActive->m_devices.size())
            return kMMSysErrBadDeviceID;
        *pCaps = {};
        if (s_pActive->m_devices[uDeviceID].name.empty())
            std::snprintf(pCaps->szPname, sizeof pCaps->szPname, "Fake device %u", uDeviceID);
        else
            std::snprintf(pCaps->szPname, sizeof pCaps->szPname, "%s", s_pActive->m_devices[uDeviceID].name.c_str());
        pCaps->wTechnology = 7;
        pCaps->dwSupport = 5;
        return kMMSysErrNoError;
    }
    static MMRESULT Open(CNativeSoundsDevice** ppDevice, uint32_t uDeviceID, uintptr_t, uintptr_t, uint32_t)
    {
        s_pActive->Call("open " + std::to_string(uDeviceID));
        if (uDeviceID >= s_pActive->m_devices.size())
            return kMMSysErrBadDeviceID;
        Device& device = s_pActive->m_devices[uDeviceID];
        if (device.bOpenFails)
            return 68;
        device.bOpen = true;
        *ppDevice = reinterpret_cast<CNativeSoundsDevice*>(&device);
        return kMMSysErrNoError;
    }
    static MMRESULT Close(CNativeSoundsDevice* pDevice)
    {
        if (pDevice == nullptr)
            return kMMSysErrInvalidHandle;
        s_pActive->Call("close " + std::to_string(DeviceOf(pDevice)->nNumber));
        DeviceOf(pDevice)->bOpen = false;
        return kMMSysErrNoError;
    }
    static MMRESULT Reset(CNativeSoundsDevice* pDevice)
    {
        if (pDevice == nullptr)
            return kMMSysErrInvalidHandle;
        s_pActive->Call("reset " + std::to_string(DeviceOf(pDevice)->nNumber));
        return kMMSysErrNoError;
    }
    static MMRESULT ShortMsg(CNativeSoundsDevice* pDevice, uint32_t dwMsg)
    {
        if (pDevice == nullptr)
            return kMMSysErrInvalidHandle;
        const uint64_t nClock = TimerClockNow16();
        Arrival arrival{DeviceOf(pDevice)->nNumber + 1,
                        dwMsg,
                        std::this_thread::get_id(),
                        nClock,
                        static_cast<int64_t>(nClock) - liTimePlayOffset,
                        std::chrono::steady_clock::now()};
        std::lock_guard<std::mutex> lock(s_pActive->m_mutex);
        s_pActive->m_arrivals.push_back(arrival);
        ++s_pActive->m_nArrivals;
        return kMMSysErrNoError;
    }
    static MMRESULT GetVolume(CNativeSoundsDevice* pDevice, uint32_t* pdwVolume)
    {
        if (pDevice == nullptr || pdwVolume == nullptr)
            return kMMSysErrInvalidHandle;
        s_pActive->Call("getvolume " + std::to_string(DeviceOf(pDevice)->nNumber));
        if (!DeviceOf(pDevice)->bSetsVolume)
            return kMMSysErrNotSupported;
        *pdwVolume = DeviceOf(pDevice)->dwVolume;
        return kMMSysErrNoError;
    }
    static MMRESULT SetVolume(CNativeSoundsDevice* pDevice, uint32_t dwVolume)
    {
        if (pDevice == nullptr)
            return kMMSysErrInvalidHandle;
        char text[48];
        std::snprintf(text, sizeof text, "setvolume %u %X", DeviceOf(pDevice)->nNumber, dwVolume);
        s_pActive->Call(text);
        if (!DeviceOf(pDevice)->bSetsVolume)
            return kMMSysErrNotSupported;
        DeviceOf(pDevice)->dwVolume = dwVolume;
        return kMMSysErrNoError;
    }

    inline static FakeMidiDevice* s_pActive = nullptr;
    std::vector<Device> m_devices;
    std::mutex m_mutex;
    std::vector<Arrival> m_arrivals;
    std::atomic<size_t> m_nArrivals{0};
    std::vector<std::string> m_calls;
};

} // namespace vq::test
