/*
 * Answers where the copies of a pedal belong: from a chunk it climbs to the measure and the staff,
 * then steps to neighbouring staves by row number through the system manager. The walks over a
 * grand staff read the member, first and last bits of each staff they reach. Nothing here keeps
 * state or changes the score, and a missing link on the way gives null, false, zero or an empty
 * list.
 */
#include "Score/Symbols/Spans/PedalVisiting.h"

#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"

namespace vq::PedalVisiting {

namespace {

CStaff* StaffAtRow(const CStaff* pStaff, int nRow)
{
    CSystemManager* pManager = pStaff ? pStaff->GetSystemManager() : nullptr;
    return pManager ? pManager->GetStaffRef(nRow) : nullptr;
}

} // namespace

CStaff* GetPrevStaff(const CStaff* pStaff)
{
    return pStaff ? StaffAtRow(pStaff, pStaff->GetNumber() - 1) : nullptr;
}

CStaff* GetNextStaff(const CStaff* pStaff)
{
    return pStaff ? StaffAtRow(pStaff, pStaff->GetNumber() + 1) : nullptr;
}

bool IsGrandStaffConnectedWith(const CStaff* pStaff, const CStaff* pOther)
{
    if (!pStaff || !pOther || !(pStaff->GetBracketing() & kGrandStaffMember))
        return false;
    // This comes after the member test, so a staff outside a grand staff is not connected even
    // with itself.
    if (pStaff == pOther)
        return true;
    const bool bDown = pOther->GetNumber() > pStaff->GetNumber();
    // Adjacent groups are told apart by their edge bits alone: with rows 0-1 and 2-3 as two
    // groups, going from 1 down to 2 fails because row 1 carries the last bit.
    const uint32_t leaving = bDown ? kGrandStaffLast : kGrandStaffFirst;
    const uint32_t entering = bDown ? kGrandStaffFirst : kGrandStaffLast;
    const CStaff* pCurrent = pStaff;
    while (pCurrent != pOther) {
        if (pCurrent->GetBracketing() & leaving)
            return false;
        pCurrent = bDown ? GetNextStaff(pCurrent) : GetPrevStaff(pCurrent);
        if (!pCurrent || !(pCurrent->GetBracketing() & kGrandStaffMember) || (pCurrent->GetBracketing() & entering))
            return false;
    }
    return true;
}

CMeasure* MeasureOf(const CMeasureChunk& chunk)
{
    return dynamic_cast<CMeasure*>(chunk.GetParentMeasureObject());
}

CStaff* StaffOf(const CMeasureChunk& chunk)
{
    const CMeasure* pMeasure = MeasureOf(chunk);
    return pMeasure ? pMeasure->GetStaff() : nullptr;
}

std::vector<CStaff*> OtherGroupStaves(const CMeasureChunk& chunk)
{
    std::vector<CStaff*> staves;
    CStaff* pOwn = StaffOf(chunk);
    for (CStaff* pStaff = pOwn; pStaff && (pStaff->GetBracketing() & kGrandStaffMember);
         pStaff = GetPrevStaff(pStaff)) {
        if (pStaff != pOwn)
            staves.push_back(pStaff);
        // Tested after the staff is taken, so the first staff is listed but the group above it is
        // not entered.
        if (pStaff->GetBracketing() & kGrandStaffFirst)
            break;
    }
    for (CStaff* pStaff = pOwn; pStaff && (pStaff->GetBracketing() & kGrandStaffMember);
         pStaff = GetNextStaff(pStaff)) {
        if (pStaff != pOwn)
            staves.push_back(pStaff);
        if (pStaff->GetBracketing() & kGrandStaffLast)
            break;
    }
    return staves;
}

CMeasure* MeasureInSameSystem(const CMeasureChunk& chunk, const CStaff* pStaff)
{
    const CMeasure* pMeasure = MeasureOf(chunk);
    if (!pMeasure || !pMeasure->GetSystem() || !pStaff)
        return nullptr;
    const int index = pMeasure->GetSystem()->GetPosition();
    if (index < 0 || static_cast<size_t>(index) >= pStaff->GetNumMeasures())
        return nullptr;
    return pStaff->GetMeasureRef(static_cast<size_t>(index));
}

CScoreIdGenerator* GeneratorOf(const CMeasureChunk& chunk)
{
    const CStaff* pStaff = StaffOf(chunk);
    return pStaff && pStaff->GetSystemManager() ? pStaff->GetSystemManager()->GetIdGenerator() : nullptr;
}

// The laid-out measure gives its begin zone; until it does, the whole width is inside.
int CurrentX(const CMeasure* pMeasure, int32_t nPosition)
{
    if (!pMeasure)
        return 0;
    // The product is formed in 64 bits and divided last; a width of 301 at half the end position
    // gives 150, the fraction dropped.
    return static_cast<int>(static_cast<int64_t>(pMeasure->GetCurrentWidth()) * nPosition
                            / CMeasure::kMeasureEndPosition);
}

} // namespace vq::PedalVisiting
