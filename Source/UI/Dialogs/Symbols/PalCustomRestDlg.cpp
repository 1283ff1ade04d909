/*
 * Asks for a measure count in a one-field form and stores it only after OK.
 */
#include "UI/Dialogs/Symbols/PalCustomRestDlg.h"

#include "UI/Dialogs/General/PropertyForm.h"

#include <QtWidgets/QSpinBox>

#include <algorithm>

namespace vq {

int CPalCustomRestDlg::DoModal()
{
    CPropertyForm form("CPalCustomRestDlg", 0, QStringLiteral("Multiple-measure Rest"));
    // A count of 0 opens as 1, and 200 as 127.
    QSpinBox* pCount = form.AddSpin("scrollBar1", QStringLiteral("Measure Count:"), 1, 127, std::clamp(nCount, 1, 127));
    const int nResult = form.Exec();
    if (nResult == kDialogOK)
        nCount = pCount->value();
    return nResult;
}

} // namespace vq
