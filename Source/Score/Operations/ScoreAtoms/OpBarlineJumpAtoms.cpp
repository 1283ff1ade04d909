/*
 * Changes barlines and their jump symbols, which are reached through the part's system manager
 * instead of a measure path. RecordBarline stores the part and barline ids; FindBarline and
 * FindJump turn them back into objects at each execution, and null from either makes Execute
 * return false. The two alternative-ending atoms also renumber the barlines after their change.
 * Inverses carry the same ids with the old and new values exchanged, and position changes that
 * follow on from one another can be merged into one atom.
 */
#include "Score/Operations/ScoreAtoms/OpBarlineJumpAtoms.h"

#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"

namespace vq {

namespace {

RepeatType KindOf(const CJumpChunk* pJump)
{
    return static_cast<RepeatType>(pJump->GetKind());
}

// Reaches the manager through the left system, or the right one when there is no left. A barline
// with neither, or a system without a manager, is passed over silently.
void Renumber(CBarlineChunk* pBarline)
{
    CSystem* pSystem = pBarline->GetLeftSystem() ? pBarline->GetLeftSystem() : pBarline->GetRightSystem();
    if (CSystemManager* pManager = pSystem ? pSystem->GetSystemManager() : nullptr)
        pManager->RenumberBarlines();
}

} // namespace

void CBarlineAtom::RecordBarline(const CBarlineChunk* pBarline)
{
    // Must choose the system as Renumber does. Without a system or manager the part id is 0, while
    // the barline id is recorded all the same.
    const CSystem* pSystem = pBarline->GetLeftSystem() ? pBarline->GetLeftSystem() : pBarline->GetRightSystem();
    const CSystemManager* pManager = pSystem ? pSystem->GetSystemManager() : nullptr;
    m_nIDs[kPartSlot] = pManager ? pManager->GetPartID() : 0;
    m_nIDs[kChunkSlot] = pBarline->GetID();
}

CBarlineChunk* CBarlineAtom::FindBarline()
{
    // The base class resolves the part; the barline is then searched by id in that part's manager,
    // so the chunk slot holds a barline id and not a measure's chunk.
    if (!ResolvePointers())
        return nullptr;
    CPart* pPart = ResolvedPart();
    CSystemManager* pManager = pPart ? pPart->GetSystemManager() : nullptr;
    return pManager ? pManager->FindBarlineByID(m_nIDs[kChunkSlot]) : nullptr;
}

CJumpChunk* CBarlineAtom::FindJump()
{
    CBarlineChunk* pBarline = FindBarline();
    // The jump symbol is sought on the recorded barline only; one that now sits on another barline
    // is not found.
    return pBarline ? pBarline->GetJumpById(m_nIDs[kSubChunkSlot]) : nullptr;
}

// The old value is read now, before any execution, because the inverse depends on it.
COpBarlineParam::COpBarlineParam(CBarlineChunk* pBarline, BarlineParamType nParam, int32_t nNewValue)
    : m_nOldValue(pBarline->GetProperty(nParam)), m_nNewValue(nNewValue), m_nParam(nParam)
{
    RecordBarline(pBarline);
}

COpBarlineParam::COpBarlineParam(const IDArray& ids, int32_t nOldValue, int32_t nNewValue, BarlineParamType nParam)
    : m_nOldValue(nOldValue), m_nNewValue(nNewValue), m_nParam(nParam)
{
    m_nIDs = ids;
}

bool COpBarlineParam::Execute()
{
    CBarlineChunk* pBarline = FindBarline();
    return pBarline && DoIt(pBarline, m_nParam, m_nNewValue);
}

std::unique_ptr<COperation> COpBarlineParam::CreateInverted()
{
    // This id constructor takes old before new, so the current new value goes first. A change from
    // 1 to 4 yields an inverse with old 4 and new 1.
    return MakeInverse<COpBarlineParam>(m_nIDs, m_nNewValue, m_nOldValue, m_nParam);
}

bool COpBarlineParam::DoIt(CBarlineChunk* pBarline, BarlineParamType nParam, int32_t nValue)
{
    pBarline->SetPropertyDirect(nParam, nValue);
    return true;
}

COpBarlineAltRepeatNum::COpBarlineAltRepeatNum(CBarlineChunk* pBarline, uint32_t nNewNumber)
    : m_nNewNumber(nNewNumber), m_nOldNumber(pBarline->GetAltRepeatNum())
{
    RecordBarline(pBarline);
}

COpBarlineAltRepeatNum::COpBarlineAltRepeatNum(const IDArray& ids, uint32_t nNewNumber, uint32_t nOldNumber)
    : m_nNewNumber(nNewNumber), m_nOldNumber(nOldNumber)
{
    m_nIDs = ids;
}

bool COpBarlineAltRepeatNum::Execute()
{
    CBarlineChunk* pBarline = FindBarline();
    if (!pBarline)
        return false;
    pBarline->SetAltRepeatNumDirect(m_nNewNumber);
    // Renumbering follows the setter so that it works from the new number.
    Renumber(pBarline);
    return true;
}

std::unique_ptr<COperation> COpBarlineAltRepeatNum::CreateInverted()
{
    // Here the constructor takes new before old, the reverse of COpBarlineParam, so the old number
    // goes first.
    return MakeInverse<COpBarlineAltRepeatNum>(m_nIDs, m_nOldNumber, m_nNewNumber);
}

COpBarlineAltRepeatEnd::COpBarlineAltRepeatEnd(CBarlineChunk* pBarline, bool bNewFlag)
    : m_bNewFlag(bNewFlag), m_bOldFlag(pBarline->GetAltRepeatEnd())
{
    RecordBarline(pBarline);
}

COpBarlineAltRepeatEnd::COpBarlineAltRepeatEnd(const IDArray& ids, bool bNewFlag, bool bOldFlag)
    : m_bNewFlag(bNewFlag), m_bOldFlag(bOldFlag)
{
    m_nIDs = ids;
}

bool COpBarlineAltRepeatEnd::Execute()
{
    CBarlineChunk* pBarline = FindBarline();
    if (!pBarline)
        return false;
    pBarline->SetAltRepeatEndDirect(m_bNewFlag);
    // The inverse passes through here too, so undoing the flag renumbers the barlines again.
    Renumber(pBarline);
    return true;
}

std::unique_ptr<COperation> COpBarlineAltRepeatEnd::CreateInverted()
{
    return MakeInverse<COpBarlineAltRepeatEnd>(m_nIDs, m_bOldFlag, m_bNewFlag);
}

COpJumpSymbolIns::COpJumpSymbolIns(CBarlineChunk* pBarline, uint32_t nID, RepeatType nType) : m_nType(nType)
{
    RecordBarline(pBarline);
    // The id is chosen by the caller and kept, so that the inverse, and a later reinsertion, refer
    // to the symbol by the same id.
    m_nIDs[kSubChunkSlot] = nID;
}

COpJumpSymbolIns::COpJumpSymbolIns(const IDArray& ids, RepeatType nType) : m_nType(nType)
{
    m_nIDs = ids;
}

bool COpJumpSymbolIns::Execute()
{
    CBarlineChunk* pBarline = FindBarline();
    // An id already present on the barline is refused, which keeps a repeated Execute from adding
    // a duplicate.
    if (!pBarline || pBarline->GetJumpById(m_nIDs[kSubChunkSlot]))
        return false;
    (new CJumpChunk(m_nIDs[kSubChunkSlot], m_nType))->InsertSelfToBarline(pBarline);
    return true;
}

std::unique_ptr<COperation> COpJumpSymbolIns::CreateInverted()
{
    return MakeInverse<COpJumpSymbolDel>(m_nIDs, m_nType);
}

COpJumpSymbolDel::COpJumpSymbolDel(CJumpChunk* pJump) : m_nType(KindOf(pJump))
{
    // A jump symbol attached to no barline records no part or barline, only its own id.
    if (const CBarlineChunk* pBarline = pJump->GetBarline())
        RecordBarline(pBarline);
    m_nIDs[kSubChunkSlot] = pJump->GetID();
}

COpJumpSymbolDel::COpJumpSymbolDel(const IDArray& ids, RepeatType nType) : m_nType(nType)
{
    m_nIDs = ids;
}

bool COpJumpSymbolDel::Execute()
{
    CJumpChunk* pJump = FindJump();
    if (!pJump)
        return false;
    pJump->RemoveSelf(true);
    return true;
}

std::unique_ptr<COperation> COpJumpSymbolDel::CreateInverted()
{
    // The recorded kind is what lets the inverse build the symbol anew after this atom has removed
    // it.
    return MakeInverse<COpJumpSymbolIns>(m_nIDs, m_nType);
}

COpJumpSymbolPos::COpJumpSymbolPos(CJumpChunk* pJump, int32_t nNewX, int32_t nNewY)
    : m_nOldX(pJump->GetOffset()), m_nNewX(nNewX), m_nOldY(pJump->GetVerticalPosition()), m_nNewY(nNewY)
{
    if (const CBarlineChunk* pBarline = pJump->GetBarline())
        RecordBarline(pBarline);
    m_nIDs[kSubChunkSlot] = pJump->GetID();
    // Both constructors set the join kind, so an inverse is marked for joining like the atom it
    // came from.
    SetJoinKind(kJoinPoint);
}

COpJumpSymbolPos::COpJumpSymbolPos(const IDArray& ids, int32_t nOldX, int32_t nNewX, int32_t nOldY, int32_t nNewY)
    : m_nOldX(nOldX), m_nNewX(nNewX), m_nOldY(nOldY), m_nNewY(nNewY)
{
    m_nIDs = ids;
    SetJoinKind(kJoinPoint);
}

bool COpJumpSymbolPos::Execute()
{
    CJumpChunk* pJump = FindJump();
    if (!pJump)
        return false;
    // The setter takes the vertical position first, while the atom's own parameters run x, then y.
    pJump->SetPosDirect(m_nNewY, m_nNewX);
    return true;
}

std::unique_ptr<COperation> COpJumpSymbolPos::CreateInverted()
{
    return MakeInverse<COpJumpSymbolPos>(m_nIDs, m_nNewX, m_nOldX, m_nNewY, m_nOldY);
}

bool COpJumpSymbolPos::IsJoinableWith(const COperation& later) const
{
    const auto* pLater = dynamic_cast<const COpJumpSymbolPos*>(&later);
    // The later move must start exactly where this one ended, in both coordinates: (0,0) to (5,2)
    // joins with (5,2) to (9,2), but not with (5,3) to (9,2).
    return pLater && IsTheSameKind(*pLater) && pLater->m_nOldX == m_nNewX && pLater->m_nOldY == m_nNewY;
}

bool COpJumpSymbolPos::JoinWith(const COperation& later)
{
    const auto* pLater = dynamic_cast<const COpJumpSymbolPos*>(&later);
    if (!pLater)
        return false;
    // Only the target is taken over. The old position stays, so (0,0) to (5,2) joined with (5,2)
    // to (9,2) becomes (0,0) to (9,2), and one inverse goes back to the start. Continuity is not
    // tested again here; IsJoinableWith does that.
    m_nNewX = pLater->m_nNewX;
    m_nNewY = pLater->m_nNewY;
    return true;
}

} // namespace vq
