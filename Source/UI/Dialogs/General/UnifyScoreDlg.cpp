#include "UI/Dialogs/General/UnifyScoreDlg.h"

#include "UI/Dialogs/General/ThinForm.h"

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
    CThinForm form(QStringLiteral("Unify Score"));
    form.AddCheck(1, QStringLiteral("Key signatures"), &bKeys);
    form.AddCheck(2, QStringLiteral("Time signatures"), &bTimes);
    form.AddCheck(3, QStringLiteral("Clef signs"), &bClefs);
    form.AddCheck(4, QStringLiteral("System, staff and line spacing"), &bSpacing);
    form.AddChoice(5, QString(), &nKeyBasis,
                   {QStringLiteral("Based on Topmost Staffline"), QStringLiteral("Based on First Measure")});
    form.AddChoice(6, QString(), &nSpacingBasis,
                   {QStringLiteral("Based on active System"), QStringLiteral("Based on 1st System")});
    form.AddCheck(7, QStringLiteral("Parse for changes"), &bParse);
    form.AddCheck(8, QStringLiteral("Do not launch Unify Score after Recognition"), &m_data.bDoNotLaunch);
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
