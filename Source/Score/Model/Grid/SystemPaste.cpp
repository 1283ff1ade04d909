// The signatures and barlines a pasted clipboard system carries into its target system: the
// meter that starts in it, the first part's meter when the paste lands in front of every other
// one, and the look, ending marks and jump symbols of the barline on the side pasted from.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Selection/PasteData.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/OperationScope.h"
#include "Score/Operations/ScoreAtoms/OpBarlineJumpAtoms.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

namespace vq {

namespace {

constexpr uint32_t kInsertJumpName = 44083;
constexpr uint32_t kVisibilityName = 44115;

// The operator's ids come first; without an operator, the generator of the system's manager is
// asked. A result of 0 means that no id could be had, and both callers then give up without
// inserting anything.
uint32_t NewID(CScoreOperator* pOperator, const CSystem* pSystem)
{
    if (pOperator)
        return pOperator->GetNewID();
    const CSystemManager* pManager = pSystem ? pSystem->GetSystemManager() : nullptr;
    CScoreIdGenerator* pIds = pManager ? pManager->GetIdGenerator() : nullptr;
    return pIds ? pIds->GetNewID() : 0;
}

// The system on either side of the barline: either tells the part the barline belongs to.
const CSystem* AnySystemOf(const CBarlineChunk& barline)
{
    return barline.GetLeftSystem() ? barline.GetLeftSystem() : barline.GetRightSystem();
}

} // namespace

// A meter that starts in the target system is overwritten in place. One that only reaches into it
// from an earlier system is left alone and a new one is inserted here, so the systems in front
// keep their meter.
CTimeSignatureChunk* CTimeSignatureChunk::PasteCopyOfSelfToSystem(CSystem* pSystem, CScoreOperator* pOperator,
                                                                  CPasteAssociationsMap* pMap, ClipboardData*) const
{
    if (!pSystem)
        return nullptr;
    COperationScope scope(pOperator, 0);
    CTimeSignatureChunk* pTarget = pSystem->GetTimeSignature();
    if (!pTarget || !pTarget->IsFirst(pSystem)) {
        const uint32_t id = NewID(pOperator, pSystem);
        if (id == 0)
            return nullptr;
        pTarget = InsertTimeSignature(pOperator, pSystem, id);
        if (!pTarget)
            return nullptr;
    }
    // The entry leads from the id of the clipboard's meter to the one in the target, whether that
    // was inserted or was there before.
    if (pMap)
        pMap->insert({static_cast<int>(GetID()), pTarget});
    pTarget->SetNumDenom(pOperator, m_nNumerator, m_nDenominator, m_bCourtesy);
    return pTarget;
}

void CBarlineChunk::PasteCopyOfSelfToBarlineChunk(CBarlineChunk* pTarget, CScoreOperator* pOperator,
                                                  CPasteAssociationsMap* pMap, ClipboardData* pData) const
{
    // Pasting a barline onto itself would add jump symbols to the very list that is walked below.
    if (!pTarget || pTarget == this)
        return;
    COperationScope scope(pOperator, 0);
    pTarget->SetProperty(pOperator, BARLINE_PARAM_TYPE, m_nType);
    pTarget->SetAltRepeatEnd(pOperator, m_bEndingEnd);
    pTarget->SetAltRepeatNum(pOperator, m_nEndingNumbers);
    // The jump symbols the target already has stay; those of the source join them as copies with
    // ids of their own.
    for (const CJumpChunk* pJump : m_jumps)
        pJump->PasteCopyOfSelfToBarlineChunk(pTarget, pOperator, pMap, pData);
}

CJumpChunk* CJumpChunk::PasteCopyOfSelfToBarlineChunk(CBarlineChunk* pTarget, CScoreOperator* pOperator,
                                                      CPasteAssociationsMap*, ClipboardData*) const
{
    if (!pTarget)
        return nullptr;
    COperationScope scope(pOperator, kInsertJumpName);
    const uint32_t id = NewID(pOperator, AnySystemOf(*pTarget));
    // The id has to be new on this barline, because the copy is found again by its id after the
    // insertion.
    if (id == 0 || pTarget->GetJumpById(id))
        return nullptr;
    const auto kind = static_cast<RepeatType>(m_nKind);
    // The undoable insertion needs a barline with a system on at least one side; otherwise the
    // symbol is put in directly and leaves no atom.
    if (RecordsAtoms(pOperator) && AnySystemOf(*pTarget))
        pOperator->ExecuteAtom(std::make_unique<COpJumpSymbolIns>(pTarget, id, kind));
    else
        (new CJumpChunk(id, kind))->InsertSelfToBarline(pTarget);
    // Neither way of inserting hands the symbol back, so the lookup fetches it and also shows
    // whether the insertion worked.
    CJumpChunk* pCopy = pTarget->GetJumpById(id);
    if (pCopy) {
        COperationScope hide(pOperator, kVisibilityName);
        pCopy->SetHidden(pOperator, IsHidden());
    }
    return pCopy;
}

// Three cases: a meter that starts in this system is pasted; a target with a meter in force at it
// or before it gets nothing; otherwise the nearest later meter is moved to the target.
void CSystem::PasteTimeSignatureTo(CSystem* pTarget, CScoreOperator* pOperator, CPasteAssociationsMap* pMap,
                                   ClipboardData* pData) const
{
    if (m_pTimeSignature && m_pTimeSignature->IsFirst(this)) {
        m_pTimeSignature->PasteCopyOfSelfToSystem(pTarget, pOperator, pMap, pData);
        return;
    }
    // The first system of a part always carries a meter: a paste in front of every meter of the
    // part brings the first one forward.
    for (const CSystem* pSystem = pTarget; pSystem; pSystem = pSystem->GetPrevSystem()) {
        if (pSystem->GetTimeSignature())
            return;
    }
    for (CSystem* pSystem = pTarget->GetNextSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
        CTimeSignatureChunk* pLater = pSystem->GetTimeSignature();
        if (!pLater)
            continue;
        // With the first meter at the third system and a paste into the first, the first system
        // gets the copy and the later meter is removed. It goes only once the copy exists, so a
        // failed paste leaves the part its meter.
        if (pLater->PasteCopyOfSelfToSystem(pTarget, pOperator, pMap, pData) && pLater->GetFirstSystem())
            pLater->Remove(pOperator, nullptr);
        return;
    }
}

void CSystem::PasteBarlineTo(CSystem* pTarget, CScoreOperator* pOperator, CPasteAssociationsMap* pMap,
                             ClipboardData* pData) const
{
    // Without clipboard data the paste counts as one behind, and the end barlines are used.
    const bool bBefore = pData && pData->before;
    const CBarlineChunk* pSource = bBefore ? m_pBegBarline : m_pEndBarline;
    CBarlineChunk* pInto = bBefore ? pTarget->GetBegBarline() : pTarget->GetEndBarline();
    if (pSource && pInto)
        pSource->PasteCopyOfSelfToBarlineChunk(pInto, pOperator, pMap, pData);
}

} // namespace vq
