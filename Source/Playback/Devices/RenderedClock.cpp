#include "Playback/Devices/RenderedClock.h"

#include "MIDI/Timer/MidiTimerDll.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace vq {

namespace {

// The rendered audio advances in bursts of the driver's period (a few ms) and with the render
// thread's wake-ups: the correction follows its mean over about a second, which leaves a clock
// running 1000 ppm apart less than a millisecond behind.
constexpr double kFollowMs = 1000.0;
// Further apart than any burst, the audio has stalled or caught up (a sound server's late
// cycles): the clock takes its place at once, waiting while the audio waits.
constexpr double kJumpMs = 30.0;
// Audio that has not advanced for this long has stopped (a driver gone): the clock goes on with
// the system's, and takes the audio up again from where it is when it comes back.
constexpr double kStoppedMs = 2000.0;

std::mutex s_followMutex;
std::shared_ptr<CRenderedClock> s_pFollowed;

double SystemMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

void CRenderedClock::Attach(RenderedMs source)
{
    std::lock_guard lock(m_mutex);
    m_source = std::move(source);
    m_bRebase = true;
}

void CRenderedClock::Detach()
{
    std::lock_guard lock(m_mutex);
    m_source = nullptr;
}

void CRenderedClock::Restart()
{
    std::lock_guard lock(m_mutex);
    m_dCorrection = 0.0;
    m_dLastMs = 0.0;
    m_bRebase = true;
}

double CRenderedClock::At(double dSystemMs)
{
    std::lock_guard lock(m_mutex);
    if (m_source) {
        const unsigned int nRendered = m_source();
        if (nRendered != m_nLastRendered) {
            m_nLastRendered = nRendered;
            if (dSystemMs - m_dLastAdvanceMs > kStoppedMs)
                m_bRebase = true;
            m_dLastAdvanceMs = dSystemMs;
        }
        if (m_bRebase) {
            // The audio's own start is anywhere: it counts from here, where the clock is.
            m_dBase = dSystemMs + m_dCorrection - static_cast<double>(nRendered);
            m_dLastAdvanceMs = dSystemMs;
            m_bRebase = false;
        } else if (dSystemMs - m_dLastAdvanceMs <= kStoppedMs) {
            const double dAhead = static_cast<double>(nRendered) + m_dBase - dSystemMs;
            if (std::abs(dAhead - m_dCorrection) > kJumpMs) {
                m_dCorrection = dAhead;
            } else {
                const double dElapsed = std::max(0.0, dSystemMs - m_dLastSystemMs);
                m_dCorrection += (dAhead - m_dCorrection) * (1.0 - std::exp(-dElapsed / kFollowMs));
            }
        }
    }
    m_dLastSystemMs = dSystemMs;
    m_dLastMs = std::max(m_dLastMs, dSystemMs + m_dCorrection);
    return m_dLastMs;
}

uint64_t CRenderedClock::Now()
{
    return static_cast<uint64_t>(std::max(0.0, At(SystemMs())));
}

void CRenderedClock::Follow(std::shared_ptr<CRenderedClock> pClock)
{
    std::lock_guard lock(s_followMutex);
    if (pClock != nullptr)
        pClock->Restart();
    s_pFollowed = std::move(pClock);
    CMidiTimerDll::SetPlayClock(s_pFollowed != nullptr ? &CRenderedClock::FollowedNow : nullptr);
}

uint64_t CRenderedClock::FollowedNow()
{
    std::shared_ptr<CRenderedClock> pClock;
    {
        std::lock_guard lock(s_followMutex);
        pClock = s_pFollowed;
    }
    return pClock != nullptr ? pClock->Now() : static_cast<uint64_t>(SystemMs());
}

} // namespace vq
