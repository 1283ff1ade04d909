/*
 * Sets up the scanning page, whose one button is paired with an id and connected to the dialog's
 * manager.
 */
#include "Preferences/Pages/VQQtPropertiesScanningPage.h"

#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesScanningPage.h"

#include <QtWidgets/QPushButton>

namespace vq {

VQQtPropertiesScanningPage::VQQtPropertiesScanningPage(CDialogPropertiesManager* pDialog, QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesScanningPage>())
{
    m_pForm->setupUi(this);
    Ui::PropertiesScanningPage& f = *m_pForm;
    SetControlIDs({{f.btnSelectScanner, 217}});
    // This 217 repeats the id given to the button above, so the two change together.
    ConnectCommand(f.btnSelectScanner, pDialog, 217);
}

VQQtPropertiesScanningPage::~VQQtPropertiesScanningPage() = default;

} // namespace vq
