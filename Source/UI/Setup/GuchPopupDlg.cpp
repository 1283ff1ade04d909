/*
 * Shows a frameless modal window for a limited time and reports how it ended. GuchPopup sets the
 * duration before DoModal, because OnInitDialog starts the timer with it; OnTimer then ends the
 * dialog with 1. If no timer starts, a task posted to the application ends it with 2.
 */
#include "UI/Setup/GuchPopupDlg.h"

#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Threads/PostedTask.h"

#include "ui_GuchPopupDlg.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <memory>

namespace vq {

CGuchPopupDlg::CGuchPopupDlg(CWnd* pParent) : CDialog(kIDD, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

VQQtDialog* CGuchPopupDlg::CreateQtDialog()
{
    auto* pUI = new VQQtDialogUIImpl<Ui::CGuchPopupDlg>();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    pDialog->setWindowFlags(pDialog->windowFlags() | Qt::FramelessWindowHint);
    return pDialog;
}

bool CGuchPopupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nTimer = SetTimer(kTimerId, static_cast<uint32_t>(m_nDuration), nullptr);
    if (m_nTimer == 0) {
        // Ended here the dialog would still enter its modal loop and stay; end it from the
        // loop's first turn instead.
        const std::weak_ptr<CWnd> wpSelf = GetWeakPtr();
        // The task holds a weak pointer, so it does nothing if the dialog is gone by the time it
        // runs.
        QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>([wpSelf] {
                                        if (const std::shared_ptr<CWnd> spSelf = wpSelf.lock())
                                            static_cast<CGuchPopupDlg*>(spSelf.get())->EndDialog(2);
                                    }));
    }
    return true;
}

void CGuchPopupDlg::OnTimer(uint64_t nIDEvent)
{
    // Ignores other timers, and any tick still arriving after m_nTimer was cleared below, so
    // EndDialog(1) runs once.
    if (m_nTimer == 0 || nIDEvent != m_nTimer)
        return;
    KillTimer(m_nTimer);
    m_nTimer = 0;
    EndDialog(1);
}

int GuchPopup(int nMilliseconds)
{
    CGuchPopupDlg dialog;
    // For example, 0 becomes 100 and 9000 becomes 5000.
    dialog.m_nDuration = std::clamp(nMilliseconds, CGuchPopupDlg::kMinDuration, CGuchPopupDlg::kMaxDuration);
    return static_cast<int>(dialog.DoModal());
}

} // namespace vq
