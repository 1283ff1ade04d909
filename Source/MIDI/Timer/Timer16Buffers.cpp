// The core's event ring buffers: a ring read in either direction, with a history kept behind
// the cursor for a change of direction, and the notice marks of the tick.

#include "MIDI/Timer/Timer16.h"
#include "MIDI/Timer/Timer16Internal.h"

#include "Mac/MacMFC/WinApi/NotImplemented.h"

#include <memory>
#include <new>

namespace vq {

using timer16::Buffer;
using timer16::CircularBuffer;
using timer16::CoreLock;

namespace {

// The page locking the core does not perform is reported where it would happen.
constexpr const char* kCoreSource = "Source/MIDI/Timer/Timer16";

// Steps one slot and wraps at the end. pEnd lies one past the last slot, so it is compared with
// but not returned.
TimerEvent16* Next(const CircularBuffer& b, TimerEvent16* p)
{
    return p + 1 == b.pEnd ? b.pBase : p + 1;
}

TimerEvent16* Prev(const CircularBuffer& b, TimerEvent16* p)
{
    return p == b.pBase ? b.pEnd - 1 : p - 1;
}

// Works on an index so that a step past the end wraps: with 8 slots, index 6 advanced by 3 gives 9
// % 8 = 1. The capacity must not be zero.
TimerEvent16* Advance(const CircularBuffer& b, TimerEvent16* p, uint32_t n)
{
    const size_t nIndex = (static_cast<size_t>(p - b.pBase) + n) % b.nCapacity;
    return b.pBase + nIndex;
}

// Adds the capacity before subtracting, because the index is unsigned and would wrap below zero:
// with 8 slots, index 1 moved back by 3 gives (1 + 8 - 3) % 8 = 6.
TimerEvent16* Retreat(const CircularBuffer& b, TimerEvent16* p, uint32_t n)
{
    const size_t nIndex = static_cast<size_t>(p - b.pBase);
    const size_t nBack = n % b.nCapacity;
    return b.pBase + (nIndex + b.nCapacity - nBack) % b.nCapacity;
}

// The slot the next take in the buffer's direction returns; null when none is available.
TimerEvent16* NextSlot(const CircularBuffer& b)
{
    if (b.nTotal == 0)
        return nullptr;
    if (b.nDirection > 0) {
        if (b.nForward == 0)
            return nullptr;
        // The cursor rests on the entry taken last, so the next one is its neighbour. Before the
        // first take an end of the ring stands in for it: pTail is the slot before the oldest
        // entry, pHead the slot behind the newest.
        return Next(b, b.pCursor != nullptr ? b.pCursor : b.pTail);
    }
    if (b.nBackward == 0)
        return nullptr;
    return Prev(b, b.pCursor != nullptr ? b.pCursor : b.pHead);
}

// Moves the cursor onto the next entry and shifts one count from the side ahead to the side
// behind. The entry is not erased, it becomes history for reading back. A null pOut skips the
// entry; with none available nothing changes and the result is 0.
int Take(CircularBuffer& b, TimerEvent16* pOut)
{
    TimerEvent16* pSlot = NextSlot(b);
    if (pSlot == nullptr)
        return 0;
    b.pCursor = pSlot;
    if (pOut != nullptr)
        *pOut = *pSlot;
    if (b.nDirection > 0) {
        ++b.nBackward;
        --b.nForward;
        // Gives up the oldest history beyond the limit, which frees slots for later puts. With 12
        // slots the limit is 4: a take that raises nBackward to 5 moves the tail up by one and
        // lowers nTotal by one.
        if (b.nBackward > b.nHistoryLimit) {
            const uint32_t nExcess = b.nBackward - b.nHistoryLimit;
            b.pTail = Advance(b, b.pTail, nExcess);
            b.nTotal -= nExcess;
            b.nBackward = b.nHistoryLimit;
        }
    } else {
        --b.nBackward;
        ++b.nForward;
        // The mirror case: read backward, the history lies on the head's side, so the head draws
        // back.
        if (b.nForward > b.nHistoryLimit) {
            const uint32_t nExcess = b.nForward - b.nHistoryLimit;
            b.pHead = Retreat(b, b.pHead, nExcess);
            b.nTotal -= nExcess;
            b.nForward = b.nHistoryLimit;
        }
    }
    return 1;
}

// Entries still to be taken in the current direction. A direction of 0 counts as backward here, as
// it does in NextSlot.
uint32_t DirectionCount(const CircularBuffer& b)
{
    return b.nDirection > 0 ? b.nForward : b.nBackward;
}

} // namespace

HCIRCBUFFER16 AllocCircularBuffer16(uint32_t nCount)
{
    CoreLock lock;
    ReportNotImplemented("GlobalPageLock", kCoreSource, 2384);
    ReportNotImplemented("GlobalPageLock", kCoreSource, 2443);
    // The record and its entries in one allocation, the entries right behind the record.
    const size_t nBytes = sizeof(CircularBuffer) + static_cast<size_t>(nCount) * sizeof(TimerEvent16);
    void* pMemory = ::operator new (nBytes, std::align_val_t{alignof(CircularBuffer)}, std::nothrow);
    if (pMemory == nullptr)
        return 0;
    auto* pBuffer = new (pMemory) CircularBuffer{};
    static_assert(sizeof(CircularBuffer) % alignof(TimerEvent16) == 0);
    // Zeroed: the slot behind the first entry, which that entry's double count exposes to a
    // take, then holds a word for the silent slot 0 rather than whatever memory held.
    auto* pEntries = reinterpret_cast<TimerEvent16*>(static_cast<char*>(pMemory) + sizeof(CircularBuffer));
    std::uninitialized_value_construct_n(pEntries, nCount);
    pBuffer->nCapacity = nCount;
    pBuffer->pBase = pEntries;
    pBuffer->pEnd = pEntries + nCount;
    pBuffer->pHead = pEntries;
    pBuffer->pTail = pEntries;
    pBuffer->pCursor = nullptr;
    // A quarter of the ring may wait ahead of the cursor and a third is kept behind it, so 12
    // slots give 3 and 4. Below 4 slots the first limit is 0 and PutEvent16 refuses each entry.
    pBuffer->nAheadLimit = nCount / 4;
    pBuffer->nHistoryLimit = nCount / 3;
    pBuffer->nDirection = 1;
    pBuffer->pRecordMemory = pMemory;
    pBuffer->pEntryMemory = pEntries;
    return reinterpret_cast<HCIRCBUFFER16>(pBuffer);
}

void FreeCircularBuffer16(HCIRCBUFFER16 hBuffer)
{
    CoreLock lock;
    ReportNotImplemented(kCoreSource, 2519);
    ReportNotImplemented(kCoreSource, 2534);
    if (hBuffer == 0)
        return;
    // The tick reads its ring through this handle, so it has to be cleared before the memory goes.
    if (timer16::g_hPlayBuffer == hBuffer)
        timer16::g_hPlayBuffer = 0;
    CircularBuffer* pBuffer = Buffer(hBuffer);
    // Read before the destructor ends the record's life. The delete has to name the same alignment
    // as the allocation.
    void* pMemory = pBuffer->pRecordMemory;
    pBuffer->~CircularBuffer();
    ::operator delete (pMemory, std::align_val_t{alignof(CircularBuffer)});
}

// Empties the ring through its counts and positions. The direction, the limits, the pending marks
// and nTaken keep their values.
void ClearCircularBuffer16(HCIRCBUFFER16 hBuffer)
{
    CoreLock lock;
    if (hBuffer == 0)
        return;
    CircularBuffer& b = *Buffer(hBuffer);
    b.nOverflow = 0;
    b.nTotal = 0;
    b.pHead = b.pBase;
    b.pTail = b.pBase;
    b.pCursor = nullptr;
    b.nForward = 0;
    b.nBackward = 0;
}

void PutEvent16(HCIRCBUFFER16 hBuffer, const TimerEvent16* pEvent)
{
    CoreLock lock;
    if (hBuffer == 0 || pEvent == nullptr)
        return;
    CircularBuffer& b = *Buffer(hBuffer);
    // Reset on each put, so the mark tells about the latest put alone.
    b.nOverflow = 0;
    // Has to come before the empty test: the head and the tail also meet when one slot is left
    // free, and the double count of the first entry makes nTotal reach the capacity just then.
    if (b.nTotal >= b.nCapacity) {
        b.nOverflow = 1;
        return;
    }
    const bool bWasEmpty = b.pHead == b.pTail;
    // On an empty ring both branches run and write the same slot. Afterwards the head is one slot
    // above it and the tail one below, with nForward 1, nBackward 1 and nTotal 2.
    if (bWasEmpty || b.nDirection > 0) {
        if (b.nForward >= b.nAheadLimit) {
            b.nOverflow = 1;
            return;
        }
        *b.pHead = *pEvent;
        b.pHead = Next(b, b.pHead);
        ++b.nTotal;
        ++b.nForward;
    }
    // The first entry of an empty buffer is counted in both directions (written once).
    if (bWasEmpty || b.nDirection < 0) {
        if (b.nBackward >= b.nAheadLimit) {
            b.nOverflow = 1;
            return;
        }
        *b.pTail = *pEvent;
        b.pTail = Prev(b, b.pTail);
        ++b.nTotal;
        ++b.nBackward;
    }
}

int GetEvent16(HCIRCBUFFER16 hBuffer, TimerEvent16* pEvent)
{
    CoreLock lock;
    if (hBuffer == 0)
        return 0;
    return Take(*Buffer(hBuffer), pEvent);
}

// Looks at the next entry without taking it. The result is in milliseconds at the current tempo,
// whereas GetLastPutTime16 answers in ticks.
uint32_t GetNextTime16(HCIRCBUFFER16 hBuffer, TimerEvent16* pEvent)
{
    CoreLock lock;
    if (hBuffer == 0)
        return kNoTime16;
    const TimerEvent16* pSlot = NextSlot(*Buffer(hBuffer));
    if (pSlot == nullptr)
        return kNoTime16;
    if (pEvent != nullptr)
        *pEvent = *pSlot;
    return static_cast<uint32_t>(TicksToMs16(pSlot->nTime));
}

// Tests the limit PutEvent16 applies, so a writer can ask first instead of having an entry
// refused.
int IsBufFull16(HCIRCBUFFER16 hBuffer)
{
    CoreLock lock;
    if (hBuffer == 0)
        return 0;
    const CircularBuffer& b = *Buffer(hBuffer);
    return DirectionCount(b) >= b.nAheadLimit ? 1 : 0;
}

int IsBufEmpty16(HCIRCBUFFER16 hBuffer)
{
    CoreLock lock;
    if (hBuffer == 0)
        return 1;
    return DirectionCount(*Buffer(hBuffer)) == 0 ? 1 : 0;
}

// The newest entry in the direction of play lies just inside the head or the tail. Once everything
// ahead has been taken the result is null, even though history remains.
TimerEvent16* GetLastPutEvent16(HCIRCBUFFER16 hBuffer, TimerEvent16* pEvent)
{
    CoreLock lock;
    if (hBuffer == 0 || pEvent == nullptr)
        return nullptr;
    const CircularBuffer& b = *Buffer(hBuffer);
    if (DirectionCount(b) == 0)
        return nullptr;
    *pEvent = b.nDirection > 0 ? *Prev(b, b.pHead) : *Next(b, b.pTail);
    return pEvent;
}

// With nothing waiting, the answer is the time the direction starts from: 0 forward, the highest
// 31-bit value backward. The nested call enters CoreLock again, so the lock must admit its own
// thread twice.
uint32_t GetLastPutTime16(HCIRCBUFFER16 hBuffer)
{
    CoreLock lock;
    if (hBuffer == 0)
        return 0;
    const CircularBuffer& b = *Buffer(hBuffer);
    TimerEvent16 event{};
    if (GetLastPutEvent16(hBuffer, &event) == nullptr)
        return b.nDirection > 0 ? 0u : 0x7FFFFFFFu;
    return static_cast<uint32_t>(event.nTime);
}

int64_t CBufGetDir16(HCIRCBUFFER16 hBuffer)
{
    CoreLock lock;
    return hBuffer != 0 ? Buffer(hBuffer)->nDirection : 0;
}

// Changes the sign without moving the cursor; ChangeDir16 is the one that turns round in mid-play.
void CBufSetDir16(HCIRCBUFFER16 hBuffer, int64_t nDirection)
{
    CoreLock lock;
    if (hBuffer != 0)
        Buffer(hBuffer)->nDirection = nDirection;
}

// Skips one entry before turning, so that the entry played last is the first played back: with A
// taken and B ahead, the cursor moves to B and a backward read returns A. With nothing ahead, just
// the sign changes.
void ChangeDir16(HCIRCBUFFER16 hBuffer)
{
    CoreLock lock;
    if (hBuffer == 0)
        return;
    CircularBuffer& b = *Buffer(hBuffer);
    Take(b, nullptr);
    b.nDirection = -b.nDirection;
}

int IsPending_WM_PERIOD16(HCIRCBUFFER16 hBuffer)
{
    CoreLock lock;
    return hBuffer != 0 ? Buffer(hBuffer)->nPendingPeriod : 0;
}

// Answers with the lag mark, not with the number of notices counted.
int IsPending_WM_TAKENEVENT16(HCIRCBUFFER16 hBuffer)
{
    CoreLock lock;
    return hBuffer != 0 ? Buffer(hBuffer)->nTakenLag : 0;
}

int IsPending_WM_BUFFEREMPTY16(HCIRCBUFFER16 hBuffer)
{
    CoreLock lock;
    return hBuffer != 0 ? Buffer(hBuffer)->nPendingBufferEmpty : 0;
}

int IsPending_WM_INPUTEVENT16(HCIRCBUFFER16 hBuffer)
{
    CoreLock lock;
    return hBuffer != 0 ? Buffer(hBuffer)->nPendingInput : 0;
}

void SetPending_WM_PERIOD16(HCIRCBUFFER16 hBuffer, int nValue)
{
    CoreLock lock;
    if (hBuffer != 0)
        Buffer(hBuffer)->nPendingPeriod = nValue;
}

// Counts taken-event notices up or down and keeps a lag mark with two thresholds, so that it does
// not flicker. Counting up from 0, the 30th call sets it; counting down, it holds until a call
// finds 21 or less.
void SetPending_WM_TAKENEVENT16(HCIRCBUFFER16 hBuffer, int nValue)
{
    CoreLock lock;
    if (hBuffer == 0)
        return;
    CircularBuffer& b = *Buffer(hBuffer);
    if (nValue != 0) {
        if (b.nTaken > 28)
            b.nTakenLag = 1;
        ++b.nTaken;
    } else {
        if (b.nTaken <= 21)
            b.nTakenLag = 0;
        --b.nTaken;
    }
}

void SetPending_WM_BUFFEREMPTY16(HCIRCBUFFER16 hBuffer, int nValue)
{
    CoreLock lock;
    if (hBuffer != 0)
        Buffer(hBuffer)->nPendingBufferEmpty = nValue;
}

void SetPending_WM_INPUTEVENT16(HCIRCBUFFER16 hBuffer, int nValue)
{
    CoreLock lock;
    if (hBuffer != 0)
        Buffer(hBuffer)->nPendingInput = nValue;
}

// The counts are raw: a single entry put into an empty ring reads as total 2, forward 1, backward
// 1.
CircularBufferCounts16 GetBufferCounts16(HCIRCBUFFER16 hBuffer)
{
    CoreLock lock;
    if (hBuffer == 0)
        return {};
    const CircularBuffer& b = *Buffer(hBuffer);
    return {b.nTotal, b.nForward, b.nBackward, b.nOverflow, b.nTaken};
}

} // namespace vq
