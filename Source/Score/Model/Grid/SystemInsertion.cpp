// The undoable insertion of a system: the column, then a measure in every row, each as an atom
// when the operator keeps an undo history.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSystemMeasureAtoms.h"

namespace vq {

CSystem* CSystemManager::InsertNewSystem(CScoreOperator* pOperator, int nIndex, bool bBefore)
{
    const bool bRecords = RecordsAtoms(pOperator) && m_pPart;
    auto newID = [&] { return pOperator ? pOperator->GetNewID() : m_pIdGenerator->GetNewID(); };
    const uint32_t systemID = newID();
    const uint32_t barlineID = newID();
    if (pOperator)
        pOperator->BeginOperation(0);
    CSystem* pSystem = nullptr;
    if (bRecords) {
        if (RecordAtom(*pOperator, std::make_unique<COpSystemIns>(m_pPart, systemID, barlineID, nIndex, bBefore)))
            pSystem = FindSystemByID(systemID);
    } else {
        pSystem = InsertNewSystem(systemID, barlineID, nIndex, bBefore);
    }
    if (pSystem) {
        const int column = FindSystemPosition(pSystem);
        for (int row = 0; row < GetNumOfStaffs(); ++row)
            InsertNewMeasure(column, row, pOperator, m_pIdGenerator);
    }
    if (pOperator)
        pOperator->FinishOperation();
    return pSystem;
}

} // namespace vq
