#include "UI/Dialogs/Symbols/TrillPropDlg.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "UI/Dialogs/General/PropertyForm.h"

#include <QtCore/QObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSpinBox>

#include <algorithm>

namespace vq {

int CTrillPropDlg::DoModal()
{
    CPropertyForm form("CTrillPropDlg", 0, QObject::tr("Trill Properties"));
    QSpinBox* pLevel = form.AddSpin("level", QObject::tr("Speed:"), 1, 32, std::clamp(nLevel, 1, 32));
    QCheckBox* pApplyToAll = form.AddCheck("applyToAll", QObject::tr("Apply to all trills"), bApplyToAll);
    QCheckBox* pSave = form.AddCheck("saveAsDefault", QObject::tr("Save as default"), false);
    const int nResult = form.Exec();
    if (nResult != kDialogOK)
        return nResult;
    nLevel = pLevel->value();
    bApplyToAll = pApplyToAll->isChecked();
    bSaveAsDefault = pSave->isChecked();
    // The level of new trills is the dialog's own setting.
    if (IPropertiesOwner* pSettings = bSaveAsDefault ? CGProperties::getInstance().m_pApp : nullptr)
        pSettings->SetHiddenPropertyValue_int(kDefaultProperty, nLevel);
    return nResult;
}

} // namespace vq
