/*
 * Sets up the layout page's generated form, pairs its controls with numeric ids and keeps two of
 * its check boxes disabled and hidden.
 */
#include "Preferences/Pages/VQQtPropertiesSystemPage.h"

#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesSystemPage.h"

namespace vq {

VQQtPropertiesSystemPage::VQQtPropertiesSystemPage(QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesSystemPage>())
{
    m_pForm->setupUi(this);
    Ui::PropertiesSystemPage& f = *m_pForm;
    // The ids do not run in form order: 8254 stands between 8243 and 8247, so a new control's id
    // cannot be read off its neighbours.
    SetControlIDs({{f.cbPartNames, 8240},
                   {f.chBoxNumberFirstMeasure, 8241},
                   {f.lineEditStartNumber, 8242},
                   {f.cbMeasureAppearance, 8243},
                   {f.cbShowClefs, 8254},
                   {f.cbLyricAppearance, 8247},
                   {f.cbLineStyle, 8248}});
    // The two editing options the program does not offer stay on the form, never shown.
    f.chBoxMinimizeReformating->setEnabled(false);
    f.chBoxMinimizeReformating->hide();
    SetControlIDs({{f.checkBoxMeasureWidths, 8352}, {f.chBoxDisplayRhythmicErr, 8252}});
    f.chBoxAutotuplets->setEnabled(false);
    f.chBoxAutotuplets->hide();
}

// Defined here, where the form class is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
VQQtPropertiesSystemPage::~VQQtPropertiesSystemPage() = default;

} // namespace vq
