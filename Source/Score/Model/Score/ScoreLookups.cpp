// The score's lookups by id for undo atoms: an atom keeps ids and finds the objects of the
// moment through these, since undo and redo may have replaced the objects it first touched.

#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"

namespace vq {

namespace {

CSystemManager* ManagerOf(CScoreObject* pPart)
{
    auto* pModelPart = dynamic_cast<CPart*>(pPart);
    return pModelPart ? pModelPart->GetSystemManager() : nullptr;
}

} // namespace

CScoreObject* CScore::LookupPart(uint32_t nPartID)
{
    return FindPartByID(nPartID);
}

CScoreObject* CScore::LookupStaff(CScoreObject* pPart, uint32_t nStaffID)
{
    CSystemManager* pManager = ManagerOf(pPart);
    return pManager ? pManager->FindStaffByID(nStaffID) : nullptr;
}

CScoreObject* CScore::LookupSystem(CScoreObject* pPart, uint32_t nSystemID)
{
    CSystemManager* pManager = ManagerOf(pPart);
    return pManager ? pManager->FindSystemByID(nSystemID) : nullptr;
}

CScoreObject* CScore::LookupMeasure(CScoreObject* pSystem, uint32_t nMeasureID)
{
    auto* pModelSystem = dynamic_cast<CSystem*>(pSystem);
    return pModelSystem ? pModelSystem->FindMeasureByID(nMeasureID) : nullptr;
}

CChunk* CScore::LookupChunk(CScoreObject* pMeasure, uint32_t nChunkID)
{
    auto* pModelMeasure = dynamic_cast<CMeasure*>(pMeasure);
    if (!pModelMeasure)
        return nullptr;
    return pModelMeasure->FindChunkByID(nChunkID);
}

} // namespace vq
