/*
 * Binds the four MP3 export controls to items 8368 to 8371; none of them calls the dialog back, so
 * the constructor takes no dialog.
 */
#include "Preferences/Pages/VQQtPropertiesMP3ExportPage.h"

#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesMP3ExportPage.h"

namespace vq {

VQQtPropertiesMP3ExportPage::VQQtPropertiesMP3ExportPage(QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesMP3ExportPage>())
{
    m_pForm->setupUi(this);
    Ui::PropertiesMP3ExportPage& f = *m_pForm;
    SetControlIDs(
        {{f.comboBoxChanneling, 8368}, {f.comboBoxBitrate, 8369}, {f.comboBoxQuality, 8370}, {f.spinBoxGain, 8371}});
}

VQQtPropertiesMP3ExportPage::~VQQtPropertiesMP3ExportPage() = default;

} // namespace vq
