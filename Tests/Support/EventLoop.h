#pragma once
// Running the application's event loop from a test: the global task filter for the time of a
// test, and a bounded wait that keeps delivering events.

#include "Mac/MacMFC/Threads/GlobalEventFilter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <functional>

namespace vq::test {

// Posted tasks run only while the application carries the global event filter.
class ScopedGlobalEventFilter
{
public:
    ScopedGlobalEventFilter() { QCoreApplication::instance()->installEventFilter(&m_filter); }
    ~ScopedGlobalEventFilter() { QCoreApplication::instance()->removeEventFilter(&m_filter); }
    ScopedGlobalEventFilter(const ScopedGlobalEventFilter&) = delete;
    ScopedGlobalEventFilter& operator=(const ScopedGlobalEventFilter&) = delete;

private:
    vq::GlobalEventFilter m_filter;
};

// How long a test waits for a condition it expects to hold: what a loaded machine, or a program
// slowed by a sanitizer, still reaches. A wait ends as soon as its condition holds, so only a
// failing test pays for it.
constexpr int kGenerousWaitMs = 60000;

// Delivers events until the condition holds or the time is up; answers the condition.
inline bool PumpEventsUntil(const std::function<bool()>& condition, int nTimeoutMs = kGenerousWaitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > nTimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs the event loop for the given time, asleep between events as the program's own loop is (the
// wait above polls, which keeps a core busy): for whatever measures the CPU of what runs meanwhile.
inline void RunEventLoopFor(int nMs)
{
    QEventLoop loop;
    QTimer::singleShot(nMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop, asleep between events, until the condition holds (looked at every
// millisecond) or the time is up; answers the condition.
inline bool RunEventLoopUntil(const std::function<bool()>& condition, int nTimeoutMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    look.start(1);
    QTimer::singleShot(nTimeoutMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

} // namespace vq::test
