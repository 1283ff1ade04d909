/*
 * Only the outermost batch on a thread collects measures and runs their passes; a nested one just
 * remembers that another is open. Owe returns false when no batch is open, and the caller then has
 * to run the pass itself, as SetupNow does.
 */
#include "Score/Model/Measure/AccidentalPassBatch.h"

#include "Score/Model/Measure/Measure.h"

#include <algorithm>

namespace vq {

thread_local CAccidentalPassBatch* CAccidentalPassBatch::s_pCurrent = nullptr;

CAccidentalPassBatch::CAccidentalPassBatch() : m_pOuter(s_pCurrent)
{
    if (m_pOuter == nullptr)
        s_pCurrent = this;
}

CAccidentalPassBatch::~CAccidentalPassBatch()
{
    if (m_pOuter != nullptr)
        return;
    // The batch still counts as open while its last passes run.
    RunOwed();
    s_pCurrent = nullptr;
}

bool CAccidentalPassBatch::Owe(CMeasure* pMeasure)
{
    if (s_pCurrent == nullptr)
        return false;
    std::vector<CMeasure*>& owing = s_pCurrent->m_owing;
    // A batch fills one measure, with the neighbours its events visit: the list stays short.
    if (std::find(owing.begin(), owing.end(), pMeasure) == owing.end())
        owing.push_back(pMeasure);
    return true;
}

void CAccidentalPassBatch::Settle()
{
    if (s_pCurrent != nullptr)
        s_pCurrent->RunOwed();
}

void CAccidentalPassBatch::SetupNow(CMeasure* pMeasure)
{
    if (Owe(pMeasure))
        Settle();
    else
        pMeasure->SetupClefAndSignaturesinVEs();
}

void CAccidentalPassBatch::RunOwed()
{
    std::vector<CMeasure*> owing;
    // The list is emptied before the passes run, so a measure added during one cannot upset the
    // loop.
    owing.swap(m_owing);
    for (CMeasure* pMeasure : owing)
        pMeasure->SetupClefAndSignaturesinVEs();
}

} // namespace vq
