/*
 * Starts, joins and detaches a standard thread that runs the virtual ThreadProc. Run stores the
 * new thread in m_thread and then releases the semaphore on which TaskProc waits, so IsCurrent
 * already works in the first line of ThreadProc.
 */
#include "Mac/MacMFC/Threads/MacThread.h"
#include "Mac/MacMFC/CoreLogging.h"

#include <QtCore/QThread>
#include <QtCore/QtGlobal>

#include <system_error>

namespace vq {

CMacThread::~CMacThread()
{
    Dispose();
}

bool CMacThread::Run()
{
    // Assigning over a thread that was never joined would end the program.
    if (m_thread.joinable()) {
        qCWarning(lcCore, "CMacThread::Run: the thread object still holds a thread; not started again");
        return false;
    }
    try {
        m_thread = std::thread(&CMacThread::TaskProc, this);
    } catch (const std::system_error& error) {
        qCWarning(lcCore, "CMacThread::Run: the thread did not start: %s", error.what());
        return false;
    }
    // TaskProc takes this count back, so after Dispose another Run starts again from zero.
    m_started.release();
    return true;
}

void CMacThread::Dispose()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CMacThread::Detach()
{
    if (m_thread.joinable())
        m_thread.detach();
}

bool CMacThread::IsCurrent() const
{
    // After Detach m_thread holds the empty id, so this is false even on the detached thread.
    return m_thread.get_id() == std::this_thread::get_id();
}

void CMacThread::TaskProc(CMacThread* pThread)
{
    pThread->m_started.acquire();
    pThread->ThreadProc();
}

int CThread::GetNProcessors()
{
    return QThread::idealThreadCount();
}

bool CThread::Create(bool, unsigned int)
{
    return Run();
}

} // namespace vq
