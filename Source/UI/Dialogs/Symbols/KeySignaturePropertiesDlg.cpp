#include "UI/Dialogs/Symbols/KeySignaturePropertiesDlg.h"

#include "UI/Dialogs/General/PropertyForm.h"

#include <QtCore/QObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

namespace vq {

int CKeySignaturePropertiesDlg::DoModal()
{
    CPropertyForm form("CKeySignaturePropertiesDlg", 0, QObject::tr("Key Signature Properties"));
    QStringList keys;
    for (int i = 0; i <= 14; ++i) {
        const int n = i - 7;
        keys << (n == 0 ? QObject::tr("No accidentals")
                        : QStringLiteral("%1 %2")
                              .arg(n < 0 ? -n : n)
                              .arg(n < 0 ? QObject::tr("flat(s)") : QObject::tr("sharp(s)")));
    }
    QComboBox* pKey = form.AddCombo("key", QObject::tr("Key:"), keys, nIndex);
    QCheckBox* pCourtesy =
        form.AddCheck("noCourtesy", QObject::tr("Don't show key change at the end of staff."), bNoCourtesy);
    const int nResult = form.Exec();
    if (nResult != kDialogOK)
        return nResult;
    nIndex = pKey->currentIndex();
    bNoCourtesy = pCourtesy->isChecked();
    return nResult;
}

} // namespace vq
