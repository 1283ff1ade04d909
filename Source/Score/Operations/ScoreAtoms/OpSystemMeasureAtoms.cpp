/*
 * Reads and writes the stored values of systems and measures, and changes the grid itself by
 * creating, deleting and swapping. A structural atom resolves only the part of its path that must
 * exist before it runs: a new measure needs its cell, a new system only its part, a deletion the
 * object itself. Inverses pass the same ids on, so a recreated system or measure gets its former
 * id and can be found by it again. The atoms record no contents, so whatever a deleted measure or
 * system held must be restored by other atoms.
 */
#include "Score/Operations/ScoreAtoms/OpSystemMeasureAtoms.h"

#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"

namespace vq {

int32_t SystemWidthTraits::Read(const CSystem& system, int)
{
    return system.GetFavouriteWidth();
}

void SystemWidthTraits::Write(CSystem& system, int, int32_t nWidth)
{
    system.SetFavouriteWidth(nWidth);
}

int32_t SystemParamTraits::Read(const CSystem& system, int nParam)
{
    return system.GetFavouriteSystemParam(nParam);
}

void SystemParamTraits::Write(CSystem& system, int nParam, int32_t nValue)
{
    system.SetFavouriteSystemParamDirect(nParam, nValue);
}

int32_t SystemMultiRestTraits::Read(const CSystem& system, int)
{
    return system.GetMultiRest();
}

void SystemMultiRestTraits::Write(CSystem& system, int, int32_t nCount)
{
    // The count is set before the renumbering, which depends on it. A system without a manager
    // just takes the count.
    system.SetMultiRest(nCount);
    // The measure numbers after the column follow its count, in undo and redo too.
    if (CSystemManager* pManager = system.GetSystemManager())
        pManager->RenumberBarlines();
}

// The atom's value is hidden while the measure keeps shown, so both directions negate: writing
// true calls Show with false, and reading that back gives true again.
bool MeasureHiddenTraits::Read(const CMeasure& measure, int)
{
    return !measure.IsShown();
}

void MeasureHiddenTraits::Write(CMeasure& measure, int, bool bHidden)
{
    measure.Show(nullptr, !bHidden);
}

bool MeasureRepeatLastTraits::Read(const CMeasure& measure, int)
{
    return measure.GetRepeatLastMeasure();
}

void MeasureRepeatLastTraits::Write(CMeasure& measure, int, bool bRepeat)
{
    measure.SetRepeatLastMeasureDirect(bRepeat);
}

int32_t MeasureParamTraits::Read(const CMeasure& measure, int nParam)
{
    return measure.GetFavouriteMeasureParam(nParam);
}

void MeasureParamTraits::Write(CMeasure& measure, int nParam, int32_t nValue)
{
    measure.SetFavouriteMeasureParamDirect(nParam, nValue);
}

CRecogRect MeasureRecogRectTraits::Read(const CMeasure& measure, int)
{
    return measure.GetRecogRect();
}

void MeasureRecogRectTraits::Write(CMeasure& measure, int, const CRecogRect& rect)
{
    measure.SetRecogRectDirect(rect);
}

namespace {

using IDArray = CScoreAtomOperation::IDArray;

// The ids of a cell: its part, system and staff, without a measure.
IDArray CellIDs(const IDArray& ids)
{
    // Starts zeroed, so the slots not copied below, the measure's among them, stay 0.
    IDArray cell{};
    cell[CScoreAtomOperation::kPartSlot] = ids[CScoreAtomOperation::kPartSlot];
    cell[CScoreAtomOperation::kSystemSlot] = ids[CScoreAtomOperation::kSystemSlot];
    cell[CScoreAtomOperation::kStaffSlot] = ids[CScoreAtomOperation::kStaffSlot];
    return cell;
}

// A missing staff or system is recorded as 0 instead of being refused here; Execute tests the
// pointers it resolves. The part is found through the system's manager, so without a system its id
// is 0 too.
IDArray CellOf(const CStaff* pStaff, const CSystem* pSystem)
{
    IDArray cell{};
    const CSystemManager* pManager = pSystem ? pSystem->GetSystemManager() : nullptr;
    cell[CScoreAtomOperation::kPartSlot] = pManager ? pManager->GetPartID() : 0;
    cell[CScoreAtomOperation::kSystemSlot] = pSystem ? pSystem->GetID() : 0;
    cell[CScoreAtomOperation::kStaffSlot] = pStaff ? pStaff->GetID() : 0;
    return cell;
}

} // namespace

// The first cell goes into the inherited id array and the second into an array of its own, because
// an atom has only one inherited path.
COpSwapMeasures::COpSwapMeasures(CStaff* pStaffA, CSystem* pSystemA, CStaff* pStaffB, CSystem* pSystemB)
    : m_nSecondIDs(CellOf(pStaffB, pSystemB))
{
    m_nIDs = CellOf(pStaffA, pSystemA);
}

COpSwapMeasures::COpSwapMeasures(const IDArray& ids, const IDArray& secondIDs) : m_nSecondIDs(secondIDs)
{
    m_nIDs = ids;
}

bool COpSwapMeasures::Execute()
{
    ObjectArray second{};
    // ResolvePointers covers the first cell only, so the second is looked up separately. Both must
    // succeed before anything is moved.
    if (!ResolvePointers() || !FindPointers(GetScore(), m_nSecondIDs, second))
        return false;
    CSystem* pSystemA = ResolvedSystem();
    CStaff* pStaffA = ResolvedStaff();
    auto* pSystemB = dynamic_cast<CSystem*>(second[kSystemSlot]);
    auto* pStaffB = dynamic_cast<CStaff*>(second[kStaffSlot]);
    CSystemManager* pManager = pSystemA ? pSystemA->GetSystemManager() : nullptr;
    // Both systems must belong to the same manager, since one manager does the swap and both
    // positions count within it. Cells of different parts are refused.
    if (!pStaffA || !pStaffB || !pSystemB || !pManager || pSystemB->GetSystemManager() != pManager)
        return false;
    // Positions are looked up at this moment rather than recorded, so systems inserted or removed
    // in the meantime do not misdirect the swap.
    pManager->SwapMeasures(pStaffA, pManager->FindSystemPosition(pSystemA), pStaffB,
                           pManager->FindSystemPosition(pSystemB));
    return true;
}

std::unique_ptr<COperation> COpSwapMeasures::CreateInverted()
{
    // Swapping the same two cells again restores them, so the ids are passed on unchanged.
    return MakeInverse<COpSwapMeasures>(m_nIDs, m_nSecondIDs);
}

COpMeasureCreate::COpMeasureCreate(CStaff* pStaff, CSystem* pSystem, uint32_t nMeasureID)
{
    m_nIDs = CellOf(pStaff, pSystem);
    // Names the measure to be created; the other ids name the cell that must already exist.
    m_nIDs[kMeasureSlot] = nMeasureID;
}

COpMeasureCreate::COpMeasureCreate(const IDArray& ids)
{
    m_nIDs = ids;
}

bool COpMeasureCreate::Execute()
{
    ObjectArray cell{};
    // The measure id is left out of the lookup, because that measure does not exist until DoIt has
    // made it.
    if (!FindPointers(GetScore(), CellIDs(m_nIDs), cell))
        return false;
    auto* pSystem = dynamic_cast<CSystem*>(cell[kSystemSlot]);
    auto* pStaff = dynamic_cast<CStaff*>(cell[kStaffSlot]);
    return pSystem && pStaff && DoIt(pStaff, pSystem, m_nIDs[kMeasureSlot]);
}

std::unique_ptr<COperation> COpMeasureCreate::CreateInverted()
{
    return MakeInverse<COpMeasureDel>(m_nIDs);
}

// Returns null for an occupied cell, which Execute reports as failure with nothing changed.
CMeasure* COpMeasureCreate::DoIt(CStaff* pStaff, CSystem* pSystem, uint32_t nMeasureID)
{
    // A cell holds one measure; another in its place would be lost to both lists.
    if (pSystem->GetMeasureRef(pStaff->GetNumber()))
        return nullptr;
    auto* pMeasure = new CMeasure(nMeasureID);
    // Enters the measure in its system and staff, which is how it is reached from then on; nothing
    // here keeps the pointer.
    pMeasure->CreateMeasure(pSystem, pStaff);
    return pMeasure;
}

COpMeasureDel::COpMeasureDel(CMeasure* pMeasure)
{
    // Records the path while the measure is still in place. The inverse needs the cell's ids as
    // well as the measure's own.
    SetMeasure(pMeasure);
}

COpMeasureDel::COpMeasureDel(const IDArray& ids)
{
    m_nIDs = ids;
}

bool COpMeasureDel::Execute()
{
    if (!ResolvePointers())
        return false;
    CMeasure* pMeasure = ResolvedMeasure();
    return pMeasure && DoIt(pMeasure);
}

std::unique_ptr<COperation> COpMeasureDel::CreateInverted()
{
    return MakeInverse<COpMeasureCreate>(m_nIDs);
}

bool COpMeasureDel::DoIt(CMeasure* pMeasure)
{
    pMeasure->RemoveMeasure(nullptr);
    return true;
}

// The system id and barline id name objects to be created. Barline, position and flag are kept
// beside the id array, and the inverse needs them to return to this same insertion.
COpSystemIns::COpSystemIns(CPart* pPart, uint32_t nSystemID, uint32_t nBarlineID, int32_t nPosition, bool bFlag)
    : m_nBarlineID(nBarlineID), m_nPosition(nPosition), m_bFlag(bFlag)
{
    m_nIDs[kPartSlot] = pPart ? pPart->GetID() : 0;
    m_nIDs[kSystemSlot] = nSystemID;
}

COpSystemIns::COpSystemIns(const IDArray& ids, uint32_t nBarlineID, int32_t nPosition, bool bFlag)
    : m_nBarlineID(nBarlineID), m_nPosition(nPosition), m_bFlag(bFlag)
{
    m_nIDs = ids;
}

bool COpSystemIns::Execute()
{
    IDArray partOnly{};
    // Only the part is looked up. The system slot holds the id of a system that is still to be
    // made.
    partOnly[kPartSlot] = m_nIDs[kPartSlot];
    ObjectArray objects{};
    if (!FindPointers(GetScore(), partOnly, objects))
        return false;
    auto* pPart = dynamic_cast<CPart*>(objects[kPartSlot]);
    return pPart && DoIt(pPart, m_nIDs[kSystemSlot], m_nBarlineID, m_nPosition, m_bFlag);
}

std::unique_ptr<COperation> COpSystemIns::CreateInverted()
{
    return MakeInverse<COpSystemDel>(m_nIDs, m_nBarlineID, m_nPosition, m_bFlag);
}

// A part without a system manager gives null, and Execute then fails.
CSystem* COpSystemIns::DoIt(CPart* pPart, uint32_t nSystemID, uint32_t nBarlineID, int32_t nPosition, bool bFlag)
{
    CSystemManager* pManager = pPart->GetSystemManager();
    return pManager ? pManager->InsertNewSystem(nSystemID, nBarlineID, nPosition, bFlag) : nullptr;
}

COpSystemDel::COpSystemDel(CSystem* pSystem, bool bFlag) : m_bFlag(bFlag)
{
    SetSystem(pSystem, true);
    // The position must be read while the system is still in its manager. It is where the inverse
    // inserts: a system deleted at position 3 returns at 3. Without a manager it stays 0.
    if (CSystemManager* pManager = pSystem->GetSystemManager())
        m_nPosition = pManager->FindSystemPosition(pSystem);
    // The flag selects the barline that belongs to the system, the left one if set and the right
    // one if clear. The same flag goes to the removal and to the inverse, so the recorded id fits
    // the barline that is recreated.
    CBarlineChunk* pBarline = bFlag ? pSystem->GetBegBarline() : pSystem->GetEndBarline();
    m_nBarlineID = pBarline ? pBarline->GetID() : 0;
}

COpSystemDel::COpSystemDel(const IDArray& ids, uint32_t nBarlineID, int32_t nPosition, bool bFlag)
    : m_nBarlineID(nBarlineID), m_nPosition(nPosition), m_bFlag(bFlag)
{
    m_nIDs = ids;
}

bool COpSystemDel::Execute()
{
    if (!ResolvePointers())
        return false;
    CSystem* pSystem = ResolvedSystem();
    return pSystem && DoIt(pSystem, m_bFlag);
}

std::unique_ptr<COperation> COpSystemDel::CreateInverted()
{
    // Brings back the system and its barline id, but with empty cells; its measures need creation
    // atoms of their own, run after this one.
    return MakeInverse<COpSystemIns>(m_nIDs, m_nBarlineID, m_nPosition, m_bFlag);
}

// With two systems the first deletion succeeds and leaves one; the next finds 1, which is below 2,
// and returns false without a change.
bool COpSystemDel::DoIt(CSystem* pSystem, bool bFlag)
{
    CSystemManager* pManager = pSystem->GetSystemManager();
    // A part keeps at least one system.
    if (!pManager || pManager->GetNumOfSystems() < 2)
        return false;
    pManager->RemoveSystemAndMeasures(pSystem, bFlag, nullptr);
    return true;
}

} // namespace vq
