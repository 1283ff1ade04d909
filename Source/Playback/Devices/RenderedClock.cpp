#include "Playback/Devices/RenderedClock.h"

#include "MIDI/Timer/MidiTimerDll.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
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
// A buffered output: after a rebase the clock holds while the base takes up the top of the next
// periods rendered (the rendering then may stand anywhere in its period); longer than a period.
constexpr double kAnchorMs = 150.0;
// The drift is fitted to the tops of windows this long, each the highest of a few dozen periods,
// so that a period rendered late does not lower it.
constexpr double kWindowMs = 1000.0;
// Further than this from where the tops stood, a window's top starts a segment, or shows a gap.
constexpr double kStepMs = 1.5;
// The audio a window rendered, against its length, when the rendering kept its pace.
constexpr double kRenderedAtPace = 0.9;
// Readings further below the top than the usual fall between two periods by this much show the
// rendering stalled; a gap may show in the windows up to so many after it.
constexpr double kStalledSawtooths = 1.5;
constexpr int kStalledWindows = 3;
// Readings further apart than this leave a window's top unknown.
constexpr double kReadingGapMs = 200.0;
// A buffered output's next period is rendered within this long (2048 frames at 22 kHz), and
// rendered whole this long after its first audio shows.
constexpr double kFindTopMs = 100.0;
constexpr double kRenderingMs = 3.0;
// The top is known for placing messages while the clock was read this recently (a play reads it
// every millisecond).
constexpr double kPlacingMs = 50.0;
// The windows it takes before the fit says more than the furthest drift does.
constexpr double kMinDegreesOfFreedom = 5.0;
// The drift run at is the fit's slope less this many of its standard errors.
constexpr double kDriftMargin = 2.0;

std::mutex s_followMutex;
std::shared_ptr<CRenderedClock> s_pFollowed;

double SystemMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

void CRenderedClock::Attach(RenderedMs source, Output output)
{
    std::lock_guard lock(m_mutex);
    m_source = std::move(source);
    m_output = output;
    m_bRebase = true;
    // A new output's audio and its rate are its own.
    m_bWindowOpen = false;
    m_fit = CTopDriftFit{};
    m_sawtooth.reset();
    m_nStalledWindows = 0;
    m_dGaps = 0.0;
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

void CRenderedClock::FindTop()
{
    std::unique_lock lock(m_mutex);
    if (m_output != Output::Buffered || !m_source)
        return;
    // Until a period is rendered the readings stand anywhere in the one before, and the first
    // message placed would be placed up to a period early against those after it.
    const unsigned int nFirst = m_source();
    const double dStartMs = SystemMs();
    AtLocked(dStartMs, nFirst);
    std::optional<double> renderedAt;
    for (;;) {
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        lock.lock();
        if (!m_source)
            return;
        const unsigned int nRendered = m_source();
        const double dNow = SystemMs();
        AtLocked(dNow, nRendered);
        if (nRendered != nFirst && !renderedAt)
            renderedAt = dNow;
        if ((renderedAt && dNow - *renderedAt >= kRenderingMs) || dNow - dStartMs >= kFindTopMs)
            return;
    }
}

double CRenderedClock::At(double dSystemMs)
{
    std::lock_guard lock(m_mutex);
    return AtLocked(dSystemMs, m_source ? m_source() : 0u);
}

uint64_t CRenderedClock::Now()
{
    std::lock_guard lock(m_mutex);
    // The audio first: a period rendered between the two readings would otherwise show a top
    // higher than the buffer's lead, which the clock would keep.
    const unsigned int nRendered = m_source ? m_source() : 0u;
    return static_cast<uint64_t>(std::max(0.0, AtLocked(SystemMs(), nRendered)));
}

std::optional<double> CRenderedClock::HeardPosition()
{
    return HeardPositionAt(SystemMs());
}

std::optional<double> CRenderedClock::HeardPositionAt(double dNow)
{
    std::lock_guard lock(m_mutex);
    const double dSince = dNow - m_dLastSystemMs;
    if (m_output != Output::Buffered || !m_source || !m_bTopKnown || dSince > kPlacingMs)
        return std::nullopt;
    return dNow + m_dTop + m_fit.Drift() * std::max(0.0, dSince) - m_dGaps;
}

double CRenderedClock::AtLocked(double dSystemMs, unsigned int nRendered)
{
    if (m_source) {
        if (nRendered != m_nLastRendered) {
            m_nLastRendered = nRendered;
            if (dSystemMs - m_dLastAdvanceMs > kStoppedMs)
                m_bRebase = true;
            m_dLastAdvanceMs = dSystemMs;
        }
        if (m_output == Output::Buffered) {
            FollowTop(dSystemMs, static_cast<double>(nRendered) - dSystemMs);
        } else if (m_bRebase) {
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

void CRenderedClock::FollowTop(double dSystemMs, double dAhead)
{
    const double dElapsed = std::max(0.0, dSystemMs - m_dLastSystemMs);
    if (m_bRebase) {
        // Where the audio stands to what is heard is found again: after a stop, and at a play's
        // start, when the readings before may lie far back.
        m_bRebase = false;
        m_bTopKnown = false;
        m_bWindowOpen = false;
        m_shortBefore.reset();
        m_fit.EndSegment();
        m_dAnchorUntilMs = dSystemMs + kAnchorMs;
        m_dLastAdvanceMs = dSystemMs;
    }
    if (dElapsed > kReadingGapMs) {
        m_bWindowOpen = false;
        m_shortBefore.reset();
        m_fit.EndSegment();
    }
    // Never above the buffer's lead: the highest reading, carried on at the drift; the audio the
    // gaps kept from being heard is counted in.
    const double dHeard = dAhead + m_dGaps;
    m_dTop = m_bTopKnown ? std::max(m_dTop + m_fit.Drift() * dElapsed, dHeard) : dHeard;
    m_bTopKnown = true;
    if (dSystemMs < m_dAnchorUntilMs)
        m_dBase = m_dCorrection - m_dTop;
    else if (dSystemMs - m_dLastAdvanceMs <= kStoppedMs)
        m_dCorrection = m_dTop + m_dBase;

    // Between two periods rendered the readings fall below the top by a period; the stream runs
    // dry only when the rendering falls behind by more than its buffer, and the readings with it.
    const double dBelow = m_dTop - dHeard;
    if (m_sawtooth && dBelow > kStalledSawtooths * *m_sawtooth)
        m_nStalledWindows = kStalledWindows;

    if (m_bWindowOpen && dSystemMs - m_dWindowStartMs >= kWindowMs) {
        // After such a stall, a window in which the audio was rendered at its pace and no
        // reading came near the top carried on (which kept the sink's time) shows the stream ran
        // dry, by as much. Two such windows running show it from the best of their tops, as
        // close to the sink's time as the top carried on.
        const double dRendered = dAhead + dSystemMs - m_dWindowRendered;
        const double dShort = m_dTop - m_fit.Drift() * (dSystemMs - m_dWindowTopMs) - (m_dWindowTop + m_dGaps);
        m_sawtooth = std::min(m_sawtooth.value_or(m_dWindowBelow), m_dWindowBelow);
        const bool bStalled = m_nStalledWindows > 0;
        m_nStalledWindows = std::max(0, m_nStalledWindows - 1);
        if (bStalled && dShort > kStepMs && dRendered >= kRenderedAtPace * (dSystemMs - m_dWindowStartMs)) {
            const double dGap = m_shortBefore ? std::min(dShort, *m_shortBefore) : 0.0;
            m_dGaps += dGap;
            m_shortBefore = dShort - dGap;
        } else {
            m_shortBefore.reset();
        }
        m_fit.AddWindow(m_dWindowTopMs, m_dWindowTop);
        m_bWindowOpen = false;
    }
    if (!m_bWindowOpen) {
        m_bWindowOpen = true;
        m_dWindowStartMs = dSystemMs;
        m_dWindowTop = dAhead;
        m_dWindowTopMs = dSystemMs;
        m_dWindowRendered = dAhead + dSystemMs;
        m_dWindowBelow = dBelow;
    } else {
        if (dAhead > m_dWindowTop) {
            m_dWindowTop = dAhead;
            m_dWindowTopMs = dSystemMs;
        }
        m_dWindowBelow = std::max(m_dWindowBelow, dBelow);
    }
}

void CTopDriftFit::EndSegment()
{
    if (m_segment.n >= 2.0) {
        m_pooled.AddCentred(m_segment);
        m_nSegments += 1.0;
    }
    m_segment = Sums{};
}

void CTopDriftFit::AddWindow(double dSystemMs, double dTop)
{
    const Point window{dSystemMs, dTop};
    if (m_segment.n > 0.0) {
        // Until the first fit, the windows may lie apart by the furthest drift as well.
        const double dSince = window.x - m_last.x;
        const double dExpected = m_last.y + m_slope.value_or(0.0) * dSince;
        const double dStep = kStepMs + (m_slope ? 0.0 : kMaxDrift * dSince);
        if (std::abs(window.y - dExpected) > dStep) {
            // The window before a step may have seen its start: it counts with neither segment.
            m_segment.Add({m_last.x - m_first.x, m_last.y - m_first.y}, -1.0);
            EndSegment();
        }
    }
    if (m_segment.n == 0.0)
        m_first = window;
    m_segment.Add({window.x - m_first.x, window.y - m_first.y}, 1.0);
    m_last = window;
    Fit();
}

void CTopDriftFit::Fit()
{
    Sums fit = m_pooled;
    fit.AddCentred(m_segment);
    const double dDegrees = fit.n - (m_nSegments + 1.0) - 1.0;
    if (dDegrees < kMinDegreesOfFreedom || fit.xx <= 0.0)
        return;
    const double dSlope = std::clamp(fit.xy / fit.xx, -kMaxDrift, kMaxDrift);
    const double dResidual = std::max(0.0, fit.yy - fit.xy * fit.xy / fit.xx) / dDegrees;
    const double dError = std::sqrt(dResidual / fit.xx);
    m_slope = dSlope;
    m_dDrift = std::clamp(dSlope - kDriftMargin * dError, -kMaxDrift, kMaxDrift);
}

void CTopDriftFit::Sums::Add(const Point& point, double dSign)
{
    n += dSign;
    x += dSign * point.x;
    y += dSign * point.y;
    xx += dSign * point.x * point.x;
    xy += dSign * point.x * point.y;
    yy += dSign * point.y * point.y;
}

void CTopDriftFit::Sums::AddCentred(const Sums& segment)
{
    if (segment.n < 2.0)
        return;
    n += segment.n;
    xx += segment.xx - segment.x * segment.x / segment.n;
    xy += segment.xy - segment.x * segment.y / segment.n;
    yy += segment.yy - segment.y * segment.y / segment.n;
}

void CRenderedClock::Follow(std::shared_ptr<CRenderedClock> pClock)
{
    std::lock_guard lock(s_followMutex);
    if (pClock != nullptr) {
        pClock->Restart();
        pClock->FindTop();
    }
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
