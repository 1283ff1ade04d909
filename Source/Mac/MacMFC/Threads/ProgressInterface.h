#pragma once
// A long job on a worker thread behind the modal progress dialog. The job reports its
// progress through nested ranges of steps and polls for cancellation.

#include "Mac/MacMFC/Threads/MacThread.h"
#include "Mac/MacMFC/Threads/ProgressDlg.h"

#include <atomic>
#include <functional>
#include <vector>

namespace vq {

class CProgressInterface;

// The worker of a progress interface.
class CMacProgressThread : public CMacThread
{
public:
    ~CMacProgressThread() override;

    void SetInterface(CProgressInterface* pInterface) { m_pInterface = pInterface; }
    // Runs the job on the calling thread.
    void RunSync() { ThreadProc(); }
    void ThreadProc() override;

private:
    CProgressInterface* m_pInterface = nullptr;
};

class CProgressInterface : public CProgressDlg
{
public:
    using JobFunction = std::function<bool(CProgressInterface*)>;
    // Nonzero counts as success.
    using JobProc = int (*)(CProgressInterface*, void*);

    // The flag has no effect.
    CProgressInterface(JobFunction job, bool bFlag);
    CProgressInterface(JobProc pfnJob, void* pUserData, bool bFlag);
    // Waits for the job when it is still running.
    ~CProgressInterface() override;

    // Runs the job once and answers its result. A job without function fails.
    bool Run();

    // Job side; these may be called from the worker thread.
    void Reset();
    void BeginSubproces(int nSteps);
    void EndSubproces();
    void Step(int nCount = 1);
    void SetSubprogressPos(int nStep);
    void SetPos();
    void SetMessage(const char* lpszMessage);
    void SetMessage(unsigned int nIDMessage);
    // The message last set; a job started with its file path there reads it back.
    using CProgressDlg::GetMessageText;
    bool WasCancel() const { return IsCancelled(); }
    void Cancel() { SetCancelled(1); }

    // A pointer a job hands back to its caller, who clears it before Run and reads it after.
    void SetResult(void* pResult) { m_pResult.store(pResult); }
    void* GetResult() const { return m_pResult.load(); }

    // The position last shown, 0 to 1 over the whole job; safe from any thread.
    double GetPos() const { return GetShownPos(); }

    // While set, Run runs the job on the calling thread and shows no dialog.
    static bool sWorkSyncAndDontShowProgress;

private:
    friend class CMacProgressThread;

    // One open range of steps.
    struct Level
    {
        double dPos;
        double dStepWidth;
        double dBase;
        int nSteps;
        int nCurrentStep;
    };

    CMacProgressThread m_thread;
    JobFunction m_job;
    // The range the job is in now; only the job's thread touches it while the job runs.
    Level m_level{};
    std::vector<Level> m_savedLevels;
    bool m_bResult = false;
    bool m_bFlag;
    std::atomic<void*> m_pResult{nullptr};
};

} // namespace vq
