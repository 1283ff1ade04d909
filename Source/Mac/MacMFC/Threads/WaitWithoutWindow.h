#pragma once
// What a progress dialog does in a program without windows: it waits for its job to end,
// keeping the calling thread's events flowing for the tasks the job posts to it.

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

namespace vq {

template <class IsDone>
void WaitForJobWithoutWindow(IsDone isDone)
{
    constexpr int kPollMs = 10;
    while (!isDone()) {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents();
        QThread::msleep(kPollMs);
    }
}

} // namespace vq
