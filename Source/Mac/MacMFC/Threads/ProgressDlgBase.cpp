#include "Mac/MacMFC/Threads/ProgressDlgBase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

namespace vq {

void WaitForProgressJob(const std::atomic<int>& nDone)
{
    constexpr int kPollMs = 10;
    while (nDone.load() != 1) {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents();
        QThread::msleep(kPollMs);
    }
}

} // namespace vq
