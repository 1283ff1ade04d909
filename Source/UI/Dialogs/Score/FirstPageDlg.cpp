#include "UI/Dialogs/Score/FirstPageDlg.h"

#include "UI/Dialogs/General/ThinForm.h"

#include <QtCore/QObject>

namespace vq {

int CFirstPageDlg::DoModal()
{
    QString strTitle = QString::fromUtf8(m_data.strTitle.GetString());
    QString strComposer = QString::fromUtf8(m_data.strComposer.GetString());
    QString strPart = QString::fromUtf8(m_data.strPartName.GetString());
    CThinForm form(QObject::tr("Score Header"));
    form.AddCheck(1, QObject::tr("Title"), &m_data.bTitle);
    form.AddText(2, QString(), &strTitle);
    form.AddCheck(3, QObject::tr("Composer"), &m_data.bComposer);
    form.AddText(4, QString(), &strComposer);
    form.AddText(5, QObject::tr("Part name"), &strPart);
    const int nResult = form.DoModal();
    if (nResult == 1) {
        m_data.strTitle = CString(strTitle.toUtf8().constData());
        m_data.strComposer = CString(strComposer.toUtf8().constData());
        m_data.strPartName = CString(strPart.toUtf8().constData());
    }
    return nResult;
}

} // namespace vq
