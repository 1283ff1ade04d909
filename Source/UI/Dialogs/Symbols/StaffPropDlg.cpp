#include "UI/Dialogs/Symbols/StaffPropDlg.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "UI/Dialogs/General/CheckedMessageBox.h"
#include "UI/Dialogs/General/PropertyForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <algorithm>

namespace vq {

namespace {

// The application's "ask before a staff is hidden".
constexpr uint32_t kPropAskBeforeHiding = 1063;
constexpr unsigned int kIdsHidingLosesNotation = 52037;
constexpr unsigned int kIdsDoNotShowAgain = 30;
// Yes-no question with its icon.
constexpr uint32_t kStyleYesNoQuestion = 0x24;
constexpr int kIdYes = 6;
constexpr int kScopeAllParts = 0;
constexpr int kHide = 2;

const char* const kStaffTypeLabels[] = {
    QT_TRANSLATE_NOOP("QObject", "5-line melody (default)"),
    QT_TRANSLATE_NOOP("QObject", "6-string Guitar TAB"),
    QT_TRANSLATE_NOOP("QObject", "5-string Guitar TAB"),
    QT_TRANSLATE_NOOP("QObject", "4-string Guitar TAB"),
    QT_TRANSLATE_NOOP("QObject", "Custom TAB"),
    QT_TRANSLATE_NOOP("QObject", "1-line percussion"),
    QT_TRANSLATE_NOOP("QObject", "2-line percussion"),
    QT_TRANSLATE_NOOP("QObject", "3-line percussion"),
    QT_TRANSLATE_NOOP("QObject", "4-line percussion"),
    QT_TRANSLATE_NOOP("QObject", "5-line percussion"),
};

// Asks before the staff's notation goes with its visibility; true to go on.
bool ConfirmHiding()
{
    IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    if (pSettings == nullptr || !pSettings->GetPropertyValue_bool(kPropAskBeforeHiding))
        return true;
    CCheckedMessageBox box(nullptr);
    const bool bYes = box.DoMessageBox(CString::LoadString_(CCheckedMessageBox::kIdsApplicationName).GetString(),
                                       CString::LoadString_(kIdsHidingLosesNotation).GetString(),
                                       CString::LoadString_(kIdsDoNotShowAgain).GetString(), kStyleYesNoQuestion, false)
                      == kIdYes;
    if (box.IsChecked())
        pSettings->SetPropertyValue_bool(kPropAskBeforeHiding, false);
    return bYes;
}

} // namespace

int CStaffPropDlg::DoModal()
{
    CPropertyForm form("CStaffPropDlg", 0, QObject::tr("Staff Properties"));
    QLineEdit* pName = form.AddEdit("partName", QObject::tr("Part name:"), QString::fromUtf8(strPartName.GetString()));
    QComboBox* pScope = form.AddCombo("scope", QObject::tr("Apply to:"),
                                      {QObject::tr("All parts in all systems"), QObject::tr("Entire part"),
                                       QObject::tr("System+"), QObject::tr("Current staffline or system")},
                                      nScope);
    QCheckBox* pSpacing =
        form.AddCheck("applyLineSpacing", QObject::tr("Apply current line spacing"), bApplyLineSpacing);
    pSpacing->setEnabled(bLineSpacingEnabled);
    QComboBox* pVisibility =
        form.AddCombo("visibility", QObject::tr("Visibility:"),
                      {QObject::tr("Unchanged"), QObject::tr("Show Staff"), QObject::tr("Hide Staff")}, nVisibility);
    QCheckBox* pApplyType = form.AddCheck("applyStaffType", QObject::tr("Apply staff type"), bApplyStaffType);
    QStringList types;
    for (const char* pszLabel : kStaffTypeLabels)
        types << QCoreApplication::translate("QObject", pszLabel);
    QComboBox* pType = form.AddCombo("staffType", QObject::tr("Staff type:"), types, nStaffType);
    QSpinBox* pStrings =
        form.AddSpin("customStrings", QObject::tr("Strings:"), 2, 12, std::clamp(nCustomStrings, 2, 12));
    QCheckBox* pFingerings = form.AddCheck("convertFingerings", QObject::tr("Convert fingerings"), bConvertFingerings);
    QCheckBox* pMeasures =
        form.AddCheck("setMeasuresPerLine", QObject::tr("Set number of measures"), bSetMeasuresPerLine);
    QSpinBox* pPerLine =
        form.AddSpin("measuresPerLine", QObject::tr("Measures per line:"), 1, 20, std::clamp(nMeasuresPerLine, 1, 20));
    QPushButton* pSpacingDialog = form.AddButton("openSpacing", QObject::tr("Open Line/Staff Spacing"));
    QObject::connect(pSpacingDialog, &QPushButton::clicked, pSpacingDialog, [&form] { form.End(kOpenSpacing); });
    // Every part at once cannot be hidden.
    const auto forceShow = [pScope, pVisibility] {
        if (pScope->currentIndex() == kScopeAllParts && pVisibility->currentIndex() == kHide)
            pVisibility->setCurrentIndex(1);
    };
    QObject::connect(pScope, &QComboBox::currentIndexChanged, pScope, forceShow);
    QObject::connect(pVisibility, &QComboBox::currentIndexChanged, pVisibility, forceShow);
    forceShow();
    // OK asks first when the staff is to be hidden; no keeps the dialog open.
    auto* pButtons = form.Dialog().findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QObject::disconnect(pButtons, &QDialogButtonBox::accepted, nullptr, nullptr);
    QObject::connect(pButtons, &QDialogButtonBox::accepted, &form.Dialog(), [&form, pVisibility] {
        if (pVisibility->currentIndex() != kHide || ConfirmHiding())
            form.End(kDialogOK);
    });
    const int nResult = form.Exec();
    if (nResult != kDialogOK)
        return nResult;
    strPartName = CString(pName->text().toUtf8().constData());
    nScope = pScope->currentIndex();
    bApplyLineSpacing = pSpacing->isEnabled() && pSpacing->isChecked();
    nVisibility = pVisibility->currentIndex();
    bApplyStaffType = pApplyType->isChecked();
    nStaffType = pType->currentIndex();
    nCustomStrings = pStrings->value();
    bConvertFingerings = pFingerings->isChecked();
    bSetMeasuresPerLine = pMeasures->isChecked();
    nMeasuresPerLine = pPerLine->value();
    return nResult;
}

} // namespace vq
