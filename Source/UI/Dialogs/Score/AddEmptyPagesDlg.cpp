/*
 * Asks for two numbers, systems and measures per system, each in a spin box with a text field.
 * CreateQtDialog gives the spin box and its line edit separate ids; DoDataExchange moves the
 * numbers through the text ids and binds the spin controls through the others. OnInitDialog then
 * sets the ranges on those controls and joins each to its field.
 */
#include "UI/Dialogs/Score/AddEmptyPagesDlg.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"

#include "ui_AddEmptyPagesDlg.h"

namespace vq {

namespace {

using AddEmptyPagesForm = VQQtDialogUIImpl<Ui::CAddEmptyPagesDlg>;

} // namespace

CAddEmptyPagesDlg::CAddEmptyPagesDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CAddEmptyPagesDlg::~CAddEmptyPagesDlg() = default;

VQQtDialog* CAddEmptyPagesDlg::CreateQtDialog()
{
    auto* pUI = new AddEmptyPagesForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CAddEmptyPagesDlg* pForm = pUI->Ui();
    // The spin boxes hold the numbers themselves: with their ranges only from OnInitDialog on,
    // the first exchange would cut 100 systems to a spin box's default 99.
    pForm->spinBoxNSystems->setRange(1, kMaxSystems);
    pForm->spinBoxNMeasures->setRange(1, kMaxMeasures);
    SetControlID(pForm->spinBoxNSystems, kIdSystemsSpin, 0);
    // The inner line edit needs an id of its own, because the exchange reads and writes the number
    // as text under kIdSystems.
    SetControlID(pForm->spinBoxNSystems->GetRelatedLineEdit(), kIdSystems, 0);
    SetControlID(pForm->spinBoxNMeasures, kIdMeasuresSpin, 0);
    SetControlID(pForm->spinBoxNMeasures->GetRelatedLineEdit(), kIdMeasures, 0);
    return pDialog;
}

void CAddEmptyPagesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdSystems, m_nSystems);
    DDX_Text(pDX, kIdMeasures, m_nMeasuresPerSystem);
    DDX_Control(pDX, kIdSystemsSpin, m_systemsSpin);
    DDX_Control(pDX, kIdMeasuresSpin, m_measuresSpin);
}

bool CAddEmptyPagesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // These come after the base call, which runs the first exchange and so binds the spin
    // controls. The limits are the same constants that CreateQtDialog uses.
    m_systemsSpin.SetRange32(1, kMaxSystems);
    m_measuresSpin.SetRange32(1, kMaxMeasures);
    m_systemsSpin.SetBuddy(GetDlgItem(kIdSystems));
    m_measuresSpin.SetBuddy(GetDlgItem(kIdMeasures));
    return true;
}

} // namespace vq
