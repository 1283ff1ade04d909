#pragma once
// The multimedia timer calls of the Win32 subset. A timer id is the address of the
// CMultimediaTimer that serves it; its callback runs on the timer's own thread.

#include <cstdint>

namespace vq {

using MMRESULT = uint32_t;

// Results shared by the timer and the MIDI calls.
constexpr MMRESULT kMMSysErrNoError = 0;
constexpr MMRESULT kMMSysErrError = 1;
constexpr MMRESULT kMMSysErrBadDeviceID = 2;
constexpr MMRESULT kMMSysErrInvalidHandle = 5;
constexpr MMRESULT kMMSysErrNoMemory = 7;
constexpr MMRESULT kMMSysErrNotSupported = 8;
constexpr MMRESULT kMMSysErrInvalidParam = 11;

// Timer event kinds: only periodic timers are served.
constexpr uint32_t kTimeOneShot = 0;
constexpr uint32_t kTimePeriodic = 1;

// The range of periods a timer can serve, in milliseconds.
struct timecaps_tag
{
    uint32_t wPeriodMin;
    uint32_t wPeriodMax;
};

// Timer callback: (timer id, message, user value, parameter 1, parameter 2).
using LPTIMECALLBACK = void (*)(uintptr_t uTimerID, uint32_t uMsg, uint32_t dwUser, uint32_t dw1, uint32_t dw2);

// Milliseconds of the monotonic clock, from the clock's own origin; wraps after about 49.7 days.
uint32_t timeGetTime();
// The same clock in 64 bits, which does not wrap.
uint64_t timeGetTime64();

// Starts a periodic timer (flags kTimePeriodic); its id, or 0 when it cannot start.
uintptr_t timeSetEvent(uint32_t uDelay, uint32_t uResolution, LPTIMECALLBACK lpTimeProc, uint64_t dwUser,
                       uint32_t fuEvent);
// Stops and deletes the timer. Called from outside the timer it returns after the callback in
// progress; called from inside its own callback it ends the timer once that callback returns.
MMRESULT timeKillEvent(uintptr_t uTimerID);

// The timer's range: 1 ms up to 0xFFFFFFFF ms.
MMRESULT timeGetDevCaps(timecaps_tag* ptc, uint32_t cbtc);
MMRESULT timeBeginPeriod(uint32_t uPeriod);
MMRESULT timeEndPeriod(uint32_t uPeriod);

} // namespace vq
