#pragma once
// The modal progress dialog of long jobs. It holds what a job reports (position, message,
// done and cancel flags) and shows it while its modal loop runs; the job writes these values
// from its worker thread, the dialog reads them on its timer, so each of them is handed over
// atomically or under the message lock.

#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Threads/ProgressDlgBase.h"

#include <atomic>
#include <cstdint>

namespace vq {

class CProgressDlg : public CProgressDlgBase<CProgressDlg>
{
public:
    static constexpr unsigned int IDD = 309;
    // Below this position an estimate of the total time would be mostly noise.
    static constexpr double kMinPosForEstimate = 0.01;

    CProgressDlg();
    ~CProgressDlg() override;

    // Starts the clock of the time estimates, then runs as every progress dialog does.
    int DoModal();

    // The window layer's runner: the dialog widget's modal loop.
    static int RunWidget(CProgressDlg& dialog);

    // The texts the dialog shows for an elapsed time and a position: the elapsed time and,
    // above kMinPosForEstimate, the estimated total and remaining time (answers whether it
    // made the estimate), each as hours:minutes:seconds.
    static bool FormatTimes(uint32_t dwElapsedMs, double dPos, CString& strElapsed, CString& strTotal,
                            CString& strRemaining);

protected:
    double GetShownPos() const { return m_dShownPos.load(); }
    void SetShownPos(double dPos) { m_dShownPos.store(dPos); }

private:
    class CWidget;

    std::atomic<double> m_dShownPos{0.0};
    uint32_t m_dwStartTick = 0;
};

} // namespace vq
