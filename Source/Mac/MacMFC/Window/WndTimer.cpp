#include "Mac/MacMFC/Window/WndTimer.h"

#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtCore/QTimer>

namespace vq {

CWndTimer::CWndTimer(CWnd* pWnd, uint32_t nIDEvent) : m_wpWnd(pWnd->GetWeakPtr()), m_nIDEvent(nIDEvent) {}

CWndTimer::~CWndTimer() = default;

bool CWndTimer::SetTimer(uint32_t nElapse, TIMERPROC lpfnTimer)
{
    m_lpfnTimer = lpfnTimer;
    return InstallTimer(static_cast<int>(nElapse), static_cast<int>(nElapse)) && m_pTimer->isActive();
}

bool CWndTimer::InstallTimer(int, int nPeriod)
{
    m_pTimer = std::make_unique<QTimer>();
    // A window's timer keeps its interval to the millisecond: Qt's coarse default may stretch it
    // by 5 %, which a note preview of half a second would be heard to last 25 ms longer.
    m_pTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_pTimer.get(), &QTimer::timeout, this, &CWndTimer::PerformAction);
    m_pTimer->start(nPeriod);
    return true;
}

bool CWndTimer::RemoveTimer()
{
    m_pTimer.reset();
    return true;
}

int CWndTimer::GetInterval() const
{
    return m_pTimer != nullptr && m_pTimer->isActive() ? m_pTimer->interval() : -1;
}

void CWndTimer::PerformAction()
{
    // A tick that arrives after its timer was killed, or its window deleted, does nothing.
    std::weak_ptr<CWndTimer> wpTimer = m_weakFactory.GetWeakPtr();
    std::weak_ptr<CWnd> wpWnd = m_wpWnd;
    const uint32_t nIDEvent = m_nIDEvent;
    auto tick = [wpTimer, wpWnd, nIDEvent]() {
        const std::shared_ptr<CWnd> spWnd = wpWnd.lock();
        if (!spWnd || wpTimer.expired())
            return;
        spWnd->OnTimer(nIDEvent);
    };
    QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>(std::move(tick)));
}

} // namespace vq
