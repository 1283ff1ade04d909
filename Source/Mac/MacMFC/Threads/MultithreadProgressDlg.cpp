#include "Mac/MacMFC/Threads/MultithreadProgressDlg.h"

#include "Mac/MacMFC/Threads/ProgressDialogWidget.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

#include <vector>

namespace vq {

class CMultithreadProgressDlg::CWidget : public CProgressDialogWidget
{
public:
    explicit CWidget(CMultithreadProgressDlg& owner)
        : CProgressDialogWidget(QStringLiteral("multithreadProgressDialog")), m_owner(owner)
    {
        auto* pLayout = new QVBoxLayout(this);
        m_pMessage = CreateMessageLabel();
        pLayout->addWidget(m_pMessage);
        for (int i = 0; i < owner.m_nDlgWorkers; ++i) {
            QProgressBar* pBar = CreateBar(kBarRange);
            pLayout->addWidget(pBar);
            m_bars.push_back(pBar);
        }
        pLayout->addWidget(CreateCancelButton());
    }

protected:
    void Show() override
    {
        m_pMessage->setText(m_owner.GetMainMessageText());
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

CMultithreadProgressDlg::CMultithreadProgressDlg(int nWorkers) : m_nDlgWorkers(nWorkers)
{
}

CMultithreadProgressDlg::~CMultithreadProgressDlg() = default;

int CMultithreadProgressDlg::DoModal()
{
    CWidget widget(*this);
    return widget.Run(kTimerIntervalMs);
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
