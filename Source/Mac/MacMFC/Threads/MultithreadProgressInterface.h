#pragma once
// A job whose work is spread over several workers, each reporting through its own child
// progress interface, behind one dialog with a bar per worker.

#include "Mac/MacMFC/Threads/MacThread.h"
#include "Mac/MacMFC/Threads/MultithreadProgressDlg.h"

#include <memory>
#include <vector>

namespace vq {

class CMultithreadProgressInterface;
class CProgressInterface;

// The thread that runs the job of a multi-worker progress interface.
class CMProgressThread : public CMacThread
{
public:
    ~CMProgressThread() override;

    void SetInterface(CMultithreadProgressInterface* pInterface) { m_pInterface = pInterface; }
    void ThreadProc() override;

private:
    CMultithreadProgressInterface* m_pInterface = nullptr;
};

class CMultithreadProgressInterface : public CMultithreadProgressDlg
{
public:
    using JobProc = int (*)(CMultithreadProgressInterface*, void*);

    CMultithreadProgressInterface(int nWorkers, int nTasks, JobProc pfnJob, void* pUserData);
    ~CMultithreadProgressInterface() override;

    // Runs the job on its own thread behind the modal dialog and answers its result; a job
    // without function fails with 0.
    int Run();

    // (finished tasks + the workers' positions) / tasks.
    double GetPos() const;
    // Starts a new task on a worker: its child starts from nothing.
    void BeginTask(int nWorker);
    void SetMainMessage(const char* lpszMessage);
    void SetMainMessage(unsigned int nIDMessage);
    bool WasCancel() const { return IsCancelled(); }
    void Cancel();

protected:
    double GetWorkerPos(int nWorker) const override;

private:
    friend class CMProgressThread;

    std::vector<std::unique_ptr<CProgressInterface>> m_children;
    int m_nWorkers;
    int m_nTasks;
    int m_nFinishedTasks = 0;
    CMProgressThread m_thread;
    JobProc m_pfnJob;
    void* m_pUserData;
    int m_nResult = 0;
};

} // namespace vq
