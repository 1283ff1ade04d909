#pragma once
// The progress dialog of a job split over several workers: a main message and one bar per
// worker. Like the single progress dialog it polls what the job reports on a timer and ends
// once the job is done.

#include "Mac/MacMFC/Threads/ProgressDlgBase.h"

namespace vq {

class CMultithreadProgressDlg : public CProgressDlgBase<CMultithreadProgressDlg>
{
public:
    explicit CMultithreadProgressDlg(int nWorkers);
    ~CMultithreadProgressDlg() override;

    // The window layer's runner: the dialog widget's modal loop.
    static int RunWidget(CMultithreadProgressDlg& dialog);

protected:
    // The position of one worker's bar, 0 to 1.
    virtual double GetWorkerPos(int nWorker) const;

private:
    class CWidget;

    int m_nDlgWorkers;
};

} // namespace vq
