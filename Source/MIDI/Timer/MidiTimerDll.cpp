/*
 * Forwards calls from the rest of the program to the timer core, turning some integer results into
 * bool, and adds three things of its own: library setup and teardown, the packing of command
 * words, and the lock. Loading goes from LoadTimerLibrary, which makes the port manager, to
 * LoadDLL, which makes the lock, registers the stored device procedures and initialises the core.
 * SetCustomProcedures therefore has to come before the load. The state kept here is static: the
 * stored procedures under their own mutex, and the atomic lock pointer that the free functions at
 * the end read on each call.
 */
#include "MIDI/Timer/MidiTimerDll.h"

#include "MIDI/Timer/Timer16Internal.h"
#include "MIDI/Timer/TimerLogging.h"
#include "Mac/MacMFC/Threads/CriticalSection.h"
#include "Mac/MacOthers/System/MacMIDIMgr.h"

#include <mutex>

namespace vq {

CMidiTimerDll MidiDLL;
// Constant-initialised to null, so the lock functions can be called even during static
// initialisation; they answer 0 until LoadDLL sets it.
std::atomic<CCriticalSection*> CMidiTimerDll::sm_section{nullptr};

namespace {

// Command types for the top byte of a word. Each is above 127, so shifting it left by 24 sets bit
// 31, the mark of a command: 145 is 0x91 and gives 0x91000000.
constexpr uint32_t kFlagMaskCode = 145;
constexpr uint32_t kFlagValuesCode = 146;
constexpr uint32_t kEchoCode = 151;
constexpr uint32_t kRerouteCode = 156;

// The procedures handed in by the playback layer, registered by LoadDLL and InitializeDll.
std::mutex g_proceduresMutex;
// Read and written as a whole under g_proceduresMutex, so a reader gets all eight pointers from
// the same call to SetCustomProcedures.
CMidiTimerDll::CustomProcedures g_procedures;

// Passes on null entries too, so a load after an empty set clears the procedures of an earlier
// load instead of leaving them in the core.
void RegisterProcedures()
{
    // Works on a copy: g_proceduresMutex is already released when the core is called, so it is
    // never held together with the core's lock here.
    const CMidiTimerDll::CustomProcedures procedures = CMidiTimerDll::GetCustomProcedures();
    RegisterCustomMidiOutGetNumDevsProc16(procedures.pfnGetNumDevs);
    RegisterCustomMidiOutGetDevCapsAProc16(procedures.pfnGetDevCaps);
    RegisterCustomMidiOutOpenProc16(procedures.pfnOpen);
    RegisterCustomMidiOutCloseProc16(procedures.pfnClose);
    RegisterCustomMidiOutResetProc16(procedures.pfnReset);
    RegisterCustomMidiOutShortMsgProc16(procedures.pfnShortMsg);
    RegisterCustomMidiOutGetVolumeProc16(procedures.pfnGetVolume);
    RegisterCustomMidiOutSetVolumeProc16(procedures.pfnSetVolume);
}

} // namespace

CMidiTimerDll::~CMidiTimerDll()
{
    // Deleting a null pointer does nothing, so an exit without a manager needs no test.
    delete CMacMIDIMgr::sm_manager.load();
}

// Only stores the set. The core goes on using what it has until the next LoadDLL or InitializeDll
// registers this one.
void CMidiTimerDll::SetCustomProcedures(const CustomProcedures& procedures)
{
    std::lock_guard<std::mutex> lock(g_proceduresMutex);
    g_procedures = procedures;
}

CMidiTimerDll::CustomProcedures CMidiTimerDll::GetCustomProcedures()
{
    std::lock_guard<std::mutex> lock(g_proceduresMutex);
    return g_procedures;
}

bool CMidiTimerDll::LoadTimerLibrary(QWidget* pWindow)
{
    // One manager at a time: a second load in one process (a program started again) replaces
    // the last one rather than leaving it behind with its ports open. No tick may be sending
    // through it while it goes.
    if (CMacMIDIMgr* pOld = CMacMIDIMgr::sm_manager.load()) {
        StopTimer16();
        delete pOld;
    }
    auto* pManager = new CMacMIDIMgr();
    // The order matters: the core is loaded only once the manager has initialised. If LoadDLL is
    // what fails, the lock it made stays in sm_section and the next load uses it again.
    if (pManager->Initialize() && LoadDLL(nullptr, pWindow))
        return true;
    qCWarning(lcTimer, "The timer library did not load");
    delete pManager;
    return false;
}

bool CMidiTimerDll::LoadDLL(void*, QWidget* pWindow)
{
    // A repeated load keeps the existing lock. A new object would leak the old one and let two
    // threads each hold a different lock. It has to exist before the registrations below, because
    // the core's functions take it.
    if (sm_section.load() == nullptr)
        sm_section = new CCriticalSection();
    RegisterProcedures();
    return InitializeDll16(pWindow) == 1;
}

// Registers and initialises again without making a lock. If LoadDLL has not run, the lock
// functions still answer 0 and nothing is guarded.
bool CMidiTimerDll::InitializeDll(QWidget* pWindow)
{
    RegisterProcedures();
    return InitializeDll16(pWindow) == 1;
}

bool CMidiTimerDll::UnloadDLL()
{
    // No tick may be trying the lock while it goes.
    StopTimer16();
    // The exchange puts null in place before the delete runs, so later callers find no lock rather
    // than a deleted one. A second unload deletes null, which does nothing. BeforeFreeDll16 then
    // runs without a lock object.
    delete sm_section.exchange(nullptr);
    return BeforeFreeDll16() == 1;
}

// Gives back the core's raw result and, unlike UnloadDLL, does not itself stop the timer or delete
// the lock.
int CMidiTimerDll::BeforeFreeDll()
{
    return BeforeFreeDll16();
}

// This and the seven registrations after it change one procedure in the core but not the stored
// set, so the next LoadDLL or InitializeDll overwrites them with the values from
// SetCustomProcedures.
void CMidiTimerDll::RegisterCustomMidiOutGetNumDevsProc(CustomMidiOutGetNumDevsProc pfn)
{
    RegisterCustomMidiOutGetNumDevsProc16(pfn);
}

void CMidiTimerDll::RegisterCustomMidiOutGetDevCapsAProc(CustomMidiOutGetDevCapsAProc pfn)
{
    RegisterCustomMidiOutGetDevCapsAProc16(pfn);
}

void CMidiTimerDll::RegisterCustomMidiOutOpenProc(CustomMidiOutOpenProc pfn)
{
    RegisterCustomMidiOutOpenProc16(pfn);
}

void CMidiTimerDll::RegisterCustomMidiOutCloseProc(CustomMidiOutCloseProc pfn)
{
    RegisterCustomMidiOutCloseProc16(pfn);
}

void CMidiTimerDll::RegisterCustomMidiOutResetProc(CustomMidiOutResetProc pfn)
{
    RegisterCustomMidiOutResetProc16(pfn);
}

void CMidiTimerDll::RegisterCustomMidiOutShortMsgProc(CustomMidiOutShortMsgProc pfn)
{
    RegisterCustomMidiOutShortMsgProc16(pfn);
}

void CMidiTimerDll::RegisterCustomMidiOutGetVolumeProc(CustomMidiOutGetVolumeProc pfn)
{
    RegisterCustomMidiOutGetVolumeProc16(pfn);
}

void CMidiTimerDll::RegisterCustomMidiOutSetVolumeProc(CustomMidiOutSetVolumeProc pfn)
{
    RegisterCustomMidiOutSetVolumeProc16(pfn);
}

int CMidiTimerDll::StartTimer(uint32_t nPeriod, uint32_t nMeasureMs, uint32_t nBeatMs, uint32_t nClockMs,
                              int64_t nStartTicks, QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer, uint16_t wFlags,
                              uint32_t dwDeviceMask)
{
    return StartTimer16(nPeriod, nMeasureMs, nBeatMs, nClockMs, nStartTicks, pWindow, hPlayBuffer, wFlags,
                        dwDeviceMask);
}

int CMidiTimerDll::SetTimerData(uint32_t nPeriod, uint32_t nMeasureMs, uint32_t nBeatMs, uint32_t nClockMs,
                                int64_t nStartTicks, QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer, uint16_t wFlags,
                                uint32_t dwDeviceMask)
{
    return SetTimerData16(nPeriod, nMeasureMs, nBeatMs, nClockMs, nStartTicks, pWindow, hPlayBuffer, wFlags,
                          dwDeviceMask);
}

void CMidiTimerDll::StopTimer()
{
    StopTimer16();
}

void CMidiTimerDll::SetPlayClock(uint64_t (*pfnClock)())
{
    SetTimerPlayClock16(pfnClock);
}

void CMidiTimerDll::GoToTime(int64_t nTicks, QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer, int nReset)
{
    GoToTime16(nTicks, pWindow, hPlayBuffer, nReset);
}

void CMidiTimerDll::EnableSound(uint32_t dwDeviceMask)
{
    EnableSound16(dwDeviceMask);
}

void CMidiTimerDll::DisableSound()
{
    DisableSound16();
}

void CMidiTimerDll::AllNotesOff()
{
    AllNotesOff16();
}

void CMidiTimerDll::StartNote(uint32_t dwWord, uint32_t dwDeviceMask)
{
    StartNote16(dwWord, dwDeviceMask);
}

void CMidiTimerDll::StopNote(uint32_t dwWord, uint32_t dwDeviceMask)
{
    StopNote16(dwWord, dwDeviceMask);
}

void CMidiTimerDll::MidiMessage(uint32_t nWord, uint32_t dwDeviceMaskOrTime)
{
    MidiMessage16(nWord, dwDeviceMaskOrTime);
}

bool CMidiTimerDll::StartRecord(uint32_t nPeriod, QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer,
                                HCIRCBUFFER16 hRecordBuffer, uint32_t nStartTicks, uint32_t nEndTicks,
                                uint32_t nWaitForFirst, uint32_t dwInputMask)
{
    return StartRecord16(nPeriod, pWindow, hPlayBuffer, hRecordBuffer, nStartTicks, nEndTicks, nWaitForFirst,
                         dwInputMask)
           != 0;
}

void CMidiTimerDll::StopRecord()
{
    StopRecord16();
}

bool CMidiTimerDll::StartEcho(uint32_t dwInputMask, uint32_t dwOutputMask)
{
    return StartEcho16(dwInputMask, dwOutputMask) != 0;
}

bool CMidiTimerDll::StopEcho()
{
    return StopEcho16() != 0;
}

// Sends two words, the mask first and then the values. With 0x0004 for both they are 0x91000400
// and 0x92000400. The core takes its lock for each call separately, so a tick can run between them
// unless the caller holds the recursive lock around this method.
void CMidiTimerDll::ChangeTimerFlags(uint16_t wMask, uint16_t wValues)
{
    MidiMessage16(FormatFlagsMessage(kFlagMaskCode, wMask), 0);
    MidiMessage16(FormatFlagsMessage(kFlagValuesCode, wValues), 0);
}

// Device 2 and channel 9 give the word 0x97029000; the data bits stay 0.
void CMidiTimerDll::ChangeEchoDevChan(int nDevice, int nChannel)
{
    MidiMessage16(FormatMidiMessage(kEchoCode, nDevice, nChannel, 0), 0);
}

// The handle is the record's address, so no copy of it may be used after FreeCircularBuffer.
HCIRCBUFFER16 CMidiTimerDll::AllocCircularBuffer(uint32_t nCount)
{
    return AllocCircularBuffer16(nCount);
}

void CMidiTimerDll::ClearCircularBuffer(HCIRCBUFFER16 hBuffer)
{
    ClearCircularBuffer16(hBuffer);
}

void CMidiTimerDll::FreeCircularBuffer(HCIRCBUFFER16 hBuffer)
{
    FreeCircularBuffer16(hBuffer);
}

bool CMidiTimerDll::IsBufFull(HCIRCBUFFER16 hBuffer)
{
    return IsBufFull16(hBuffer) != 0;
}

bool CMidiTimerDll::IsBufEmpty(HCIRCBUFFER16 hBuffer)
{
    return IsBufEmpty16(hBuffer) != 0;
}

void CMidiTimerDll::PutEvent(HCIRCBUFFER16 hBuffer, const TimerEvent16* pEvent)
{
    PutEvent16(hBuffer, pEvent);
}

bool CMidiTimerDll::GetEvent(HCIRCBUFFER16 hBuffer, TimerEvent16* pEvent)
{
    return GetEvent16(hBuffer, pEvent) != 0;
}

uint32_t CMidiTimerDll::GetNextTime(HCIRCBUFFER16 hBuffer, TimerEvent16* pEvent)
{
    return GetNextTime16(hBuffer, pEvent);
}

uint32_t CMidiTimerDll::GetLastPutTime(HCIRCBUFFER16 hBuffer)
{
    return GetLastPutTime16(hBuffer);
}

TimerEvent16* CMidiTimerDll::GetLastPutEvent(HCIRCBUFFER16 hBuffer, TimerEvent16* pEvent)
{
    return GetLastPutEvent16(hBuffer, pEvent);
}

void CMidiTimerDll::ChangeDir(HCIRCBUFFER16 hBuffer)
{
    ChangeDir16(hBuffer);
}

int64_t CMidiTimerDll::CBufGetDir(HCIRCBUFFER16 hBuffer)
{
    return CBufGetDir16(hBuffer);
}

void CMidiTimerDll::CBufSetDir(HCIRCBUFFER16 hBuffer, int64_t nDirection)
{
    CBufSetDir16(hBuffer, nDirection);
}

// This and the three queries after it return the core's int unchanged, whereas IsBufFull and
// IsBufEmpty reduce theirs to bool.
int CMidiTimerDll::IsPending_WM_PERIOD(HCIRCBUFFER16 hBuffer)
{
    return IsPending_WM_PERIOD16(hBuffer);
}

int CMidiTimerDll::IsPending_WM_TAKENEVENT(HCIRCBUFFER16 hBuffer)
{
    return IsPending_WM_TAKENEVENT16(hBuffer);
}

int CMidiTimerDll::IsPending_WM_BUFFEREMPTY(HCIRCBUFFER16 hBuffer)
{
    return IsPending_WM_BUFFEREMPTY16(hBuffer);
}

int CMidiTimerDll::IsPending_WM_INPUTEVENT(HCIRCBUFFER16 hBuffer)
{
    return IsPending_WM_INPUTEVENT16(hBuffer);
}

void CMidiTimerDll::SetPending_WM_PERIOD(HCIRCBUFFER16 hBuffer, int nValue)
{
    SetPending_WM_PERIOD16(hBuffer, nValue);
}

void CMidiTimerDll::SetPending_WM_TAKENEVENT(HCIRCBUFFER16 hBuffer, int nValue)
{
    SetPending_WM_TAKENEVENT16(hBuffer, nValue);
}

void CMidiTimerDll::SetPending_WM_BUFFEREMPTY(HCIRCBUFFER16 hBuffer, int nValue)
{
    SetPending_WM_BUFFEREMPTY16(hBuffer, nValue);
}

void CMidiTimerDll::SetPending_WM_INPUTEVENT(HCIRCBUFFER16 hBuffer, int nValue)
{
    SetPending_WM_INPUTEVENT16(hBuffer, nValue);
}

uint32_t CMidiTimerDll::MidiOutGetNumDevs()
{
    return MidiOutGetNumDevs16();
}

MMRESULT CMidiTimerDll::MidiOutGetDevCapsA(uint32_t uDeviceID, tagMIDIOUTCAPSA* pCaps, uint32_t cbCaps)
{
    return MidiOutGetDevCapsA16(uDeviceID, pCaps, cbCaps);
}

MMRESULT CMidiTimerDll::MidiOutOpen(MidiOutDevice16** ppDevice, uint32_t uDeviceID, uintptr_t dwCallback,
                                    uintptr_t dwInstance, uint32_t dwFlags)
{
    return MidiOutOpen16(ppDevice, uDeviceID, dwCallback, dwInstance, dwFlags);
}

MMRESULT CMidiTimerDll::MidiOutClose(MidiOutDevice16* pDevice)
{
    return MidiOutClose16(pDevice);
}

MMRESULT CMidiTimerDll::MidiOutReset(MidiOutDevice16* pDevice)
{
    return MidiOutReset16(pDevice);
}

MMRESULT CMidiTimerDll::MidiOutShortMsg(MidiOutDevice16* pDevice, uint32_t dwMsg)
{
    // The one forwarder here that takes the core lock itself. It is held until MidiOutShortMsg16
    // has returned, and a tick that falls due meanwhile skips.
    timer16::CoreLock lock;
    return MidiOutShortMsg16(pDevice, dwMsg);
}

MMRESULT CMidiTimerDll::MidiOutGetVolume(MidiOutDevice16* pDevice, uint32_t* pdwVolume)
{
    return MidiOutGetVolume16(pDevice, pdwVolume);
}

MMRESULT CMidiTimerDll::MidiOutSetVolume(MidiOutDevice16* pDevice, uint32_t dwVolume)
{
    return MidiOutSetVolume16(pDevice, dwVolume);
}

// Device 2 and channel 9 give 2 × 16 + 9 = 41, the same index the per-channel tables use. Numbers
// out of range wrap instead of failing: channel 16 becomes 0 and device 128 becomes 0.
uint32_t CMidiTimerDll::FormatDevChan(int nDevice, int nChannel)
{
    return ((static_cast<uint32_t>(nDevice) & 0x7F) << 4) + (static_cast<uint32_t>(nChannel) & 0xF);
}

// The mask keeps an oversized nDevChan out of the type byte. The value 41 lands in bits 12-23 as
// 0x029000.
uint32_t CMidiTimerDll::FormatMidiDevChanMessage(uint32_t nType, uint32_t nDevChan, uint32_t nData)
{
    return (nType << 24) | ((nDevChan << 12) & 0xFFF000) | (nData & 0xFFF);
}

uint32_t CMidiTimerDll::FormatMidiMessage(uint32_t nType, int nDevice, int nChannel, uint32_t nData)
{
    return (nType << 24) | (FormatDevChan(nDevice, nChannel) << 12) | (nData & 0xFFF);
}

// Type 153, device 5 and data 0x1234 give 0x99051234. The device fills bits 16-22, so bit 23 stays
// clear.
uint32_t CMidiTimerDll::FormatMidiDeviceMessage(uint32_t nType, int nDevice, uint32_t nData)
{
    return ((nType << 24) + ((static_cast<uint32_t>(nDevice) & 0x7F) << 16)) | (nData & 0xFFFF);
}

uint32_t CMidiTimerDll::FormatMidiGeneralMessage(uint32_t nType, uint32_t nData)
{
    return (nType << 24) + (nData & 0xFFFFFF);
}

// Both fields are 12 bits wide, so each can hold an 11-bit value from FormatDevChan: 41 and 18
// give 0x9C029012. The fields do not overlap, so adding them equals combining them with or.
uint32_t CMidiTimerDll::FromatChangeDevChanMessage(uint32_t nDevChan, uint32_t nData)
{
    return (kRerouteCode << 24) + ((nDevChan << 12) & 0xFFF000) + (nData & 0xFFF);
}

// The 16 flags sit in bits 8-23 and the low byte stays 0, so a reader has to shift right by 8 to
// get them back.
uint32_t CMidiTimerDll::FormatFlagsMessage(uint32_t nType, uint16_t wFlags)
{
    return (nType << 24) | (static_cast<uint32_t>(wFlags) << 8);
}

int CMidiTimerDll::EnterCriticalSection()
{
    return MidiTimerDllEnterCriticalSection();
}

int CMidiTimerDll::ExitCriticalSection()
{
    return MidiTimerDllExitCriticalSection();
}

int CMidiTimerDll::TryEnterCriticalSection()
{
    return MidiTimerDllTryEnterCriticalSection();
}

// Blocks until the lock is free. Only an answer of 1 means it is held, and each 1 needs its own
// MidiTimerDllExitCriticalSection on the same thread.
int MidiTimerDllEnterCriticalSection()
{
    CCriticalSection* pSection = CMidiTimerDll::sm_section.load();
    if (pSection == nullptr)
        return 0;
    pSection->m_sect.lock();
    return 1;
}

int MidiTimerDllExitCriticalSection()
{
    // The pointer is read afresh, so sm_section must still hold the object that was locked on
    // entry.
    CCriticalSection* pSection = CMidiTimerDll::sm_section.load();
    if (pSection == nullptr)
        return 0;
    pSection->m_sect.unlock();
    return 1;
}

int MidiTimerDllTryEnterCriticalSection()
{
    CCriticalSection* pSection = CMidiTimerDll::sm_section.load();
    // The null test comes first, so try_lock never runs on a missing object. An answer of 0 means
    // either no lock object or a lock held by another thread; the caller cannot tell which.
    return pSection != nullptr && pSection->m_sect.try_lock() ? 1 : 0;
}

} // namespace vq
