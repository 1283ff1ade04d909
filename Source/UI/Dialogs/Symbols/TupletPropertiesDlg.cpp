#include "UI/Dialogs/Symbols/TupletPropertiesDlg.h"

#include "UI/Dialogs/General/PropertyForm.h"

#include <QtCore/QObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>

namespace vq {

int CTupletPropertiesDlg::DoModal()
{
    CPropertyForm form("CTupletPropertiesDlg", 0, QObject::tr("Tuplet Properties"));
    // The numbers as the tuplet holds them: the dialog writes back what it shows.
    QSpinBox* pFirst = form.AddSpin("first", QObject::tr("Number:"), 0, 100, nFirst);
    QSpinBox* pSecond = form.AddSpin("second", QObject::tr("In the time of:"), 0, 100, nSecond);
    QCheckBox* pOne = form.AddCheck("oneNumber", QObject::tr("Show one number"), bOneNumber);
    QCheckBox* pHidden = form.AddCheck("hidden", QObject::tr("Hide"), bHidden);
    const QStringList scope{QObject::tr("This symbol"), QObject::tr("All subsequent symbols")};
    QComboBox* pSymbolScope = form.AddCombo("symbolScope", QObject::tr("Visibility:"), scope, nSymbolScope);
    const QStringList numbers{QObject::tr("This symbol"), QObject::tr("All symbols")};
    QComboBox* pNumberScope = form.AddCombo("numberScope", QObject::tr("Numbers:"), numbers, nNumberScope);
    const int nResult = form.Exec();
    if (nResult != kDialogOK)
        return nResult;
    nFirst = pFirst->value();
    nSecond = pSecond->value();
    bOneNumber = pOne->isChecked();
    bHidden = pHidden->isChecked();
    nSymbolScope = pSymbolScope->currentIndex();
    nNumberScope = pNumberScope->currentIndex();
    return nResult;
}

} // namespace vq
