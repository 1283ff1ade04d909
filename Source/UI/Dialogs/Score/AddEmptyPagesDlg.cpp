#include "UI/Dialogs/Score/AddEmptyPagesDlg.h"

#include "UI/Dialogs/General/ThinForm.h"

namespace vq {

int CAddEmptyPagesDlg::DoModal()
{
    CThinForm form(QStringLiteral("Add Empty Pages"));
    form.AddNumber(1, QStringLiteral("Number of systems"), &m_data.nLines, 1, 100);
    form.AddNumber(2, QStringLiteral("Number of measures per system"), &m_data.nMeasuresPerLine, 1, 10);
    return form.DoModal();
}

} // namespace vq
