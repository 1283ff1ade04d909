#pragma once
// The play clock of a sound device that renders against an audio clock of its own: the system's
// clock in milliseconds, corrected slowly towards the audio the device has rendered. A sound
// server or a sound card whose sample clock runs apart from the system's (a server's timed sink
// by hundreds of parts per million, a card's crystal by tens) would otherwise take the notes
// further from the score with every minute, while what a listener hears is that audio.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace vq {

class CRenderedClock
{
public:
    // The audio rendered, in milliseconds since the source's own start.
    using RenderedMs = std::function<unsigned int()>;

    // The source while the device renders; none while it is closed, and the clock then runs on
    // with the system's.
    void Attach(RenderedMs source);
    void Detach();
    // The clock is the system's again from the next reading on (a play's start).
    void Restart();
    // The clock, in milliseconds, at the system's time given (steady clock, milliseconds).
    double At(double dSystemMs);
    uint64_t Now();

    // The clock the play timer reads while a play follows this device; null for the system's.
    static void Follow(std::shared_ptr<CRenderedClock> pClock);

private:
    static uint64_t FollowedNow();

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
};

} // namespace vq
