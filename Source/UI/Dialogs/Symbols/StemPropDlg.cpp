#include "UI/Dialogs/Symbols/StemPropDlg.h"

#include "UI/Dialogs/General/PropertyForm.h"

#include <QtCore/QObject>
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
    CPropertyForm form("CStemPropDlg", 0, QObject::tr("Properties"));
    const QStringList durations = CPropertyForm::DurationNames();
    QComboBox* pDuration = form.AddCombo("duration", QObject::tr("Duration:"), durations, nDurationIndex);
    QSpinBox* pDots = form.AddSpin("dots", QObject::tr("Dots:"), 0, 6, std::clamp(nDots, 0, 6));
    QComboBox* pNotehead =
        form.AddCombo("notehead", QObject::tr("Note head type:"),
                      {QObject::tr("Default"), QObject::tr("Full triangle"), QObject::tr("Empty Triangle"),
                       QObject::tr("Full Diamond"), QObject::tr("Empty Diamond"), QObject::tr("X")},
                      nNotehead);
    QCheckBox* pSimilar =
        form.AddCheck("applyToSimilar", QObject::tr("Apply to all similar note values"), bApplyToSimilar);
    QCheckBox* pSelected = form.AddCheck("applyToSelected", QObject::tr("Apply to selected notes"), bApplyToSelected);
    QComboBox* pHalfBeam = form.AddCombo("halfBeam", QObject::tr("Default half-beam direction:"),
                                         {QObject::tr("Left beam"), QObject::tr("Right beam")}, nHalfBeam);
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
        applyAll[row] = form.AddCheck(("applyAll" + suffix).c_str(), QObject::tr("%1: apply to all").arg(name), false);
        save[row] = form.AddCheck(("save" + suffix).c_str(), QObject::tr("%1: save as default").arg(name), false);
        // A rest has a fermata, not the stem's articulations.
        const bool bOffered = !bRest || row == 2;
        for (QWidget* pWidget : std::initializer_list<QWidget*>{params[row], applyAll[row], save[row]})
            pWidget->setEnabled(bOffered);
    }
    const QStringList accidentals{QObject::tr("None"), QObject::tr("Sharp"), QObject::tr("Flat"),
                                  QObject::tr("Natural")};
    QComboBox* pUp = form.AddCombo("up", QObject::tr("Up:"), accidentals, nUpAccidental);
    QComboBox* pDown = form.AddCombo("down", QObject::tr("Down:"), accidentals, nDownAccidental);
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
