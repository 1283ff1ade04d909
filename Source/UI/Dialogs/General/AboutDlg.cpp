#include "UI/Dialogs/General/AboutDlg.h"

#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/String.h"

#include "ui_AboutDlg.h"

namespace vq {

namespace {

using AboutForm = VQQtDialogUIImpl<Ui::CAboutDlg>;

// The application's name.
constexpr unsigned int kIdsAppName = 128;

} // namespace

CAboutDlg::CAboutDlg(int bSelfClosing, CWnd* pParent) : CDialog(kDialogID, pParent), m_bSelfClosing(bSelfClosing)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

VQQtDialog* CAboutDlg::CreateQtDialog()
{
    auto* pUI = new AboutForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CAboutDlg* pForm = pUI->Ui();
    const QString name = QString::fromUtf8(CString::LoadString_(kIdsAppName).GetString());
    pDialog->setWindowTitle(name);
    pForm->labelName->setText(name);
    pForm->labelVersion->setText(QString::fromLatin1(kVersion));
    pForm->labelCopyright->setText(QString::fromUtf8("\u00A9 Tavorin"));
    return pDialog;
}

bool CAboutDlg::OnInitDialog()
{
    const bool bResult = CDialog::OnInitDialog();
    // Only the value 1 starts the timer, which runs for 15000 ms, or 15 seconds; with another
    // value the box stays until it is closed.
    if (m_bSelfClosing == 1)
        SetTimer(kCloseTimerID, kCloseAfterMs, nullptr);
    return bResult;
}

void CAboutDlg::OnTimer(uint64_t nIDEvent)
{
    if (nIDEvent == kCloseTimerID) {
        // The timer would go on ticking, so it is stopped before the dialog ends.
        KillTimer(kCloseTimerID);
        EndDialog(kIdOk);
        return;
    }
    CDialog::OnTimer(nIDEvent);
}

} // namespace vq
