#include "UI/Dialogs/Symbols/ArpeggioPropDlg.h"

#include "UI/Dialogs/General/PropertyForm.h"

#include <QtCore/QObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

namespace vq {

int CArpeggioPropDlg::DoModal()
{
    CPropertyForm form("CArpeggioPropDlg", 0, QObject::tr("Arpeggio Properties"));
    const QStringList modes{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("4")};
    QComboBox* pMode = form.AddCombo("mode", QObject::tr("Playback:"), modes, nMode);
    QCheckBox* pApplyToAll = form.AddCheck("applyToAll", QObject::tr("Apply to all arpeggios"), bApplyToAll);
    QCheckBox* pSave = form.AddCheck("saveAsDefault", QObject::tr("Save as default"), false);
    const int nResult = form.Exec();
    if (nResult != kDialogOK)
        return nResult;
    nMode = pMode->currentIndex();
    bApplyToAll = pApplyToAll->isChecked();
    bSaveAsDefault = pSave->isChecked();
    return nResult;
}

} // namespace vq
