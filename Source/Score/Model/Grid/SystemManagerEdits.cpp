// Edits over a whole part's grid: the piano set-up, the voice tables, multi-measure rests turned
// into single bars, deleting the selection and the unify and layout forwards.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/IntRange.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Selection/PasteData.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/ScoreLogging.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace vq {

namespace {

// Changes the structure of a part's grid: it appends another grid, pastes a copy into one, turns
// multi-measure rests into single bars, deletes the selection and evens out meters, spaces and
// brackets. Staves are the rows and systems the columns, with measures where they cross, so the
// structural edits bring rows and columns into place before staff contents are carried over.
// Several methods bracket their work with BeginOperation and FinishOperation when there is an
// operator, and an exit between the two has to close the operation itself. Loops that may remove
// systems run over a copy of the list.
constexpr uint32_t kPianoMask = 0x770;
constexpr uint32_t kPianoUpper = 0x300;
constexpr uint32_t kPianoLower = 0x500;
constexpr int kPanUpper = 114;
constexpr int kPanLower = 14;
// Must equal the length of the table that RenumberStaffTemplateIndexes receives, because it is the
// only bound checked before indexing.
constexpr int kTemplateCount = 256;
constexpr int32_t kUnifiedNumerator = 4;
constexpr int kSpaceParams = 4;

} // namespace

namespace {

// Two staves can share a row only if all three properties agree; one difference is enough to keep
// them apart.
bool CompatibleStaves(const CStaff& a, const CStaff& b)
{
    return a.GetStaffType() == b.GetStaffType() && a.IsPercussionStaff() == b.IsPercussionStaff()
           && a.IsTabulature() == b.IsTabulature();
}

using StaffRows = std::vector<std::pair<CStaff*, CStaff*>>;

// Rows from the top: compatible staves share a row, an incompatible pair makes two rows (this
// grid's staff first); staves left over get rows of their own.
StaffRows PairFromTop(const std::vector<CStaff*>& a, const std::vector<CStaff*>& b)
{
    // The walk compares equal positions and never looks ahead. With a normal staff and a tablature
    // here and a lone tablature in the other grid, the first pair is incompatible and the second
    // tablature is left over, which makes three rows; pairing from the bottom matches the
    // tablatures and needs two.
    StaffRows rows;
    size_t i = 0;
    for (; i < a.size() && i < b.size(); ++i) {
        if (CompatibleStaves(*a[i], *b[i])) {
            rows.emplace_back(a[i], b[i]);
        } else {
            rows.emplace_back(a[i], nullptr);
            rows.emplace_back(nullptr, b[i]);
        }
    }
    for (size_t k = i; k < a.size(); ++k)
        rows.emplace_back(a[k], nullptr);
    for (size_t k = i; k < b.size(); ++k)
        rows.emplace_back(nullptr, b[k]);
    return rows;
}

// The same walk from the bottom: the other grid's staff of an incompatible pair lies above.
StaffRows PairFromBottom(const std::vector<CStaff*>& a, const std::vector<CStaff*>& b)
{
    const std::vector<CStaff*> ra(a.rbegin(), a.rend());
    const std::vector<CStaff*> rb(b.rbegin(), b.rend());
    StaffRows rows = PairFromTop(ra, rb);
    // The walk ran over reversed lists, so its rows come out bottom first and have to be turned
    // back.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// Puts a new staff of the type with empty measures into the grid at the row.
CStaff* InsertEmptyStaff(CSystemManager& manager, STAFF_TYPE nType, int nRow)
{
    // The new staff gets its measures at once, so it matches the systems its grid has at that
    // moment. A failed insertion returns null, and the caller then skips that row when it merges
    // staff data.
    CStaff* pStaff = manager.InsertNewStaff(0, nType, nRow);
    if (pStaff)
        pStaff->CreateEmptyMeasures(manager.GetIdGenerator());
    return pStaff;
}

} // namespace

// Appends the other grid's systems behind this one's. First both grids get the same rows, by empty
// staves where one lacks a partner, then the systems move over, and last the staff data is merged
// row by row. It takes no operator. The test for the same grid matters because the loop below
// would otherwise append to the very list it iterates.
void CSystemManager::AddDataFromSystemManager(CSystemManager* pOther, bool bAlignFromBottom)
{
    if (!pOther || pOther == this || m_systems.empty() || pOther->m_systems.empty())
        return;
    StaffRows rows =
        bAlignFromBottom ? PairFromBottom(m_staves, pOther->m_staves) : PairFromTop(m_staves, pOther->m_staves);
    // Rows are filled from the top, so when a staff is inserted the rows above it already exist
    // and the row number is its right position. This has to happen before the systems move, while
    // each grid still has only its own columns.
    for (size_t row = 0; row < rows.size(); ++row) {
        if (!rows[row].first)
            rows[row].first = InsertEmptyStaff(*this, rows[row].second->GetStaffType(), static_cast<int>(row));
    }
    for (size_t row = 0; row < rows.size(); ++row) {
        // Pairing gives every row at least one staff, so a missing second means that first was
        // there from the start and can be dereferenced.
        if (!rows[row].second)
            rows[row].second = InsertEmptyStaff(*pOther, rows[row].first->GetStaffType(), static_cast<int>(row));
    }

    // Both ends of the seam are noted now: after the move, back() would be the last of the
    // appended systems and the other list would be empty.
    CBarlineChunk* pSeam = m_systems.back()->GetEndBarline();
    CSystem* pFirstOther = pOther->m_systems.front();
    for (CSystem* pSystem : pOther->m_systems) {
        // Each system has to point at its new manager, as code that starts from a system finds the
        // grid through it.
        pSystem->SetSystemManager(this);
        m_systems.push_back(pSystem);
    }
    // The pointers now belong in this grid's list, and clearing the other one keeps a system from
    // being listed in both.
    pOther->m_systems.clear();
    // The other grid's first barline hands its marks and jumps to the seam barline and goes.
    if (CBarlineChunk* pOld = pFirstOther->GetBegBarline(); pOld && pSeam) {
        // The data is taken over before the old barline is exchanged. Afterwards the link is set
        // from both sides: the first moved system gets the seam barline, and the seam gets that
        // system on its right.
        pSeam->AddDataFromBarline(*pOld);
        pFirstOther->ChangeBarline(true, pSeam, nullptr);
        pSeam->SetRightSystem(pFirstOther);
    }
    RenumberBarlines();
    for (const auto& [pStaff, pOtherStaff] : rows) {
        if (pStaff && pOtherStaff)
            pStaff->AddDataFromStaff(pOtherStaff);
    }
}

// Gives a part with exactly two non-ossia staves the piano bracketing; with another number nothing
// changes. The old bits under the mask are cleared first, so a second run gives the same result
// and bits outside the mask survive: 0x2570 on the upper staff loses 0x570 and becomes 0x2300.
void CSystemManager::SetPianoGrandStaff(CScoreOperator* pOperator)
{
    if (GetNumOfNoOssiaStaffs() != 2)
        return;
    int normalsSeen = 0;
    for (CStaff* pStaff : m_staves) {
        uint32_t bits = 0;
        // The counter rises only on normal staves, so a value of 1 at an ossia means it lies
        // between the two. For ossia, normal, ossia, normal the bits are 0, 0x300, kGrandStaffBit
        // and 0x500.
        if (!pStaff->IsOssia())
            bits = ++normalsSeen == 1 ? kPianoUpper : kPianoLower;
        else if (normalsSeen == 1)
            bits = kGrandStaffBit;
        pStaff->SetBracketing(pOperator, (pStaff->GetBracketing() & ~kPianoMask) | bits);
    }
}

// Either staff may be null; the other one still gets its value.
void CSystemManager::SetPianoPan(CScoreOperator* pOperator, CStaff* pUpper, CStaff* pLower)
{
    if (pUpper)
        pUpper->SetPan(pOperator, kPanUpper);
    if (pLower)
        pLower->SetPan(pOperator, kPanLower);
}

// Fills one row per staff position, ossias included. Rows without a staff are zeroed, and staves
// beyond kMaxStaves do not appear.
void CSystemManager::GetVoiceUsage(int table[kMaxStaves][4]) const
{
    for (int row = 0; row < kMaxStaves; ++row)
        std::fill(table[row], table[row] + CStaff::kVoices, 0);
    const int rows = std::min(GetNumOfStaffs(), kMaxStaves);
    for (int row = 0; row < rows; ++row) {
        for (int voice = 0; voice < CStaff::kVoices; ++voice)
            table[row][voice] = m_staves[static_cast<size_t>(row)]->ContainsVoice(voice) ? 1 : 0;
    }
}

// Reads the table the way GetVoiceUsage writes it: 0 means the voice goes, anything else keeps it.
// A table passed on unchanged therefore asks only for voices the staff does not contain, while a
// zeroed one asks for every voice in the covered staves.
void CSystemManager::RemoveVoice(CScoreOperator* pOperator, const int table[kMaxStaves][4])
{
    const int rows = std::min(GetNumOfStaffs(), kMaxStaves);
    for (int row = 0; row < rows; ++row) {
        for (int voice = 0; voice < CStaff::kVoices; ++voice) {
            if (table[row][voice] == 0)
                m_staves[static_cast<size_t>(row)]->RemoveVoice(pOperator, nullptr, nullptr, voice);
        }
    }
}

// Packs the voices of each normal staff into one number, bit 0 for voice 0: voices 0 and 2 give 1
// + 4 = 5. Ossias are skipped without taking an entry, so with an ossia between two normal staves
// the lower one is entry 1 here but row 2 in the int table. The result counts all normal staves
// and can exceed nCapacity, so it is no bound for reading pUsage; a null pUsage just counts.
int CSystemManager::GetVoiceUsage(uint16_t* pUsage, int nCapacity) const
{
    int normal = 0;
    for (const CStaff* pStaff : m_staves) {
        if (pStaff->IsOssia())
            continue;
        // A part may hold more normal staves than the caller's table: those are only counted.
        if (pUsage && normal < nCapacity) {
            uint16_t bits = 0;
            for (int voice = 0; voice < CStaff::kVoices; ++voice) {
                if (pStaff->ContainsVoice(voice))
                    bits = static_cast<uint16_t>(bits | (1u << voice));
            }
            pUsage[normal] = bits;
        }
        ++normal;
    }
    return normal;
}

// Replaces each multi-measure rest of 2 or more by that many real bars. The original system
// becomes one of them, so count - 1 new systems are inserted right behind it.
void CSystemManager::ConvertMultiRestsToMeasures(CScoreOperator* pOperator)
{
    if (pOperator)
        pOperator->BeginOperation(0);
    // A bar of its own: a whole-measure rest in every staff, every measure shown.
    auto fillBar = [pOperator](CSystem* pSystem) {
        pSystem->InsertWholeMeasureRest(pOperator);
        for (size_t row = 0; row < pSystem->GetNumMeasures(); ++row) {
            CMeasure* pMeasure = pSystem->GetMeasureRef(static_cast<int>(row));
            if (pMeasure && !pMeasure->IsShown())
                pMeasure->Show(pOperator, true);
        }
    };
    // Every inserted column would number all the bars after it anew: they are numbered once.
    m_bBarlineNumbersHeld = true;
    // The size is read anew on each round because the list grows. A rest of 4 at column 2 inserts
    // three systems at index 3, column moves on to 5, and the loop step brings it to 6, the system
    // that used to follow the rest.
    for (size_t column = 0; column < m_systems.size(); ++column) {
        CSystem* pSystem = m_systems[column];
        const int32_t count = pSystem->GetMultiRest();
        if (count < 2)
            continue;
        const int index = static_cast<int>(column);
        for (int32_t added = 1; added < count; ++added) {
            if (CSystem* pNew = InsertNewSystem(pOperator, index + 1, true))
                fillBar(pNew);
        }
        pSystem->SetMultiRest(pOperator, 0);
        fillBar(pSystem);
        // The new systems hold single bars already.
        column += static_cast<size_t>(count - 1);
    }
    // Nothing may leave the function while the hold is set, or it would stay on; it is lifted
    // before the single renumbering.
    m_bBarlineNumbersHeld = false;
    RenumberBarlines();
    if (pOperator)
        pOperator->FinishOperation();
}

void CSystemManager::DeleteSelected(CScoreOperator* pOperator)
{
    if (pOperator)
        pOperator->BeginOperation(0);
    // Remove takes systems out of the live list, so the walk uses a copy, while the size test
    // below reads the live one.
    const std::vector<CSystem*> systems = m_systems;
    for (CSystem* pSystem : systems) {
        pSystem->DeleteSelected(pOperator);
        // The test runs for every system, so one that had no shown measure to begin with is
        // removed too.
        if (pSystem->GetUnhiddenMeasuresNum() != 0)
            continue;
        // The grid must keep one system. If three systems all come out empty, two are removed and
        // the third arrives here; this exit closes the operation itself because it bypasses the
        // end of the function.
        if (m_systems.size() == 1) {
            RemoveAllButOne(pOperator);
            if (pOperator)
                pOperator->FinishOperation();
            return;
        }
        pSystem->Remove(pOperator);
    }
    // Whatever system is first after the deletions gets its voices put in order, which need not be
    // the one that was first before.
    if (CSystem* pFirst = GetFirstSystem()) {
        for (size_t row = 0; row < pFirst->GetNumMeasures(); ++row) {
            if (CMeasure* pMeasure = pFirst->GetMeasureRef(static_cast<int>(row)))
                pMeasure->ReorderVoices(pOperator, false, false);
        }
    }
    if (pOperator)
        pOperator->FinishOperation();
}

// Leaves the meter to the first system. A signature that starts in a later system is removed, and
// one that merely carries on from an earlier system is not touched. If a later system has no
// signature at all, the first system gets one, unless one already starts there.
void CSystemManager::UnifyTimeSignatures_BasedOnFirstSystem(CScoreOperator* pOperator)
{
    if (m_systems.size() < 2)
        return;
    if (pOperator)
        pOperator->BeginOperation(0);
    CSystem* pFirst = m_systems.front();
    const std::vector<CSystem*> systems(m_systems.begin() + 1, m_systems.end());
    for (CSystem* pSystem : systems) {
        CTimeSignatureChunk* pTime = pSystem->GetTimeSignature();
        if (!pTime) {
            // Only one meter may start in the first system.
            CTimeSignatureChunk* pFirstTime = pFirst->GetTimeSignature();
            if (pFirstTime && pFirstTime->IsFirst(pFirst))
                continue;
            // Without an operator the number comes from the grid's own generator, which must be
            // set in that case.
            const uint32_t id = pOperator ? pOperator->GetNewID() : m_pIdGenerator->GetNewID();
            if (CTimeSignatureChunk* pNew = CTimeSignatureChunk::InsertTimeSignature(pOperator, pFirst, id))
                pNew->SetNumDenom(pOperator, kUnifiedNumerator, 0, true);
        } else if (pTime->IsFirst(pSystem)) {
            pTime->Remove(pOperator, nullptr);
        }
    }
    if (pOperator)
        pOperator->FinishOperation();
}

// Copies the distance above and the measure spaces of one system to all the others, row by row. A
// null reference returns before the operation is opened, so nothing is left to close.
void CSystemManager::UnifySpaces_BasedOnSystem(CScoreOperator* pOperator, const CSystem* pReference)
{
    if (!pReference)
        return;
    if (pOperator)
        pOperator->BeginOperation(0);
    const int32_t distance = pReference->GetFavouriteSystemParam(CSystem::kDistanceAbove);
    for (CSystem* pSystem : m_systems) {
        if (pSystem == pReference)
            continue;
        pSystem->SetFavouriteSystemParam(pOperator, CSystem::kDistanceAbove, distance);
        for (size_t row = 0; row < pReference->GetNumMeasures(); ++row) {
            const CMeasure* pModel = pReference->GetMeasureRef(static_cast<int>(row));
            CMeasure* pMeasure = pSystem->GetMeasureRef(static_cast<int>(row));
            // A hidden measure of the reference gives no model, so its row keeps its spaces in all
            // the systems.
            if (!pModel || !pMeasure || !pModel->IsShown())
                continue;
            for (int param = 0; param < kSpaceParams; ++param)
                pMeasure->SetFavouriteMeasureParam(pOperator, param, pModel->GetFavouriteMeasureParam(param));
        }
    }
    if (pOperator)
        pOperator->FinishOperation();
}

void CSystemManager::SetSystemDistances(CScoreOperator* pOperator, int32_t nDistance)
{
    for (CSystem* pSystem : m_systems)
        pSystem->SetFavouriteSystemParam(pOperator, CSystem::kDistanceAbove, nDistance);
}

// Multiplies in 64 bits and clamps the result: a width of 30000000 at 150 percent passes through
// 4500000000, beyond 32 bits, before it becomes 45000000. The division drops fractions, so 333 at
// 50 percent gives 166. No operator is handed to Resize.
void CSystemManager::ResizeAllSystemsInPercent(int nPercent)
{
    for (CSystem* pSystem : m_systems) {
        const int64_t width = static_cast<int64_t>(pSystem->GetFavouriteWidth()) * nPercent / 100;
        pSystem->Resize(nullptr, ClampToInt32(width));
    }
}

void CSystemManager::RenumberStaffTemplateIndexes(CScoreOperator* pOperator, const int table[256])
{
    for (CStaff* pStaff : m_staves) {
        const int index = pStaff->GetTemplateIndex();
        // Indexes come from staff records: one outside the table is left as it is.
        if (index < 0 || index >= kTemplateCount)
            continue;
        // Each staff is looked up once by its old index, so a table that swaps 3 and 7 works
        // without a detour. Entries that map to themselves cause no edit.
        if (table[index] != index)
            pStaff->SetTemplateIndex(pOperator, table[index]);
    }
}

} // namespace vq

namespace vq {

// Pastes this grid into the target in two stages: every system first, so that the columns exist,
// then the contents of the staves. Clefs around the block are put right between the two, and only
// when the paste inserts.
void CSystemManager::PasteCopyOfSelf(CSystemManager* pTarget, int& nColumn, CScoreOperator* pOperator,
                                     CPasteAssociationsMap* pMap, ClipboardData* pData)
{
    if (!pTarget || !pData || m_systems.empty())
        return;
    if (pOperator)
        pOperator->BeginOperation(0);
    // nColumn is handed to each system's paste and may move on, while the staves need the column
    // where the block began.
    const int firstColumn = nColumn;
    CSystem* pFirst = nullptr;
    CSystem* pLast = nullptr;
    for (CSystem* pSystem : m_systems) {
        // A system may yield nothing, so pFirst and pLast mark the first and last results that
        // exist.
        CSystem* pPasted = pSystem->PasteCopyOfSelfToSystemManager(pTarget, nColumn, pOperator, pMap, pData);
        if (!pFirst)
            pFirst = pPasted;
        if (pPasted)
            pLast = pPasted;
    }
    if (pData->insert && pFirst && pLast)
        pTarget->SetupClefsAfterPasteInsert(pOperator, pFirst, pLast);
    if (pMap) {
        for (CStaff* pStaff : m_staves) {
            // The map leads from this staff's ID to its counterpart in the target; a staff without
            // one is skipped.
            if (auto* pTargetStaff = dynamic_cast<CStaff*>(pMap->find(static_cast<int>(pStaff->GetID()))))
                pStaff->PasteCopyOfSelfToStaff(pTargetStaff, pOperator, pMap, pData, nullptr, firstColumn, 0, true);
        }
    }
    if (CPart* pPart = pTarget->GetPart())
        pPart->CorrectBracketing(pOperator);
    if (pOperator)
        pOperator->FinishOperation();
}

void CSystemManager::SetupClefsAfterPasteInsert(CScoreOperator* pOperator, CSystem* pFirst, CSystem* pLast)
{
    if (!pFirst || !pLast)
        return;
    // Pairs the measures of the same row at both ends of the block; rows that only one of the two
    // systems has are ignored.
    const size_t rows = std::min(pFirst->GetNumMeasures(), pLast->GetNumMeasures());
    for (size_t row = 0; row < rows; ++row)
        SetupClefsAfterPasteInsert(pOperator, pFirst->GetMeasureRef(static_cast<int>(row)),
                                   pLast->GetMeasureRef(static_cast<int>(row)));
}

// Repairs the clefs of one staff around an inserted block. A clef at the block's start that only
// repeats the one in force is removed, and the bars behind the block get the old clef back if the
// block ends in another. Without a clef in force before the block, as at the start of the staff,
// nothing is done.
void CSystemManager::SetupClefsAfterPasteInsert(CScoreOperator* pOperator, CMeasure* pFirst, CMeasure* pLast)
{
    if (!pFirst || !pLast)
        return;
    const CMeasure* pBefore = pFirst->GetPrevMeasure();
    CClefChunk* pInForce = pBefore ? pBefore->GetEndingClef() : nullptr;
    if (!pInForce)
        return;
    // Noted before any edit, as both repairs compare against it.
    const int32_t oldType = pInForce->GetClefType();
    CClefChunk* pPastedBegin = pFirst->GetBeginingClef();
    if (pPastedBegin && pPastedBegin != pInForce && pPastedBegin->GetClefType() == oldType) {
        pPastedBegin->Remove(pOperator, nullptr);
        pFirst->SetBeginingClefDirect(pInForce);
    }
    CMeasure* pAfter = pLast->GetNextMeasure();
    CClefChunk* pBlockEnd = pLast->GetEndingClef();
    // The following bar needs help only if it starts with the very clef the block ends with. If
    // treble was in force and the block ends in bass, that bar would go on in bass, so a visible
    // treble clef is put at its start.
    if (pAfter && pBlockEnd && pAfter->GetBeginingClef() == pBlockEnd && pBlockEnd->GetClefType() != oldType) {
        const CSystemManager* pManager = pAfter->GetSystem() ? pAfter->GetSystem()->GetSystemManager() : nullptr;
        CScoreIdGenerator* pIds = pManager ? pManager->GetIdGenerator() : nullptr;
        // The number comes from the operator, otherwise from the grid's generator, and is 0 if
        // there is neither.
        const uint32_t id = pOperator ? pOperator->GetNewID() : (pIds ? pIds->GetNewID() : 0);
        if (CClefChunk* pClef = CClefChunk::InsertClef(pOperator, pAfter, 0, id)) {
            pClef->SetHidden(pOperator, false);
            pClef->SetClefType(pOperator, oldType);
        }
    }
    if (CStaff* pStaff = pFirst->GetStaff())
        pStaff->RecalculateClefInfo();
}

} // namespace vq
