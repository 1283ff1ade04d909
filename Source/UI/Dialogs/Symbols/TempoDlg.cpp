#include "UI/Dialogs/Symbols/TempoDlg.h"

#include "UI/Dialogs/General/PropertyForm.h"

#include <QtCore/QObject>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>

#include <algorithm>

namespace vq {

namespace {

// The beat units offered, breve to hundred-twenty-eighth, as ZAZ durations 1..9.
constexpr int kFirstUnit = 1;
constexpr int kLastUnit = 9;

} // namespace

int CTempoDlg::DoModal()
{
    CPropertyForm form("CTempoDlg", 0, QObject::tr("Metronome Mark"));
    const QStringList units = CPropertyForm::DurationNames();
    QComboBox* pUnit = form.AddCombo("beatUnit", QObject::tr("Beat:"), units,
                                     std::clamp(nBeatUnit, kFirstUnit, kLastUnit) - kFirstUnit);
    QSpinBox* pDots = form.AddSpin("dots", QObject::tr("Dots:"), 0, 6, std::clamp(nDots, 0, 6));
    QSpinBox* pBPM = form.AddSpin("bpm", QObject::tr("Beats per minute:"), 30, 200, std::clamp(nBPM, 30, 200));
    const int nResult = form.Exec();
    if (nResult != kDialogOK)
        return nResult;
    nBeatUnit = pUnit->currentIndex() + kFirstUnit;
    nDots = pDots->value();
    nBPM = pBPM->value();
    return nResult;
}

} // namespace vq
