#include "UI/Dialogs/Symbols/BarlinePropertiesDlg.h"

#include "UI/Dialogs/General/PropertyForm.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

namespace vq {

int CBarlinePropertiesDlg::DoModal()
{
    CPropertyForm form("CBarlinePropertiesDlg", 0, QStringLiteral("Measure Properties"));
    QComboBox* pPlayback =
        form.AddCombo("playback", QStringLiteral("Playback:"),
                      {QStringLiteral("Current Time Signature"), QStringLiteral("As written")}, nPlayback);
    QComboBox* pLayout = form.AddCombo("pageLayout", QStringLiteral("Page layout:"),
                                       {QStringLiteral("Default"), QStringLiteral("Break page at this barline"),
                                        QStringLiteral("Never break system at this barline")},
                                       nPageLayout);
    QCheckBox* pInvisible = form.AddCheck("invisible", QStringLiteral("Make invisible"), bInvisible);
    QCheckBox* pSplit = form.AddCheck("split", QStringLiteral("Split Systems"), bSplit);
    QStringList counts;
    for (int n = 2; n <= 10; ++n)
        counts << QString::number(n);
    QComboBox* pRepeat = form.AddCombo("repeatCount", QStringLiteral("Repeat count:"), counts, nRepeatIndex);
    pPlayback->setEnabled(bPlaybackEnabled);
    pSplit->setEnabled(bSplitEnabled);
    pRepeat->setEnabled(bRepeatEnabled);
    const int nResult = form.Exec();
    if (nResult != kDialogOK)
        return nResult;
    nPlayback = pPlayback->currentIndex();
    nPageLayout = pLayout->currentIndex();
    bInvisible = pInvisible->isChecked();
    bSplit = pSplit->isChecked();
    nRepeatIndex = pRepeat->currentIndex();
    return nResult;
}

} // namespace vq
