#include "Playback/Devices/NativeSoundsPlayer.h"

#include "MIDI/Timer/MidiTimerDll.h"
#include "Playback/AudioUnits/AudioUnitsDevice.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/PlaybackLogging.h"

#include <algorithm>
#include <cstring>

namespace vq {

CNativeSoundsPlayer::CNativeSoundsPlayer() : m_devices(CNativeSoundsDevice::kDeviceKinds) {}

CNativeSoundsPlayer::~CNativeSoundsPlayer() = default;

CNativeSoundsPlayer* CNativeSoundsPlayer::GetInstance()
{
    static CNativeSoundsPlayer s_player;
    return &s_player;
}

CNativeSoundsDevice* CNativeSoundsPlayer::GetDevice(int nKind) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (nKind < 0 || static_cast<std::size_t>(nKind) >= m_devices.size())
        return nullptr;
    return m_devices[static_cast<std::size_t>(nKind)].get();
}

std::vector<CString> CNativeSoundsPlayer::GetDefaultDevicesNames()
{
    return {CNativeSoundsDevice::GetCapabilitiesName(CNativeSoundsDevice::kSoundfontA),
            CNativeSoundsDevice::GetCapabilitiesName(CNativeSoundsDevice::kSoundfontB)};
}

bool CNativeSoundsPlayer::IsOpenLocked(const CNativeSoundsDevice* pDevice) const
{
    return pDevice != nullptr
           && std::any_of(
               m_devices.begin(), m_devices.end(),
               [pDevice](const std::unique_ptr<CNativeSoundsDevice>& pOpen) { return pOpen.get() == pDevice; });
}

void CNativeSoundsPlayer::DeleteDevices()
{
    // The timer core's slots keep the devices' handles, and its timer and the echo send through
    // them: they close first, while the devices still play their notes off.
    CMidiTimerDll::StopEcho();
    CMidiTimerDll::DisableSound();
    const std::lock_guard<std::mutex> lock(m_mutex);
    ++m_nDeleteCount;
    for (const std::unique_ptr<CNativeSoundsDevice>& pDevice : m_devices)
        if (pDevice != nullptr)
            pDevice->Finalize();
    while (!m_devices.empty())
        m_devices.pop_back();
}

void CNativeSoundsPlayer::RegisterProcedures()
{
    CMidiTimerDll::SetCustomProcedures({&MidiOutGetNumDevs, &MidiOutGetDevCaps, &MidiOutOpen, &MidiOutClose,
                                        &MidiOutReset, &MidiOutShortMsg, &MidiOutGetVolume, &MidiOutSetVolume});
}

uint32_t CNativeSoundsPlayer::MidiOutGetNumDevs()
{
    return CNativeSoundsDevice::kDeviceKinds;
}

MMRESULT CNativeSoundsPlayer::MidiOutGetDevCaps(uint32_t nDevice, tagMIDIOUTCAPSA* pCaps, uint32_t nSize)
{
    if (pCaps == nullptr || nSize != sizeof(tagMIDIOUTCAPSA))
        return kMMSysErrInvalidParam;
    if (nDevice >= CNativeSoundsDevice::kDeviceKinds)
        return kMMSysErrBadDeviceID;
    std::memset(pCaps, 0, sizeof(tagMIDIOUTCAPSA));
    std::strncpy(pCaps->szPname, CNativeSoundsDevice::GetCapabilitiesName(static_cast<int>(nDevice)),
                 sizeof(pCaps->szPname) - 1);
    pCaps->wTechnology = kTechnologySoftwareSynth;
    pCaps->dwSupport = nDevice == CNativeSoundsDevice::kAudioUnits ? 0 : kSoundfontSupport;
    return kMMSysErrNoError;
}

MMRESULT CNativeSoundsPlayer::MidiOutOpen(CNativeSoundsDevice** phDevice, uint32_t nDevice, uintptr_t, uintptr_t,
                                          uint32_t)
{
    if (nDevice >= CNativeSoundsDevice::kDeviceKinds)
        return kMMSysErrBadDeviceID;
    if (phDevice == nullptr)
        return kMMSysErrInvalidParam;
    return GetInstance()->Open(phDevice, static_cast<int>(nDevice));
}

MMRESULT CNativeSoundsPlayer::Open(CNativeSoundsDevice** phDevice, int nKind)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const char* pszName = CNativeSoundsDevice::GetLogName(nKind);
    std::unique_ptr<CNativeSoundsDevice> pDevice;
    if (nKind == CNativeSoundsDevice::kAudioUnits) {
        pDevice = std::make_unique<CAudioUnitsDevice>();
    } else {
        const CFluidSynthDevice::DeviceProperties& properties = CFluidSynthDevice::kProperties.at(nKind);
        pDevice = std::make_unique<CFluidSynthDevice>(static_cast<CNativeSoundsDevice::Device>(nKind),
                                                      properties.nSettings, properties.nSoundfonts);
    }
    // Once the devices are deleted at exit, the table has no slots and nothing opens.
    if (static_cast<std::size_t>(nKind) >= m_devices.size() || !pDevice->Initialize()) {
        qCCritical(lcPlayback, "%s initialization failed", pszName);
        return kNotInitialized;
    }
    qCInfo(lcPlayback, "%s was successfully initialized", pszName);
    *phDevice = pDevice.get();
    // A kind opened twice replaces the open device, which is deleted without finalising; its
    // handle is refused from then on.
    m_devices[static_cast<std::size_t>(nKind)] = std::move(pDevice);
    return kMMSysErrNoError;
}

MMRESULT CNativeSoundsPlayer::MidiOutClose(CNativeSoundsDevice* hDevice)
{
    return GetInstance()->Close(hDevice);
}

MMRESULT CNativeSoundsPlayer::Close(CNativeSoundsDevice* pDevice)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!IsOpenLocked(pDevice)) {
        qCCritical(lcPlayback, "Closing attempt of invalid output device handle");
        return kMMSysErrInvalidHandle;
    }
    const int nKind = pDevice->GetType();
    const char* pszName = CNativeSoundsDevice::GetLogName(nKind);
    if (!pDevice->Finalize()) {
        qCCritical(lcPlayback, "%s cannot be finalized", pszName);
        return kNotFinalized;
    }
    m_devices[static_cast<std::size_t>(nKind)].reset();
    qCInfo(lcPlayback, "%s was successfully closed", pszName);
    return kMMSysErrNoError;
}

MMRESULT CNativeSoundsPlayer::MidiOutReset(CNativeSoundsDevice* hDevice)
{
    CNativeSoundsPlayer* pPlayer = GetInstance();
    const std::lock_guard<std::mutex> lock(pPlayer->m_mutex);
    if (!pPlayer->IsOpenLocked(hDevice)) {
        qCCritical(lcPlayback, "Reset attempt of invalid output device handle");
        return kMMSysErrInvalidHandle;
    }
    if (hDevice->Reset())
        qCInfo(lcPlayback, "%s was successfully reset", CNativeSoundsDevice::GetLogName(hDevice->GetType()));
    return kMMSysErrNoError;
}

MMRESULT CNativeSoundsPlayer::MidiOutShortMsg(CNativeSoundsDevice* hDevice, uint32_t nMessage)
{
    CNativeSoundsPlayer* pPlayer = GetInstance();
    const std::lock_guard<std::mutex> lock(pPlayer->m_mutex);
    if (!pPlayer->IsOpenLocked(hDevice))
        return kMMSysErrInvalidHandle;
    return hDevice->SendShortMessage(nMessage) ? kMMSysErrNoError : kNotPlayed;
}

MMRESULT CNativeSoundsPlayer::MidiOutGetVolume(CNativeSoundsDevice* hDevice, uint32_t* pVolume)
{
    CNativeSoundsPlayer* pPlayer = GetInstance();
    const std::lock_guard<std::mutex> lock(pPlayer->m_mutex);
    if (!pPlayer->IsOpenLocked(hDevice))
        return kMMSysErrInvalidHandle;
    const std::optional<uint32_t> nVolume = hDevice->GetVolume();
    if (!nVolume)
        return kMMSysErrNotSupported;
    if (pVolume != nullptr)
        *pVolume = *nVolume;
    return kMMSysErrNoError;
}

MMRESULT CNativeSoundsPlayer::MidiOutSetVolume(CNativeSoundsDevice* hDevice, uint32_t nVolume)
{
    CNativeSoundsPlayer* pPlayer = GetInstance();
    const std::lock_guard<std::mutex> lock(pPlayer->m_mutex);
    if (!pPlayer->IsOpenLocked(hDevice))
        return kMMSysErrInvalidHandle;
    return hDevice->SetVolume(nVolume) ? kMMSysErrNoError : kMMSysErrNotSupported;
}

} // namespace vq
