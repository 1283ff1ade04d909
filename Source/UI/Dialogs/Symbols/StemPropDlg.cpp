#include "UI/Dialogs/Symbols/StemPropDlg.h"

#include "UI/Dialogs/General/PropertyForm.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <array>
#include <string>

namespace vq {

namespace {

// The tabs of the parameter rows and the apply-to-all texts of their columns.
constexpr std::array<uint32_t, StemDialogFields::kRows> kRowNames{63010, 63011, 63012, 63013};

} // namespace

int CStemPropDlg::DoModal()
{
    CPropertyForm form("CStemPropDlg", 0, QStringLiteral("Properties"));
    const QStringList durations = CPropertyForm::DurationNames();
    QComboBox* pDuration = form.AddCombo("duration", QStringLiteral("Duration:"), durations, nDurationIndex);
    QSpinBox* pDots = form.AddSpin("dots", QStringLiteral("Dots:"), 0, 6, std::clamp(nDots, 0, 6));
    QComboBox* pNotehead =
        form.AddCombo("notehead", QStringLiteral("Note head type:"),
                      {QStringLiteral("Default"), QStringLiteral("Full triangle"), QStringLiteral("Empty Triangle"),
                       QStringLiteral("Full Diamond"), QStringLiteral("Empty Diamond"), QStringLiteral("X")},
                      nNotehead);
    QCheckBox* pSimilar =
        form.AddCheck("applyToSimilar", QStringLiteral("Apply to all similar note values"), bApplyToSimilar);
    QCheckBox* pSelected =
        form.AddCheck("applyToSelected", QStringLiteral("Apply to selected notes"), bApplyToSelected);
    QComboBox* pHalfBeam = form.AddCombo("halfBeam", QStringLiteral("Default half-beam direction:"),
                                         {QStringLiteral("Left beam"), QStringLiteral("Right beam")}, nHalfBeam);
    for (QWidget* pWidget : std::initializer_list<QWidget*>{pNotehead, pSimilar, pSelected})
        pWidget->setEnabled(bNoteheadOffered);
    pHalfBeam->setEnabled(!bRest);
    std::array<QSpinBox*, kRows> params{};
    std::array<QCheckBox*, kRows> applyAll{};
    std::array<QCheckBox*, kRows> save{};
    for (size_t row = 0; row < params.size(); ++row) {
        const std::string suffix = std::to_string(row);
        const QString name = CPropertyForm::Text(kRowNames[row]);
        params[row] = form.AddSpin(("param" + suffix).c_str(), name, -128, 127, aParam[row]);
        applyAll[row] = form.AddCheck(("applyAll" + suffix).c_str(), name + QStringLiteral(": apply to all"), false);
        save[row] = form.AddCheck(("save" + suffix).c_str(), name + QStringLiteral(": save as default"), false);
        // A rest has a fermata, not the stem's articulations.
        const bool bOffered = !bRest || row == 2;
        for (QWidget* pWidget : std::initializer_list<QWidget*>{params[row], applyAll[row], save[row]})
            pWidget->setEnabled(bOffered);
    }
    const QStringList accidentals{QStringLiteral("None"), QStringLiteral("Sharp"), QStringLiteral("Flat"),
                                  QStringLiteral("Natural")};
    QComboBox* pUp = form.AddCombo("up", QStringLiteral("Up:"), accidentals, nUpAccidental);
    QComboBox* pDown = form.AddCombo("down", QStringLiteral("Down:"), accidentals, nDownAccidental);
    pUp->setEnabled(!bRest);
    pDown->setEnabled(!bRest);
    const int nResult = form.Exec();
    if (nResult != kDialogOK)
        return nResult;
    nDurationIndex = pDuration->currentIndex();
    nDots = pDots->value();
    nNotehead = pNotehead->currentIndex();
    bApplyToSimilar = pSimilar->isChecked();
    bApplyToSelected = pSelected->isChecked();
    nHalfBeam = pHalfBeam->currentIndex();
    for (size_t row = 0; row < params.size(); ++row) {
        aChanged[row] = params[row]->value() != aParam[row];
        aParam[row] = params[row]->value();
        aApplyToAll[row] = applyAll[row]->isChecked();
        aSave[row] = save[row]->isChecked();
    }
    nUpAccidental = pUp->currentIndex();
    nDownAccidental = pDown->currentIndex();
    return nResult;
}

} // namespace vq
