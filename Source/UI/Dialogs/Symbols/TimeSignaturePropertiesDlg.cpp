#include "UI/Dialogs/Symbols/TimeSignaturePropertiesDlg.h"

#include "UI/Dialogs/General/PropertyForm.h"

#include <QtCore/QObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSpinBox>

namespace vq {

int CTimeSignaturePropertiesDlg::DoModal()
{
    CPropertyForm form("CTimeSignaturePropertiesDlg", 0, QObject::tr("Time Signature Properties"));
    QSpinBox* pNumerator = form.AddSpin("numerator", QObject::tr("Numerator:"), 1, 99, nNumerator);
    QSpinBox* pDenominator = form.AddSpin("denominator", QObject::tr("Denominator:"), 1, 64, nDenominator);
    QCheckBox* pCourtesy =
        form.AddCheck("noCourtesy", QObject::tr("Don't show signature change at the end of system."), bNoCourtesy);
    const int nResult = form.Exec();
    if (nResult != kDialogOK)
        return nResult;
    nNumerator = pNumerator->value();
    nDenominator = pDenominator->value();
    bNoCourtesy = pCourtesy->isChecked();
    return nResult;
}

} // namespace vq
