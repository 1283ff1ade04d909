#pragma once
// The common face of the framework's timers: the multimedia timer on a thread of its own and
// the window timer on the UI thread.

namespace vq {

class CMacTimer
{
public:
    CMacTimer() = default;
    virtual ~CMacTimer() = default;
    CMacTimer(const CMacTimer&) = delete;
    CMacTimer& operator=(const CMacTimer&) = delete;

    // Runs the timer: PerformAction after delay ms, then every period ms.
    virtual bool InstallTimer(int nDelay, int nPeriod) = 0;
    virtual bool RemoveTimer() = 0;
    // What one expiry does.
    virtual void PerformAction() = 0;
};

} // namespace vq
