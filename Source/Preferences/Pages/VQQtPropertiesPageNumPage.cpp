/*
 * Sets up the page-numbering page's generated form and pairs its controls with numeric ids; the
 * page itself holds no setting.
 */
#include "Preferences/Pages/VQQtPropertiesPageNumPage.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesPageNumPage.h"

namespace vq {

VQQtPropertiesPageNumPage::VQQtPropertiesPageNumPage(QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesPageNumPage>())
{
    m_pForm->setupUi(this);
    Ui::PropertiesPageNumPage& f = *m_pForm;
    // The starting number takes two ids, 8300 for the related line edit and 8301 for the spin box.
    SetControlIDs({{f.cbShow, 8244},
                   {f.cbHorizontalPos, 8245},
                   {f.cbVerticalPos, 8246},
                   {f.spinBoxBeginningPageNum->GetRelatedLineEdit(), 8300},
                   {f.spinBoxBeginningPageNum, 8301}});
}

VQQtPropertiesPageNumPage::~VQQtPropertiesPageNumPage() = default;

} // namespace vq
