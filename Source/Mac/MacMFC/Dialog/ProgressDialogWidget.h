#pragma once
// The Qt window behind the modal progress dialogs. It exists only for the time of one modal
// loop: it polls what the job reports on a timer, shows it, and ends the loop once the job is
// done. Escape, the window's close button and the Cancel button all ask the job to stop; the
// window itself stays until the job has ended. Return never ends it. The job's end also ends
// the loop at once, through a queued call from the worker; the timer only moves the bar.

#include <QtCore/QTimer>
#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QKeyEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QString;

namespace vq {

class CProgressDialogWidget : public QDialog
{
public:
    // Shows the job's state, then polls it every nTimerIntervalMs until it is done; answers 0.
    int Run(int nTimerIntervalMs);

    void reject() override;
    // The job has ended: ends the loop from the event queue. Safe to call from any thread
    // while the window exists.
    void NotifyJobEnded();

protected:
    explicit CProgressDialogWidget(const QString& strObjectName);

    virtual void Show() = 0;
    virtual bool IsJobDone() const = 0;
    virtual void CancelJob() = 0;

    QLabel* CreateMessageLabel();
    QProgressBar* CreateBar(int nRange);
    QDialogButtonBox* CreateCancelButton();

    // The bar's value for a position; a position the job pushed past the whole, or one made
    // of no steps at all, still gives a value inside the bar's range.
    static int BarValue(double dPos, int nRange);

    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void OnTimer();
    void OnCancel();

    QTimer m_timer;
    QPushButton* m_pCancel = nullptr;
};

} // namespace vq
