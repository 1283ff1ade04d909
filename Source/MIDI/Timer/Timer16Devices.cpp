// The core's 32 device slots: opening and closing them by a mask, silencing, volumes, the
// software devices' eight procedures and the port functions of the device lists.

#include "MIDI/Timer/Timer16.h"
#include "MIDI/Timer/Timer16Internal.h"

#include "MIDI/Timer/TimerLogging.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vq {

using timer16::CoreLock;

// Keeps one device object per slot in DeviceTable16 and gives playback, recording and the echo one
// way to reach it, be it a placeholder, a software device or a MIDI port. EnableSound16 opens and
// closes slots by a mask, and StartEcho16 can add slots of its own. Messages pass through
// SendToSlot to MidiOutShortMsg16, which branches on the device's nKind. InitializeDll16 has to
// run first, since it sets the volumes and the input port count that later calls use. CoreLock is
// taken again inside functions that already hold it, so it must stay re-entrant.
int bSoundEnabled16 = 0;
// The slots asked for, not those that opened. midiInputHandler passes it to EnableSound16 again,
// which gives a slot that failed another try.
uint32_t dwSoundMask16 = 1;
// The highest open slot plus one, not a count of devices: with slots 0 and 3 open it is 4.
uint16_t wDeviceCount16 = 0;
// 255 names no single slot: EchoWhileRecording then sends to the open slots below wDeviceCount16.
uint32_t nEchoDevice16 = 255;
// 255 leaves the channel of an echoed message as it came.
uint32_t nEchoChannel16 = 255;
// One bit per key, 16 bytes for 128 keys, in rows of slot * kTimerChannels + channel. Key 60 is
// bit 4 of byte 7.
uint8_t ChanNotesOn[kTimerDeviceSlots * kTimerChannels][16] = {};
// Zero makes SilenceSlot skip the key scan, so it must not be zero while a bit of the channel is
// set in ChanNotesOn.
uint8_t ChanNumOn[kTimerDeviceSlots * kTimerChannels] = {};
uint8_t ChanFlags[kTimerDeviceSlots * kTimerChannels] = {};
int8_t ChanTrans[kTimerDeviceSlots * kTimerChannels] = {};
int8_t GlobTrans = 0;
// nScale becomes a percentage when the device did not take its volume. EnableSound16 sends the
// volume only where it is negative.
DeviceVolume16 DevVol[kTimerDeviceSlots] = {};
// Owns the devices of the slots; a null entry is a closed slot.
MidiOutDevice16* DeviceTable16[kTimerDeviceSlots] = {};

namespace timer16 {

// The procedures may be null until they are registered, so test each one before calling it.
CMidiTimerDll::CustomProcedures g_custom;

namespace {

QWidget* g_pWindow = nullptr;
uint32_t g_nInputPorts = 0;

constexpr uint32_t kNoEcho = 255;

// Slot 0 is the placeholder, the software devices follow from slot 1 and the ports come after
// them. With 2 software devices, slot 2 is software device 1 and slot 3 is port 0. On failure the
// caller still owns the object and deletes it.
MMRESULT OpenSlotDevice(MidiOutDevice16& device, uint32_t nSlot)
{
    const uint32_t nCustom = CustomCount();
    if (nSlot == 0) {
        device.nKind = MidiOutDevice16::kInternal;
        return kMMSysErrNoError;
    }
    if (nSlot - 1 < nCustom) {
        device.nKind = MidiOutDevice16::kCustom;
        if (g_custom.pfnOpen == nullptr)
            return kMMSysErrInvalidHandle;
        return g_custom.pfnOpen(&device.pDevice, nSlot - 1, 0, 0, 0);
    }
    device.nKind = MidiOutDevice16::kMidiPort;
    return midiOutOpen(&device.hPort, nSlot - 1 - nCustom, nullptr, 0, 0);
}

bool GetDeviceVolume(MidiOutDevice16& device, uint32_t& dwVolume)
{
    return MidiOutGetVolume16(&device, &dwVolume) == kMMSysErrNoError;
}

bool SetDeviceVolume(MidiOutDevice16& device, uint32_t dwVolume)
{
    return MidiOutSetVolume16(&device, dwVolume) == kMMSysErrNoError;
}

// The louder side as a percentage, rounded down, or -1 at full volume where nothing needs scaling.
// 0x8000 gives 32768 * 100 / 65535 = 50.
int32_t ScaleOf(const DeviceVolume16& volume)
{
    const uint32_t nMax = std::max(volume.wLeft, volume.wRight);
    return nMax == 0xFFFF ? -1 : static_cast<int32_t>(nMax * 100 / 65535);
}

void CloseSlot(uint32_t nSlot)
{
    MidiOutDevice16* pDevice = DeviceTable16[nSlot];
    if (pDevice == nullptr)
        return;
    if (nSlot == nMetrDevice)
        EndClick();
    // Silencing looks the device up in DeviceTable16, so it has to come before the entry is
    // cleared.
    SilenceSlot(nSlot);
    // A saved volume of 0 counts as nothing to give back.
    if (DevVol[nSlot].dwSaved != 0)
        SetDeviceVolume(*pDevice, DevVol[nSlot].dwSaved);
    MidiOutReset16(pDevice);
    // Cleared before MidiOutClose16 deletes the object, so that the table does not point to freed
    // memory.
    DeviceTable16[nSlot] = nullptr;
    // Read now because closing frees the object. MidiOutClose16 returns an error for the
    // placeholder, which is no reason for a warning.
    const bool bPlaceholder = pDevice->nKind == MidiOutDevice16::kInternal;
    if (MidiOutClose16(pDevice) != kMMSysErrNoError && !bPlaceholder)
        qCWarning(lcTimer, "Closing the device of slot %u failed", nSlot);
}

} // namespace

uint32_t CustomCount()
{
    return g_custom.pfnGetNumDevs != nullptr ? g_custom.pfnGetNumDevs() : 0;
}

// Drops the message when the slot is closed or out of range, so callers can walk masks without
// checking. They must hold the lock, as MidiOutShortMsg16 takes none.
void SendToSlot(uint32_t nSlot, uint32_t dwMsg)
{
    if (nSlot < kTimerDeviceSlots && DeviceTable16[nSlot] != nullptr)
        MidiOutShortMsg16(DeviceTable16[nSlot], dwMsg);
}

void SilenceSlot(uint32_t nSlot)
{
    if (nSlot >= kTimerDeviceSlots || DeviceTable16[nSlot] == nullptr)
        return;
    const uint32_t dwSlot = nSlot << 24;
    for (uint32_t c = 0; c < kTimerChannels; ++c) {
        const uint32_t k = nSlot * kTimerChannels + c;
        // The sustain pedal (controller 64) goes to 0 first; held down, it would keep released
        // notes sounding.
        SendToSlot(nSlot, dwSlot | (0xB0 + c) | (64u << 8));
        // A note-off goes out for the keys marked as sounding: slot 2, channel 0, key 60 gives
        // 0x02003C80.
        if (ChanNumOn[k] != 0) {
            for (uint32_t nKey = 0; nKey < 128; ++nKey)
                if ((ChanNotesOn[k][nKey >> 3] & (1u << (nKey & 7))) != 0)
                    SendToSlot(nSlot, dwSlot | (0x80 + c) | (nKey << 8));
            std::memset(ChanNotesOn[k], 0, sizeof ChanNotesOn[k]);
            ChanNumOn[k] = 0;
        }
        // All sound off (120) and all notes off (123) are sent even when no key is marked, for
        // notes that ChanNotesOn does not know of.
        SendToSlot(nSlot, dwSlot | (0xB0 + c) | (120u << 8));
        SendToSlot(nSlot, dwSlot | (0xB0 + c) | (123u << 8));
    }
}

// nSlot must be below kTimerDeviceSlots. A closed slot is left at -1, so EnableSound16 sends the
// volume once it opens the slot.
void ApplyDeviceVolume(uint32_t nSlot)
{
    DeviceVolume16& volume = DevVol[nSlot];
    volume.nScale = -1;
    MidiOutDevice16* pDevice = DeviceTable16[nSlot];
    if (pDevice == nullptr)
        return;
    // The left side is the low word and the right side the high word: 0x8000 and 0xFFFF give
    // 0xFFFF8000.
    if (!SetDeviceVolume(*pDevice, volume.wLeft | (static_cast<uint32_t>(volume.wRight) << 16)))
        volume.nScale = ScaleOf(volume);
}

} // namespace timer16

using namespace timer16;

// The count shifts the ports: going from 0 to 2 software devices moves port 0 from slot 1 to slot
// 3 for later opens, while open slots keep the device they have.
void RegisterCustomMidiOutGetNumDevsProc16(CustomMidiOutGetNumDevsProc pfn)
{
    g_custom.pfnGetNumDevs = pfn;
}

void RegisterCustomMidiOutGetDevCapsAProc16(CustomMidiOutGetDevCapsAProc pfn)
{
    g_custom.pfnGetDevCaps = pfn;
}

void RegisterCustomMidiOutOpenProc16(CustomMidiOutOpenProc pfn)
{
    g_custom.pfnOpen = pfn;
}

void RegisterCustomMidiOutCloseProc16(CustomMidiOutCloseProc pfn)
{
    g_custom.pfnClose = pfn;
}

void RegisterCustomMidiOutResetProc16(CustomMidiOutResetProc pfn)
{
    g_custom.pfnReset = pfn;
}

void RegisterCustomMidiOutShortMsgProc16(CustomMidiOutShortMsgProc pfn)
{
    g_custom.pfnShortMsg = pfn;
}

void RegisterCustomMidiOutGetVolumeProc16(CustomMidiOutGetVolumeProc pfn)
{
    g_custom.pfnGetVolume = pfn;
}

void RegisterCustomMidiOutSetVolumeProc16(CustomMidiOutSetVolumeProc pfn)
{
    g_custom.pfnSetVolume = pfn;
}

// Opens what the mask adds, keeps what is open already and closes the rest. A slot that fails is
// skipped, so the others still open.
void EnableSound16(uint32_t dwMask)
{
    CoreLock lock;
    dwSoundMask16 = dwMask;
    int nFirst = -1;
    int nHighest = -1;
    // Every slot is visited: a slot whose bit is clear is closed even above the mask's highest
    // bit, so that nothing stays open beyond the device count that all-notes-off walks.
    for (uint32_t i = 0; i < kTimerDeviceSlots; ++i) {
        if ((dwMask & (1u << i)) == 0) {
            CloseSlot(i);
            continue;
        }
        bool bOpened = false;
        if (DeviceTable16[i] == nullptr) {
            auto* pDevice = new (std::nothrow) MidiOutDevice16;
            if (pDevice == nullptr)
                continue;
            const MMRESULT nResult = OpenSlotDevice(*pDevice, i);
            if (nResult != kMMSysErrNoError) {
                qCInfo(lcTimer, "The device of slot %u did not open (%u)", i, nResult);
                delete pDevice;
                continue;
            }
            DeviceTable16[i] = pDevice;
            bOpened = true;
        }
        if (nFirst < 0)
            nFirst = static_cast<int>(i);
        nHighest = static_cast<int>(i);
        DeviceVolume16& volume = DevVol[i];
        // A slot that holds a percentage already is not sent its volume again.
        if (volume.nScale < 0) {
            MidiOutDevice16& device = *DeviceTable16[i];
            // The device's own volume is read when it opens only: read again, it would be the
            // volume set here, and closing would not give the device its own back.
            uint32_t dwSaved = 0;
            if (bOpened && GetDeviceVolume(device, dwSaved))
                volume.dwSaved = dwSaved;
            // -2 marks a volume the device took. The placeholder ends in the other branch, since
            // volume calls on it return an error.
            if (SetDeviceVolume(device, volume.wLeft | (static_cast<uint32_t>(volume.wRight) << 16)))
                volume.nScale = -2;
            else
                volume.nScale = ScaleOf(volume);
        }
    }
    // Mask 0x05 with both devices open gives 3, although slot 1 is null; with nothing open it is
    // 0.
    wDeviceCount16 = static_cast<uint16_t>(nHighest + 1);
    if (nFirst >= 0) {
        // The metronome keeps its slot while that is open and otherwise moves to the lowest open
        // one.
        if (nMetrDevice >= kTimerDeviceSlots || DeviceTable16[nMetrDevice] == nullptr)
            nMetrDevice = static_cast<uint32_t>(nFirst);
        // 255 is a setting rather than a slot, so it is not replaced.
        if (nEchoDevice16 != kNoEcho && (nEchoDevice16 >= kTimerDeviceSlots || DeviceTable16[nEchoDevice16] == nullptr))
            nEchoDevice16 = static_cast<uint32_t>(nFirst);
    }
    bSoundEnabled16 = 1;
    bMetrHiPlaying = 0;
    bMetrLoPlaying = 0;
    RebuildClickMessages();
}

// Slots are closed only while sound is enabled; those the echo opened without playback stay open
// until StopEcho16.
void DisableSound16()
{
    CoreLock lock;
    if (bSoundEnabled16 != 0)
        for (uint32_t i = 0; i < kTimerDeviceSlots; ++i)
            CloseSlot(i);
    bSoundEnabled16 = 0;
    dwSoundMask16 = 0;
}

void AllNotesOff16()
{
    CoreLock lock;
    if (bSoundEnabled16 == 0)
        return;
    for (uint32_t i = 0; i < wDeviceCount16 && i < kTimerDeviceSlots; ++i)
        SilenceSlot(i);
}

// The placeholder is not counted, so a device number is the slot number minus one.
uint32_t MidiOutGetNumDevs16()
{
    CoreLock lock;
    return midiOutGetNumDevs() + CustomCount();
}

// Software devices take the first numbers: with 2 of them, number 3 is port 1.
MMRESULT MidiOutGetDevCapsA16(uint32_t uDeviceID, tagMIDIOUTCAPSA* pCaps, uint32_t cbCaps)
{
    CoreLock lock;
    const uint32_t nCustom = CustomCount();
    if (uDeviceID < nCustom)
        return g_custom.pfnGetDevCaps != nullptr ? g_custom.pfnGetDevCaps(uDeviceID, pCaps, cbCaps)
                                                 : kMMSysErrInvalidHandle;
    if (uDeviceID - nCustom < midiOutGetNumDevs())
        return midiOutGetDevCapsA(uDeviceID - nCustom, pCaps, cbCaps);
    return kMMSysErrBadDeviceID;
}

// Numbers devices as MidiOutGetNumDevs16 counts them, with 0xFFFFFFFF for the placeholder. On
// success the caller owns the object and gives it to MidiOutClose16; on failure it gets null.
MMRESULT MidiOutOpen16(MidiOutDevice16** ppDevice, uint32_t uDeviceID, uintptr_t, uintptr_t, uint32_t)
{
    CoreLock lock;
    if (ppDevice == nullptr)
        return kMMSysErrInvalidParam;
    auto* pDevice = new (std::nothrow) MidiOutDevice16;
    if (pDevice == nullptr) {
        *ppDevice = nullptr;
        return kMMSysErrNoMemory;
    }
    const uint32_t nCustom = CustomCount();
    MMRESULT nResult = kMMSysErrNoError;
    if (uDeviceID < nCustom) {
        pDevice->nKind = MidiOutDevice16::kCustom;
        nResult = g_custom.pfnOpen != nullptr ? g_custom.pfnOpen(&pDevice->pDevice, uDeviceID, 0, 0, 0)
                                              : kMMSysErrInvalidHandle;
    } else if (uDeviceID == 0xFFFFFFFF) {
        pDevice->nKind = MidiOutDevice16::kInternal;
    } else {
        pDevice->nKind = MidiOutDevice16::kMidiPort;
        nResult = midiOutOpen(&pDevice->hPort, uDeviceID - nCustom, nullptr, 0, 0);
    }
    if (nResult != kMMSysErrNoError) {
        delete pDevice;
        pDevice = nullptr;
    }
    *ppDevice = pDevice;
    return nResult;
}

// Frees the object whatever the result, so the pointer must not be used again even after an error.
MMRESULT MidiOutClose16(MidiOutDevice16* pDevice)
{
    CoreLock lock;
    if (pDevice == nullptr)
        return kMMSysErrInvalidHandle;
    MMRESULT nResult = kMMSysErrInvalidHandle;
    if (pDevice->nKind == MidiOutDevice16::kCustom)
        nResult = g_custom.pfnClose != nullptr ? g_custom.pfnClose(pDevice->pDevice) : kMMSysErrInvalidHandle;
    else if (pDevice->nKind == MidiOutDevice16::kMidiPort)
        nResult = midiOutClose(pDevice->hPort);
    delete pDevice;
    return nResult;
}

namespace {

// Calls the custom procedure for a software device and the port call for a MIDI port; 5 for no
// device, the placeholder or a missing procedure. The caller holds the lock.
template <typename Procedure, typename PortCall, typename... Args>
MMRESULT DispatchByKindLocked(MidiOutDevice16* pDevice, Procedure pfnCustom, PortCall portCall, Args... args)
{
    if (pDevice == nullptr)
        return kMMSysErrInvalidHandle;
    if (pDevice->nKind == MidiOutDevice16::kCustom)
        return pfnCustom != nullptr ? pfnCustom(pDevice->pDevice, args...) : kMMSysErrInvalidHandle;
    if (pDevice->nKind == MidiOutDevice16::kMidiPort)
        return portCall(pDevice->hPort, args...);
    return kMMSysErrInvalidHandle;
}

template <typename Procedure, typename PortCall, typename... Args>
MMRESULT DispatchByKind(MidiOutDevice16* pDevice, Procedure pfnCustom, PortCall portCall, Args... args)
{
    CoreLock lock;
    return DispatchByKindLocked(pDevice, pfnCustom, portCall, args...);
}

} // namespace

// Called by the tick and the control words, which hold the lock already.
MMRESULT MidiOutShortMsg16(MidiOutDevice16* pDevice, uint32_t dwMsg)
{
    return DispatchByKindLocked(pDevice, g_custom.pfnShortMsg, &midiOutShortMsg, dwMsg);
}

MMRESULT MidiOutReset16(MidiOutDevice16* pDevice)
{
    return DispatchByKind(pDevice, g_custom.pfnReset, &midiOutReset);
}

MMRESULT MidiOutGetVolume16(MidiOutDevice16* pDevice, uint32_t* pdwVolume)
{
    return DispatchByKind(pDevice, g_custom.pfnGetVolume, &midiOutGetVolume, pdwVolume);
}

MMRESULT MidiOutSetVolume16(MidiOutDevice16* pDevice, uint32_t dwVolume)
{
    return DispatchByKind(pDevice, g_custom.pfnSetVolume, &midiOutSetVolume, dwVolume);
}

void StartNote16(uint32_t, uint32_t) {}

void StopNote16(uint32_t, uint32_t) {}

int InitializeDll16(QWidget* pWindow)
{
    CoreLock lock;
    // Has to come before the tables are cleared: closing needs ChanNotesOn for the note-offs and
    // DevVol for the volumes to give back.
    DisableSound16();
    std::memset(ChanNumOn, 0, sizeof ChanNumOn);
    std::memset(ChanNotesOn, 0, sizeof ChanNotesOn);
    std::memset(ChanFlags, 0, sizeof ChanFlags);
    std::memset(ChanTrans, 0, sizeof ChanTrans);
    // Full volume on both sides, with a negative scale so that the next EnableSound16 sends it.
    for (DeviceVolume16& volume : DevVol)
        volume = {0xFFFFFFFF, 0xFFFF, 0xFFFF, -1};
    GlobTrans = 0;
    bSkipTempo = 0;
    // Stays 0 until this runs, and StartEcho16 then opens no input. The cap matches the size of
    // g_echoInputs.
    g_nInputPorts = std::min<uint32_t>(midiInGetNumDevs(), kTimerDeviceSlots);
    g_pWindow = pWindow;
    return 1;
}

int BeforeFreeDll16()
{
    return 0;
}

void LibMain() {}

int DllEntryPoint()
{
    return InitializeDll16(nullptr);
}

void _WEP()
{
    CoreLock lock;
    DisableSound16();
    StopTimer16();
    StopRecord16();
}

uint32_t echoOutputDevices = 0;
uint32_t echoStoredInputDevices = 0;
uint32_t echoStoredOutputDevices = 0;

namespace {

// The input ports open for the echo, by port number.
HMIDIIN g_echoInputs[kTimerDeviceSlots] = {};
// The slots the echo's start opened itself: its stop closes only these.
uint32_t g_dwEchoOpenedSlots = 0;

} // namespace

// Input bit i + 1 stands for port i, so 0x06 opens ports 0 and 1; StartRecord16 uses bit i for
// port i. An input that fails is skipped, while an output that fails ends the call with 0.
int StartEcho16(uint32_t dwInputMask, uint32_t dwOutputMask)
{
    CoreLock lock;
    // During a recording its own handler forwards the input by echoOutputDevices, so no port is
    // opened here.
    if (!timer16::IsRecording()) {
        for (uint32_t i = 0; i < g_nInputPorts && i + 1 < kTimerDeviceSlots; ++i) {
            if ((dwInputMask & (1u << (i + 1))) == 0 || g_echoInputs[i] != nullptr)
                continue;
            HMIDIIN hPort = nullptr;
            if (midiInOpen(&hPort, i, &midiInputEchoHandler, i, kCallbackFunction) != kMMSysErrNoError)
                continue;
            g_echoInputs[i] = hPort;
            midiInStart(hPort);
        }
    }
    // One slot per device plus the placeholder: 5 devices give slots 0 to 5. The cap keeps the
    // shift below 32.
    const uint32_t nLast = std::min<uint32_t>(midiOutGetNumDevs() + CustomCount(), kTimerDeviceSlots - 1);
    for (uint32_t nSlot = 0; nSlot <= nLast; ++nSlot) {
        if ((dwOutputMask & (1u << nSlot)) == 0 || DeviceTable16[nSlot] != nullptr)
            continue;
        auto* pDevice = new (std::nothrow) MidiOutDevice16;
        if (pDevice == nullptr)
            return 0;
        const MMRESULT nResult = OpenSlotDevice(*pDevice, nSlot);
        if (nResult != kMMSysErrNoError) {
            qCInfo(lcTimer, "The echo's device of slot %u did not open (%u)", nSlot, nResult);
            delete pDevice;
            return 0;
        }
        DeviceTable16[nSlot] = pDevice;
        // Marked at once, so that StopEcho16 can close this slot even if a later one fails.
        g_dwEchoOpenedSlots |= 1u << nSlot;
    }
    echoOutputDevices = dwOutputMask;
    echoStoredInputDevices = dwInputMask;
    echoStoredOutputDevices = dwOutputMask;
    return 1;
}

int StopEcho16()
{
    CoreLock lock;
    // Clearing the masks is enough here: midiInputHandler stops forwarding, and StopRecord16 has
    // no masks left to resume with.
    if (timer16::IsRecording()) {
        echoOutputDevices = 0;
        echoStoredInputDevices = 0;
        echoStoredOutputDevices = 0;
        return 1;
    }
    for (HMIDIIN& hPort : g_echoInputs) {
        if (hPort == nullptr)
            continue;
        midiInStop(hPort);
        midiInReset(hPort);
        midiInClose(hPort);
        hPort = nullptr;
    }
    // Closing every slot would silence playback and hang the notes it plays on ports; a slot the
    // echo opened that playback has enabled sound on since is playback's as well.
    const uint32_t dwPlayback = bSoundEnabled16 != 0 ? dwSoundMask16 : 0;
    // With slots 1 and 3 opened by the echo (0x0A) and playback on slot 1 (0x02), only slot 3 is
    // closed.
    for (uint32_t nSlot = 0; nSlot < kTimerDeviceSlots; ++nSlot)
        if ((g_dwEchoOpenedSlots & ~dwPlayback & (1u << nSlot)) != 0)
            CloseSlot(nSlot);
    g_dwEchoOpenedSlots = 0;
    echoOutputDevices = 0;
    return 1;
}

// Forwards the message unchanged; slots of the mask that are closed are passed over by SendToSlot.
void midiInputEchoHandler(HMIDIIN, uint32_t nCode, uint32_t, uint32_t dwMessage, uint32_t)
{
    CoreLock lock;
    if (nCode != kMimData)
        return;
    for (uint32_t nSlot = 0; nSlot < kTimerDeviceSlots; ++nSlot)
        if ((echoOutputDevices & (1u << nSlot)) != 0)
            SendToSlot(nSlot, dwMessage);
}

} // namespace vq
