/*
 * Builds the Qt form when the stored callback asks for it and gives its widgets the control ids by
 * which the dialog code finds them. DoDataExchange then carries the check box to and from
 * m_neverShowAgain.
 */
#include "UI/Dialogs/Images/SelectScannerDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"

#include "ui_SelectScannerDlg.h"

#include <QtWidgets/QDialogButtonBox>

namespace vq {

IMPLEMENT_DYNAMIC(CSelectScannerDlg, CDialog)

namespace {

using SelectScannerForm = VQQtDialogUIImpl<Ui::CSelectScannerDlg>;

} // namespace

CSelectScannerDlg::CSelectScannerDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

VQQtDialog* CSelectScannerDlg::CreateQtDialog()
{
    auto* pUI = new SelectScannerForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CSelectScannerDlg* pForm = pUI->Ui();
    // The button joins the box in the accept role and also takes the id kIdOk, so that Qt and the
    // dialog code both see it as the OK button.
    pForm->buttonBox->addButton(pForm->btnSelectScanner, QDialogButtonBox::AcceptRole);
    SetControlID(pForm->btnSelectScanner, kIdOk, 0);
    SetControlID(pForm->checkBoxNeverShowAgain, kIdNeverShowAgain, 0);
    return pDialog;
}

void CSelectScannerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kIdNeverShowAgain, m_neverShowAgain);
}

} // namespace vq
