#include "UI/Dialogs/General/UnifyScoreDlg.h"

#include "UI/Dialogs/General/ThinForm.h"

#include <QtCore/QObject>

namespace vq {

int CUnifyScoreDlg::DoModal()
{
    bool bKeys = m_data.nKeys != 0;
    bool bTimes = m_data.nTimes != 0;
    bool bClefs = m_data.nClefs != 0;
    bool bSpacing = m_data.nSpacing != 0;
    bool bParse = m_data.nParse != 0;
    int nKeyBasis = m_data.nKeyBasis;
    int nSpacingBasis = m_data.nSpacingBasis;
    CThinForm form(QObject::tr("Unify Score"));
    form.AddCheck(1, QObject::tr("Key signatures"), &bKeys);
    form.AddCheck(2, QObject::tr("Time signatures"), &bTimes);
    form.AddCheck(3, QObject::tr("Clef signs"), &bClefs);
    form.AddCheck(4, QObject::tr("System, staff and line spacing"), &bSpacing);
    form.AddChoice(5, QString(), &nKeyBasis,
                   {QObject::tr("Based on Topmost Staffline"), QObject::tr("Based on First Measure")});
    form.AddChoice(6, QString(), &nSpacingBasis,
                   {QObject::tr("Based on active System"), QObject::tr("Based on 1st System")});
    form.AddCheck(7, QObject::tr("Parse for changes"), &bParse);
    form.AddCheck(8, QObject::tr("Do not launch Unify Score after Recognition"), &m_data.bDoNotLaunch);
    const int nResult = form.DoModal();
    if (nResult == 1) {
        m_data.nKeys = bKeys;
        m_data.nTimes = bTimes;
        m_data.nClefs = bClefs;
        m_data.nSpacing = bSpacing;
        m_data.nParse = bParse;
        m_data.nKeyBasis = nKeyBasis;
        m_data.nSpacingBasis = nSpacingBasis;
    }
    return nResult;
}

} // namespace vq
