#pragma once
// A minimal thread class over the standard library's threads, and the framework's thread
// class on top of it.

#include <semaphore>
#include <thread>

namespace vq {

class CMacThread
{
public:
    CMacThread() = default;
    // Joins the thread. A subclass whose ThreadProc uses its own members must call Dispose
    // in its destructor, before those members go.
    virtual ~CMacThread();
    CMacThread(const CMacThread&) = delete;
    CMacThread& operator=(const CMacThread&) = delete;

    // Starts the thread on ThreadProc. A thread object that still holds a thread is not
    // started again: that answers false.
    bool Run();
    // Joins the thread when one was started.
    void Dispose();
    // Lets the thread run on without this object; for a thread that ends the object itself.
    void Detach();
    // True on the object's own thread.
    bool IsCurrent() const;
    // The system's handle of the running thread, for its scheduling.
    std::thread::native_handle_type GetNativeHandle() { return m_thread.native_handle(); }

    static void TaskProc(CMacThread* pThread);

    // The body of the thread.
    virtual void ThreadProc() = 0;

private:
    std::thread m_thread;
    // ThreadProc waits for it, so that it sees its own thread in m_thread.
    std::binary_semaphore m_started{0};
};

class CThread : public CMacThread
{
public:
    static int GetNProcessors();

    // The suspend flag and the stack size have no effect on this platform.
    bool Create(bool bSuspended = false, unsigned int nStackSize = 0);
};

} // namespace vq
