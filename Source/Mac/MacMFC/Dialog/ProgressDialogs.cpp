/*
 * Builds the two modal progress windows: one with a single bar and three time rows, one with a bar
 * per worker. RunWidget puts the widget on the stack and calls Run, which polls the job through
 * Show, IsJobDone and CancelJob; these hand everything on to the owner dialog. The owner's done
 * listener is tied to the widget's life: the constructor sets it as its last step and the
 * destructor clears it.
 */
#include "Mac/MacMFC/Dialog/ProgressDialogWidget.h"
#include "Mac/MacMFC/Threads/MultithreadProgressDlg.h"
#include "Mac/MacMFC/Threads/ProgressDlg.h"
#include "Mac/MacMFC/WinApi/WinApi.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

#include <vector>

// The widgets of the two progress dialogs; the dialogs' job-side state lives in the core.

namespace vq {

namespace {

// Qt looks a translation up by this context and the English text together; changing either one
// loses the translation and shows the English text.
QString Caption(const char* pszText)
{
    return QCoreApplication::translate("vq::CProgressDlg", pszText);
}

} // namespace

class CProgressDlg::CWidget : public CProgressDialogWidget
{
public:
    // The owner is held by reference, so it must outlive the widget.
    explicit CWidget(CProgressDlg& owner) : CProgressDialogWidget(QStringLiteral("progressDialog")), m_owner(owner)
    {
        m_pMessage = CreateMessageLabel();

        m_pBar = CreateBar(kBarRange);
        m_pBar->setObjectName(QStringLiteral("bar"));

        auto* pTimes = new QGridLayout;
        m_pElapsed = AddTimeRow(pTimes, 0, Caption("Elapsed time:"), QStringLiteral("elapsed"));
        m_pTotal = AddTimeRow(pTimes, 1, Caption("Estimated total time:"), QStringLiteral("total"));
        m_pRemaining = AddTimeRow(pTimes, 2, Caption("Remaining time:"), QStringLiteral("remaining"));

        // Made with the widget as parent, this layout takes over pTimes when it is added, so
        // neither layout is deleted by hand.
        auto* pLayout = new QVBoxLayout(this);
        pLayout->addWidget(m_pMessage);
        pLayout->addWidget(m_pBar);
        pLayout->addLayout(pTimes);
        pLayout->addWidget(CreateCancelButton());
        // Set last, when all labels and bars exist, since a worker may call it from then on.
        m_owner.SetDoneListener([this] { NotifyJobEnded(); });
    }
    // The listener captures this; left in place, a job ending later would call into a destroyed
    // widget.
    ~CWidget() override { m_owner.SetDoneListener(nullptr); }

protected:
    void Show() override
    {
        // Read once, so that the bar and the times of one pass come from the same position.
        const double dPos = m_owner.GetShownPos();
        m_pBar->setValue(BarValue(dPos, kBarRange));
        m_pMessage->setText(m_owner.GetMessageText());
        CString strElapsed, strTotal, strRemaining;
        // Elapsed time is shown on each pass. Without an estimate the total and remaining labels
        // keep their last text, which is empty at the start.
        const bool bEstimated =
            FormatTimes(GetTickCount() - m_owner.m_dwStartTick, dPos, strElapsed, strTotal, strRemaining);
        m_pElapsed->setText(strElapsed);
        if (bEstimated) {
            m_pTotal->setText(strTotal);
            m_pRemaining->setText(strRemaining);
        }
    }

    bool IsJobDone() const override { return m_owner.IsDone(); }
    void CancelJob() override { m_owner.SetCancelled(1); }

private:
    // Answers the value label, empty until Show fills it; the object name goes to that label and
    // not to the caption.
    QLabel* AddTimeRow(QGridLayout* pGrid, int nRow, const QString& strCaption, const QString& strName)
    {
        pGrid->addWidget(new QLabel(strCaption, this), nRow, 0);
        auto* pValue = new QLabel(this);
        pValue->setObjectName(strName);
        pGrid->addWidget(pValue, nRow, 1);
        return pValue;
    }

    CProgressDlg& m_owner;
    QLabel* m_pMessage = nullptr;
    QProgressBar* m_pBar = nullptr;
    QLabel* m_pElapsed = nullptr;
    QLabel* m_pTotal = nullptr;
    QLabel* m_pRemaining = nullptr;
};

int CProgressDlg::RunWidget(CProgressDlg& dialog)
{
    // A local object, so its destructor has cleared the listener before the result reaches the
    // caller.
    CWidget widget(dialog);
    return widget.Run(kTimerIntervalMs);
}

class CMultithreadProgressDlg::CWidget : public CProgressDialogWidget
{
public:
    explicit CWidget(CMultithreadProgressDlg& owner)
        : CProgressDialogWidget(QStringLiteral("multithreadProgressDialog")), m_owner(owner)
    {
        auto* pLayout = new QVBoxLayout(this);
        m_pMessage = CreateMessageLabel();
        pLayout->addWidget(m_pMessage);
        // Bar i belongs to worker i. The count is read just once, so m_nDlgWorkers must be final
        // before RunWidget; with 0 workers only the message and the button appear.
        for (int i = 0; i < owner.m_nDlgWorkers; ++i) {
            QProgressBar* pBar = CreateBar(kBarRange);
            pLayout->addWidget(pBar);
            m_bars.push_back(pBar);
        }
        pLayout->addWidget(CreateCancelButton());
        m_owner.SetDoneListener([this] { NotifyJobEnded(); });
    }
    ~CWidget() override { m_owner.SetDoneListener(nullptr); }

protected:
    void Show() override
    {
        m_pMessage->setText(m_owner.GetMessageText());
        for (int i = 0; i < static_cast<int>(m_bars.size()); ++i)
            m_bars[static_cast<size_t>(i)]->setValue(BarValue(m_owner.GetWorkerPos(i), kBarRange));
    }

    bool IsJobDone() const override { return m_owner.IsDone(); }
    void CancelJob() override { m_owner.SetCancelled(1); }

private:
    CMultithreadProgressDlg& m_owner;
    QLabel* m_pMessage = nullptr;
    std::vector<QProgressBar*> m_bars;
};

int CMultithreadProgressDlg::RunWidget(CMultithreadProgressDlg& dialog)
{
    CWidget widget(dialog);
    return widget.Run(kTimerIntervalMs);
}

} // namespace vq
