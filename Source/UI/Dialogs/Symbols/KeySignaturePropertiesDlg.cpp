/*
 * Ties a combo box and a check box to two members and leaves the rest to the dialog base class.
 * The constructor stores the callback that builds the form, CreateQtDialog gives both widgets
 * their control IDs, and DoDataExchange finds them by those IDs.
 */
#include "UI/Dialogs/Symbols/KeySignaturePropertiesDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"

#include "ui_KeySignaturePropertiesDlg.h"

namespace vq {

namespace {

using KeySignatureForm = VQQtDialogUIImpl<Ui::CKeySignaturePropertiesDlg>;

} // namespace

CKeySignaturePropertiesDlg::CKeySignaturePropertiesDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CKeySignaturePropertiesDlg::~CKeySignaturePropertiesDlg() = default;

VQQtDialog* CKeySignaturePropertiesDlg::CreateQtDialog()
{
    auto* pUI = new KeySignatureForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    SetControlID(pUI->Ui()->combo1, kIdKey, 0);
    SetControlID(pUI->Ui()->check1, kIdHideCourtesy, 0);
    return pDialog;
}

void CKeySignaturePropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kIdHideCourtesy, m_nHideCourtesyChange);
    // The row number is the value itself, counted from seven flats: 4 means three flats, 7 none, 9
    // two sharps.
    DDX_CBIndex(pDX, kIdKey, m_nKeyIndex);
}

} // namespace vq
