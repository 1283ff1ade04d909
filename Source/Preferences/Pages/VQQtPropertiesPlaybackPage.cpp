/*
 * Sets up the playback page's generated form, pairs its controls with numeric ids and ties its two
 * sliders to the dialog's manager.
 */
#include "Preferences/Pages/VQQtPropertiesPlaybackPage.h"

#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesPlaybackPage.h"

namespace vq {

VQQtPropertiesPlaybackPage::VQQtPropertiesPlaybackPage(CDialogPropertiesManager* pDialog, QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesPlaybackPage>())
{
    m_pForm->setupUi(this);
    Ui::PropertiesPlaybackPage& f = *m_pForm;
    SetControlIDs({{f.comboBoxTimeSignature, 8321},
                   {f.checkBoxSwingPairs, 8322},
                   {f.checkBoxModifyRandomly, 8323},
                   {f.sliderStartTime, 8324},
                   {f.labelStartTime, 8325}});
    // The id handed over is the slider's own; its label has the next one, 8325. The velocity pair,
    // 8326 and 8327, follows the same scheme.
    FollowSlider(f.sliderStartTime, pDialog, 8324);
    SetControlIDs({{f.sliderVelocity, 8326}, {f.labelVelocity, 8327}});
    FollowSlider(f.sliderVelocity, pDialog, 8326);
    SetControlIDs({{f.checkApplyDynamics, 8388}});
}

VQQtPropertiesPlaybackPage::~VQQtPropertiesPlaybackPage() = default;

} // namespace vq
