/*
 * Keeps a barline's state, moves it in and out of the score file and carries out edits on it.
 * Loading runs in steps that must keep their order: Load fills id lists, ConnectSelfTo turns
 * jump-symbol ids into objects, and OnFinishLoading drops the lookup index. The barline owns the
 * jump symbols in its list and deletes them with itself. Setters that take an operator record an
 * atom when it records and otherwise change the barline at once.
 */
#include "Score/Symbols/Signatures/BarlineChunk.h"

#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/OperationScope.h"
#include "Score/Operations/ScoreAtoms/OpBarlineJumpAtoms.h"
#include "Score/Symbols/Signatures/JumpChunk.h"

#include <algorithm>

namespace vq {

namespace {

constexpr size_t kBarlineChunkSystemList = 0;
constexpr size_t kBarlineChunkPartList = 1;
constexpr size_t kJumpList = 2;

constexpr int kCommandBarline = 16456;
constexpr unsigned int kCommandDoubleRepeat = 16461;
constexpr unsigned int kCommandEndingStart = 16468;
constexpr unsigned int kCommandEndingEnd = 16469;
constexpr unsigned int kCommandLastSymbol = 16472;
constexpr unsigned int kCommandDaCapo = 16559;
constexpr unsigned int kCommandDalSegno = 16560;

constexpr unsigned int kToolSymbols = 0x10;
constexpr unsigned int kToolBarlines = 0x40;
constexpr unsigned int kToolAnyChunk = 0x10000;
constexpr unsigned int kToolsAlways = 0x1000 | 0x2000 | 0x100000;

} // namespace

CBarlineChunk::CBarlineChunk(uint32_t id, BarlineType nType) : CChunk(kTag, id), m_nType(nType)
{
    // Sizes the id lists before SetConnectionData, Load or SaveContents index them; inside a
    // constructor this virtual call runs this class's version.
    PrepareLoadData();
}

CBarlineChunk::~CBarlineChunk()
{
    std::vector<CJumpChunk*> jumps;
    // The list is emptied before the loop, so a symbol that touches m_jumps on its way out cannot
    // upset the iteration.
    jumps.swap(m_jumps);
    for (CJumpChunk* pJump : jumps) {
        pJump->SetBarline(nullptr);
        delete pJump;
    }
}

void CBarlineChunk::PrepareLoadData()
{
    CChunk::PrepareLoadData();
    m_IDLists[kBarlineChunkSystemList].resize(2);
    m_IDLists[kBarlineChunkPartList].resize(1);
}

uint32_t CBarlineChunk::GetLeftSystemID_Load() const
{
    return m_IDLists[kBarlineChunkSystemList][0];
}

uint32_t CBarlineChunk::GetRightSystemID_Load() const
{
    return m_IDLists[kBarlineChunkSystemList][1];
}

// A zero id leaves its slot as it was, so each side can come from its own call: (3, 7, 0) and then
// (3, 0, 8) leave part 3 with systems 7 and 8.
void CBarlineChunk::SetConnectionData(uint32_t nPartID, uint32_t nLeftID, uint32_t nRightID)
{
    m_IDLists[kBarlineChunkPartList][0] = nPartID;
    if (nLeftID)
        m_IDLists[kBarlineChunkSystemList][0] = nLeftID;
    if (nRightID)
        m_IDLists[kBarlineChunkSystemList][1] = nRightID;
}

void CBarlineChunk::AddJumpSymbolId(uint32_t id)
{
    m_IDLists[kJumpList].push_back(id);
    m_jumpIndex.Added(m_IDLists[kJumpList]);
}

// The reads must keep the order and widths that SaveContents writes.
void CBarlineChunk::Load(CZAZLoader& loader)
{
    CChunk::Load(loader);
    int32_t type = 0;
    loader.GetNumber(type);
    m_nType = static_cast<BarlineType>(type);
    loader.GetNumber(m_IDLists[kBarlineChunkSystemList][0]);
    loader.GetNumber(m_IDLists[kBarlineChunkSystemList][1]);
    loader.GetNumber(m_IDLists[kBarlineChunkPartList][0]);
    loader.LoadIDList(m_IDLists[kJumpList]);
    m_jumpIndex.Build(m_IDLists[kJumpList]);
    loader.GetNumber(m_nEndingNumbers);
    uint8_t value = 0;
    loader.GetNumber(value);
    m_bEndingEnd = value != 0;
    // Older records have no byte here; reading one would take the break mode for the repeat count
    // and shift what follows. The member keeps its value, 2 on a new barline.
    if (loader.GetVersion() > kLastVersionWithoutRepeatCount) {
        loader.GetNumber(value);
        m_nRepeatCount = value;
    }
    loader.GetNumber(value);
    m_nBreakMode = value;
    loader.GetNumber(value);
    SetHiddenDirect(value != 0);
    loader.CheckRecordEnd();
}

void CBarlineChunk::ConnectSelfTo(CScoreObject* pObject)
{
    // The systems take the barline themselves; the barline takes the jump symbols whose own
    // records name it.
    auto* pJump = dynamic_cast<CJumpChunk*>(pObject);
    // Both records have to agree: this barline lists the symbol's id and the symbol names this
    // barline. Other kinds of object fail the cast and are passed over.
    if (!pJump || m_jumpIndex.Find(m_IDLists[kJumpList], pJump->GetID()) == CLoadIndex::kNotListed
        || pJump->GetBarlineID_Load() != GetID())
        return;
    if (!pJump->ClaimLoadOwnership(this))
        return;
    pJump->InsertSelfToBarline(this);
}

void CBarlineChunk::OnFinishLoading()
{
    m_jumpIndex.Clear();
}

void CBarlineChunk::AddToList(CScoreObjectList& list)
{
    for (CJumpChunk* pJump : m_jumps)
        pJump->AddToList(list);
    list.AddTail(this);
}

// Types 1 to 6 take consecutive commands, so type 6 gives 16456 + 5 = 16461. Types 7 and 8 share
// the left repeat's 16459, and other values fall back to the single barline's command.
int CBarlineChunk::GetMainCommand(CStaffRect*)
{
    if (m_nType >= BARLINE_SINGLE && m_nType <= BARLINE_DOUBLE_REPEAT)
        return kCommandBarline + (m_nType - BARLINE_SINGLE);
    if (m_nType == BARLINE_LEFT_REPEAT_DOUBLE || m_nType == BARLINE_LEFT_REPEAT_ENDING)
        return kCommandBarline + (BARLINE_LEFT_REPEAT - BARLINE_SINGLE);
    return kCommandBarline;
}

bool CBarlineChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                          unsigned int nModifiers)
{
    if (nModifiers & 1)
        return true;
    // A command matched in this block is settled here, so the flags tested further down cannot
    // overrule a refusal. Changing the type needs a system on both sides, which rules out both
    // ends of the part.
    if (nToolFlags & kToolBarlines) {
        if (nCommand == 0
            || (nCommand >= static_cast<unsigned int>(kCommandBarline) && nCommand <= kCommandDoubleRepeat))
            return m_pLeftSystem && m_pRightSystem;
        if (nCommand == kCommandEndingStart)
            return m_nEndingNumbers != 0;
        if (nCommand == kCommandEndingEnd)
            return m_bEndingEnd;
    }
    if (nToolFlags & kToolSymbols) {
        const bool barlineCommand =
            (nCommand >= static_cast<unsigned int>(kCommandBarline) && nCommand <= kCommandLastSymbol)
            || nCommand == kCommandDaCapo || nCommand == kCommandDalSegno;
        return barlineCommand || (nToolFlags & kToolsAlways) || ((nToolFlags & kToolAnyChunk) && nCommand == 0);
    }
    return (nToolFlags & kToolsAlways) != 0;
}

void CBarlineChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CChunk::SaveContents(saver, bCopyOnly);
    const CSystem* pSystem = m_pLeftSystem ? m_pLeftSystem : m_pRightSystem;
    const CSystemManager* pManager = pSystem ? pSystem->GetSystemManager() : nullptr;
    saver.AddNumber(static_cast<int32_t>(m_nType));
    saver.AddNumber(static_cast<uint32_t>(m_pLeftSystem ? m_pLeftSystem->GetID() : 0));
    saver.AddNumber(static_cast<uint32_t>(m_pRightSystem ? m_pRightSystem->GetID() : 0));
    saver.AddNumber(static_cast<uint32_t>(pManager ? pManager->GetPartID() : m_IDLists[kBarlineChunkPartList][0]));
    // The ids come from the live symbols, because AddJumpSymbol and RemoveJumpSymbol leave the
    // loaded id list alone.
    std::vector<uint32_t> ids;
    for (const CJumpChunk* pJump : m_jumps)
        ids.push_back(pJump->GetID());
    saver.AddIDList(ids);
    saver.AddNumber(m_nEndingNumbers);
    saver.AddNumber(static_cast<uint8_t>(m_bEndingEnd ? 1 : 0));
    saver.AddNumber(static_cast<uint8_t>(m_nRepeatCount));
    saver.AddNumber(static_cast<uint8_t>(m_nBreakMode));
    saver.AddNumber(static_cast<uint8_t>(IsHidden() ? 1 : 0));
}

void CBarlineChunk::SaveSubChunks(CZAZSaver& saver, bool bCopyOnly)
{
    for (CJumpChunk* pJump : m_jumps)
        pJump->Save(saver, bCopyOnly);
}

// A system that begins at this barline lies to its right, hence bBegin sets the right pointer.
void CBarlineChunk::InsertSelfToSystem(CSystem* pSystem, bool bBegin)
{
    pSystem->ChangeBarline(bBegin, this, nullptr);
    if (bBegin)
        m_pRightSystem = pSystem;
    else
        m_pLeftSystem = pSystem;
}

void CBarlineChunk::RemoveSelfFromSystem(CSystem* pSystem, CScoreObjectList* pRemoved)
{
    if (!pSystem || (m_pLeftSystem != pSystem && m_pRightSystem != pSystem))
        return;
    if (m_pLeftSystem == pSystem)
        m_pLeftSystem = nullptr;
    if (m_pRightSystem == pSystem)
        m_pRightSystem = nullptr;
    pSystem->ForgetBarline(this);
    if (m_pLeftSystem || m_pRightSystem)
        return;
    // The list is filled before the delete, because the destructor takes the jump symbols along.
    // Nothing may touch the barline after the call that removes its last system.
    if (pRemoved) {
        for (CJumpChunk* pJump : m_jumps)
            pRemoved->AddTail(pJump);
        pRemoved->AddTail(this);
    }
    delete this;
}

int CBarlineChunk::GetProperty(int nParam) const
{
    switch (nParam) {
    case BARLINE_PARAM_TYPE:
        return m_nType;
    case BARLINE_PARAM_HIDDEN:
        return IsHidden() ? 1 : 0;
    case BARLINE_PARAM_BREAK_MODE:
        return static_cast<int>(m_nBreakMode);
    case BARLINE_PARAM_REPEAT_COUNT:
        return m_nRepeatCount;
    default:
        return 0;
    }
}

void CBarlineChunk::SetPropertyDirect(int nParam, int nValue)
{
    switch (nParam) {
    case BARLINE_PARAM_TYPE:
        m_nType = static_cast<BarlineType>(nValue);
        break;
    case BARLINE_PARAM_HIDDEN:
        SetHiddenDirect(nValue != 0);
        break;
    case BARLINE_PARAM_BREAK_MODE:
        m_nBreakMode = static_cast<uint32_t>(nValue);
        break;
    case BARLINE_PARAM_REPEAT_COUNT:
        m_nRepeatCount = nValue;
        break;
    default:
        break;
    }
}

void CBarlineChunk::SetProperty(CScoreOperator* pOperator, int nParam, int nValue)
{
    const auto param = static_cast<BarlineParamType>(nParam);
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpBarlineParam>(this, param, nValue));
    else
        COpBarlineParam::DoIt(this, param, nValue);
}

void CBarlineChunk::SetAltRepeatNum(CScoreOperator* pOperator, uint32_t nBits)
{
    if (RecordsAtoms(pOperator)) {
        // One operation holds the mark and the type change that may follow, so undo takes them
        // back together. The atom goes first, as SetupAltBarlineType reads the new marks.
        pOperator->BeginOperation(0);
        pOperator->ExecuteAtom(std::make_unique<COpBarlineAltRepeatNum>(this, nBits));
        SetupAltBarlineType(pOperator);
        pOperator->FinishOperation();
        return;
    }
    m_nEndingNumbers = nBits;
    SetupAltBarlineType(pOperator);
}

void CBarlineChunk::SetAltRepeatEnd(CScoreOperator* pOperator, bool bEnd)
{
    if (RecordsAtoms(pOperator)) {
        pOperator->BeginOperation(0);
        pOperator->ExecuteAtom(std::make_unique<COpBarlineAltRepeatEnd>(this, bEnd));
        SetupAltBarlineType(pOperator);
        pOperator->FinishOperation();
        return;
    }
    m_bEndingEnd = bEnd;
    SetupAltBarlineType(pOperator);
}

// Both marks give a right repeat, a lone beginning gives a single barline, and a lone end turns
// only single and double into an ending barline; with no marks the type stays. A double barline
// thus goes from 2 to 3 when an end is set, to 5 when numbers are added and to 1 when the end is
// cleared.
void CBarlineChunk::SetupAltBarlineType(CScoreOperator* pOperator)
{
    int type = m_nType;
    if (m_bEndingEnd) {
        if (m_nEndingNumbers)
            type = BARLINE_RIGHT_REPEAT;
        else if (type == BARLINE_SINGLE || type == BARLINE_DOUBLE)
            type = BARLINE_ENDING;
    } else if (m_nEndingNumbers)
        type = BARLINE_SINGLE;
    if (type != m_nType)
        SetProperty(pOperator, BARLINE_PARAM_TYPE, type);
}

// Bounds the walks even if the links were to form a ring. With 4 systems the limit is 5: from the
// first barline four steps reach the last one, and the fifth finds no system to its right.
size_t CBarlineChunk::GetWalkLimit() const
{
    const CSystem* pSystem = m_pLeftSystem ? m_pLeftSystem : m_pRightSystem;
    const CSystemManager* pManager = pSystem ? pSystem->GetSystemManager() : nullptr;
    return pManager ? pManager->GetNumOfSystems() + 1 : 1;
}

CBarlineChunk* CBarlineChunk::FindAltRepeatEnd() const
{
    if (!m_nEndingNumbers)
        return nullptr;
    const size_t limit = GetWalkLimit();
    const CBarlineChunk* pBarline = this;
    // The walk leaves this barline before the first test, since an end mark here closes the ending
    // before it.
    for (size_t step = 0; step < limit; ++step) {
        const CSystem* pSystem = pBarline->m_pRightSystem;
        pBarline = pSystem ? pSystem->GetEndBarline() : nullptr;
        if (!pBarline)
            return nullptr;
        // The end is tested ahead of the numbers, as one barline can close this ending and begin
        // the next.
        if (pBarline->m_bEndingEnd)
            return const_cast<CBarlineChunk*>(pBarline);
        if (pBarline->m_nEndingNumbers)
            return nullptr;
    }
    return nullptr;
}

uint32_t CBarlineChunk::GetAltRepeatEndNum(CBarlineChunk** ppBegin) const
{
    if (ppBegin)
        *ppBegin = nullptr;
    if (!m_bEndingEnd)
        return 0;
    const size_t limit = GetWalkLimit();
    const CBarlineChunk* pBarline = this;
    for (size_t step = 0; step < limit; ++step) {
        const CSystem* pSystem = pBarline->m_pLeftSystem;
        pBarline = pSystem ? pSystem->GetBegBarline() : nullptr;
        if (!pBarline)
            return 0;
        // Walking back, the numbers come first: a barline with both marks begins this ending and
        // closes the one before.
        if (pBarline->m_nEndingNumbers) {
            if (ppBegin)
                *ppBegin = const_cast<CBarlineChunk*>(pBarline);
            return pBarline->m_nEndingNumbers;
        }
        if (pBarline->m_bEndingEnd)
            return 0;
    }
    return 0;
}

void CBarlineChunk::AddJumpSymbol(CJumpChunk* pJump)
{
    m_jumps.push_back(pJump);
}

// Unlists the symbol without deleting it; a pointer that is not listed changes nothing.
void CBarlineChunk::RemoveJumpSymbol(CJumpChunk* pJump)
{
    m_jumps.erase(std::remove(m_jumps.begin(), m_jumps.end(), pJump), m_jumps.end());
}

CJumpChunk* CBarlineChunk::GetJumpById(uint32_t id) const
{
    for (CJumpChunk* pJump : m_jumps) {
        if (pJump->GetID() == id)
            return pJump;
    }
    return nullptr;
}

CJumpChunk* CBarlineChunk::GetJumpSymbol(size_t nIndex) const
{
    return nIndex < m_jumps.size() ? m_jumps[nIndex] : nullptr;
}

CJumpChunk* CBarlineChunk::GetJumpSymbolOfKind(int nKind) const
{
    for (CJumpChunk* pJump : m_jumps) {
        if (pJump->GetKind() == nKind)
            return pJump;
    }
    return nullptr;
}

bool CBarlineChunk::HasJumpSymbol(int nKind) const
{
    return GetJumpSymbolOfKind(nKind) != nullptr;
}

// Flags are set but not cleared, so the caller starts them at false and can gather several
// barlines in one array.
void CBarlineChunk::AddJumpSymbolTypes(bool* pFlags, size_t nCount) const
{
    for (const CJumpChunk* pJump : m_jumps) {
        const int32_t kind = pJump->GetKind();
        if (kind >= 0 && static_cast<size_t>(kind) < nCount)
            pFlags[kind] = true;
    }
}

void CBarlineChunk::RemoveJumpSymbols(CScoreOperator* pOperator)
{
    // Works on a copy, since the removals may shrink m_jumps during the loop.
    std::vector<CJumpChunk*> jumps = m_jumps;
    const bool bRecords = RecordsAtoms(pOperator);
    if (bRecords) {
        // Undo inserts in the reverse order of the deletions: the last goes first so that the
        // symbols come back in their order.
        std::reverse(jumps.begin(), jumps.end());
        pOperator->BeginOperation(0);
    }
    for (CJumpChunk* pJump : jumps) {
        if (!bRecords) {
            pJump->RemoveSelf(true);
            continue;
        }
        // A jump symbol comes back from undo shown, at the default place; its own state follows.
        pJump->SetHidden(pOperator, false);
        pJump->SetPos(pOperator, CJumpChunk::kDefaultVerticalPosition, 0);
        pOperator->ExecuteAtom(std::make_unique<COpJumpSymbolDel>(pJump));
    }
    if (bRecords)
        pOperator->FinishOperation();
}

void CBarlineChunk::UnhighlightAll()
{
    Unhighlight();
    for (CJumpChunk* pJump : m_jumps)
        pJump->Unhighlight();
}

// Changes both barlines at once, with no recording, and leaves type, break mode and hidden state
// alone. Ending bits 1 and 4 merge to 5, endings 1 and 3; repeat counts 2 and 4 give 4.
void CBarlineChunk::AddDataFromBarline(CBarlineChunk& other)
{
    m_nEndingNumbers |= other.m_nEndingNumbers;
    m_nRepeatCount = std::max(m_nRepeatCount, other.m_nRepeatCount);
    m_bEndingEnd = m_bEndingEnd || other.m_bEndingEnd;
    std::vector<CJumpChunk*> jumps;
    // The other barline lets go of its symbols first, so its destructor can no longer delete them.
    jumps.swap(other.m_jumps);
    for (CJumpChunk* pJump : jumps)
        pJump->InsertSelfToBarline(this);
}

bool CBarlineChunk::Remove(CScoreOperator* pOperator, bool bJoin)
{
    if (!m_pLeftSystem || !m_pRightSystem)
        return false;
    COperationScope scope(pOperator, 0);
    // The symbols and marks are reset as steps of their own ahead of the join, so undo, running
    // backwards, restores them once the barline is back.
    RemoveJumpSymbols(pOperator);
    // The end mark goes before the numbers. A right repeat with both marks becomes a single
    // barline on this call and stays one; the other way round it would stay type 5, since
    // SetupAltBarlineType leaves that type alone once the numbers are gone.
    SetAltRepeatEnd(pOperator, false);
    SetAltRepeatNum(pOperator, 0);
    SetProperty(pOperator, BARLINE_PARAM_REPEAT_COUNT, kDefaultRepeatCount);
    CSystem* pLeft = m_pLeftSystem;
    CSystem* pRight = m_pRightSystem;
    // Through the system edits, so that undo brings back both columns with their symbols.
    pLeft->JoinSystemWith(pRight, pOperator, bJoin);
    pLeft->Resize(pOperator, pLeft->GetCurrentWidth() + pRight->GetCurrentWidth());
    // This barline goes with the right system.
    return pRight->Remove(pOperator);
}

} // namespace vq
