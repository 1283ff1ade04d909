#include "UI/Dialogs/Images/RotateDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/String.h"

#include "ui_RotateDlg.h"

namespace vq {

IMPLEMENT_DYNAMIC(CRotateDlg, CDialog)

namespace {

using RotateForm = VQQtDialogUIImpl<Ui::CRotateDlg>;

} // namespace

CRotateDlg::CRotateDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

VQQtDialog* CRotateDlg::CreateQtDialog()
{
    auto* pUI = new RotateForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CRotateDlg* pForm = pUI->Ui();
    SetControlID(pForm->lineEdit, kIdAngle, 0);
    SetControlID(pForm->radioButtonExpand, kIdExpand, 0);
    return pDialog;
}

void CRotateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    int nExpand = m_mode == kModeExpand ? 1 : 0;
    DDX_Radio(pDX, kIdExpand, nExpand);
    if (pDX->m_bSave) {
        m_mode = nExpand != 0 ? kModeExpand : kModeClip;
        // Read as the exchange reads numbers: a text that is no number keeps the dialog open.
        DDX_Text(pDX, kIdAngle, m_angle);
        return;
    }
    // Up to 15 significant digits, so that an angle comes back as it was given.
    CString text;
    text.Format("%.15g", m_angle);
    DDX_Text(pDX, kIdAngle, text);
}

} // namespace vq
