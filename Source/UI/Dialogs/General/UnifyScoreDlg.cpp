/*
 * Edits the caller's UnifyScoreDialogData in place through a form whose widgets are reached by
 * control id. CreateQtDialog assigns the ids, DoDataExchange moves the values both ways, and
 * UpdateEnabled makes the basis radios follow the key and spacing checks. m_data is a reference,
 * so the caller's data must outlive the dialog.
 */
#include "UI/Dialogs/General/UnifyScoreDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"

#include "ui_UnifyScoreDlg.h"

#include <QtWidgets/QAbstractButton>

#include <utility>

namespace vq {

namespace {

using UnifyScoreForm = VQQtDialogUIImpl<Ui::CUnifyScoreDlg>;

} // namespace

CUnifyScoreDlg::CUnifyScoreDlg(UnifyScoreDialogData& data, CWnd* pParent) : CDialog(kDialogID, pParent), m_data(data)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

VQQtDialog* CUnifyScoreDlg::CreateQtDialog()
{
    auto* pUI = new UnifyScoreForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CUnifyScoreDlg* pForm = pUI->Ui();
    // The data exchange and UpdateEnabled find the widgets only by these ids, so a new control
    // needs an entry here.
    const std::pair<QWidget*, int> controls[] = {
        {pForm->checkKeys, kIdKeys},
        {pForm->checkTimes, kIdTimes},
        {pForm->checkClefs, kIdClefs},
        {pForm->checkSpacing, kIdSpacing},
        {pForm->checkParse, kIdParse},
        {pForm->checkDoNotLaunch, kIdDoNotLaunch},
        {pForm->radioTopmostStaff, kIdTopmostStaff},
        {pForm->radioFirstMeasure, kIdFirstMeasure},
        {pForm->radioActiveSystem, kIdActiveSystem},
        {pForm->radioFirstSystem, kIdFirstSystem},
    };
    for (const auto& [pWidget, nID] : controls)
        SetControlID(pWidget, nID, 0);
    // Only these two checks have basis radios that depend on them.
    QAbstractButton* const checks[] = {pForm->checkKeys, pForm->checkSpacing};
    for (QAbstractButton* pCheck : checks)
        QObject::connect(pCheck, &QAbstractButton::toggled, pDialog, [this] { UpdateEnabled(); });
    return pDialog;
}

bool CUnifyScoreDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A check that keeps its initial state sends no toggled signal, so the radios are set once
    // explicitly.
    UpdateEnabled();
    return true;
}

void CUnifyScoreDlg::UpdateEnabled()
{
    // The radios are only disabled and keep their choice. With the key check off and the first
    // measure chosen, saving still stores 1 in nKeyBasis.
    const bool bKeys = IsDlgButtonChecked(kIdKeys) != 0;
    const bool bSpacing = IsDlgButtonChecked(kIdSpacing) != 0;
    const std::pair<int, bool> states[] = {
        {kIdTopmostStaff, bKeys},
        {kIdFirstMeasure, bKeys},
        {kIdActiveSystem, bSpacing},
        {kIdFirstSystem, bSpacing},
    };
    for (const auto& [nID, bEnabled] : states) {
        if (CWnd* pControl = GetDlgItem(nID))
            pControl->EnableWindow(bEnabled);
    }
}

void CUnifyScoreDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    const std::pair<int, int32_t*> checks[] = {
        {kIdKeys, &m_data.nKeys},       {kIdTimes, &m_data.nTimes}, {kIdClefs, &m_data.nClefs},
        {kIdSpacing, &m_data.nSpacing}, {kIdParse, &m_data.nParse},
    };
    for (const auto& [nID, pValue] : checks) {
        // The stored integers are reduced to 0 or 1 in both directions: an nKeys of 5 shows as
        // checked and is already 1 in m_data after loading.
        int nChecked = *pValue != 0 ? 1 : 0;
        DDX_Check(pDX, nID, nChecked);
        *pValue = nChecked;
    }
    // The flag goes through an int because the check exchange works on an int.
    int nDoNotLaunch = m_data.bDoNotLaunch ? 1 : 0;
    DDX_Check(pDX, kIdDoNotLaunch, nDoNotLaunch);
    m_data.bDoNotLaunch = nDoNotLaunch != 0;
    if (pDX->m_bSave) {
        // Each pair of radios is its own group with consecutive ids, 1058 to 1059 and 1060 to
        // 1061. Anything but the second radio, including no radio at all, is stored as 0.
        m_data.nKeyBasis = GetCheckedRadioButton(kIdTopmostStaff, kIdFirstMeasure) == kIdFirstMeasure ? 1 : 0;
        m_data.nSpacingBasis = GetCheckedRadioButton(kIdActiveSystem, kIdFirstSystem) == kIdFirstSystem ? 1 : 0;
    } else {
        // Loading takes any nonzero basis as the second radio, so one of each pair is always
        // chosen.
        CheckRadioButton(kIdTopmostStaff, kIdFirstMeasure, m_data.nKeyBasis != 0 ? kIdFirstMeasure : kIdTopmostStaff);
        CheckRadioButton(kIdActiveSystem, kIdFirstSystem, m_data.nSpacingBasis != 0 ? kIdFirstSystem : kIdActiveSystem);
    }
}

} // namespace vq
