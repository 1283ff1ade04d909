/*
 * Runs a caller's function on the application object's thread and blocks the caller until a shared
 * Request reports the outcome. Run queues the Request and posts a task, which marks it done and
 * stores any exception; SetRunning(false) instead cancels those still unfinished. The member mutex
 * guards the running flag and the waiting list, each Request's own mutex guards its result, and
 * the two are never held together. Run throws until SetRunning(true) has been called.
 */
#include "UI/Startup/MainThreadHandOver.h"

#include "Mac/MacMFC/Threads/PostedTask.h"
#include "UI/VelzaQuorn4App.h"

#include <QtCore/QCoreApplication>

namespace vq {

namespace {

constexpr const char* kNotRunning = "The user-interface thread no longer runs tasks";

} // namespace

void MainThreadHandOver::SetRunning(bool bRunning)
{
    std::list<std::shared_ptr<Request>> released;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bRunning = bRunning;
        // Taking the whole list under the lock lets the requests be signalled after it is
        // released, while woken callers take the same lock to remove themselves.
        if (!bRunning)
            released.swap(m_waiting);
    }
    for (const std::shared_ptr<Request>& pRequest : released) {
        std::lock_guard<std::mutex> lock(pRequest->mutex);
        // A request that has already finished keeps its result.
        if (!pRequest->bDone)
            pRequest->bCancelled = true;
        pRequest->signal.notify_all();
    }
}

bool MainThreadHandOver::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bRunning;
}

size_t MainThreadHandOver::GetWaitingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiting.size();
}

void MainThreadHandOver::Run(const std::function<void()>& function)
{
    auto pRequest = std::make_shared<Request>();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Check and insertion share one lock, so a concurrent switch-off either refuses this
        // request or finds it in the list to release.
        if (!m_bRunning)
            throw CMainThreadUnavailable(kNotRunning);
        m_waiting.push_back(pRequest);
    }
    const std::function<void()>* pFunction = &function;
    // Qt owns the posted event. The task holds its own reference to the Request, which therefore
    // survives a caller that left early. Run must not be called on the thread that processes these
    // events, as it would wait for itself.
    QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>([pRequest, pFunction] {
                                    {
                                        // A released caller has returned: its function is gone.
                                        std::lock_guard<std::mutex> lock(pRequest->mutex);
                                        if (pRequest->bCancelled)
                                            return;
                                    }
                                    // The caller is released however the function ends.
                                    struct Release
                                    {
                                        Request& request;
                                        std::exception_ptr error;
                                        ~Release()
                                        {
                                            std::lock_guard<std::mutex> lock(request.mutex);
                                            request.error = error;
                                            request.bDone = true;
                                            request.signal.notify_all();
                                        }
                                    } release{*pRequest, nullptr};
                                    try {
                                        (*pFunction)();
                                    } catch (...) {
                                        // Kept until the destructor, which publishes the error and
                                        // bDone under one lock.
                                        release.error = std::current_exception();
                                    }
                                }),
                                Qt::NormalEventPriority);

    std::unique_lock<std::mutex> lock(pRequest->mutex);
    // The predicate covers spurious wake-ups and a task that ended before the wait began.
    pRequest->signal.wait(lock, [&pRequest] { return pRequest->bDone || pRequest->bCancelled; });
    const bool bDone = pRequest->bDone;
    const std::exception_ptr error = pRequest->error;
    lock.unlock();
    {
        std::lock_guard<std::mutex> listLock(m_mutex);
        // Does nothing if SetRunning already emptied the list.
        m_waiting.remove(pRequest);
    }
    if (!bDone)
        throw CMainThreadUnavailable(kNotRunning);
    if (error)
        std::rethrow_exception(error);
}

} // namespace vq
