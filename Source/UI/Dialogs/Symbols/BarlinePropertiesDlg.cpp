#include "UI/Dialogs/Symbols/BarlinePropertiesDlg.h"

#include "UI/Dialogs/General/PropertyForm.h"

#include <QtCore/QObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

namespace vq {

int CBarlinePropertiesDlg::DoModal()
{
    CPropertyForm form("CBarlinePropertiesDlg", 0, QObject::tr("Measure Properties"));
    QComboBox* pPlayback = form.AddCombo("playback", QObject::tr("Playback:"),
                                         {QObject::tr("Current Time Signature"), QObject::tr("As written")}, nPlayback);
    QComboBox* pLayout = form.AddCombo("pageLayout", QObject::tr("Page layout:"),
                                       {QObject::tr("Default"), QObject::tr("Break page at this barline"),
                                        QObject::tr("Never break system at this barline")},
                                       nPageLayout);
    QCheckBox* pInvisible = form.AddCheck("invisible", QObject::tr("Make invisible"), bInvisible);
    QCheckBox* pSplit = form.AddCheck("split", QObject::tr("Split Systems"), bSplit);
    QStringList counts;
    for (int n = 2; n <= 10; ++n)
        counts << QString::number(n);
    QComboBox* pRepeat = form.AddCombo("repeatCount", QObject::tr("Repeat count:"), counts, nRepeatIndex);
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
