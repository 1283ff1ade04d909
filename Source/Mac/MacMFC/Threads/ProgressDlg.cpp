#include "Mac/MacMFC/Threads/ProgressDlg.h"

#include "Mac/MacMFC/WinApi/WinApi.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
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

// The bar's value for a position; a position the job pushed past the whole, or one made of
// no steps at all, still gives a value inside the bar's range.
int BarValue(double dPos)
{
    if (!(dPos > 0.0))
        return 0;
    if (dPos >= 1.0)
        return CProgressDlg::kBarRange;
    return static_cast<int>(dPos * CProgressDlg::kBarRange);
}

} // namespace

// The widget exists only for the time of the modal loop.
class CProgressDlg::CWidget : public QDialog
{
public:
    explicit CWidget(CProgressDlg& owner) : QDialog(nullptr), m_owner(owner)
    {
        setObjectName(QStringLiteral("progressDialog"));
        setModal(true);

        m_pMessage = new QLabel(this);
        m_pMessage->setObjectName(QStringLiteral("message"));
        m_pMessage->setWordWrap(true);
        m_pMessage->setMinimumWidth(320);

        m_pBar = new QProgressBar(this);
        m_pBar->setObjectName(QStringLiteral("bar"));
        m_pBar->setRange(0, kBarRange);
        m_pBar->setTextVisible(false);

        auto* pTimes = new QGridLayout;
        m_pElapsed = AddTimeRow(pTimes, 0, Caption("Elapsed time:"), QStringLiteral("elapsed"));
        m_pTotal = AddTimeRow(pTimes, 1, Caption("Estimated total time:"), QStringLiteral("total"));
        m_pRemaining = AddTimeRow(pTimes, 2, Caption("Remaining time:"), QStringLiteral("remaining"));

        auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        m_pCancel = pButtons->button(QDialogButtonBox::Cancel);
        m_pCancel->setAutoDefault(false);
        m_pCancel->setDefault(false);
        connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });

        auto* pLayout = new QVBoxLayout(this);
        pLayout->addWidget(m_pMessage);
        pLayout->addWidget(m_pBar);
        pLayout->addLayout(pTimes);
        pLayout->addWidget(pButtons);

        connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
    }

    int Run()
    {
        m_owner.m_dwStartTick = GetTickCount();
        Show();
        m_timer.start(kTimerIntervalMs);
        const int nResult = exec();
        m_timer.stop();
        return nResult;
    }

    // Escape and the window's close button cancel the job like the Cancel button; the dialog
    // itself stays until the job has ended.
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
    QLabel* AddTimeRow(QGridLayout* pGrid, int nRow, const QString& strCaption, const QString& strName)
    {
        pGrid->addWidget(new QLabel(strCaption, this), nRow, 0);
        auto* pValue = new QLabel(this);
        pValue->setObjectName(strName);
        pGrid->addWidget(pValue, nRow, 1);
        return pValue;
    }

    void Show()
    {
        const double dPos = m_owner.GetShownPos();
        m_pBar->setValue(BarValue(dPos));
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

    CProgressDlg& m_owner;
    QTimer m_timer;
    QLabel* m_pMessage = nullptr;
    QProgressBar* m_pBar = nullptr;
    QLabel* m_pElapsed = nullptr;
    QLabel* m_pTotal = nullptr;
    QLabel* m_pRemaining = nullptr;
    QPushButton* m_pCancel = nullptr;
};

CProgressDlg::CProgressDlg() = default;

CProgressDlg::~CProgressDlg() = default;

int CProgressDlg::DoModal()
{
    CWidget widget(*this);
    return widget.Run();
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
