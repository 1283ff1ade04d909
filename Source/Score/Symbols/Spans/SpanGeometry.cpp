#include "Score/Symbols/Spans/SpanGeometry.h"

#include "Score/File/TagCast.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

namespace vq {

int32_t GetChunkCurrentPos(const CDurationChunk* pChunk)
{
    // Asked for every stem of every beam at each layout: the tag answers where a cast would walk
    // the class graph.
    if (const auto* pStem = TagCast<CStemChunk>(pChunk))
        return pStem->GetCurrentPos(-1);
    const CVerticalEventChunk* pVE = pChunk ? pChunk->GetVE() : nullptr;
    return pVE ? pVE->GetCurrentPos() : 0;
}

int32_t GetMarkerCurrentPos(const CMeasureChunk* pMarker)
{
    return pMarker ? pMarker->GetCurrentPos() : 0;
}

void SetChunkBeamPos(CDurationChunk* pChunk, int32_t nHeight, bool bBeamInverted)
{
    if (auto* pStem = TagCast<CStemChunk>(pChunk))
        pStem->SetBeamPos(nHeight, bBeamInverted);
}

int32_t GetChunkUpEnd(const CDurationChunk* pChunk)
{
    // The outermost notehead stands for the end the spans keep clear of.
    return pChunk ? static_cast<int32_t>(static_cast<uint32_t>(pChunk->GetHiPitch()) * 256u) : 0;
}

int32_t GetChunkDownEnd(const CDurationChunk* pChunk)
{
    return pChunk ? static_cast<int32_t>(static_cast<uint32_t>(pChunk->GetLoPitch()) * 256u) : 0;
}

CMeasure* GetChunkMeasure(const CDurationChunk* pChunk)
{
    return pChunk ? pChunk->GetParentMeasure() : nullptr;
}

std::pair<int, int> GetChunkSortKey(const CDurationChunk* pChunk)
{
    const CVerticalEventChunk* pVE = pChunk ? pChunk->GetVE() : nullptr;
    CMeasure* pMeasure = pVE ? pVE->GetMeasure() : nullptr;
    if (!pMeasure)
        return {-1, -1};
    const CStaff* pStaff = pMeasure->GetStaff();
    const int system = pStaff ? pStaff->FindMeasure(pMeasure) : -1;
    int index = 0;
    for (const CMeasureChunk* pOther : pMeasure->GetChunks()) {
        if (pOther == pVE)
            return {system, index};
        ++index;
    }
    return {system, -1};
}

} // namespace vq
