/*
 * Keeps a modal window open until its job is done. Run starts a timer and the event loop; a timer
 * pass or a call queued by NotifyJobEnded then ends the loop with 0. Cancelling only asks the job
 * to stop, and the window waits until IsJobDone is true.
 */
#include "Mac/MacMFC/Dialog/ProgressDialogWidget.h"

#include <QtCore/QMetaObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace vq {

CProgressDialogWidget::CProgressDialogWidget(const QString& strObjectName) : QDialog(nullptr)
{
    setObjectName(strObjectName);
    setModal(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
}

int CProgressDialogWidget::Run(int nTimerIntervalMs)
{
    Show();
    m_timer.start(nTimerIntervalMs);
    // A job that ended before the window listened is seen by the first pass of the loop.
    if (IsJobDone())
        NotifyJobEnded();
    const int nResult = exec();
    m_timer.stop();
    return nResult;
}

void CProgressDialogWidget::NotifyJobEnded()
{
    // A queued call on this object is dropped should the window go first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Both are checked when the queued call runs, because a timer pass may already have
            // closed the window.
            if (IsJobDone() && isVisible())
                done(0);
        },
        Qt::QueuedConnection);
}

void CProgressDialogWidget::reject()
{
    // The base reject is not called, so Escape requests a cancel but leaves the window open.
    OnCancel();
}

QLabel* CProgressDialogWidget::CreateMessageLabel()
{
    auto* pMessage = new QLabel(this);
    pMessage->setObjectName(QStringLiteral("message"));
    pMessage->setWordWrap(true);
    pMessage->setMinimumWidth(320);
    return pMessage;
}

QProgressBar* CProgressDialogWidget::CreateBar(int nRange)
{
    auto* pBar = new QProgressBar(this);
    pBar->setRange(0, nRange);
    pBar->setTextVisible(false);
    return pBar;
}

QDialogButtonBox* CProgressDialogWidget::CreateCancelButton()
{
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_pCancel = pButtons->button(QDialogButtonBox::Cancel);
    m_pCancel->setAutoDefault(false);
    m_pCancel->setDefault(false);
    connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    return pButtons;
}

int CProgressDialogWidget::BarValue(double dPos, int nRange)
{
    // Written as a negation so that NaN also gives 0. With a range of 200, position 0.504 gives
    // 100.8, cut to 100.
    if (!(dPos > 0.0))
        return 0;
    if (dPos >= 1.0)
        return nRange;
    return static_cast<int>(dPos * nRange);
}

void CProgressDialogWidget::keyPressEvent(QKeyEvent* pEvent)
{
    // Swallowed here so that QDialog does not press a default button; other keys, Escape included,
    // keep their usual handling.
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        pEvent->accept();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

void CProgressDialogWidget::OnTimer()
{
    Show();
    if (IsJobDone())
        done(0);
}

void CProgressDialogWidget::OnCancel()
{
    // Disabling the button stops further clicks, but Escape still arrives through reject, so
    // CancelJob can be called more than once.
    CancelJob();
    if (m_pCancel != nullptr)
        m_pCancel->setEnabled(false);
}

} // namespace vq
