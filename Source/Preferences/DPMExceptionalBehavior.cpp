/*
 * Watches the unit selector and the radio choice by comparing the dialog's controls with the
 * values remembered at the last Prepare. Execute acts on the difference and Prepare then records
 * the new state, so the two are called in that order after a change. Without a dialog both do
 * nothing.
 */
#include "Preferences/DPMExceptionalBehavior.h"

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/String.h"
#include "Preferences/DialogPropertiesManager.h"

#include <cstdlib>

namespace vq {

namespace {

constexpr int kChoices = 4;

CComboBox* UnitCombo(CDialogPropertiesManager* pDialog)
{
    return dynamic_cast<CComboBox*>(pDialog->GetDlgItem(CDPMExceptionalBehavior::kUnitCombo));
}

} // namespace

CDPMExceptionalBehavior::~CDPMExceptionalBehavior() = default;

int CDPMExceptionalBehavior::CheckedChoice() const
{
    int nChoice = -1;
    for (int i = 0; i < kChoices; ++i) {
        auto* pRadio = dynamic_cast<CButton*>(m_pDialog->GetDlgItem(kFirstChoiceRadio + i));
        if (pRadio != nullptr && pRadio->GetCheck() == 1u)
            nChoice = i;
    }
    return nChoice;
}

void CDPMExceptionalBehavior::Prepare()
{
    if (m_pDialog == nullptr)
        return;
    if (CComboBox* pCombo = UnitCombo(m_pDialog))
        m_nLastUnitIndex = pCombo->GetCurSel();
    // With no radio button checked the earlier choice is kept.
    const int nChoice = CheckedChoice();
    if (nChoice >= 0)
        m_nLastRadioChoice = nChoice;
}

void CDPMExceptionalBehavior::Execute(bool first)
{
    if (m_pDialog == nullptr)
        return;
    if (!first) {
        CComboBox* pCombo = UnitCombo(m_pDialog);
        if (pCombo != nullptr && pCombo->GetCurSel() != m_nLastUnitIndex) {
            const int nIndex = pCombo->GetCurSel();
            CString strLength;
            m_pDialog->GetDlgItemText(kUnitLengthEdit, strLength);
            double dLength = std::atof(strLength.GetString());
            // Index 0 stands for inches and 1 for centimetres: switching from 0 to 1 turns 8.5
            // into 21.59, and back gives 8.50. Any other change of index only reformats the number
            // to two decimals.
            if (m_nLastUnitIndex == 0 && nIndex == 1)
                dLength *= kCentimetresPerInch;
            else if (m_nLastUnitIndex == 1 && nIndex == 0)
                dLength /= kCentimetresPerInch;
            strLength.Format("%.2lf", dLength);
            m_pDialog->SetDlgItemText(kUnitLengthEdit, strLength.GetString());
        }
    }

    const int nChoice = CheckedChoice();
    if (nChoice < 0)
        return;
    if (!first && nChoice == m_nLastRadioChoice)
        return;
    // Choice 0 enables controls 116 and 117, choice 1 enables 118 and 119, choice 2 enables all
    // four and choice 3 none.
    const bool bFirstPair = nChoice == 0 || nChoice == 2;
    const bool bSecondPair = nChoice == 1 || nChoice == 2;
    for (int i = 0; i < kChoices; ++i) {
        if (CWnd* pControl = m_pDialog->GetDlgItem(kFirstChoiceControl + i))
            pControl->EnableWindow(i < 2 ? bFirstPair : bSecondPair);
    }
}

} // namespace vq
