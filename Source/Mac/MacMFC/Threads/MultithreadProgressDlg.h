#pragma once
// The progress dialog of a job split over several workers: a main message and one bar per
// worker. Like the single progress dialog it polls what the job reports on a timer and ends
// once the job is done.

#include "Mac/MacMFC/String.h"

#include <atomic>
#include <mutex>

namespace vq {

class CMultithreadProgressDlg
{
public:
    static constexpr int kTimerIntervalMs = 500;
    static constexpr int kBarRange = 1000;

    explicit CMultithreadProgressDlg(int nWorkers);
    virtual ~CMultithreadProgressDlg();
    CMultithreadProgressDlg(const CMultithreadProgressDlg&) = delete;
    CMultithreadProgressDlg& operator=(const CMultithreadProgressDlg&) = delete;

    // Runs the dialog modally until the done flag is seen on a timer tick; answers 0 then.
    int DoModal();

    // How DoModal shows the dialog: the window layer installs its runner when it starts
    // (AfxInstallWindowLayer). Without one, DoModal waits for the job and shows nothing.
    using ModalRunner = int (*)(CMultithreadProgressDlg& dialog);
    static void SetModalRunner(ModalRunner pfnRunner);
    // The window layer's runner: the dialog widget's modal loop.
    static int RunWidget(CMultithreadProgressDlg& dialog);

protected:
    // The position of one worker's bar, 0 to 1.
    virtual double GetWorkerPos(int nWorker) const;

    CString GetMainMessageText() const;
    void SetMainMessageText(const CString& strMessage);
    bool IsDone() const { return m_nDone.load() == 1; }
    void SetDone(int nDone) { m_nDone.store(nDone); }
    bool IsCancelled() const { return m_nCancel.load() != 0; }
    void SetCancelled(int nCancel) { m_nCancel.store(nCancel); }

private:
    class CWidget;
    static ModalRunner s_pfnModalRunner;

    int m_nDlgWorkers;
    mutable std::mutex m_messageMutex;
    CString m_strMainMessage;
    std::atomic<int> m_nDone{0};
    std::atomic<int> m_nCancel{0};
};

} // namespace vq
