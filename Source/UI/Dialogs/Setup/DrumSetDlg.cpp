#include "UI/Dialogs/Setup/DrumSetDlg.h"

#include "UI/Dialogs/General/PropertyForm.h"

#include <QtCore/QObject>
#include <QtWidgets/QSpinBox>

#include <array>
#include <string>

namespace vq {

int CDrumSetDlg::DoModal()
{
    CPropertyForm form("CDrumSetDlg", 0, QObject::tr("Percussion Map"));
    const int nRow = nLines >= 1 && nLines <= CDrumSet::kRows ? nLines : CDrumSet::kRows;
    std::array<QSpinBox*, CDrumSet::kPositions> keys{};
    for (int i = 0; i < CDrumSet::kPositions; ++i) {
        const int nWord = CDrumSet::kFirstPositionWord + i;
        keys[static_cast<size_t>(i)] =
            form.AddSpin(("key" + std::to_string(i)).c_str(), QObject::tr("Position %1:").arg(i), 0, 127,
                         drumSet.GetMidiPitch(nRow, nWord));
    }
    const int nResult = form.Exec();
    if (nResult != kDialogOK)
        return nResult;
    for (int i = 0; i < CDrumSet::kPositions; ++i) {
        const int nKey = keys[static_cast<size_t>(i)]->value();
        const int nWord = CDrumSet::kFirstPositionWord + i;
        if (nKey != drumSet.GetMidiPitch(nRow, nWord))
            drumSet.SetMidiPitchForStaffPitch(nRow, nWord, nKey);
    }
    return nResult;
}

} // namespace vq
