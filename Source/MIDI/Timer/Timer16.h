#pragma once
// The real-time timer core: event ring buffers, the play clock and its tick, the table of 32
// output device slots, and the control words that change all of it while it runs. One core per
// process; its state is guarded by the facade's recursive lock (CMidiTimerDll), which every
// function here takes for its whole run. The tick only tries the lock and skips when it is held.
//
// The facade CMidiTimerDll is the door the rest of the program uses; the names here carry the
// suffix 16 of the core.

#include "Mac/MacMFC/WinApi/WinMidi.h"

#include <cstdint>

class QWidget;

namespace vq {

class CNativeSoundsDevice;

// One scheduled entry of a buffer, copied by value in and out (32 bytes, no padding).
struct TimerEvent16
{
    int64_t nTime;           // due time in ticks of the buffer's time line
    uint32_t dwForward;      // word sent when taken while the buffer plays forwards
    uint32_t dwBackward;     // word sent when taken backwards
    uint64_t dwForwardData;  // handed back with the event-taken notice (forwards)
    uint64_t dwBackwardData; // the same backwards
};
static_assert(sizeof(TimerEvent16) == 32);

// A buffer's opaque handle: the address of its record; 0 is none.
using HCIRCBUFFER16 = uintptr_t;

// The eight procedures through which the core reaches the software sound devices. Results are
// those of the Windows MIDI calls (0 success). The device handle is the device object itself.
using CustomMidiOutGetNumDevsProc = uint32_t (*)();
using CustomMidiOutGetDevCapsAProc = MMRESULT (*)(uint32_t uDeviceID, tagMIDIOUTCAPSA* pCaps, uint32_t cbCaps);
// The core passes 0 for the callback, the instance and the flags.
using CustomMidiOutOpenProc = MMRESULT (*)(CNativeSoundsDevice** ppDevice, uint32_t uDeviceID, uintptr_t dwCallback,
                                           uintptr_t dwInstance, uint32_t dwFlags);
using CustomMidiOutCloseProc = MMRESULT (*)(CNativeSoundsDevice* pDevice);
using CustomMidiOutResetProc = MMRESULT (*)(CNativeSoundsDevice* pDevice);
// Plays bits 0-23 (status in bits 0-7); bits 24-31 may hold the slot and are to be ignored.
using CustomMidiOutShortMsgProc = MMRESULT (*)(CNativeSoundsDevice* pDevice, uint32_t dwMsg);
// Left volume in bits 0-15, right in bits 16-31.
using CustomMidiOutGetVolumeProc = MMRESULT (*)(CNativeSoundsDevice* pDevice, uint32_t* pdwVolume);
// Non-zero when the device cannot set its volume; the core then scales velocities itself.
using CustomMidiOutSetVolumeProc = MMRESULT (*)(CNativeSoundsDevice* pDevice, uint32_t dwVolume);

// An opened output device: the internal placeholder (swallows everything), a MIDI port or a
// software device.
struct MidiOutDevice16
{
    enum Kind : uint32_t
    {
        kInternal = 0,
        kMidiPort = 1,
        kCustom = 2,
    };
    uint32_t nKind = kInternal;
    HMIDIOUT hPort = nullptr;
    CNativeSoundsDevice* pDevice = nullptr;
};

constexpr int kTimerDeviceSlots = 32;
constexpr int kTimerChannels = 16;
constexpr uint32_t kNoTime16 = 0xFFFFFFFF;
// The user value of the periodic timer's ticks; any other value is a play time to adopt.
constexpr uint32_t kTimedTickUser = 0x7FFFFFFF;

// Event ring buffers and their notice marks.
HCIRCBUFFER16 AllocCircularBuffer16(uint32_t nCount);
void FreeCircularBuffer16(HCIRCBUFFER16 hBuffer);
void ClearCircularBuffer16(HCIRCBUFFER16 hBuffer);
void PutEvent16(HCIRCBUFFER16 hBuffer, const TimerEvent16* pEvent);
int GetEvent16(HCIRCBUFFER16 hBuffer, TimerEvent16* pEvent);
uint32_t GetNextTime16(HCIRCBUFFER16 hBuffer, TimerEvent16* pEvent);
int IsBufFull16(HCIRCBUFFER16 hBuffer);
int IsBufEmpty16(HCIRCBUFFER16 hBuffer);
uint32_t GetLastPutTime16(HCIRCBUFFER16 hBuffer);
TimerEvent16* GetLastPutEvent16(HCIRCBUFFER16 hBuffer, TimerEvent16* pEvent);
int64_t CBufGetDir16(HCIRCBUFFER16 hBuffer);
void CBufSetDir16(HCIRCBUFFER16 hBuffer, int64_t nDirection);
void ChangeDir16(HCIRCBUFFER16 hBuffer);
int IsPending_WM_PERIOD16(HCIRCBUFFER16 hBuffer);
int IsPending_WM_TAKENEVENT16(HCIRCBUFFER16 hBuffer);
int IsPending_WM_BUFFEREMPTY16(HCIRCBUFFER16 hBuffer);
int IsPending_WM_INPUTEVENT16(HCIRCBUFFER16 hBuffer);
void SetPending_WM_PERIOD16(HCIRCBUFFER16 hBuffer, int nValue);
void SetPending_WM_TAKENEVENT16(HCIRCBUFFER16 hBuffer, int nValue);
void SetPending_WM_BUFFEREMPTY16(HCIRCBUFFER16 hBuffer, int nValue);
void SetPending_WM_INPUTEVENT16(HCIRCBUFFER16 hBuffer, int nValue);
// What a buffer holds, for the core and its tests: total, forward and backward counts, overflow.
struct CircularBufferCounts16
{
    uint32_t nTotal;
    uint32_t nForward;
    uint32_t nBackward;
    int nOverflow;
    int64_t nTaken;
};
CircularBufferCounts16 GetBufferCounts16(HCIRCBUFFER16 hBuffer);

// Clock and tick.
int StartTimer16(uint32_t nPeriod, uint32_t nMeasureMs, uint32_t nBeatMs, uint32_t nClockMs, int64_t nStartTicks,
                 QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer, uint16_t wFlags, uint32_t dwSoundMask);
int SetTimerData16(uint32_t nPeriod, uint32_t nMeasureMs, uint32_t nBeatMs, uint32_t nClockMs, int64_t nStartTicks,
                   QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer, uint16_t wFlags, uint32_t dwSoundMask);
void StopTimer16();
void GoToTime16(int64_t nTicks, QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer, int nReset);
void TimerProc16(uintptr_t uTimerID, uint32_t uMsg, uint32_t dwUser, uint32_t dw1, uint32_t dw2);
// ticks → milliseconds of the play clock and back, with the current anchors and rate.
int64_t TicksToMs16(int64_t nTicks);
int64_t MsToTicks16(int64_t nMs);
// The clock the core reads ("clock now", 64-bit milliseconds); null restores timeGetTime64.
using TimerClockProc = uint64_t (*)();
void SetTimerClockForTest(TimerClockProc pfnClock);
// The clock a play follows where its sound is rendered against an audio clock of its own (null:
// the system's). An external MIDI clock and a test's clock come first.
void SetTimerPlayClock16(TimerClockProc pfnClock);
uint64_t TimerClockNow16();

// Output devices and ports.
void RegisterCustomMidiOutGetNumDevsProc16(CustomMidiOutGetNumDevsProc pfn);
void RegisterCustomMidiOutGetDevCapsAProc16(CustomMidiOutGetDevCapsAProc pfn);
void RegisterCustomMidiOutOpenProc16(CustomMidiOutOpenProc pfn);
void RegisterCustomMidiOutCloseProc16(CustomMidiOutCloseProc pfn);
void RegisterCustomMidiOutResetProc16(CustomMidiOutResetProc pfn);
void RegisterCustomMidiOutShortMsgProc16(CustomMidiOutShortMsgProc pfn);
void RegisterCustomMidiOutGetVolumeProc16(CustomMidiOutGetVolumeProc pfn);
void RegisterCustomMidiOutSetVolumeProc16(CustomMidiOutSetVolumeProc pfn);
void EnableSound16(uint32_t dwMask);
void DisableSound16();
void AllNotesOff16();
MMRESULT MidiOutShortMsg16(MidiOutDevice16* pDevice, uint32_t dwMsg);
uint32_t MidiOutGetNumDevs16();
MMRESULT MidiOutGetDevCapsA16(uint32_t uDeviceID, tagMIDIOUTCAPSA* pCaps, uint32_t cbCaps);
MMRESULT MidiOutOpen16(MidiOutDevice16** ppDevice, uint32_t uDeviceID, uintptr_t dwCallback, uintptr_t dwInstance,
                       uint32_t dwFlags);
MMRESULT MidiOutClose16(MidiOutDevice16* pDevice);
MMRESULT MidiOutReset16(MidiOutDevice16* pDevice);
MMRESULT MidiOutGetVolume16(MidiOutDevice16* pDevice, uint32_t* pdwVolume);
MMRESULT MidiOutSetVolume16(MidiOutDevice16* pDevice, uint32_t dwVolume);
void StartNote16(uint32_t, uint32_t);
void StopNote16(uint32_t, uint32_t);
int InitializeDll16(QWidget* pWindow);
int BeforeFreeDll16();
void LibMain();
int DllEntryPoint();
void _WEP();

// Control words and tempo.
void MidiMessage16(uint32_t dwWord, uint32_t dwTimeOrMask);

// MIDI thru: what the input ports of bits 1 to 32 of the input mask receive goes unchanged to
// the device slots of the output mask, each opened when empty. 0 when a slot fails to open.
int StartEcho16(uint32_t dwInputMask, uint32_t dwOutputMask);
// Closes the echo's input ports, and silences and closes the slots its start opened that playback
// has not taken on since; playback's own slots keep sounding.
int StopEcho16();
// The echo's input callback (the ports' data messages; the open and close notices send nothing).
void midiInputEchoHandler(HMIDIIN hPort, uint32_t nCode, uint32_t dwInstance, uint32_t dwMessage, uint32_t dwTime);
extern uint32_t echoOutputDevices; // [0] the slots the echo sends to; 0 when it is off
// The masks of the last echo start, to resume it after a recording.
extern uint32_t echoStoredInputDevices, echoStoredOutputDevices;
// Recording: the ports of the input mask's bits 0 to 31 (none: only injected messages) call the
// record callback, which time-stamps what they receive in ticks from the record start and puts it
// into the record buffer. startTicks and endTicks 0xFFFFFFFF stand for none. With waitForFirst
// the first message received starts the timer, else the timer starts at once. Whether the
// recording became active (a port opened, or the mask is 0).
int StartRecord16(uint32_t nPeriod, QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer, HCIRCBUFFER16 hRecordBuffer,
                  uint32_t nStartTicks, uint32_t nEndTicks, uint32_t nWaitForFirst, uint32_t dwInputMask);
// Closes the recording's ports and resumes an echo the record start stopped.
void StopRecord16();
// The record callback: thru to the echo's slots, the external clock's start, continue, stop and
// timing clocks, the first message's timer start, the recording echo and the record buffer.
// A null port is an internal call that stores nothing.
void midiInputHandler(HMIDIIN hPort, uint32_t nCode, uint32_t dwInstance, uint32_t dwMessage, uint32_t dwTime);
extern int64_t liTimeRecOffset;   // clock time of the record start
extern int64_t liTimePlayDiffRec; // clock time of the input's open notice, or 0
extern int64_t liExternClockTime; // the external clock's time in ms, a clock length per timing clock
extern int bExternClockOn;        // the external clock runs (between start or continue and stop)

// The core's state, process-wide, guarded by the facade's lock (initial values of a fresh
// process in brackets; InitializeDll16 and StartTimer16 set what they own).
extern int timerstatus16;                       // [0] the timer runs or an external clock drives the core
extern int64_t liTimePlayOffset;                // play time = clock now − this
extern int64_t liTimePrev;                      // play time (ms) of the previous tick
extern int64_t LTS_Stamp0, LTS_Log0;            // anchor of ticks → ms
extern int64_t STL_Stamp0, STL_Log0;            // anchor of ms → ticks
extern uint16_t wTicksPerSecond;                // [96]
extern uint16_t wTicksPerNote;                  // [96] ticks per whole note
extern uint32_t dwMicrosPerNote;                // [1000] per whole note
extern uint32_t dwFermata;                      // [1]
extern uint32_t dwTempoMul, dwTempoDiv;         // [1, 1]
extern int isSMPTE;                             // [0]
extern uint16_t wTimeSignNumer, wTimeSignDenom; // [4, 4]
extern uint16_t wTicksPerStave;                 // [96]
extern int bSkipTempo;                          // [0]
extern int bExternClock;                        // [0]
extern int64_t liTimeOfNextBeat, liTimeOfNextStave, liTimeOfLastMetro;
extern int bMetrOn, bMetrHiPlaying, bMetrLoPlaying;
extern uint32_t nMetrDevice;
extern uint8_t bMetrChannel, bMetrPriVol, bMetrSecVol, bMetrPriPitch, bMetrSecPitch, bMetrLeadIn;
extern uint32_t dwHiHat, dwLoHat, dwHiOff, dwLoOff;
extern uint32_t nMeasureLength16, nBeatLength16; // ms per measure and per beat
extern uint16_t wTimerFlags16;
extern uint32_t dwSoundMask16;
extern uint16_t wDeviceCount16;
extern int bSoundEnabled16;
extern uint32_t nEchoDevice16, nEchoChannel16;

// Per device-channel k = device × 16 + channel.
extern uint8_t ChanNotesOn[kTimerDeviceSlots * kTimerChannels][16]; // 128 bits of sounding keys
extern uint8_t ChanNumOn[kTimerDeviceSlots * kTimerChannels];
extern uint8_t ChanFlags[kTimerDeviceSlots * kTimerChannels];
extern int8_t ChanTrans[kTimerDeviceSlots * kTimerChannels];
extern int8_t GlobTrans;
struct DeviceVolume16
{
    uint32_t dwSaved; // the device's own volume read at opening; 0 none
    uint16_t wLeft;
    uint16_t wRight;
    int32_t nScale; // ≥ 0 percent of velocity, −1 full volume, −2 the device applies it
};
extern DeviceVolume16 DevVol[kTimerDeviceSlots];
extern MidiOutDevice16* DeviceTable16[kTimerDeviceSlots];

} // namespace vq
