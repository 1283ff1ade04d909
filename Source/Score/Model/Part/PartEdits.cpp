// The undoable edits of a part: its name, header parameters and page templates, a new staff,
// and the deletion of the whole part.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/BracketingInfo.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/UndoRestating.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"

namespace vq {

void CPart::SetName(CScoreOperator* pOperator, const CString& strName)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpPartName>(this, 0, strName));
    else
        COpPartName::DoIt(this, 0, strName);
}

void CPart::SetParam(CScoreOperator* pOperator, int nParam, int32_t nValue)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpPartParam>(this, nParam, nValue));
    else
        COpPartParam::DoIt(this, nParam, nValue);
}

void CPart::SetPageTemplates(CScoreOperator* pOperator, const CPageInfoManager& templates)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpPartPageTemplates>(this, 0, templates));
    else
        COpPartPageTemplates::DoIt(this, 0, templates);
}

CStaff* CPart::CreateNewStaff(CScoreOperator* pOperator, int nIndex, STAFF_TYPE nType, CStaff* pModel)
{
    if (!m_pManager || !m_pManager->CanAddStaff())
        return nullptr;
    if (pOperator)
        pOperator->BeginOperation(kCreateStaffName);
    CBracketingInfo bracketing(this);
    CScoreIdGenerator* pIds = m_pManager->GetIdGenerator();
    const uint32_t id = pIds ? pIds->GetNewID() : (pOperator ? pOperator->GetNewID() : 0);
    CStaff* pStaff = nullptr;
    if (RecordsAtoms(pOperator)) {
        if (pOperator->ExecuteAtom(std::make_unique<COpStaffIns>(this, nIndex, id, nType)))
            pStaff = m_pManager->FindStaffByID(id);
    } else {
        pStaff = m_pManager->InsertNewStaff(id, nType, nIndex);
    }
    if (pStaff) {
        m_pManager->CreateMeasuresForNewStaff(pOperator, id, pModel);
        pStaff->HideAllMeasures(pOperator);
        bracketing.InsertStaff(m_pManager->FindStaffPosition(pStaff), pStaff, pModel);
        bracketing.SetBracketing(pOperator);
    }
    if (pOperator)
        pOperator->FinishOperation();
    return pStaff;
}

void CPart::Delete(CScoreOperator* pOperator)
{
    if (!m_pManager || !m_pScore)
        return;
    if (pOperator)
        pOperator->BeginOperation(0);
    m_pManager->RemoveAllButOne(pOperator);
    CStaff* pStaff = m_pManager->GetStaffRef(0);
    CSystem* pSystem = m_pManager->GetFirstSystem();
    CMeasure* pMeasure = pSystem && pStaff ? pSystem->GetMeasureRef(0) : nullptr;
    if (RecordsAtoms(pOperator)) {
        SetPageTemplates(pOperator, m_pageTemplates);
        SetName(pOperator, CString());
        SetParam(pOperator, kShowComposer, 0);
        SetParam(pOperator, kShowTitle, 0);
        // The part comes back from undo as a new part of one bare staff, system and measure:
        // the values of those that remain, and the drum track the part plays, are restated as
        // well, and a key in the measure goes undoably, or undo would bring the part back
        // without them.
        pOperator->BeginOperation(0);
        if (m_pScore->GetDrumPart() == this) {
            pOperator->ExecuteAtom(std::make_unique<COpScoreDrumTrack>(
                m_pScore, 0, ScoreDrumTrackTraits::Value{m_pScore->GetDrumPatternList(), GetID()}));
        }
        SetParam(pOperator, kTitlePosition, GetParam(kTitlePosition));
        SetParam(pOperator, kComposerPosition, GetParam(kComposerPosition));
        if (pStaff)
            RestateStaff(*pOperator, *pStaff);
        if (pSystem)
            RestateSystem(*pOperator, *pSystem);
        if (pMeasure) {
            if (pMeasure->IsKeySignatureFirst())
                pMeasure->GetKeySignature()->Remove(pOperator, nullptr);
            RestateMeasure(*pOperator, *pMeasure);
        }
        pOperator->FinishOperation();
    }
    PartIDs ids;
    ids.nIndex = m_pScore->GetPartNum(this);
    ids.nPartID = GetID();
    ids.nStaffID = pStaff ? pStaff->GetID() : 0;
    ids.nSystemID = pSystem ? pSystem->GetID() : 0;
    ids.nMeasureID = pMeasure ? pMeasure->GetID() : 0;
    ids.nBegBarlineID = pSystem && pSystem->GetBegBarline() ? pSystem->GetBegBarline()->GetID() : 0;
    ids.nEndBarlineID = pSystem && pSystem->GetEndBarline() ? pSystem->GetEndBarline()->GetID() : 0;
    // Deleting destroys this part: nothing of it is touched after the atom has run.
    if (RecordsAtoms(pOperator))
        pOperator->ExecuteAtom(std::make_unique<COpPartDel>(ids));
    else
        m_pScore->DeletePart(ids.nIndex);
    if (pOperator)
        pOperator->FinishOperation();
}

} // namespace vq
