#include "Mac/MacMFC/Threads/ProgressDlgBase.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>

namespace vq {

void WaitForProgressJob(const std::atomic<int>& nDone, const std::function<void(std::function<void()>)>& listen)
{
    QAbstractEventDispatcher* pDispatcher =
        QCoreApplication::instance() != nullptr ? QAbstractEventDispatcher::instance() : nullptr;
    if (pDispatcher == nullptr) {
        // No events to keep flowing on this thread: sleep on the flag itself.
        for (int n = nDone.load(); n != 1; n = nDone.load())
            nDone.wait(n);
        return;
    }
    // A wake-up that comes before the dispatcher sleeps is kept for its next wait, so the job's
    // end is never missed between the test of the flag and the wait.
    listen([pDispatcher] { pDispatcher->wakeUp(); });
    while (nDone.load() != 1)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    listen({});
}

} // namespace vq
