#pragma once
// The timer behind a window's SetTimer: a Qt timer whose every expiry calls the window's
// OnTimer with the timer's id in a later turn of the event loop, for as long as both the
// window object and the timer live.

#include "Mac/MacMFC/Threads/MacTimer.h"
#include "Mac/MacMFC/Threads/WeakPtrFactory.h"

#include <QtCore/QObject>

#include <cstdint>
#include <memory>

class QTimer;
class QWidget;

namespace vq {

class CWnd;

// The callback a Windows timer may name; the window's OnTimer is called instead.
using TIMERPROC = void (*)(QWidget* hWnd, uint32_t nMsg, uint64_t nIDEvent, uint32_t dwTime);

class CWndTimer : public QObject, public CMacTimer
{
public:
    CWndTimer(CWnd* pWnd, uint32_t nIDEvent);
    ~CWndTimer() override;

    // Keeps the callback and starts the timer with the interval in milliseconds; true when it
    // runs.
    bool SetTimer(uint32_t nElapse, TIMERPROC lpfnTimer);

    // A new repeating Qt timer of nPeriod ms in place of the previous one; the delay is the
    // period.
    bool InstallTimer(int nDelay, int nPeriod) override;
    bool RemoveTimer() override;
    // Posts one OnTimer call for the window.
    void PerformAction() override;

    uint32_t GetID() const { return m_nIDEvent; }
    // The interval of the running timer in milliseconds; -1 when it does not run.
    int GetInterval() const;

private:
    std::weak_ptr<CWnd> m_wpWnd;
    uint32_t m_nIDEvent;
    TIMERPROC m_lpfnTimer = nullptr;
    std::unique_ptr<QTimer> m_pTimer;
    WeakPtrFactory<CWndTimer> m_weakFactory{this};
};

} // namespace vq
