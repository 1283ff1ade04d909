/*
 * Sets up the interface page's generated form, pairs its controls with numeric ids and fills the
 * language list. The language combo box has no id, so it is read and set through the page's two
 * language methods instead.
 */
#include "Preferences/Pages/VQQtPropertiesUIPage.h"

#include "Mac/MacMFC/String.h"
#include "Preferences/Pages/PageControls.h"
#include "UI/LanguageManager.h"

#include "ui_PropertiesUIPage.h"

namespace vq {

VQQtPropertiesUIPage::VQQtPropertiesUIPage(QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesUIPage>())
{
    m_pForm->setupUi(this);
    Ui::PropertiesUIPage& f = *m_pForm;
    SetControlIDs({
        {f.chBoxKeepPlaybackOpen, 83},
        {f.chBoxFloatingMiniConsole, 8366},
        {f.comboViewMode, 8372},
        {f.comboViewPane, 8373},
        {f.chBoxShowActiveStaff, 65},
        {f.chBoxShowMargins, 66},
        {f.chBoxOverlay, 73},
        {f.chBoxSuppressAutoOpen, 8377},
        {f.chBoxShowTaskWindow, 67},
    });
    // The list is filled during construction, so the entries exist before SetCurrentLanguge can be
    // called. The entries are names, not language codes.
    for (const QLocale::Language language : CLanguageManager::GetAvailableLanguages())
        f.comboBoxLanguage->addItem(CLanguageManager::GetLanguageName(language));
    // Recognition is not offered; its choices stay out of sight.
    for (QWidget* pUnused : std::initializer_list<QWidget*>{f.chBoxShowSummary, f.chBoxShowSaveAsDialog,
                                                            f.chBoxLaunchUnifyScore, f.chBoxShowChordNames}) {
        pUnused->setEnabled(false);
        pUnused->hide();
    }
}

VQQtPropertiesUIPage::~VQQtPropertiesUIPage() = default;

CString VQQtPropertiesUIPage::GetCurrentLanguage() const
{
    // The choice travels as the displayed name, so whoever receives it has to map it back by the
    // same names that GetLanguageName gives.
    return CString(m_pForm->comboBoxLanguage->currentText());
}

void VQQtPropertiesUIPage::SetCurrentLanguge(const CString& strLanguage)
{
    m_pForm->comboBoxLanguage->setCurrentText(QString(strLanguage));
}

} // namespace vq
