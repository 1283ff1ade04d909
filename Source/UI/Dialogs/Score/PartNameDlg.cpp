#include "UI/Dialogs/Score/PartNameDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"

#include "ui_PartNameDlg.h"

#include <QtWidgets/QLineEdit>

#include <cstring>

namespace vq {

namespace {

using PartNameForm = VQQtDialogUIImpl<Ui::CPartNameDlg>;

} // namespace

BEGIN_MESSAGE_MAP(CPartNameDlg, CDialog)
END_MESSAGE_MAP()

CPartNameDlg::CPartNameDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CPartNameDlg::~CPartNameDlg() = default;

VQQtDialog* CPartNameDlg::CreateQtDialog()
{
    auto* pUI = new PartNameForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    SetControlID(pUI->Ui()->lineEdit, kIdName, 0);
    // The exchange of a text does not mark its control as an edit for the length check, so the
    // field takes its limit here.
    pUI->Ui()->lineEdit->setMaxLength(kMaxNameBytes);
    SetHeightConstraint(kSizeFixed);
    return pDialog;
}

void CPartNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Exchanged through a copy: a refused name does not reach the member, so that Cancel after
    // the refusal still leaves the name the caller gave.
    CString strName = m_strName;
    DDX_Text(pDX, kIdName, strName);
    DDV_MaxChars(pDX, strName, kMaxNameBytes);
    // The line edit counts characters; the name is kept to its limit in bytes, so a name of
    // letters that encode in two bytes each is refused as well.
    if (pDX->m_bSave && std::strlen(strName.GetString()) > static_cast<size_t>(kMaxNameBytes))
        AfxFailMaxChars(pDX, kMaxNameBytes);
    m_strName = strName;
}

} // namespace vq
