#include "UI/Dialogs/Symbols/TupletPropertiesDlg.h"

#include "UI/Dialogs/General/PropertyForm.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>

namespace vq {

int CTupletPropertiesDlg::DoModal()
{
    CPropertyForm form("CTupletPropertiesDlg", 0, QStringLiteral("Tuplet Properties"));
    // The numbers as the tuplet holds them: the dialog writes back what it shows.
    QSpinBox* pFirst = form.AddSpin("first", QStringLiteral("Number:"), 0, 100, nFirst);
    QSpinBox* pSecond = form.AddSpin("second", QStringLiteral("In the time of:"), 0, 100, nSecond);
    QCheckBox* pOne = form.AddCheck("oneNumber", QStringLiteral("Show one number"), bOneNumber);
    QCheckBox* pHidden = form.AddCheck("hidden", QStringLiteral("Hide"), bHidden);
    const QStringList scope{QStringLiteral("This symbol"), QStringLiteral("All subsequent symbols")};
    QComboBox* pSymbolScope = form.AddCombo("symbolScope", QStringLiteral("Visibility:"), scope, nSymbolScope);
    const QStringList numbers{QStringLiteral("This symbol"), QStringLiteral("All symbols")};
    QComboBox* pNumberScope = form.AddCombo("numberScope", QStringLiteral("Numbers:"), numbers, nNumberScope);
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
