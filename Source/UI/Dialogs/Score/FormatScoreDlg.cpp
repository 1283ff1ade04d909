#include "UI/Dialogs/Score/FormatScoreDlg.h"

#include "UI/Dialogs/General/ThinForm.h"

#include <QtCore/QObject>

#include <algorithm>

namespace vq {

int CFormatScoreDlg::DoModal()
{
    const QString strUnit = QString::fromStdString(m_data.strUnit);
    CThinForm form(QObject::tr("Format Score"));
    form.AddCheck(1, QObject::tr("Setup indents"), &m_data.bIndents);
    form.AddReal(2, QObject::tr("Indent of first system: (%1)").arg(strUnit), &m_data.dIndent, 0, 100);
    form.AddCheck(3, QObject::tr("Set num of measures per system to"), &m_data.bMeasuresPerSystem);
    form.AddNumber(4, QString(), &m_data.nMeasuresPerSystem, 1, 10);
    form.AddCheck(5, QObject::tr("Setup spacing"), &m_data.bSpacing);
    form.AddReal(6, QObject::tr("Between systems: (%1)").arg(strUnit), &m_data.dBetweenSystems, 0, 100);
    form.AddReal(7, QObject::tr("Below staff: (%1)").arg(strUnit), &m_data.dBelowStaff, 0, 100);
    form.AddReal(8, QObject::tr("Over staff: (%1)").arg(strUnit), &m_data.dOverStaff, 0, 100);
    form.AddCheck(9, QObject::tr("Scale entire score"), &m_data.bScale);
    form.AddNumber(11, QStringLiteral("%"), &m_data.nScale, 1, FormatScoreDialogData::kMaxScale);
    form.AddCheck(12, QObject::tr("Apply punctuation"), &m_data.bPunctuation);
    form.AddButton(kIdFitToPage, QObject::tr("Fit to page"), kIdFitToPage);
    return form.DoModal();
}

void CFormatScoreDlg::AutoOptimalScale()
{
    m_data.bScale = true;
    m_data.nScale =
        std::clamp(m_data.nOptimalScaleLimit, FormatScoreDialogData::kMinScale, FormatScoreDialogData::kMaxScale);
}

} // namespace vq
