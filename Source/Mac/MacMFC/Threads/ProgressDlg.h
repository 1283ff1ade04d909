#pragma once
// The modal progress dialog of long jobs. It holds what a job reports (position, message,
// done and cancel flags) and shows it while its modal loop runs; the job writes these values
// from its worker thread, the dialog reads them on its timer, so each of them is handed over
// atomically or under the message lock.

#include "Mac/MacMFC/String.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace vq {

class CProgressDlg
{
public:
    static constexpr unsigned int IDD = 309;
    static constexpr int kTimerIntervalMs = 500;
    static constexpr int kBarRange = 1000;
    // Below this position an estimate of the total time would be mostly noise.
    static constexpr double kMinPosForEstimate = 0.01;

    CProgressDlg();
    virtual ~CProgressDlg();
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    // Runs the dialog modally on the user-interface thread until the done flag is seen on a
    // timer tick; answers 0 then.
    int DoModal();

    // How DoModal shows the dialog: the window layer installs its runner when it starts
    // (AfxInstallWindowLayer). Without one, DoModal waits for the job and shows nothing.
    using ModalRunner = int (*)(CProgressDlg& dialog);
    static void SetModalRunner(ModalRunner pfnRunner);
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
    CString GetMessageText() const;
    void SetMessageText(const CString& strMessage);
    bool IsDone() const { return m_nDone.load() == 1; }
    void SetDone(int nDone) { m_nDone.store(nDone); }
    bool IsCancelled() const { return m_nCancel.load() != 0; }
    void SetCancelled(int nCancel) { m_nCancel.store(nCancel); }

private:
    class CWidget;
    static ModalRunner s_pfnModalRunner;

    std::atomic<double> m_dShownPos{0.0};
    mutable std::mutex m_messageMutex;
    CString m_strMessage;
    std::atomic<int> m_nDone{0};
    std::atomic<int> m_nCancel{0};
    uint32_t m_dwStartTick = 0;
};

} // namespace vq
