/*
 * Binds the controls for warnings, questions and notices to their items; values are exchanged by
 * id, so the page needs no dialog pointer.
 */
#include "Preferences/Pages/VQQtPropertiesNotificationsPage.h"

#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesNotificationsPage.h"

namespace vq {

VQQtPropertiesNotificationsPage::VQQtPropertiesNotificationsPage(QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesNotificationsPage>())
{
    m_pForm->setupUi(this);
    Ui::PropertiesNotificationsPage& f = *m_pForm;
    // The ids come from several separate ranges, such as 80 and 81 or 1442 and 1443, so each is
    // written out and none can be derived from its neighbour's position.
    SetControlIDs({{f.cbOnBtnSelected, 769},
                   {f.chBoxShowWarning, 770},
                   {f.chBoxShowPasteOptions, 80},
                   {f.chBoxShowNotification, 1061},
                   {f.chBoxNotifyOnChangingStaff, 1063},
                   {f.cbWriteMidi, 1442},
                   {f.chBoxAskAboutMidiFormat, 1443},
                   {f.chBoxWarnWhileMovingVoice, 81}});
}

VQQtPropertiesNotificationsPage::~VQQtPropertiesNotificationsPage() = default;

} // namespace vq
