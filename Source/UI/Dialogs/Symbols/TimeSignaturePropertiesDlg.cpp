/*
 * Makes the Qt form of the time signature dialog on demand and moves its values to and from the
 * inherited fields. The constructor only stores a callback; when that runs, CreateQtDialog builds
 * the form and gives its widgets the control ids that DoDataExchange works with. The exchange
 * serves both directions, with m_bSave telling which, and turns the denominator into a combo index
 * and back.
 */
#include "UI/Dialogs/Symbols/TimeSignaturePropertiesDlg.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"

#include "ui_TimeSignaturePropertiesDlg.h"

#include <algorithm>

namespace vq {

namespace {

using TimeSignatureForm = VQQtDialogUIImpl<Ui::CTimeSignaturePropertiesDlg>;

// The index stands for a combo entry, so the form must list its entries in the order of
// kDenominators: 8 gives 3, and 6 gives -1.
int DenominatorIndex(int nDenominator)
{
    const auto& all = CTimeSignaturePropertiesDlg::kDenominators;
    const auto* pFound = std::find(all.begin(), all.end(), nDenominator);
    return pFound != all.end() ? static_cast<int>(pFound - all.begin()) : -1;
}

} // namespace

CTimeSignaturePropertiesDlg::CTimeSignaturePropertiesDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CTimeSignaturePropertiesDlg::~CTimeSignaturePropertiesDlg() = default;

VQQtDialog* CTimeSignaturePropertiesDlg::CreateQtDialog()
{
    auto* pUI = new TimeSignatureForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CTimeSignaturePropertiesDlg* pForm = pUI->Ui();
    // The range before the first exchange, which would cut a larger numerator to 99.
    pForm->spinBoxNumerator->setRange(1, kMaxNumerator);
    SetControlID(pForm->spinBoxNumerator, kIdNumeratorSpin, 0);
    // The number is exchanged through the line edit's id, not the spin box's own.
    SetControlID(pForm->spinBoxNumerator->GetRelatedLineEdit(), kIdNumerator, 0);
    SetControlID(pForm->combo1, kIdDenominator, 0);
    SetControlID(pForm->check1, kIdNoCourtesy, 0);
    return pDialog;
}

void CTimeSignaturePropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdNumerator, nNumerator);
    DDV_MinMaxInt(pDX, nNumerator, 1, kMaxNumerator);
    int nIndex = DenominatorIndex(nDenominator);
    DDX_CBIndex(pDX, kIdDenominator, nIndex);
    // Without a choice the index is -1, which as a size_t would lie far outside the array.
    if (pDX->m_bSave && nIndex >= 0)
        nDenominator = kDenominators[static_cast<size_t>(nIndex)];
    int nNoCourtesy = bNoCourtesy ? 1 : 0;
    DDX_Check(pDX, kIdNoCourtesy, nNoCourtesy);
    bNoCourtesy = nNoCourtesy != 0;
}

} // namespace vq
