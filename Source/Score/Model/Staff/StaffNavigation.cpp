// A staff's rows and neighbours, the walks that cross its measure slots, and the ossia staves
// that hang above and below it.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Operations/ScoreAtoms/OpSystemMeasureAtoms.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>
#include <memory>

namespace vq {

namespace {

// Answers where a staff stands among its neighbours, and finds the next or previous measure, stem,
// chunk or event across the staff's measures. Rows are looked up in the manager on each call,
// while the searches for stems, chunks and events share one walk over the slots and differ in what
// they ask of each measure. Ossia staves are known purely by their place: an unbroken run of rows
// directly above or below their host. The counts of those runs drive both lookup and creation, so
// inserting a staff at the wrong row would detach it from its host.
constexpr uint32_t kOssiaPieceTag = ZAZTag("oss~");
constexpr uint32_t kStaffNavigationClefTag = ZAZTag("clef");
constexpr uint32_t kGrandStaffMember = 0x100;
constexpr uint32_t kGrandStaffFirst = 0x200;
constexpr uint32_t kGrandStaffLast = 0x400;
constexpr uint32_t kGrandStaffBits = kGrandStaffMember | kGrandStaffFirst | kGrandStaffLast;

CMeasure* MeasureOfChunk(const CMeasureChunk* pChunk)
{
    return pChunk ? dynamic_cast<CMeasure*>(pChunk->GetParentMeasureObject()) : nullptr;
}

// A stem reaches its measure through the event that holds it; null if either link is absent.
CMeasure* MeasureOfStem(const CDurationChunk* pChunk)
{
    const CVerticalEventChunk* pVE = pChunk ? pChunk->GetVE() : nullptr;
    return pVE ? pVE->GetMeasure() : nullptr;
}

// The walk shared by every search across the slots: ask the current measure, then move one
// slot on until a measure answers, the slots end or a slot is empty.
template <class Item, class Ask>
Item* WalkSlots(const CStaff& staff, const CMeasure* pItemMeasure, const Item* pItem, bool bForward, Ask ask)
{
    // Without an item the walk starts at slot 0 in both directions, so a backward search without
    // one looks through the first measure alone. An item that belongs to no measure ends the walk
    // before it begins.
    const CMeasure* pMeasure = pItem ? pItemMeasure : staff.GetMeasureRef(0);
    const Item* pGiven = pItem;
    while (pMeasure) {
        if (Item* pFound = ask(*pMeasure, pGiven))
            return pFound;
        // A negative slot means the measure is not one of this staff's, so there is no neighbour
        // to move to.
        const int slot = staff.FindMeasure(pMeasure);
        if (slot < 0)
            return nullptr;
        if (bForward) {
            if (static_cast<size_t>(slot) + 1 >= staff.GetNumMeasures())
                return nullptr;
            pMeasure = staff.GetMeasureRef(static_cast<size_t>(slot) + 1);
        } else {
            if (slot == 0)
                return nullptr;
            pMeasure = staff.GetMeasureRef(static_cast<size_t>(slot) - 1);
        }
        // The given item belongs to the first measure asked. In later ones a null makes the search
        // begin at the measure's near end: its start going forward, its end going backward.
        pGiven = nullptr;
    }
    return nullptr;
}

CVerticalEventChunk* AsVE(CMeasureChunk* pChunk)
{
    return dynamic_cast<CVerticalEventChunk*>(pChunk);
}

// The nearest event after (before) the given one in the measure that is not a grace; with no
// event given, the search starts at the measure's start (end).
CVerticalEventChunk* NoGraceVEInMeasure(const CMeasure& measure, const CVerticalEventChunk* pVE, bool bForward)
{
    const CMeasureChunk* pCurrent = pVE;
    for (;;) {
        CVerticalEventChunk* pNext = AsVE(bForward ? measure.GetNextChunk(pCurrent, CVerticalEventChunk::kTag)
                                                   : measure.GetPrevChunk(pCurrent, CVerticalEventChunk::kTag));
        if (!pNext || pNext->GetGraceType() == kGraceNone)
            return pNext;
        // A grace becomes the new starting point, so a run of graces is passed one by one until a
        // normal event or the end of the measure.
        pCurrent = pNext;
    }
}

} // namespace

// A staff without a manager has no row and gets kNotFound, which the neighbour and ossia lookups
// test before they do arithmetic on it.
int CStaff::GetPosition() const
{
    return m_pManager ? m_pManager->FindStaffPosition(this) : CSystemManager::kNotFound;
}

int CStaff::GetNumberNoOssia() const
{
    if (IsOssia())
        return -1;
    return m_pManager ? m_pManager->FindNoOssiaStaffPosition(this) : CSystemManager::kNotFound;
}

// Neighbours are not linked to each other; they follow from the current row, so inserting or
// removing staves needs no upkeep here.
CStaff* CStaff::GetNextStaff() const
{
    const int row = GetPosition();
    return m_pManager && row != CSystemManager::kNotFound ? m_pManager->GetStaffRef(row + 1) : nullptr;
}

CStaff* CStaff::GetPrevStaff() const
{
    const int row = GetPosition();
    return m_pManager && row != CSystemManager::kNotFound && row > 0 ? m_pManager->GetStaffRef(row - 1) : nullptr;
}

CMeasure* CStaff::GetFirstVisibleMeasure() const
{
    const auto found =
        std::find_if(m_measures.begin(), m_measures.end(), [](const CMeasure* m) { return m && m->IsShown(); });
    return found == m_measures.end() ? nullptr : *found;
}

bool CStaff::HasShouldBeVisibleMeasure() const
{
    return GetFirstVisibleMeasure() != nullptr;
}

// Asks whether a measure has been laid out, while HasShouldBeVisibleMeasure asks whether one is
// marked as shown. The two are separate questions put to the measures.
bool CStaff::HasVisibleMeasure() const
{
    return std::any_of(m_measures.begin(), m_measures.end(), [](const CMeasure* m) { return m && m->IsLaidOut(); });
}

bool CStaff::ContainsVoice(int nVoice) const
{
    if (!IsValidVoice(nVoice))
        return false;
    return std::any_of(m_measures.begin(), m_measures.end(),
                       [nVoice](const CMeasure* m) { return m && m->ContainsVoice(nVoice); });
}

bool CStaff::HasSelected(uint32_t nFlags) const
{
    return std::any_of(m_measures.begin(), m_measures.end(),
                       [nFlags](const CMeasure* m) { return m && m->HasSelected(nFlags); });
}

// Null asks for the first measure, so a loop can start from nothing. A measure that is not on this
// staff gives null.
CMeasure* CStaff::GetNextMeasure(const CMeasure* pMeasure) const
{
    if (!pMeasure)
        return GetMeasureRef(0);
    const int slot = FindMeasure(pMeasure);
    return slot < 0 ? nullptr : GetMeasureRef(static_cast<size_t>(slot) + 1);
}

// Null gives the first measure here as well, not the last. The first measure itself has no
// predecessor, and slot 0 shares the null answer with a measure that is not found.
CMeasure* CStaff::GetPrevMeasure(const CMeasure* pMeasure) const
{
    if (!pMeasure)
        return GetMeasureRef(0);
    const int slot = FindMeasure(pMeasure);
    return slot <= 0 ? nullptr : GetMeasureRef(static_cast<size_t>(slot) - 1);
}

CDurationChunk* CStaff::GetNextStem(const CDurationChunk* pChunk) const
{
    return WalkSlots<CDurationChunk>(*this, MeasureOfStem(pChunk), pChunk, true,
                                     [](const CMeasure& m, const CDurationChunk* c) { return m.GetNextStem(c); });
}

// The voice is checked once up front, so the measures are asked about valid voices alone.
CDurationChunk* CStaff::FindNextStemInVoice(const CDurationChunk* pChunk, int nVoice) const
{
    if (!IsValidVoice(nVoice))
        return nullptr;
    return WalkSlots<CDurationChunk>(
        *this, MeasureOfStem(pChunk), pChunk, true,
        [nVoice](const CMeasure& m, const CDurationChunk* c) { return m.FindNextStemInVoice(c, nVoice); });
}

CDurationChunk* CStaff::FindPrevStemInVoice(const CDurationChunk* pChunk, int nVoice) const
{
    if (!IsValidVoice(nVoice))
        return nullptr;
    return WalkSlots<CDurationChunk>(
        *this, MeasureOfStem(pChunk), pChunk, false,
        [nVoice](const CMeasure& m, const CDurationChunk* c) { return m.FindPrevStemInVoice(c, nVoice); });
}

CMeasureChunk* CStaff::GetNextChunk(const CMeasureChunk* pChunk, uint32_t tag) const
{
    return WalkSlots<CMeasureChunk>(
        *this, MeasureOfChunk(pChunk), pChunk, true,
        [tag](const CMeasure& m, const CMeasureChunk* c) { return m.GetNextChunk(c, tag); });
}

CMeasureChunk* CStaff::GetPrevChunk(const CMeasureChunk* pChunk, uint32_t tag) const
{
    return WalkSlots<CMeasureChunk>(
        *this, MeasureOfChunk(pChunk), pChunk, false,
        [tag](const CMeasure& m, const CMeasureChunk* c) { return m.GetPrevChunk(c, tag); });
}

// Graces are included here; GetNextNoGraceVE is the variant that passes over them.
CVerticalEventChunk* CStaff::GetNextVE(const CVerticalEventChunk* pVE) const
{
    return AsVE(GetNextChunk(pVE, CVerticalEventChunk::kTag));
}

CVerticalEventChunk* CStaff::GetPrevVE(const CVerticalEventChunk* pVE) const
{
    return AsVE(GetPrevChunk(pVE, CVerticalEventChunk::kTag));
}

// The grace test runs inside the question put to each measure. A measure holding nothing but
// graces therefore answers null, and the walk goes on to the next slot.
CVerticalEventChunk* CStaff::GetNextNoGraceVE(const CVerticalEventChunk* pVE) const
{
    return WalkSlots<CVerticalEventChunk>(
        *this, MeasureOfChunk(pVE), pVE, true,
        [](const CMeasure& m, const CVerticalEventChunk* v) { return NoGraceVEInMeasure(m, v, true); });
}

CVerticalEventChunk* CStaff::GetPrevNoGraceVE(const CVerticalEventChunk* pVE) const
{
    return WalkSlots<CVerticalEventChunk>(
        *this, MeasureOfChunk(pVE), pVE, false,
        [](const CMeasure& m, const CVerticalEventChunk* v) { return NoGraceVEInMeasure(m, v, false); });
}

namespace {

// The length of the unbroken run of staves of the type next to the row, walking by the step.
int OssiaRunLength(const CSystemManager& manager, int nRow, int nStep, STAFF_TYPE nType)
{
    int count = 0;
    // Starts one row away from the host and stops at the first staff of another type. With two
    // upper ossias in rows 0 and 1 and the host in row 2, a step of -1 counts 2.
    for (int row = nRow + nStep; row >= 0 && row < manager.GetNumOfStaffs(); row += nStep) {
        const CStaff* pStaff = manager.GetStaffRef(row);
        if (!pStaff || pStaff->GetStaffType() != nType)
            break;
        ++count;
    }
    return count;
}

} // namespace

// An ossia has no ossias of its own and answers -1, which is kept apart from 0 so that
// GetCreateTopOssia can refuse it.
int CStaff::GetTopOssiasCount() const
{
    if (IsOssia())
        return -1;
    const int row = GetPosition();
    return m_pManager && row != CSystemManager::kNotFound ? OssiaRunLength(*m_pManager, row, -1, STAFF_OSSIA_ABOVE) : 0;
}

int CStaff::GetBottomOssiasCount() const
{
    if (IsOssia())
        return -1;
    const int row = GetPosition();
    return m_pManager && row != CSystemManager::kNotFound ? OssiaRunLength(*m_pManager, row, 1, STAFF_OSSIA_BELOW) : 0;
}

// Index 0 is the topmost of the run, not the nearest. For a host in row 5 with two upper ossias,
// index 0 is row 3 and index 1 is row 4. A count of 0 or -1 rejects every index, so the manager is
// present past the check.
CStaff* CStaff::GetTopOssia(int nIndex) const
{
    const int count = GetTopOssiasCount();
    if (nIndex < 0 || nIndex >= count)
        return nullptr;
    return m_pManager->GetStaffRef(GetPosition() - count + nIndex);
}

// Here index 0 is the one nearest to the host: row 6 for a host in row 5.
CStaff* CStaff::GetBottomOssia(int nIndex) const
{
    const int count = GetBottomOssiasCount();
    if (nIndex < 0 || nIndex >= count)
        return nullptr;
    return m_pManager->GetStaffRef(GetPosition() + 1 + nIndex);
}

namespace {

// A new ossia staff of the type at the row, with a measure in every system, each taking the
// model's first distances.
CStaff* CreateOssia(CSystemManager& manager, CScoreOperator* pOperator, int nRow, STAFF_TYPE nType,
                    const CStaff* pModel)
{
    // The manager's generator is preferred and the operator's numbering is the fallback. Without
    // an id nothing is inserted.
    CScoreIdGenerator* pGenerator = manager.GetIdGenerator();
    const uint32_t id = pGenerator ? pGenerator->GetNewID() : (pOperator ? pOperator->GetNewID() : 0);
    if (id == 0)
        return nullptr;
    if (RecordsAtoms(pOperator) && manager.GetPart()) {
        if (!RecordAtom(*pOperator, std::make_unique<COpStaffIns>(manager.GetPart(), nRow, id, nType)))
            return nullptr;
        // The cells are filled by atoms too, so that undo can take the staff out empty.
        CStaff* pNew = manager.FindStaffByID(id);
        for (size_t column = 0; pNew && column < manager.GetNumOfSystems(); ++column) {
            CSystem* pSystem = manager.GetSystemRef(static_cast<int>(column));
            // Systems that already have a measure for the new staff are left alone, so no cell is
            // created twice.
            if (pSystem && !pSystem->GetMeasureRef(pNew->GetNumber()))
                RecordAtom(*pOperator, std::make_unique<COpMeasureCreate>(
                                           pNew, pSystem, pGenerator ? pGenerator->GetNewID() : pOperator->GetNewID()));
        }
    } else
        manager.InsertNewStaff(id, nType, nRow);
    // Both ways of inserting meet here, and the staff is named by its id because neither hands a
    // pointer on.
    CStaff* pOssia = manager.CreateMeasuresForNewStaff(pOperator, id, nullptr);
    const CMeasure* pModelFirst = pModel ? pModel->GetMeasureRef(0) : nullptr;
    // The distances come from the model's first measure alone and go to every measure of the
    // ossia. Without a model, or if the model has no first measure, the measures keep what they
    // were created with.
    if (pOssia && pModelFirst) {
        for (size_t slot = 0; slot < pOssia->GetNumMeasures(); ++slot) {
            if (CMeasure* pMeasure = pOssia->GetMeasureRef(slot))
                pMeasure->SetFavouriteDistances(pOperator,
                                                pModelFirst->GetFavouriteMeasureParam(CMeasure::kTopDistance),
                                                pModelFirst->GetFavouriteMeasureParam(CMeasure::kBottomDistance),
                                                pModelFirst->GetFavouriteMeasureParam(CMeasure::kLineDistance));
        }
    }
    return pOssia;
}

} // namespace

// An index below the count returns an existing ossia, and one equal to the count creates the next;
// anything higher is refused, so the run stays without gaps. The new staff takes the host's row
// and moves the host down. With ossias in rows 0 and 1 and the host in row 2, index 2 is created
// in row 2, nearest to the host.
CStaff* CStaff::GetCreateTopOssia(CScoreOperator* pOperator, int nIndex, const CStaff* pModel)
{
    const int count = GetTopOssiasCount();
    if (count < 0 || nIndex < 0 || nIndex > count)
        return nullptr;
    if (nIndex < count)
        return GetTopOssia(nIndex);
    return CreateOssia(*m_pManager, pOperator, GetPosition(), STAFF_OSSIA_ABOVE, pModel);
}

CStaff* CStaff::GetCreateBottomOssia(CScoreOperator* pOperator, int nIndex, const CStaff* pModel)
{
    const int count = GetBottomOssiasCount();
    if (count < 0 || nIndex < 0 || nIndex > count)
        return nullptr;
    if (nIndex < count)
        return GetBottomOssia(nIndex);
    // The row just past the run: a host in row 2 with one lower ossia in row 3 gets the new one in
    // row 4, which GetBottomOssia(1) then finds.
    return CreateOssia(*m_pManager, pOperator, GetPosition() + count + 1, STAFF_OSSIA_BELOW, pModel);
}

// Shows the measures that carry an ossia piece and hides the others. The result is true for an
// ordinary staff, and for an ossia it tells whether at least one measure still carries a piece.
bool CStaff::ManageOssiaStaff(CScoreOperator* pOperator)
{
    if (!IsOssia())
        return true;
    bool bCarries = false;
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        if (pMeasure->HasChunkType(kOssiaPieceTag)) {
            bCarries = true;
            if (!pMeasure->IsShown())
                pMeasure->Show(pOperator, true);
        } else if (pMeasure->IsShown()) {
            // A measure is emptied before it is hidden, with its clefs kept. One that is hidden
            // already is not touched.
            RemoveMeasureChunksExcept(*pMeasure, pOperator, kStaffNavigationClefTag);
            pMeasure->Show(pOperator, false);
        }
    }
    return bCarries;
}

// The flags of this staff and of those in between decide; those of pOther are not read, so the
// staff at the group's edge can be reached. From the last of three staves to the first, the walk
// passes the middle one, which must be a member without the first-staff flag, and then meets
// pOther.
bool CStaff::IsGrandStaffConnectedWith(const CStaff* pOther) const
{
    const uint32_t flags = m_nBracketFlags;
    if (!pOther || !(flags & kGrandStaffBits))
        return false;
    // For equal numbers the answer is true only for the very same staff, and only if it is a
    // member.
    if (pOther->GetNumber() == m_nNumber)
        return pOther == this && (flags & kGrandStaffMember);
    const bool bUp = pOther->GetNumber() < m_nNumber;
    // The first staff of a group has no partner above it and the last none below, so the walk is
    // spared.
    if (flags & (bUp ? kGrandStaffFirst : kGrandStaffLast))
        return false;
    // Every staff passed on the way is an inner member of the group.
    const uint32_t boundary = bUp ? kGrandStaffFirst : kGrandStaffLast;
    for (const CStaff* pStaff = bUp ? GetPrevStaff() : GetNextStaff(); pStaff;
         pStaff = bUp ? pStaff->GetPrevStaff() : pStaff->GetNextStaff()) {
        if (pStaff == pOther)
            return true;
        if ((pStaff->GetBracketing() & (kGrandStaffMember | boundary)) != kGrandStaffMember)
            return false;
    }
    return false;
}

// Looks for one chunk to remove and then starts over from the beginning, because removing a symbol
// may change the list being walked. It ends when nothing but chunks of the kept tag remains.
void CStaff::RemoveMeasureChunksExcept(CMeasure& measure, CScoreOperator* pOperator, uint32_t keepTag)
{
    for (;;) {
        CMeasureChunk* pVictim = nullptr;
        for (CMeasureChunk* pChunk : measure.GetChunks()) {
            if (pChunk->GetTag() != keepTag) {
                pVictim = pChunk;
                break;
            }
        }
        if (!pVictim)
            return;
        // The count is compared afterwards to notice a removal that reports success but leaves the
        // list as long as it was. The chunk is then taken out directly, provided that the measure
        // still holds it.
        const size_t before = measure.GetChunks().GetCount();
        const bool removed = pVictim->Remove(pOperator, nullptr);
        // A symbol that leaves itself in place goes directly, so the walk ends.
        if ((!removed || measure.GetChunks().GetCount() >= before) && measure.GetChunks().Contains(pVictim))
            measure.RemoveChunk(pVictim, true, nullptr);
    }
}

} // namespace vq
