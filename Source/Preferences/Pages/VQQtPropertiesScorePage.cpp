#include "Preferences/Pages/VQQtPropertiesScorePage.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesScorePage.h"

namespace vq {

VQQtPropertiesScorePage::VQQtPropertiesScorePage(QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesScorePage>())
{
    m_pForm->setupUi(this);
    Ui::PropertiesScorePage& f = *m_pForm;
    // The octava size is an edit with a spin button: the value goes through the spin box's
    // paired line edit, the spin button has the next id.
    SetControlIDs({{f.cbTripletAngle, 8208},
                   {f.chBoxInsideBracket, 8209},
                   {f.cbFontName, 8213},
                   {f.spinBoxOctavasSize->GetRelatedLineEdit(), 8214},
                   {f.spinBoxOctavasSize, 8215},
                   {f.chBoxOverlapNotes, 8225}});
}

VQQtPropertiesScorePage::~VQQtPropertiesScorePage() = default;

} // namespace vq
