/*
 * Serves the multimedia timer calls from the steady clock and from CMultimediaTimer objects.
 * timeSetEvent gives out the object's address as the timer id, and timeKillEvent turns it back
 * into the pointer, so an id must come from timeSetEvent and be killed once.
 */
#include "Mac/MacMFC/WinApi/WinMultimedia.h"

#include "Mac/MacMFC/Threads/MultimediaTimer.h"

#include <chrono>
#include <memory>

namespace vq {

namespace {

constexpr uint32_t kTimerPeriodMin = 1;
constexpr uint32_t kTimerPeriodMax = 0xFFFFFFFFu;

} // namespace

uint32_t timeGetTime()
{
    // Keeps the low 32 bits: 4294967297 ms reads as 1. Unsigned subtraction of two readings stays
    // right across one wrap.
    return static_cast<uint32_t>(timeGetTime64());
}

uint64_t timeGetTime64()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

uintptr_t timeSetEvent(uint32_t uDelay, uint32_t uResolution, LPTIMECALLBACK lpTimeProc, uint64_t dwUser,
                       uint32_t fuEvent)
{
    auto pTimer = std::make_unique<CMultimediaTimer>();
    // A failed start returns with the unique_ptr still owning the timer, which deletes it.
    if (!pTimer->SetEvent(uDelay, uResolution, lpTimeProc, dwUser, fuEvent))
        return 0;
    return reinterpret_cast<uintptr_t>(pTimer.release());
}

MMRESULT timeKillEvent(uintptr_t uTimerID)
{
    if (uTimerID == 0)
        return kMMSysErrInvalidParam;
    CMultimediaTimer::Kill(reinterpret_cast<CMultimediaTimer*>(uTimerID));
    return kMMSysErrNoError;
}

MMRESULT timeGetDevCaps(timecaps_tag* ptc, uint32_t)
{
    if (ptc == nullptr)
        return kMMSysErrInvalidParam;
    ptc->wPeriodMin = kTimerPeriodMin;
    ptc->wPeriodMax = kTimerPeriodMax;
    return kMMSysErrNoError;
}

MMRESULT timeBeginPeriod(uint32_t)
{
    return kMMSysErrNoError;
}

MMRESULT timeEndPeriod(uint32_t)
{
    return kMMSysErrNoError;
}

} // namespace vq
