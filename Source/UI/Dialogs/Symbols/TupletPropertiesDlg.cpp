/*
 * Edits a tuplet's two numbers, its two checks and its two scopes. The constructor registers a
 * callback through which CreateQtDialog builds the form, sets the ranges and assigns control ids;
 * DoDataExchange then moves the values by those ids, to the widgets or, when m_bSave is set, back
 * to the fields.
 */
#include "UI/Dialogs/Symbols/TupletPropertiesDlg.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "UI/Dialogs/Symbols/SymbolDataExchange.h"

#include "ui_TupletPropertiesDlg.h"

#include <algorithm>

namespace vq {

namespace {

using TupletForm = VQQtDialogUIImpl<Ui::CTupletPropertiesDlg>;

} // namespace

CTupletPropertiesDlg::CTupletPropertiesDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CTupletPropertiesDlg::~CTupletPropertiesDlg() = default;

VQQtDialog* CTupletPropertiesDlg::CreateQtDialog()
{
    auto* pUI = new TupletForm();
    // The parent may still be null here, and the dialog is then made without a parent window.
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CTupletPropertiesDlg* pForm = pUI->Ui();
    // The ranges before the first exchange, which would cut 100 to a spin box's default 99.
    pForm->spinBoxFirst->setRange(1, kMaxNumber);
    pForm->spinBoxSecond->setRange(1, kMaxNumber);
    SetControlID(pForm->spinBoxFirst, kIdFirstSpin, 0);
    SetControlID(pForm->spinBoxFirst->GetRelatedLineEdit(), kIdFirst, 0);
    SetControlID(pForm->spinBoxSecond, kIdSecondSpin, 0);
    SetControlID(pForm->spinBoxSecond->GetRelatedLineEdit(), kIdSecond, 0);
    SetControlID(pForm->checkOneNumber, kIdOneNumber, 0);
    SetControlID(pForm->checkHide, kIdHidden, 0);
    SetControlID(pForm->comboVisibility, kIdSymbolScope, 0);
    SetControlID(pForm->comboNumbers, kIdNumberScope, 0);
    return pDialog;
}

void CTupletPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // A number below 1 (a damaged tuplet) shows as 1, as the spin box can show no less.
    if (!pDX->m_bSave) {
        // Done on loading only, as on saving DDX_Text replaces the old values anyway. The fields
        // themselves change: 150 becomes 100.
        nFirst = std::clamp(nFirst, 1, kMaxNumber);
        nSecond = std::clamp(nSecond, 1, kMaxNumber);
    }
    DDX_Text(pDX, kIdFirst, nFirst);
    // Each range check directly follows the exchange of its own number, as MFC expects, so that a
    // refused value is tied to the right control.
    DDV_MinMaxInt(pDX, nFirst, 1, kMaxNumber);
    DDX_Text(pDX, kIdSecond, nSecond);
    DDV_MinMaxInt(pDX, nSecond, 1, kMaxNumber);
    ExchangeCheck(pDX, kIdOneNumber, bOneNumber);
    ExchangeCheck(pDX, kIdHidden, bHidden);
    // The scopes travel as bare combo indices, so the order of the form's entries fixes the
    // meaning of the stored values; reordering them changes what a saved index selects.
    DDX_CBIndex(pDX, kIdSymbolScope, nSymbolScope);
    DDX_CBIndex(pDX, kIdNumberScope, nNumberScope);
}

} // namespace vq
