#pragma once
// Where the timer core's notices end up: each one is posted as a task to the user-interface
// thread, which hands it to the sink installed there (the playback controller). With no sink
// installed the task does nothing.

#include <cstdint>

namespace vq {

class ITimerNoticeSink
{
public:
    virtual ~ITimerNoticeSink() = default;

    // (0, current tick): the play position moved; the receiver clears the period mark.
    virtual void OnPeriod(uint64_t wParam, int64_t lParam) = 0;
    // (entry time in ticks, the entry's datum for the direction).
    virtual void OnTakenEvent(uint64_t wParam, int64_t lParam) = 0;
    // (0, 0): nothing was left to take; the receiver clears the buffer-empty mark.
    virtual void OnBufferEmpty(uint64_t wParam, int64_t lParam) = 0;
    // (0, 0): a received message went into the record buffer.
    virtual void OnInputEvent(uint64_t wParam, int64_t lParam) = 0;
    // (0, time in ticks) of a tempo or time-signature word applied at a buffer time.
    virtual void OnEventTime(uint64_t wParam, int64_t lParam) = 0;
    // (256, effective microseconds per quarter) or (512, the time-signature operand).
    virtual void OnEventData(uint64_t wParam, int64_t lParam) = 0;
};

// Installs the sink (null removes it); called on the user-interface thread, which also runs the
// notices, so a sink removed before its pending notices run receives none of them.
void SetTimerNoticeSink(ITimerNoticeSink* pSink);
ITimerNoticeSink* GetTimerNoticeSink();

enum class ETimerNotice
{
    Period,
    TakenEvent,
    BufferEmpty,
    InputEvent,
    EventTime,
    EventData,
};

// Posts one notice as a task (type 1000) to the application; safe from any thread.
void PostTimerNotice(ETimerNotice eNotice, uint64_t wParam, int64_t lParam);

} // namespace vq
