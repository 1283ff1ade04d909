#pragma once
// The software sound devices as the timer core sees them: eight output procedures in the manner
// of the Windows MIDI output calls, and the table of the devices they opened, one slot per kind
// (the kind is also the device number). A device's handle is the device object.

#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/WinApi/WinMidi.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace vq {

class CNativeSoundsDevice;

class CNativeSoundsPlayer
{
public:
    // Results beyond the shared ones: a device that would not finalise, a message not played,
    // a device that would not initialise.
    static constexpr MMRESULT kNotFinalized = 65;
    static constexpr MMRESULT kNotPlayed = 67;
    static constexpr MMRESULT kNotInitialized = 68;
    static constexpr uint16_t kTechnologySoftwareSynth = 7;
    // Volume and left-right volume control, for the sound-font devices.
    static constexpr uint32_t kSoundfontSupport = 5;

    // Made on the first call; its devices go with it at program exit.
    static CNativeSoundsPlayer* GetInstance();
    ~CNativeSoundsPlayer();
    CNativeSoundsPlayer(const CNativeSoundsPlayer&) = delete;
    CNativeSoundsPlayer& operator=(const CNativeSoundsPlayer&) = delete;

    // The open device of a kind (CNativeSoundsDevice::Device), or null.
    CNativeSoundsDevice* GetDevice(int nKind) const;
    // "Soundfont A" and "Soundfont B": the output devices chosen when none are stored.
    static std::vector<CString> GetDefaultDevicesNames();
    // Closes the timer core's devices, then finalises every open device and deletes them all;
    // the program's last call, after which no device opens.
    void DeleteDevices();
    // How often the devices were deleted; a shut-down deletes them once.
    int GetDeleteCount() const { return m_nDeleteCount; }

    // Hands the eight procedures to the timer core, which registers them when it loads.
    static void RegisterProcedures();

    // A handle that is not an open device of the player (one deleted, or replaced by a second
    // opening of its kind) is refused as an invalid handle, as null is.
    static uint32_t MidiOutGetNumDevs();
    static MMRESULT MidiOutGetDevCaps(uint32_t nDevice, tagMIDIOUTCAPSA* pCaps, uint32_t nSize);
    // Callback, instance and flags are not used.
    static MMRESULT MidiOutOpen(CNativeSoundsDevice** phDevice, uint32_t nDevice, uintptr_t pCallback,
                                uintptr_t nInstance, uint32_t nFlags);
    static MMRESULT MidiOutClose(CNativeSoundsDevice* hDevice);
    // Success even when the device's reset failed.
    static MMRESULT MidiOutReset(CNativeSoundsDevice* hDevice);
    static MMRESULT MidiOutShortMsg(CNativeSoundsDevice* hDevice, uint32_t nMessage);
    static MMRESULT MidiOutGetVolume(CNativeSoundsDevice* hDevice, uint32_t* pVolume);
    static MMRESULT MidiOutSetVolume(CNativeSoundsDevice* hDevice, uint32_t nVolume);

private:
    CNativeSoundsPlayer();

    MMRESULT Open(CNativeSoundsDevice** phDevice, int nKind);
    MMRESULT Close(CNativeSoundsDevice* pDevice);
    // The open device of the handle, kept alive for the caller's call; null for any other handle.
    static std::shared_ptr<CNativeSoundsDevice> Find(const CNativeSoundsDevice* hDevice);

    // Guards the table only, never a device's own work: the timer thread plays through the
    // devices while the user-interface thread opens, closes and deletes them, and a device's
    // initialisation may run the event loop, whose tasks ask for the devices.
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<CNativeSoundsDevice>> m_devices;
    int m_nDeleteCount = 0;
};

} // namespace vq
