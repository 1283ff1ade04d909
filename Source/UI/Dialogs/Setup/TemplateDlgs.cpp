#include "UI/Dialogs/Setup/CustTabTemplateDlgs.h"
#include "UI/Dialogs/Setup/DrumSetTemplateDlgs.h"

#include <map>
#include <string>

namespace vq {

namespace {

// Every name of a library, in its order; the first is chosen when bSelectFirst.
template <class Records>
void FillNames(CComboBox& combo, const Records& records, bool bSelectFirst)
{
    combo.ResetContent();
    for (const auto& [strName, record] : records)
        combo.AddString(strName.c_str());
    // An editable list takes its first entry as it gets it; a name to type starts empty.
    combo.SetCurSel(bSelectFirst && !records.empty() ? 0 : -1);
}

} // namespace

bool CCustTabLoadTemplateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_templates.Load();
    FillNames(m_templateCombo, m_templates.Records(), true);
    return true;
}

bool CCustTabSaveTemplateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CCustTabTemplates templates;
    templates.Load();
    FillNames(m_nameCombo, templates.Records(), false);
    return true;
}

bool CDrumSetLoadTemplateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_templates.Load();
    FillNames(m_templateCombo, m_templates.Records(), true);
    return true;
}

bool CDrumSetSaveTemplateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CDrumSetTemplates templates;
    templates.Load();
    FillNames(m_nameCombo, templates.Records(), false);
    return true;
}

} // namespace vq
