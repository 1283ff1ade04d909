#pragma once
// What the core's parts share and no one else sees: the buffer record, the lock guard, the
// custom procedures and the helpers the tick, the devices and the control words call.

#include "MIDI/Timer/MidiTimerDll.h"
#include "MIDI/Timer/Timer16.h"

#include <cstdint>

namespace vq::timer16 {

// The record behind a buffer handle (one allocation, the entries right behind it).
struct CircularBuffer
{
    int16_t nOverflow;
    uint32_t nCapacity;
    uint32_t nTotal;
    TimerEvent16* pBase;
    TimerEvent16* pEnd;
    TimerEvent16* pHead;
    TimerEvent16* pTail;
    TimerEvent16* pCursor;
    uint32_t nAheadLimit;
    uint32_t nHistoryLimit;
    uint32_t nBackward;
    uint32_t nForward;
    int64_t nDirection;
    int32_t nPendingBufferEmpty;
    int32_t nPendingPeriod;
    int32_t nTakenLag;
    int32_t nPendingInput;
    int64_t nTaken;
    void* pRecordMemory;
    void* pEntryMemory;
};

inline CircularBuffer* Buffer(HCIRCBUFFER16 hBuffer)
{
    return reinterpret_cast<CircularBuffer*>(hBuffer);
}

// For the tick, which holds the lock: the slot the next take in the buffer's direction returns
// (null when none is available), the take itself, and the count of outstanding taken notices
// (up for a non-zero value).
TimerEvent16* NextSlot(const CircularBuffer& b);
int Take(CircularBuffer& b, TimerEvent16* pOut);
void CountTaken(CircularBuffer& b, int nValue);

// The facade's recursive lock for a scope; nothing while the lock does not exist.
class CoreLock
{
public:
    CoreLock() : m_bHeld(MidiTimerDllEnterCriticalSection() != 0) {}
    ~CoreLock()
    {
        if (m_bHeld)
            MidiTimerDllExitCriticalSection();
    }
    CoreLock(const CoreLock&) = delete;
    CoreLock& operator=(const CoreLock&) = delete;

private:
    bool m_bHeld;
};

extern CMidiTimerDll::CustomProcedures g_custom;
// The play buffer the tick drains.
extern HCIRCBUFFER16 g_hPlayBuffer;

// Number of software devices (0 without the procedure).
uint32_t CustomCount();
// Sends bits 0-23 of the word to a slot that holds a device; nothing for an empty slot.
void SendToSlot(uint32_t nSlot, uint32_t dwMsg);
// Silences one slot (sustain off, the held keys' note-offs, sound and notes off, per channel).
void SilenceSlot(uint32_t nSlot);
// Ends the click that sounds on the click device (secondary first) and clears both flags.
void EndClick();
void RebuildClickMessages();
// Sets the device's volume to left | right × 65536 and sets its velocity scale.
void ApplyDeviceVolume(uint32_t nSlot);
// Recomputes the measure and beat lengths from the kept rate.
void RecomputeLengths();
// The tick rate kept within 1 to 65535.
uint16_t ClampRate(uint64_t nRate);
// Input, for the tick and the control words: a stop injected once the play time passes the
// record end, and a message given to the record callback as if port 0 had received it.
void CheckRecordEnd(int64_t nNow);
void InjectInput(uint32_t dwMessage);
// Whether a recording capture is active.
bool IsRecording();
// The input ports a recording may open: the port table's size, since the ports the manager can
// open are not all listed.
constexpr uint32_t kRecordInputPorts = kTimerDeviceSlots;
// The clock's stored values, for the record start and its first message.
void StoreRecordTimerData(uint32_t nPeriod, QWidget* pWindow, HCIRCBUFFER16 hPlayBuffer);
// Starts the timer again with every value stored by the last start or record start; 0 without
// a period.
int RestartStoredTimer();
uint32_t ClockLength();
QWidget* NoticeWindow();

} // namespace vq::timer16
