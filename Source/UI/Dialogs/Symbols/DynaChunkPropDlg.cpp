#include "UI/Dialogs/Symbols/DynaChunkPropDlg.h"

#include "UI/Dialogs/General/PropertyForm.h"

#include <QtCore/QObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <algorithm>

namespace vq {

int CDynaChunkPropDlg::DoModal()
{
    CPropertyForm form("CDynaChunkPropDlg", nCaptionID);
    const auto label = [](uint32_t nID) { return nID != 0 ? CPropertyForm::Text(nID) : QString(); };
    const int nLow = std::min(nMinimum, nMaximum);
    const int nHigh = std::max(nMinimum, nMaximum);
    QSpinBox* pFirst = form.AddSpin("value1", label(nFirstLabelID), nLow, nHigh, std::clamp(nValue1, nLow, nHigh));
    QSpinBox* pSecond = form.AddSpin("value2", label(nSecondLabelID), nLow, nHigh, std::clamp(nValue2, nLow, nHigh));
    QCheckBox* pNoValue = form.AddCheck("noValue", label(nNoValueTextID != 0 ? nNoValueTextID : kIdsNone), bNoValue);
    QLineEdit* pName = form.AddEdit("name", QObject::tr("Name:"), QString::fromUtf8(strName.GetString()));
    QCheckBox* pApplyToAll = form.AddCheck("applyToAll", label(nApplyToAllTextID), bApplyToAll);
    QCheckBox* pSave = form.AddCheck("saveAsDefault", QObject::tr("Save as default"), false);
    QPushButton* pUseDefault = form.AddButton("useDefault", CPropertyForm::Text(24580));
    QPushButton* pReset = form.AddButton("resetDefaults", QObject::tr("Reset defaults"));
    pFirst->setVisible(!bFirstHidden);
    pNoValue->setVisible(!bNoValueHidden);
    pName->setVisible(bNameShown);

    // The coupled value follows the one the user moves.
    const auto couple = [this, pFirst, pSecond](bool bFirstMoved) {
        if (coupling == Coupling::kNone || bFirstHidden)
            return;
        const bool bBelow = pSecond->value() < pFirst->value();
        const bool bWrong = coupling == Coupling::kSecondNotBelowFirst ? bBelow : pSecond->value() > pFirst->value();
        if (!bWrong)
            return;
        if (bFirstMoved)
            pSecond->setValue(pFirst->value());
        else
            pFirst->setValue(pSecond->value());
    };
    QObject::connect(pFirst, &QSpinBox::valueChanged, pFirst, [couple] { couple(true); });
    QObject::connect(pSecond, &QSpinBox::valueChanged, pSecond, [couple] { couple(false); });
    bool bReset = false;
    int nDefault1 = nUserDefault1;
    int nDefault2 = nUserDefault2;
    bool bDefaultNoValue = bUserDefaultNoValue;
    const auto loadDefaults = [&] {
        pFirst->setValue(nDefault1);
        pSecond->setValue(nDefault2);
        pNoValue->setChecked(bDefaultNoValue);
    };
    QObject::connect(pUseDefault, &QPushButton::clicked, pUseDefault, loadDefaults);
    QObject::connect(pReset, &QPushButton::clicked, pReset, [&] {
        bReset = true;
        nDefault1 = nFactoryDefault1;
        nDefault2 = nFactoryDefault2;
        bDefaultNoValue = bFactoryDefaultNoValue;
        loadDefaults();
    });

    const int nResult = form.Exec();
    if (nResult != kDialogOK)
        return nResult;
    nValue1 = pFirst->value();
    nValue2 = pSecond->value();
    bNoValue = pNoValue->isChecked();
    strName = CString(pName->text().trimmed().toUtf8().constData());
    bApplyToAll = pApplyToAll->isChecked();
    bSaveAsDefault = pSave->isChecked();
    bDefaultsReset = bReset;
    if (bReset) {
        nUserDefault1 = nDefault1;
        nUserDefault2 = nDefault2;
        bUserDefaultNoValue = bDefaultNoValue;
    }
    return nResult;
}

} // namespace vq
