#include "Mac/MacMFC/Threads/MultithreadProgressDlg.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <vector>

namespace vq {

namespace {

int BarValue(double dPos)
{
    if (!(dPos > 0.0))
        return 0;
    if (dPos >= 1.0)
        return CMultithreadProgressDlg::kBarRange;
    return static_cast<int>(dPos * CMultithreadProgressDlg::kBarRange);
}

} // namespace

class CMultithreadProgressDlg::CWidget : public QDialog
{
public:
    explicit CWidget(CMultithreadProgressDlg& owner) : QDialog(nullptr), m_owner(owner)
    {
        setObjectName(QStringLiteral("multithreadProgressDialog"));
        setModal(true);

        auto* pLayout = new QVBoxLayout(this);
        m_pMessage = new QLabel(this);
        m_pMessage->setObjectName(QStringLiteral("message"));
        m_pMessage->setWordWrap(true);
        m_pMessage->setMinimumWidth(320);
        pLayout->addWidget(m_pMessage);
        for (int i = 0; i < owner.m_nDlgWorkers; ++i) {
            auto* pBar = new QProgressBar(this);
            pBar->setRange(0, kBarRange);
            pBar->setTextVisible(false);
            pLayout->addWidget(pBar);
            m_bars.push_back(pBar);
        }

        auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        m_pCancel = pButtons->button(QDialogButtonBox::Cancel);
        m_pCancel->setAutoDefault(false);
        m_pCancel->setDefault(false);
        connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
        pLayout->addWidget(pButtons);

        connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
    }

    int Run()
    {
        Show();
        m_timer.start(kTimerIntervalMs);
        const int nResult = exec();
        m_timer.stop();
        return nResult;
    }

    // Escape and the window's close button cancel like the Cancel button; the dialog stays
    // until the job has ended.
    void reject() override { OnCancel(); }

protected:
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
            pEvent->accept();
            return;
        }
        QDialog::keyPressEvent(pEvent);
    }

private:
    void Show()
    {
        m_pMessage->setText(m_owner.GetMainMessageText());
        for (int i = 0; i < static_cast<int>(m_bars.size()); ++i)
            m_bars[static_cast<size_t>(i)]->setValue(BarValue(m_owner.GetWorkerPos(i)));
    }

    void OnTimer()
    {
        Show();
        if (m_owner.IsDone())
            done(0);
    }

    void OnCancel()
    {
        m_owner.SetCancelled(1);
        m_pCancel->setEnabled(false);
    }

    CMultithreadProgressDlg& m_owner;
    QTimer m_timer;
    QLabel* m_pMessage = nullptr;
    std::vector<QProgressBar*> m_bars;
    QPushButton* m_pCancel = nullptr;
};

CMultithreadProgressDlg::CMultithreadProgressDlg(int nWorkers) : m_nDlgWorkers(nWorkers)
{
}

CMultithreadProgressDlg::~CMultithreadProgressDlg() = default;

int CMultithreadProgressDlg::DoModal()
{
    CWidget widget(*this);
    return widget.Run();
}

double CMultithreadProgressDlg::GetWorkerPos(int) const
{
    return 0.0;
}

CString CMultithreadProgressDlg::GetMainMessageText() const
{
    std::lock_guard<std::mutex> lock(m_messageMutex);
    return m_strMainMessage;
}

void CMultithreadProgressDlg::SetMainMessageText(const CString& strMessage)
{
    std::lock_guard<std::mutex> lock(m_messageMutex);
    m_strMainMessage = strMessage;
}

} // namespace vq
