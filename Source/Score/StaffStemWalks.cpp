// Walks over the stems and rests of one voice across the measures of a staff.

#include "Score/DurationChunk.h"
#include "Score/Measure.h"
#include "Score/Staff.h"
#include "Score/VerticalEventChunk.h"

namespace vq {

namespace {

// The measure asked first: the given chunk's, or the staff's first slot without one.
CMeasure* StartMeasure(const CStaff& staff, const CDurationChunk* pChunk)
{
    if (!pChunk)
        return staff.GetNumMeasures() > 0 ? staff.GetMeasureRef(0) : nullptr;
    const CVerticalEventChunk* pVE = pChunk->GetVE();
    return pVE ? pVE->GetMeasure() : nullptr;
}

CDurationChunk* WalkStemsInVoice(const CStaff& staff, const CDurationChunk* pChunk, int nVoice, bool bForward)
{
    CMeasure* pMeasure = StartMeasure(staff, pChunk);
    while (pMeasure) {
        if (CDurationChunk* pFound = bForward ? pMeasure->FindNextStemInVoice(pChunk, nVoice)
                                              : pMeasure->FindPrevStemInVoice(pChunk, nVoice))
            return pFound;
        const int slot = staff.FindMeasure(pMeasure);
        if (slot < 0)
            return nullptr;
        if (bForward && static_cast<size_t>(slot) + 1 >= staff.GetNumMeasures())
            return nullptr;
        if (!bForward && slot == 0)
            return nullptr;
        pMeasure = staff.GetMeasureRef(static_cast<size_t>(bForward ? slot + 1 : slot - 1));
        pChunk = nullptr;
    }
    return nullptr;
}

} // namespace

CDurationChunk* CStaff::FindNextStemInVoice(const CDurationChunk* pChunk, int nVoice) const
{
    return WalkStemsInVoice(*this, pChunk, nVoice, true);
}

CDurationChunk* CStaff::FindPrevStemInVoice(const CDurationChunk* pChunk, int nVoice) const
{
    return WalkStemsInVoice(*this, pChunk, nVoice, false);
}

} // namespace vq
