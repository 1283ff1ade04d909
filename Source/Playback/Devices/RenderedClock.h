#pragma once
// The play clock of a sound device that renders against an audio clock of its own: the system's
// clock in milliseconds, corrected slowly towards the audio the device has rendered. A sound
// server or a sound card whose sample clock runs apart from the system's (a server's timed sink
// by hundreds of parts per million, a card's crystal by tens) would otherwise take the notes
// further from the score with every minute, while what a listener hears is that audio.
//
// Two kinds of output stand differently to the audio rendered into them. A server that takes
// each cycle from its clients (JACK, a file) plays what was rendered and nothing else: the clock
// follows the audio's mean. A stream whose buffer the device fills ahead (PulseAudio) is played
// on through the gaps when it runs dry, after the silence the sink played meanwhile, so the
// audio rendered falls behind what is heard by every gap. Its rendering waits on the sink, so
// each period rendered just after the sink took room holds the buffer's full lead over what is
// heard, and never more: the clock follows the top of the audio rendered, and between the tops,
// and through the gaps, runs at the rate those tops have shown against the system's clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace vq {

// The drift of a buffered output's audio against the system's clock, fitted to the tops of
// windows of its readings. A window's top further than a step from where the tops stood (a gap,
// a stall, a window with no period on time) starts a segment of its own, and the segments are
// fitted each about its own mean, so that no step tilts the slope.
class CTopDriftFit
{
public:
    // The furthest the audio of an output is taken to run apart from the system's clock in rate.
    static constexpr double kMaxDrift = 1e-3;

    // The segment ends (the readings broke off).
    void EndSegment();
    // A window's top (the audio rendered less the system's time, ms) at the system's time (ms).
    void AddWindow(double dSystemMs, double dTop);
    // The drift the clock runs at between the tops (audio ms per system ms, less one): the fit's
    // slope less its uncertainty, and before there is a fit the furthest drift slow. A clock a
    // little slow is brought up by the next top; one a little fast would never be taken back.
    double Drift() const { return m_dDrift; }

private:
    struct Point
    {
        double x = 0.0;
        double y = 0.0;
    };
    // Least squares sums, of points about a segment's first one or, pooled, about each segment's
    // own mean.
    struct Sums
    {
        double n = 0.0;
        double x = 0.0;
        double y = 0.0;
        double xx = 0.0;
        double xy = 0.0;
        double yy = 0.0;

        void Add(const Point& point, double dSign);
        void AddCentred(const Sums& segment);
    };

    void Fit();

    Point m_first;
    Point m_last;
    Sums m_segment;
    Sums m_pooled;
    double m_nSegments = 0.0;
    std::optional<double> m_slope;
    double m_dDrift = -kMaxDrift;
};

class CRenderedClock
{
public:
    // The audio rendered, in milliseconds since the source's own start.
    using RenderedMs = std::function<unsigned int()>;
    // How the output plays the audio rendered into it.
    enum class Output
    {
        // Each cycle as it is rendered, gaps and all.
        AsRendered,
        // From a buffer rendered ahead, played on through its gaps.
        Buffered,
    };

    // The source while the device renders; none while it is closed, and the clock then runs on
    // with the system's.
    void Attach(RenderedMs source, Output output = Output::AsRendered);
    void Detach();
    // The clock is the system's again from the next reading on (a play's start).
    void Restart();
    // For a buffered output: reads the audio until a period has been rendered, at most 100 ms,
    // so that the top is known from the play's first message on.
    void FindTop();
    // The clock, in milliseconds, at the system's time given (steady clock, milliseconds).
    double At(double dSystemMs);
    uint64_t Now();
    // Where in the audio rendered (the source's milliseconds) a message sent now is heard a
    // constant time later, the buffer's lead: the top carried on to now, less the gaps. A buffered
    // output renders a period at a time, so a message handled at once sounds from the next
    // period's start, up to a period early against the others. None unless a play reads the
    // clock of a buffered output.
    std::optional<double> HeardPosition();
    std::optional<double> HeardPositionAt(double dSystemMs);

    // The clock the play timer reads while a play follows this device; null for the system's.
    static void Follow(std::shared_ptr<CRenderedClock> pClock);

private:
    static uint64_t FollowedNow();
    double AtLocked(double dSystemMs, unsigned int nRendered);
    void FollowTop(double dSystemMs, double dAhead);

    std::mutex m_mutex;
    RenderedMs m_source;
    // The next reading takes the audio up from where the clock is.
    bool m_bRebase = true;
    // The system's time less the audio rendered, where the audio was taken up.
    double m_dBase = 0.0;
    // How far the rendered audio has run from the system's clock since the start, smoothed.
    double m_dCorrection = 0.0;
    unsigned int m_nLastRendered = 0;
    double m_dLastAdvanceMs = 0.0;
    double m_dLastSystemMs = 0.0;
    double m_dLastMs = 0.0;

    // Buffered output: the top of the audio rendered less the system's time, carried on at the
    // drift between readings (ms; the clock's correction is it plus the base).
    Output m_output = Output::AsRendered;
    double m_dTop = 0.0;
    bool m_bTopKnown = false;
    // Until then after a rebase the top does not move the clock: the base takes it up.
    double m_dAnchorUntilMs = 0.0;
    // The top of the current one-second window, for the drift's fit and for the gaps, and the
    // audio rendered at its start.
    bool m_bWindowOpen = false;
    double m_dWindowStartMs = 0.0;
    double m_dWindowTop = 0.0;
    double m_dWindowTopMs = 0.0;
    double m_dWindowRendered = 0.0;
    // How far the last window's top lay below the top carried on, when that may be a gap.
    std::optional<double> m_shortBefore;
    // The furthest the readings fell below the top in this window, and the least of that over
    // the windows so far: the fall between two periods rendered. The windows left in which a
    // stall of the rendering beyond it may show as a gap.
    double m_dWindowBelow = 0.0;
    std::optional<double> m_sawtooth;
    int m_nStalledWindows = 0;
    CTopDriftFit m_fit;
    double m_dGaps = 0.0;
};

} // namespace vq
