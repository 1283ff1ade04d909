/*
 * Asks for the interface language and stores the choice in the language manager. CreateQtDialog
 * fills the combo box and preselects the stored language; OK and the close button both read the
 * shown entry back through StoreShownLanguage. Entries carry nothing but their display name, so
 * that text is what identifies a language in both directions.
 */
#include "UI/Dialogs/General/LanguageSettingsDlg.h"

#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "UI/LanguageManager.h"

#include "ui_LanguageSettingsDlg.h"

namespace vq {

namespace {

using LanguageForm = VQQtDialogUIImpl<Ui::CLanguageSettingsDlg>;

// The cast is unchecked and relies on CreateQtDialog building the dialog from this same form type.
// Null means there is no dialog or UI, and then nothing is stored.
Ui::CLanguageSettingsDlg* FormOf(VQQtDialog* pDialog)
{
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return nullptr;
    return static_cast<Ui::CLanguageSettingsDlg*>(pDialog->GetUI()->GetForm());
}

} // namespace

CLanguageSettingsDlg::CLanguageSettingsDlg(CLanguageManager& manager, CWnd* pParent)
    : CDialog(kDialogID, pParent), m_manager(manager)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

VQQtDialog* CLanguageSettingsDlg::CreateQtDialog()
{
    auto* pUI = new LanguageForm();
    // The question comes before any window of the program; it has no parent of its own.
    auto* pDialog = new VQQtDialog(pUI, m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr, this);
    Ui::CLanguageSettingsDlg* pForm = pUI->Ui();
    for (const QLocale::Language language : CLanguageManager::GetAvailableLanguages())
        pForm->comboLanguage->addItem(CLanguageManager::GetLanguageName(language));
    // findText gives -1 when the stored language is not on offer; the combo box then keeps its own
    // current entry.
    const int nStored =
        pForm->comboLanguage->findText(CLanguageManager::GetLanguageName(m_manager.GetSelectedLanguage()));
    if (nStored >= 0)
        pForm->comboLanguage->setCurrentIndex(nStored);
    return pDialog;
}

void CLanguageSettingsDlg::StoreShownLanguage()
{
    if (Ui::CLanguageSettingsDlg* pForm = FormOf(GetQtDialog()))
        m_manager.SetSelectedLanguage(pForm->comboLanguage->currentText());
}

void CLanguageSettingsDlg::OnOK()
{
    StoreShownLanguage();
    CDialog::OnOK();
}

void CLanguageSettingsDlg::OnClose()
{
    // Closing the window counts as confirming what it shows.
    StoreShownLanguage();
    // The base class is called directly because the name is already stored; this class's OnOK
    // would store it a second time.
    CDialog::OnOK();
}

} // namespace vq
