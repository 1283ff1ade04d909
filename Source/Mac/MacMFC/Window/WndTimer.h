#pragma once
// The timer behind a window's SetTimer: a Qt timer whose every expiry calls the window's
// OnTimer with the timer's id in a later turn of the event loop, for as long as both the
// window object and the timer live.

#include "Mac/MacMFC/Threads/WeakPtrFactory.h"

#include <cstdint>
#include <memory>

class QTimer;
class QWidget;

namespace vq {

class CWnd;

// The callback a Windows timer may name; the window's OnTimer is called instead.
using TIMERPROC = void (*)(QWidget* hWnd, uint32_t nMsg, uint64_t nIDEvent, uint32_t dwTime);

class CWndTimer
{
public:
    CWndTimer(CWnd* pWnd, uint32_t nIDEvent);
    ~CWndTimer();
    CWndTimer(const CWndTimer&) = delete;
    CWndTimer& operator=(const CWndTimer&) = delete;

    // Starts the timer with the interval in milliseconds; true when it runs.
    bool SetTimer(uint32_t nElapse, TIMERPROC lpfnTimer);

    uint32_t GetID() const { return m_nIDEvent; }
    // The interval of the running timer in milliseconds; -1 when it does not run.
    int GetInterval() const;

private:
    void PostTick();

    std::weak_ptr<CWnd> m_wpWnd;
    uint32_t m_nIDEvent;
    std::unique_ptr<QTimer> m_pTimer;
    WeakPtrFactory<CWndTimer> m_weakFactory{this};
};

} // namespace vq
