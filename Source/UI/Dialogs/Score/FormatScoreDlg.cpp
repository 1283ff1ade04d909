/*
 * Runs the score formatting dialog, in which check boxes switch the groups for measures per
 * system, indents, spacing and scale. CreateQtDialog gives the widgets numeric ids, through which
 * DoDataExchange moves values between the form and the members. Toggling a box saves the form to
 * the members, and EnableItems then enables or greys the dependent controls from them. The optimal
 * scale can be set by the user's button or by a caller, with or without a form in place.
 */
#include "UI/Dialogs/Score/FormatScoreDlg.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"

#include "ui_FormatScoreDlg.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

namespace vq {

namespace {

using FormatScoreForm = VQQtDialogUIImpl<Ui::CFormatScoreDlg>;

// The order matters: DDX_Control binds entry i to m_edits[i], and EnableItems picks controls by
// that number, so m_edits[4] has to be the scale.
constexpr int kEditIDs[] = {CFormatScoreDlg::kIdIndent, CFormatScoreDlg::kIdOverStaff, CFormatScoreDlg::kIdBelowStaff,
                            CFormatScoreDlg::kIdBetweenSystems, CFormatScoreDlg::kIdScale};
// Bound to m_labels in this order: entries 0 to 3 are the captions, 4 to 7 their units and 8 the
// percent sign. Moving an entry would make EnableItems switch the wrong label.
constexpr int kLabelIDs[] = {CFormatScoreDlg::kIdIndentLabel,     CFormatScoreDlg::kIdOverStaffLabel,
                             CFormatScoreDlg::kIdBelowStaffLabel, CFormatScoreDlg::kIdBetweenSystemsLabel,
                             CFormatScoreDlg::kIdUnitIndent,      CFormatScoreDlg::kIdUnitOverStaff,
                             CFormatScoreDlg::kIdUnitBelowStaff,  CFormatScoreDlg::kIdUnitBetweenSystems,
                             CFormatScoreDlg::kIdPercent};
constexpr int kUnitLabelIDs[] = {CFormatScoreDlg::kIdUnitIndent, CFormatScoreDlg::kIdUnitOverStaff,
                                 CFormatScoreDlg::kIdUnitBelowStaff, CFormatScoreDlg::kIdUnitBetweenSystems};
constexpr int kMaxMeasures = 10;
constexpr int kMinScale = 10;
constexpr int kMaxScale = 300;

// Returns null while no Qt dialog exists. The static_cast holds only because CreateQtDialog hands
// VQQtDialog a FormatScoreForm; using another form class there means changing it here too.
Ui::CFormatScoreDlg* FormOf(const CDialog& dialog)
{
    const VQQtDialog* pDialog = dialog.GetQtDialog();
    const auto* pHolder = pDialog != nullptr ? static_cast<const FormatScoreForm*>(pDialog->GetUI()) : nullptr;
    return pHolder != nullptr ? const_cast<Ui::CFormatScoreDlg*>(pHolder->Ui()) : nullptr;
}

} // namespace

IMPLEMENT_DYNAMIC(CFormatScoreDlg, CDialog)

CFormatScoreDlg::CFormatScoreDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CFormatScoreDlg::~CFormatScoreDlg() = default;

VQQtDialog* CFormatScoreDlg::CreateQtDialog()
{
    auto* pUI = new FormatScoreForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CFormatScoreDlg* f = pUI->Ui();
    // The spin boxes hold the numbers themselves: with their ranges only from OnInitDialog on,
    // the first exchange would cut a scale of 100 to a spin box's default 99.
    f->spinBoxScale->setRange(kMinScale, kMaxScale);
    f->spinBoxMeasures->setRange(1, kMaxMeasures);
    SetControlID(f->checkBoxScaleScore, kIdScaleScore, 0);
    SetControlID(f->btnFingOptimal, kIdFindOptimal, 0);
    SetControlID(f->spinBoxScale, kIdScaleSpin, 0);
    // The spin box and its inner line edit have ids of their own: text is exchanged through the
    // edit, while range and buddy are set through the spin box.
    SetControlID(f->spinBoxScale->GetRelatedLineEdit(), kIdScale, 0);
    SetControlID(f->labelPercent, kIdPercent, 0);
    SetControlID(f->checkBoxNumOfMeasures, kIdSetMeasures, 0);
    SetControlID(f->spinBoxMeasures, kIdMeasuresSpin, 0);
    SetControlID(f->spinBoxMeasures->GetRelatedLineEdit(), kIdMeasures, 0);
    SetControlID(f->checkBoxSetupIndents, kIdSetupIndents, 0);
    SetControlID(f->labelIndent, kIdIndentLabel, 0);
    SetControlID(f->lineEditIndent, kIdIndent, 0);
    SetControlID(f->labelUnitIndent, kIdUnitIndent, 0);
    SetControlID(f->checkBoxSetupSpacing, kIdSetupSpacing, 0);
    SetControlID(f->labelOverStaff, kIdOverStaffLabel, 0);
    SetControlID(f->lineEditOverStaff, kIdOverStaff, 0);
    SetControlID(f->labelUnitOverStaff, kIdUnitOverStaff, 0);
    SetControlID(f->labelBelowStaff, kIdBelowStaffLabel, 0);
    SetControlID(f->lineEditBelowStaff, kIdBelowStaff, 0);
    SetControlID(f->labelUnitBelowStaff, kIdUnitBelowStaff, 0);
    SetControlID(f->labelBetweenSystems, kIdBetweenSystemsLabel, 0);
    SetControlID(f->lineEditBetweenSystems, kIdBetweenSystems, 0);
    SetControlID(f->labelUnitBetweenSystems, kIdUnitBetweenSystems, 0);
    SetControlID(f->btnOpenPageSetup, kIdOpenPageSetup, 0);
    SetControlID(f->checkBoxApplyPunctuation, kIdApplyPunctuation, 0);
    for (QCheckBox* pBox : {f->checkBoxNumOfMeasures, f->checkBoxApplyPunctuation, f->checkBoxSetupIndents,
                            f->checkBoxSetupSpacing, f->checkBoxScaleScore})
        QObject::connect(pBox, &QCheckBox::toggled, this, [this] { OnChecksChanged(); });
    QObject::connect(f->btnFingOptimal, &QPushButton::clicked, this, [this] { OnScaleOptimal(); });
    QObject::connect(f->btnFitToPage, &QPushButton::clicked, this, [this] { OnFitToPage(); });
    return pDialog;
}

void CFormatScoreDlg::CheckLength(CDataExchange* pDX, int nID, double& dValue)
{
    DDX_Text(pDX, nID, dValue);
    // The range check directly follows the exchange of the same field, as MFC requires, so that a
    // rejected value puts the focus back on that field.
    DDV_MinMaxDouble(pDX, dValue, 0.0, kMaxLength);
}

void CFormatScoreDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdMeasures, m_measuresEdit);
    DDX_Text(pDX, kIdMeasures, m_nMeasuresPerSystem);
    DDX_Check(pDX, kIdSetMeasures, m_nSetMeasures);
    DDX_Check(pDX, kIdApplyPunctuation, m_nApplyPunctuation);
    DDX_Check(pDX, kIdSetupIndents, m_nSetupIndents);
    DDX_Check(pDX, kIdSetupSpacing, m_nSetupSpacing);
    DDX_Check(pDX, kIdScaleScore, m_nScaleScore);
    for (const int nID : kUnitLabelIDs)
        DDX_Text(pDX, nID, m_strUnit);
    for (size_t i = 0; i < m_edits.size(); ++i)
        DDX_Control(pDX, kEditIDs[i], m_edits[i]);
    for (size_t i = 0; i < m_labels.size(); ++i)
        DDX_Control(pDX, kLabelIDs[i], m_labels[i]);
    CheckLength(pDX, kIdBetweenSystems, m_dBetweenSystems);
    CheckLength(pDX, kIdBelowStaff, m_dBelowStaff);
    CheckLength(pDX, kIdOverStaff, m_dOverStaff);
    CheckLength(pDX, kIdIndent, m_dIndent);
    DDX_Text(pDX, kIdScale, m_nScale);
    DDX_Control(pDX, kIdMeasuresSpin, m_measuresSpin);
    DDX_Control(pDX, kIdScaleSpin, m_scaleSpin);
    DDX_Control(pDX, kIdFindOptimal, m_optimalButton);
}

bool CFormatScoreDlg::OnInitDialog()
{
    // The base call does the first exchange, which binds the member controls; the ranges and
    // EnableItems below need them bound.
    CDialog::OnInitDialog();
    m_measuresSpin.SetRange32(1, kMaxMeasures);
    m_scaleSpin.SetRange32(kMinScale, kMaxScale);
    EnableItems();
    m_measuresSpin.SetBuddy(GetDlgItem(kIdMeasures));
    m_scaleSpin.SetBuddy(GetDlgItem(kIdScale));
    return true;
}

// Looks at the members, not the boxes, so they must be up to date before the call. With
// m_nSetupIndents = 0 the indent edit, its caption and its unit are disabled.
void CFormatScoreDlg::EnableItems()
{
    m_measuresEdit.EnableWindow(m_nSetMeasures != 0);
    m_measuresSpin.EnableWindow(m_nSetMeasures != 0);
    // Edits: indent, over, below, between, scale; labels: the four captions, the four units, "%".
    for (CWnd* pWnd :
         {static_cast<CWnd*>(&m_edits[2]), static_cast<CWnd*>(&m_edits[1]), static_cast<CWnd*>(&m_edits[3]),
          static_cast<CWnd*>(&m_labels[1]), static_cast<CWnd*>(&m_labels[3]), static_cast<CWnd*>(&m_labels[2]),
          static_cast<CWnd*>(&m_labels[5]), static_cast<CWnd*>(&m_labels[6]), static_cast<CWnd*>(&m_labels[7])})
        pWnd->EnableWindow(m_nSetupSpacing != 0);
    for (CWnd* pWnd :
         {static_cast<CWnd*>(&m_labels[4]), static_cast<CWnd*>(&m_edits[0]), static_cast<CWnd*>(&m_labels[0])})
        pWnd->EnableWindow(m_nSetupIndents != 0);
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_edits[4]), static_cast<CWnd*>(&m_optimalButton),
                       static_cast<CWnd*>(&m_labels[8]), static_cast<CWnd*>(&m_scaleSpin)})
        pWnd->EnableWindow(m_nScaleScore != 0);
}

void CFormatScoreDlg::OnChecksChanged()
{
    UpdateData(true);
    EnableItems();
}

void CFormatScoreDlg::OnScaleOptimal()
{
    // Saves the form first, because UpdateData(false) rewrites every field: an indent typed as 0.5
    // over a stored 0 would otherwise jump back to 0.
    UpdateData(true);
    m_nScale = m_nOptimalScale;
    UpdateData(false);
}

void CFormatScoreDlg::AutoOptimalScale()
{
    Ui::CFormatScoreDlg* pForm = FormOf(*this);
    // Without a form there are no widgets to drive, so the members are set and the first exchange
    // shows them once the dialog opens.
    if (pForm == nullptr) {
        m_nScaleScore = 1;
        m_nScale = m_nOptimalScale;
        return;
    }
    // The box must be ticked before the click: its toggle enables the button through
    // OnChecksChanged, and QAbstractButton::click does nothing on a disabled button.
    pForm->checkBoxScaleScore->setChecked(true);
    pForm->btnFingOptimal->click();
}

void CFormatScoreDlg::OnFitToPage()
{
    // No UpdateData runs here, so text typed since the last exchange is not in the members when
    // the dialog ends this way.
    EndDialog(kIdFitToPage);
}

} // namespace vq
