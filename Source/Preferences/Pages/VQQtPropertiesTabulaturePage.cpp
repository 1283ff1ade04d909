#include "Preferences/Pages/VQQtPropertiesTabulaturePage.h"

#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesTabulaturePage.h"

namespace vq {

VQQtPropertiesTabulaturePage::VQQtPropertiesTabulaturePage(QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesTabulaturePage>())
{
    m_pForm->setupUi(this);
    // The timer is an edit with a spin button: the value goes through the spin box's paired
    // line edit, the spin button beside it has the next id.
    SetControlIDs({{m_pForm->chBoxPrintNoteValues, 72},
                   {m_pForm->spinBoxNumberTimer->GetRelatedLineEdit(), 70},
                   {m_pForm->spinBoxNumberTimer, 71}});
}

VQQtPropertiesTabulaturePage::~VQQtPropertiesTabulaturePage() = default;

} // namespace vq
