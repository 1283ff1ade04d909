#include "Mac/MacMFC/Threads/ProgressDlg.h"

#include "Mac/MacMFC/Threads/ProgressDialogWidget.h"
#include "Mac/MacMFC/WinApi/WinApi.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

QString Caption(const char* pszText)
{
    return QCoreApplication::translate("vq::CProgressDlg", pszText);
}

CString FormatHms(long long nMs)
{
    const long long nSeconds = nMs / 1000;
    CString str;
    str.Format("%02i:%02i:%02i", static_cast<int>(nSeconds / 3600), static_cast<int>(nSeconds / 60 % 60),
               static_cast<int>(nSeconds % 60));
    return str;
}

} // namespace

class CProgressDlg::CWidget : public CProgressDialogWidget
{
public:
    explicit CWidget(CProgressDlg& owner) : CProgressDialogWidget(QStringLiteral("progressDialog")), m_owner(owner)
    {
        m_pMessage = CreateMessageLabel();

        m_pBar = CreateBar(kBarRange);
        m_pBar->setObjectName(QStringLiteral("bar"));

        auto* pTimes = new QGridLayout;
        m_pElapsed = AddTimeRow(pTimes, 0, Caption("Elapsed time:"), QStringLiteral("elapsed"));
        m_pTotal = AddTimeRow(pTimes, 1, Caption("Estimated total time:"), QStringLiteral("total"));
        m_pRemaining = AddTimeRow(pTimes, 2, Caption("Remaining time:"), QStringLiteral("remaining"));

        auto* pLayout = new QVBoxLayout(this);
        pLayout->addWidget(m_pMessage);
        pLayout->addWidget(m_pBar);
        pLayout->addLayout(pTimes);
        pLayout->addWidget(CreateCancelButton());
    }

protected:
    void Show() override
    {
        const double dPos = m_owner.GetShownPos();
        m_pBar->setValue(BarValue(dPos, kBarRange));
        m_pMessage->setText(m_owner.GetMessageText());
        CString strElapsed, strTotal, strRemaining;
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

CProgressDlg::CProgressDlg() = default;

CProgressDlg::~CProgressDlg() = default;

int CProgressDlg::DoModal()
{
    CWidget widget(*this);
    m_dwStartTick = GetTickCount();
    return widget.Run(kTimerIntervalMs);
}

bool CProgressDlg::FormatTimes(uint32_t dwElapsedMs, double dPos, CString& strElapsed, CString& strTotal,
                               CString& strRemaining)
{
    strElapsed = FormatHms(dwElapsedMs);
    if (!(dPos > kMinPosForEstimate))
        return false;
    const long long nTotalMs = std::llround(dwElapsedMs / dPos);
    strTotal = FormatHms(nTotalMs);
    // A job that stepped past the whole has nothing left, not a negative time.
    strRemaining = FormatHms(std::max(nTotalMs - static_cast<long long>(dwElapsedMs), 0LL));
    return true;
}

CString CProgressDlg::GetMessageText() const
{
    std::lock_guard<std::mutex> lock(m_messageMutex);
    return m_strMessage;
}

void CProgressDlg::SetMessageText(const CString& strMessage)
{
    std::lock_guard<std::mutex> lock(m_messageMutex);
    m_strMessage = strMessage;
}

} // namespace vq
