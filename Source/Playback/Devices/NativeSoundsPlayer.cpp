/*
 * Presents the software devices to the timer core as MIDI output ports, with one table slot per
 * device kind. RegisterProcedures hands over the static procedures; opening fills a slot and gives
 * out the device's raw pointer as the handle, and each later call turns that handle back into a
 * shared pointer through Find. One mutex guards the table and is released before any device method
 * runs, so a slow device does not block the others. Once DeleteDevices has emptied the table,
 * opening fails.
 */
#include "Playback/Devices/NativeSoundsPlayer.h"

#include "MIDI/Timer/MidiTimerDll.h"
#include "Playback/AudioUnits/AudioUnitsDevice.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/PlaybackLogging.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vq {

// Every slot starts null; a device is created only when its kind is opened.
CNativeSoundsPlayer::CNativeSoundsPlayer() : m_devices(CNativeSoundsDevice::kDeviceKinds) {}

CNativeSoundsPlayer::~CNativeSoundsPlayer() = default;

CNativeSoundsPlayer* CNativeSoundsPlayer::GetInstance()
{
    static CNativeSoundsPlayer s_player;
    return &s_player;
}

// The raw pointer keeps nothing alive: it is good only while the slot, or another shared pointer,
// holds the device. Null means a kind out of range or not open.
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

// The handle is only compared, never dereferenced, so a handle whose device is gone can be looked
// up. The shared pointer returned keeps the device alive for the caller's whole call, even if
// another thread closes or replaces it meanwhile.
std::shared_ptr<CNativeSoundsDevice> CNativeSoundsPlayer::Find(const CNativeSoundsDevice* hDevice)
{
    if (hDevice == nullptr)
        return nullptr;
    CNativeSoundsPlayer* pPlayer = GetInstance();
    const std::lock_guard<std::mutex> lock(pPlayer->m_mutex);
    const auto found =
        std::find_if(pPlayer->m_devices.begin(), pPlayer->m_devices.end(),
                     [hDevice](const std::shared_ptr<CNativeSoundsDevice>& pOpen) { return pOpen.get() == hDevice; });
    return found != pPlayer->m_devices.end() ? *found : nullptr;
}

void CNativeSoundsPlayer::DeleteDevices()
{
    // The timer core's slots keep the devices' handles, and its timer and the echo send through
    // them: they close first, while the devices still play their notes off.
    CMidiTimerDll::StopEcho();
    CMidiTimerDll::DisableSound();
    std::vector<std::shared_ptr<CNativeSoundsDevice>> devices;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_nDeleteCount;
        // The swap leaves a table of no slots, not of null ones: that is how Open tells that the
        // devices are deleted. From here Find refuses every handle, and the devices are finalised
        // from the local list without the lock.
        devices.swap(m_devices);
    }
    for (const std::shared_ptr<CNativeSoundsDevice>& pDevice : devices)
        if (pDevice != nullptr)
            pDevice->Finalize();
    // Every device is finalised before the first is released. Popping from the back fixes the
    // order, highest kind first, which the vector's own destructor does not promise. A device
    // still in use by a running call goes when that call returns.
    while (!devices.empty())
        devices.pop_back();
}

void CNativeSoundsPlayer::RegisterProcedures()
{
    CMidiTimerDll::SetCustomProcedures({&MidiOutGetNumDevs, &MidiOutGetDevCaps, &MidiOutOpen, &MidiOutClose,
                                        &MidiOutReset, &MidiOutShortMsg, &MidiOutGetVolume, &MidiOutSetVolume});
}

uint32_t CNativeSoundsPlayer::MidiOutGetNumDevs()
{
    // Counts the kinds on offer, whether or not they are open.
    return CNativeSoundsDevice::kDeviceKinds;
}

MMRESULT CNativeSoundsPlayer::MidiOutGetDevCaps(uint32_t nDevice, tagMIDIOUTCAPSA* pCaps, uint32_t nSize)
{
    // The size must match exactly; a larger structure is refused too.
    if (pCaps == nullptr || nSize != sizeof(tagMIDIOUTCAPSA))
        return kMMSysErrInvalidParam;
    if (nDevice >= CNativeSoundsDevice::kDeviceKinds)
        return kMMSysErrBadDeviceID;
    // The zeroed structure supplies the name's terminator: strncpy copies at most one byte less
    // than the field holds and adds no terminator to a name it cuts short.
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
    // The range is checked while the number is still unsigned, so the cast to int below cannot
    // give a negative kind. The unnamed parameters are ignored.
    if (nDevice >= CNativeSoundsDevice::kDeviceKinds)
        return kMMSysErrBadDeviceID;
    if (phDevice == nullptr)
        return kMMSysErrInvalidParam;
    return GetInstance()->Open(phDevice, static_cast<int>(nDevice));
}

// The handle is written only on success. The table owns the device, so the caller must give the
// handle back through MidiOutClose and not delete it.
MMRESULT CNativeSoundsPlayer::Open(CNativeSoundsDevice** phDevice, int nKind)
{
    const char* pszName = CNativeSoundsDevice::GetLogName(nKind);
    std::shared_ptr<CNativeSoundsDevice> pDevice;
    if (nKind == CNativeSoundsDevice::kAudioUnits) {
        pDevice = std::make_shared<CAudioUnitsDevice>();
    } else {
        // The property table covers only the four soundfont kinds; Audio Units, kind 4, must have
        // been taken by the branch above, or at() would throw.
        const CFluidSynthDevice::DeviceProperties& properties = CFluidSynthDevice::kProperties.at(nKind);
        pDevice = std::make_shared<CFluidSynthDevice>(static_cast<CNativeSoundsDevice::Device>(nKind),
                                                      properties.nSettings, properties.nSoundfonts);
    }
    // Once the devices are deleted at exit, the table has no slots and nothing opens.
    const auto deleted = [this, nKind] {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<std::size_t>(nKind) >= m_devices.size();
    };
    // The table is tested first so that no device is initialised in vain after the deletion. On
    // failure the new device is destroyed on return, and a device already open in the slot stays
    // as it was.
    if (deleted() || !pDevice->Initialize()) {
        qCCritical(lcPlayback, "%s initialization failed", pszName);
        return kNotInitialized;
    }
    // A kind opened twice replaces the open device, which is deleted without finalising; its
    // handle is refused from then on, and it goes once a call still in it returns.
    std::shared_ptr<CNativeSoundsDevice> pReplaced;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Tested again because Initialize ran without the lock, and DeleteDevices may have emptied
        // the table meanwhile; indexing it then would run past its end.
        if (static_cast<std::size_t>(nKind) >= m_devices.size()) {
            qCCritical(lcPlayback, "%s initialization failed", pszName);
            return kNotInitialized;
        }
        // The old device moves to a pointer declared outside the locked block, so its destructor
        // cannot run while the mutex is held.
        pReplaced = std::exchange(m_devices[static_cast<std::size_t>(nKind)], pDevice);
    }
    qCInfo(lcPlayback, "%s was successfully initialized", pszName);
    *phDevice = pDevice.get();
    return kMMSysErrNoError;
}

MMRESULT CNativeSoundsPlayer::MidiOutClose(CNativeSoundsDevice* hDevice)
{
    return GetInstance()->Close(hDevice);
}

MMRESULT CNativeSoundsPlayer::Close(CNativeSoundsDevice* pDevice)
{
    // This reference keeps the device alive to the end of the method, so clearing the slot below
    // does not destroy it under the lock.
    const std::shared_ptr<CNativeSoundsDevice> pOpen = Find(pDevice);
    if (pOpen == nullptr) {
        qCCritical(lcPlayback, "Closing attempt of invalid output device handle");
        return kMMSysErrInvalidHandle;
    }
    const int nKind = pOpen->GetType();
    const char* pszName = CNativeSoundsDevice::GetLogName(nKind);
    // A device that fails to finalise keeps its slot, so its handle stays valid and closing can be
    // tried again.
    if (!pOpen->Finalize()) {
        qCCritical(lcPlayback, "%s cannot be finalized", pszName);
        return kNotFinalized;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The lock was free during Finalize, so the table may have been emptied or the slot filled
        // by a newer device of the same kind. Only a slot that still holds this device is cleared.
        if (static_cast<std::size_t>(nKind) < m_devices.size() && m_devices[static_cast<std::size_t>(nKind)] == pOpen)
            m_devices[static_cast<std::size_t>(nKind)].reset();
    }
    qCInfo(lcPlayback, "%s was successfully closed", pszName);
    return kMMSysErrNoError;
}

MMRESULT CNativeSoundsPlayer::MidiOutReset(CNativeSoundsDevice* hDevice)
{
    const std::shared_ptr<CNativeSoundsDevice> pDevice = Find(hDevice);
    if (pDevice == nullptr) {
        qCCritical(lcPlayback, "Reset attempt of invalid output device handle");
        return kMMSysErrInvalidHandle;
    }
    // The device's own result decides only whether the log line is written; for a valid handle the
    // caller gets success either way.
    if (pDevice->Reset())
        qCInfo(lcPlayback, "%s was successfully reset", CNativeSoundsDevice::GetLogName(pDevice->GetType()));
    return kMMSysErrNoError;
}

MMRESULT CNativeSoundsPlayer::MidiOutShortMsg(CNativeSoundsDevice* hDevice, uint32_t nMessage)
{
    // The lookup is repeated for every message, so a message sent after its device was closed is
    // refused instead of reaching a dead object. Nothing is logged on this path.
    const std::shared_ptr<CNativeSoundsDevice> pDevice = Find(hDevice);
    if (pDevice == nullptr)
        return kMMSysErrInvalidHandle;
    return pDevice->SendShortMessage(nMessage) ? kMMSysErrNoError : kNotPlayed;
}

MMRESULT CNativeSoundsPlayer::MidiOutGetVolume(CNativeSoundsDevice* hDevice, uint32_t* pVolume)
{
    const std::shared_ptr<CNativeSoundsDevice> pDevice = Find(hDevice);
    if (pDevice == nullptr)
        return kMMSysErrInvalidHandle;
    // A device that cannot tell its volume, as the soundfont devices cannot, answers "not
    // supported". A null result pointer is accepted and just asks whether the volume can be read.
    const std::optional<uint32_t> nVolume = pDevice->GetVolume();
    if (!nVolume)
        return kMMSysErrNotSupported;
    if (pVolume != nullptr)
        *pVolume = *nVolume;
    return kMMSysErrNoError;
}

MMRESULT CNativeSoundsPlayer::MidiOutSetVolume(CNativeSoundsDevice* hDevice, uint32_t nVolume)
{
    const std::shared_ptr<CNativeSoundsDevice> pDevice = Find(hDevice);
    if (pDevice == nullptr)
        return kMMSysErrInvalidHandle;
    // A refused volume is reported as unsupported, which is what the soundfont devices answer for
    // any value.
    return pDevice->SetVolume(nVolume) ? kMMSysErrNoError : kMMSysErrNotSupported;
}

} // namespace vq
