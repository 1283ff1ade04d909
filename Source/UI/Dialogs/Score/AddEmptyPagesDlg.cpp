#include "UI/Dialogs/Score/AddEmptyPagesDlg.h"

#include "UI/Dialogs/General/ThinForm.h"

#include <QtCore/QObject>

namespace vq {

int CAddEmptyPagesDlg::DoModal()
{
    CThinForm form(QObject::tr("Add Empty Pages"));
    form.AddNumber(1, QObject::tr("Number of systems"), &m_data.nLines, 1, 100);
    form.AddNumber(2, QObject::tr("Number of measures per system"), &m_data.nMeasuresPerLine, 1, 10);
    return form.DoModal();
}

} // namespace vq
