#pragma once
// The invisible copies that a pedal mark or a pedal-line step keeps on the other staves of its
// grand staff, in the same system and at the same x, so that every staff of a piano part gets
// the pedal's controller events. The owner keeps the list and owns the copies; a copy that goes
// leaves the list itself.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Measure/Measure.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vq {

class CScoreOperator;
class CStaff;

namespace PedalVisiting {

// Grand-staff group bits of a staff's bracketing word.
constexpr uint32_t kGrandStaffMember = 0x100;
constexpr uint32_t kGrandStaffFirst = 0x200;
constexpr uint32_t kGrandStaffLast = 0x400;

CStaff* GetPrevStaff(const CStaff* pStaff);
CStaff* GetNextStaff(const CStaff* pStaff);
// Both staves lie in one grand-staff group: every staff from one to the other is a member, and
// no group boundary lies between them.
bool IsGrandStaffConnectedWith(const CStaff* pStaff, const CStaff* pOther);
CMeasure* MeasureOf(const CMeasureChunk& chunk);
CStaff* StaffOf(const CMeasureChunk& chunk);
// The other staves of the chunk's grand staff: upward from its own staff to the group's first,
// then downward to its last.
std::vector<CStaff*> OtherGroupStaves(const CMeasureChunk& chunk);
// The staff's measure in the chunk's system; null when the staff has none there.
CMeasure* MeasureInSameSystem(const CMeasureChunk& chunk, const CStaff* pStaff);
CScoreIdGenerator* GeneratorOf(const CMeasureChunk& chunk);
// The x of a logical position inside a measure, in drawing units from the measure's left.
int CurrentX(const CMeasure* pMeasure, int32_t nPosition);

} // namespace PedalVisiting

template <class Copy>
class CVisitingCopies
{
public:
    CVisitingCopies() = default;
    CVisitingCopies(const CVisitingCopies&) = delete;
    CVisitingCopies& operator=(const CVisitingCopies&) = delete;
    // The copies go with their owner: each leaves its measure, or is deleted where it stands.
    ~CVisitingCopies()
    {
        while (!m_copies.empty())
            Delete(m_copies.front());
    }

    const std::vector<Copy*>& Get() const { return m_copies; }
    void Append(Copy* pCopy) { m_copies.push_back(pCopy); }
    void Forget(const Copy* pCopy)
    {
        m_copies.erase(std::remove(m_copies.begin(), m_copies.end(), pCopy), m_copies.end());
    }

    Copy* GetForStaff(const CStaff* pStaff) const
    {
        for (Copy* pCopy : m_copies) {
            if (PedalVisiting::StaffOf(*pCopy) == pStaff)
                return pCopy;
        }
        return nullptr;
    }

    // Copies on a staff that left the owner's grand staff, or in another system, go.
    void RemoveIncorrect(const CMeasureChunk& owner)
    {
        const CStaff* pStaff = PedalVisiting::StaffOf(owner);
        if (!pStaff)
            return;
        const CMeasure* pMeasure = PedalVisiting::MeasureOf(owner);
        const std::vector<Copy*> snapshot = m_copies;
        for (Copy* pCopy : snapshot) {
            const CMeasure* pCopyMeasure = PedalVisiting::MeasureOf(*pCopy);
            if (!PedalVisiting::IsGrandStaffConnectedWith(PedalVisiting::StaffOf(*pCopy), pStaff) || !pCopyMeasure
                || pCopyMeasure->GetSystem() != pMeasure->GetSystem())
                Delete(pCopy);
        }
    }

    void FixPositions(const CMeasureChunk& owner)
    {
        for (Copy* pCopy : m_copies) {
            if (pCopy->GetLogicalPos() == owner.GetLogicalPos())
                continue;
            pCopy->SetLogicalPos(owner.GetLogicalPos());
            if (CMeasure* pMeasure = PedalVisiting::MeasureOf(*pCopy))
                pMeasure->SortChunks();
        }
    }

    // make(id) builds a copy that points back at its owner.
    template <class Make>
    void CreateMissing(const CMeasureChunk& owner, Make make)
    {
        for (CStaff* pStaff : PedalVisiting::OtherGroupStaves(owner)) {
            if (!GetForStaff(pStaff))
                CreateForStaff(owner, pStaff, make);
        }
    }

    // A staff without a measure in the owner's system gets a copy without a measure, which
    // stands for no events.
    template <class Make>
    Copy* CreateForStaff(const CMeasureChunk& owner, CStaff* pStaff, Make make)
    {
        CScoreIdGenerator* pGenerator = PedalVisiting::GeneratorOf(owner);
        if (!pGenerator)
            return nullptr;
        Copy* pCopy = make(pGenerator->GetNewID());
        m_copies.push_back(pCopy);
        pCopy->SetLogicalPos(owner.GetLogicalPos());
        if (CMeasure* pMeasure = PedalVisiting::MeasureInSameSystem(owner, pStaff))
            pMeasure->InsertChunk(pCopy);
        return pCopy;
    }

    template <class Make>
    void Verify(const CMeasureChunk& owner, Make make)
    {
        RemoveIncorrect(owner);
        FixPositions(owner);
        CreateMissing(owner, make);
    }

private:
    void Delete(Copy* pCopy)
    {
        Forget(pCopy);
        pCopy->ForgetOwner();
        if (CMeasure* pMeasure = PedalVisiting::MeasureOf(*pCopy))
            pMeasure->RemoveChunk(pCopy, true, nullptr);
        else
            delete pCopy;
    }

    std::vector<Copy*> m_copies;
};

} // namespace vq
