#pragma once
// The one door to the timer core (Timer16.h): static operations that forward to the core's
// functions of the same name with the suffix 16, the lock that guards the core's state, and the
// packing of the 32-bit words in which every message and command travels to the core.
//
// The words: bit 31 clear, a channel message for one device (device number in bits 24-30,
// status and two data bytes below; 0 is the internal entry, 1-31 one device, 33-127 every open
// device, 32 none); bit 31 set, a command of type 129 to 158 in the top byte with its operands
// below.

#include "MIDI/Timer/Timer16.h"

#include <atomic>
#include <cstdint>

class QWidget;

namespace vq {

class CCriticalSection;

class CMidiTimerDll
{
public:
    CMidiTimerDll() = default;
    // At program exit: deletes the MIDI port manager if it still exists.
    ~CMidiTimerDll();
    CMidiTimerDll(const CMidiTimerDll&) = delete;
    CMidiTimerDll& operator=(const CMidiTimerDll&) = delete;

    // The procedures of the software sound devices, which LoadDLL and InitializeDll register.
    struct CustomProcedures
    {
        CustomMidiOutGetNumDevsProc pfnGetNumDevs = nullptr;
        CustomMidiOutGetDevCapsAProc pfnGetDevCaps = nullptr;
        CustomMidiOutOpenProc pfnOpen = nullptr;
        CustomMidiOutCloseProc pfnClose = nullptr;
        CustomMidiOutResetProc pfnReset = nullptr;
        CustomMidiOutShortMsgProc pfnShortMsg = nullptr;
        CustomMidiOutGetVolumeProc pfnGetVolume = nullptr;
        CustomMidiOutSetVolumeProc pfnSetVolume = nullptr;
    };
    // The playback layer hands in its devices' procedures before it loads the library; until
    // then (and after a call with an empty set) there are no software devices.
    static void SetCustomProcedures(const CustomProcedures& procedures);
    static CustomProcedures GetCustomProcedures();

    // Library.
    // Makes the MIDI port manager and loads the core; false (and no manager) when either fails.
    static bool LoadTimerLibrary(QWidget* pWindow);
    // Makes the lock, registers the custom procedures and initialises the core.
    static bool LoadDLL(void* pIgnored, QWidget* pWindow);
    static bool InitializeDll(QWidget* pWindow);
    static bool UnloadDLL();
    static int BeforeFreeDll();
    static void RegisterCustomMidiOutGetNumDevsProc(CustomMidiOutGetNumDevsProc pfn);
    static void RegisterCustomMidiOutGetDevCapsAProc(CustomMidiOutGetDevCapsAProc pfn);
    static void RegisterCustomMidiOutOpenProc(CustomMidiOutOpenProc pfn);
    static void RegisterCustomMidiOutCloseProc(CustomMidiOutCloseProc pfn);
    static void RegisterCustomMidiOutResetProc(CustomMidiOutResetProc pfn);
    static void RegisterCustomMidiOutShortMsgProc(CustomMidiOutShortMsgProc pfn);
    static void RegisterCustomMidiOutGetVolumeProc(CustomMidiOutGetVolumeProc pfn);
    static void RegisterCustomMidiOutSetVolumeProc(CustomMidiOutSetVolumeProc pfn);

    // Timer.
    static int StartTimer(uint32_t nPeriod, uint32_t nMeasureMs, uint32_t nBeatMs, uint32_t nClockMs,
                          int64_t nStartTicks, QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer, uint16_t wFlags,
                          uint32_t dwDeviceMask);
    static int SetTimerData(uint32_t nPeriod, uint32_t nMeasureMs, uint32_t nBeatMs, uint32_t nClockMs,
                            int64_t nStartTicks, QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer, uint16_t wFlags,
                            uint32_t dwDeviceMask);
    static void StopTimer();
    // The clock the play follows (milliseconds); null for the system's clock.
    static void SetPlayClock(uint64_t (*pfnClock)());
    static void GoToTime(int64_t nTicks, QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer, int nReset);
    // Opens the devices of the mask (bit n for internal device number n) and closes the others.
    static void EnableSound(uint32_t dwDeviceMask);
    static void DisableSound();
    static void AllNotesOff();
    static void StartNote(uint32_t dwWord, uint32_t dwDeviceMask);
    static void StopNote(uint32_t dwWord, uint32_t dwDeviceMask);
    // A channel message sent at once (the second argument is a device mask), or a command (a time
    // in ticks for tempo and time signature, a mask for 153 and 154).
    static void MidiMessage(uint32_t nWord, uint32_t dwDeviceMaskOrTime);
    static bool StartRecord(uint32_t nPeriod, QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer, HCIRCBUFFER16 hRecordBuffer,
                            uint32_t nStartTicks, uint32_t nEndTicks, uint32_t nWaitForFirst, uint32_t dwInputMask);
    static void StopRecord();
    static bool StartEcho(uint32_t dwInputMask, uint32_t dwOutputMask);
    static bool StopEcho();
    static void ChangeTimerFlags(uint16_t wMask, uint16_t wValues);
    static void ChangeEchoDevChan(int nDevice, int nChannel);

    // Play buffers.
    static HCIRCBUFFER16 AllocCircularBuffer(uint32_t nCount);
    static void ClearCircularBuffer(HCIRCBUFFER16 hBuffer);
    static void FreeCircularBuffer(HCIRCBUFFER16 hBuffer);
    static bool IsBufFull(HCIRCBUFFER16 hBuffer);
    static bool IsBufEmpty(HCIRCBUFFER16 hBuffer);
    static void PutEvent(HCIRCBUFFER16 hBuffer, const TimerEvent16* pEvent);
    static bool GetEvent(HCIRCBUFFER16 hBuffer, TimerEvent16* pEvent);
    static uint32_t GetNextTime(HCIRCBUFFER16 hBuffer, TimerEvent16* pEvent);
    static uint32_t GetLastPutTime(HCIRCBUFFER16 hBuffer);
    static TimerEvent16* GetLastPutEvent(HCIRCBUFFER16 hBuffer, TimerEvent16* pEvent);
    static void ChangeDir(HCIRCBUFFER16 hBuffer);
    static int64_t CBufGetDir(HCIRCBUFFER16 hBuffer);
    static void CBufSetDir(HCIRCBUFFER16 hBuffer, int64_t nDirection);
    static int IsPending_WM_PERIOD(HCIRCBUFFER16 hBuffer);
    static int IsPending_WM_TAKENEVENT(HCIRCBUFFER16 hBuffer);
    static int IsPending_WM_BUFFEREMPTY(HCIRCBUFFER16 hBuffer);
    static int IsPending_WM_INPUTEVENT(HCIRCBUFFER16 hBuffer);
    static void SetPending_WM_PERIOD(HCIRCBUFFER16 hBuffer, int nValue);
    static void SetPending_WM_TAKENEVENT(HCIRCBUFFER16 hBuffer, int nValue);
    static void SetPending_WM_BUFFEREMPTY(HCIRCBUFFER16 hBuffer, int nValue);
    static void SetPending_WM_INPUTEVENT(HCIRCBUFFER16 hBuffer, int nValue);

    // Output devices: software devices first (numbers below their count), then MIDI ports.
    static uint32_t MidiOutGetNumDevs();
    static MMRESULT MidiOutGetDevCapsA(uint32_t uDeviceID, tagMIDIOUTCAPSA* pCaps, uint32_t cbCaps);
    static MMRESULT MidiOutOpen(MidiOutDevice16** ppDevice, uint32_t uDeviceID, uintptr_t dwCallback,
                                uintptr_t dwInstance, uint32_t dwFlags);
    static MMRESULT MidiOutClose(MidiOutDevice16* pDevice);
    static MMRESULT MidiOutReset(MidiOutDevice16* pDevice);
    static MMRESULT MidiOutShortMsg(MidiOutDevice16* pDevice, uint32_t dwMsg);
    static MMRESULT MidiOutGetVolume(MidiOutDevice16* pDevice, uint32_t* pdwVolume);
    static MMRESULT MidiOutSetVolume(MidiOutDevice16* pDevice, uint32_t dwVolume);

    // Words.
    // Device (7 bits) and channel (4 bits) as one 11-bit value.
    static uint32_t FormatDevChan(int nDevice, int nChannel);
    // A command for a device-channel value made by FormatDevChan, with 12 bits of data.
    static uint32_t FormatMidiDevChanMessage(uint32_t nType, uint32_t nDevChan, uint32_t nData);
    static uint32_t FormatMidiMessage(uint32_t nType, int nDevice, int nChannel, uint32_t nData);
    // A command for a whole device, with 16 bits of data.
    static uint32_t FormatMidiDeviceMessage(uint32_t nType, int nDevice, uint32_t nData);
    // A command for every device, with 24 bits of data.
    static uint32_t FormatMidiGeneralMessage(uint32_t nType, uint32_t nData);
    // Type 156: moves the queued events of one device-channel to another.
    static uint32_t FromatChangeDevChanMessage(uint32_t nDevChan, uint32_t nData);
    static uint32_t FormatFlagsMessage(uint32_t nType, uint16_t wFlags);

    // The lock. Without a lock object (before LoadDLL, after UnloadDLL) they do nothing and
    // answer 0.
    static int EnterCriticalSection();
    static int ExitCriticalSection();
    static int TryEnterCriticalSection();

    static std::atomic<CCriticalSection*> sm_section;
};

// The program's one instance; its destruction at exit deletes the port manager.
extern CMidiTimerDll MidiDLL;

// The same lock under the names the core calls.
int MidiTimerDllEnterCriticalSection();
int MidiTimerDllExitCriticalSection();
int MidiTimerDllTryEnterCriticalSection();

} // namespace vq
