#pragma once
// What the two progress dialogs share: the message and the done and cancel flags that a job
// writes from its worker thread and the dialog reads on its timer (each handed over atomically
// or under the message lock), and the modal run. DIALOG is the dialog class itself, which the
// window layer's runner shows.

#include "Mac/MacMFC/String.h"

#include <atomic>
#include <functional>
#include <mutex>

namespace vq {

// What a progress dialog does in a program without windows: it waits until the job sets the
// done flag to 1, keeping the calling thread's events flowing for the tasks the job posts to it.
// The wait sleeps until an event comes or the job ends: it hands listen the call that wakes it,
// which the job's end makes, and takes it back (listen with an empty call) before it returns.
void WaitForProgressJob(const std::atomic<int>& nDone, const std::function<void(std::function<void()>)>& listen);

template <class DIALOG>
class CProgressDlgBase
{
public:
    static constexpr int kTimerIntervalMs = 500;
    static constexpr int kBarRange = 1000;

    virtual ~CProgressDlgBase() = default;
    CProgressDlgBase(const CProgressDlgBase&) = delete;
    CProgressDlgBase& operator=(const CProgressDlgBase&) = delete;

    // Runs the dialog modally on the user-interface thread until the done flag is seen on a
    // timer tick; answers 0 then.
    int DoModal()
    {
        if (s_pfnModalRunner != nullptr)
            return s_pfnModalRunner(static_cast<DIALOG&>(*this));
        WaitForProgressJob(m_nDone, [this](std::function<void()> wake) { SetDoneListener(std::move(wake)); });
        return 0;
    }

    // How DoModal shows the dialog: the window layer installs its runner when it starts
    // (AfxInstallWindowLayer). Without one, DoModal waits for the job and shows nothing.
    using ModalRunner = int (*)(DIALOG& dialog);
    static void SetModalRunner(ModalRunner pfnRunner) { s_pfnModalRunner = pfnRunner; }

protected:
    CProgressDlgBase() = default;

    CString GetMessageText() const
    {
        std::lock_guard<std::mutex> lock(m_messageMutex);
        return m_strMessage;
    }
    void SetMessageText(const CString& strMessage)
    {
        std::lock_guard<std::mutex> lock(m_messageMutex);
        m_strMessage = strMessage;
    }
    bool IsDone() const { return m_nDone.load() == 1; }
    // Called on the worker thread when its job ends; tells the shown dialog at once rather
    // than at its next tick.
    void SetDone(int nDone)
    {
        m_nDone.store(nDone);
        m_nDone.notify_all();
        if (nDone == 1) {
            std::lock_guard<std::mutex> lock(m_listenerMutex);
            if (m_doneListener)
                m_doneListener();
        }
    }
    // The shown dialog's (or the windowless wait's) hook for the job's end, called on the worker
    // thread; the dialog clears it before it goes.
    void SetDoneListener(std::function<void()> listener)
    {
        std::lock_guard<std::mutex> lock(m_listenerMutex);
        m_doneListener = std::move(listener);
    }
    bool IsCancelled() const { return m_nCancel.load() != 0; }
    void SetCancelled(int nCancel) { m_nCancel.store(nCancel); }

private:
    static inline ModalRunner s_pfnModalRunner = nullptr;

    mutable std::mutex m_messageMutex;
    CString m_strMessage;
    std::atomic<int> m_nDone{0};
    std::mutex m_listenerMutex;
    std::function<void()> m_doneListener;
    std::atomic<int> m_nCancel{0};
};

} // namespace vq
