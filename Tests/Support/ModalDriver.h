#pragma once
// Drives a modal dialog from a test: the steps run one by one, each on a timer tick at which a
// modal widget is showing, with that widget. A dialog still showing when the time is up is
// ended with kTimedOut, so that a test that expects it to end fails instead of hanging.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <deque>
#include <functional>
#include <utility>

namespace vq::test {

class ModalDriver
{
public:
    static constexpr int kTimedOut = -99;
    using Step = std::function<void(QDialog*)>;

    explicit ModalDriver(std::deque<Step> steps, int nTimeoutMs = 5000) : m_steps(std::move(steps))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, nTimeoutMs] { Tick(nTimeoutMs); });
        m_timer.start();
    }
    ~ModalDriver() { m_timer.stop(); }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // Steps that found a modal widget and ran.
    int StepsRun() const { return m_nRun; }
    bool TimedOut() const { return m_bTimedOut; }

private:
    void Tick(int nTimeoutMs)
    {
        m_nElapsed += m_timer.interval();
        auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (pDialog != nullptr && !m_steps.empty()) {
            Step step = std::move(m_steps.front());
            m_steps.pop_front();
            ++m_nRun;
            step(pDialog);
            return;
        }
        if (pDialog != nullptr && m_nElapsed > nTimeoutMs) {
            m_bTimedOut = true;
            pDialog->done(kTimedOut);
        }
    }

    QTimer m_timer;
    std::deque<Step> m_steps;
    int m_nRun = 0;
    int m_nElapsed = 0;
    bool m_bTimedOut = false;
};

} // namespace vq::test
