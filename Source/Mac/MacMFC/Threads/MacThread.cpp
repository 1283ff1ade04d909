#include "Mac/MacMFC/Threads/MacThread.h"
#include "Mac/MacMFC/CoreLogging.h"

#include <QtCore/QThread>
#include <QtCore/QtGlobal>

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
    m_thread = std::thread(&CMacThread::TaskProc, this);
    return true;
}

void CMacThread::Dispose()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CMacThread::TaskProc(CMacThread* pThread)
{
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
