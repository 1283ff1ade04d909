#include "Preferences/Pages/VQQtPropertiesPageTypePage.h"

#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesPageTypePage.h"

namespace vq {

VQQtPropertiesPageTypePage::VQQtPropertiesPageTypePage(QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesPageTypePage>())
{
    m_pForm->setupUi(this);
    SetControlIDs({{m_pForm->cbPageType, 50}, {m_pForm->cbPageOrientation, 51}});
    // The check box edits nothing, so it is never shown.
    m_pForm->chBoxCenterMusic->hide();
}

VQQtPropertiesPageTypePage::~VQQtPropertiesPageTypePage() = default;

} // namespace vq
