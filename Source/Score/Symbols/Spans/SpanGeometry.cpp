#include "Score/Symbols/Spans/SpanGeometry.h"

#include "Score/File/TagCast.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>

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

std::vector<std::pair<int, int>> GetChunkSortKeys(const std::vector<CDurationChunk*>& chunks)
{
    struct Place
    {
        const CVerticalEventChunk* pVE;
        CMeasure* pMeasure;
    };
    std::vector<Place> places;
    places.reserve(chunks.size());
    for (const CDurationChunk* pChunk : chunks) {
        const CVerticalEventChunk* pVE = pChunk ? pChunk->GetVE() : nullptr;
        places.push_back(Place{pVE, pVE ? pVE->GetMeasure() : nullptr});
    }
    std::vector<std::pair<int, int>> keys(chunks.size(), {-1, -1});
    for (size_t i = 0; i < places.size(); ++i) {
        CMeasure* pMeasure = places[i].pMeasure;
        if (!pMeasure)
            continue;
        // Every chunk of this measure gets its place from one walk of the chunk list.
        const CStaff* pStaff = pMeasure->GetStaff();
        const int system = pStaff ? pStaff->FindMeasure(pMeasure) : -1;
        size_t nLeft = 0;
        for (size_t j = i; j < places.size(); ++j) {
            if (places[j].pMeasure == pMeasure) {
                keys[j].first = system;
                ++nLeft;
            }
        }
        int index = 0;
        for (auto chunk = pMeasure->GetChunks().begin(); nLeft != 0 && chunk != pMeasure->GetChunks().end();
             ++chunk, ++index) {
            for (size_t j = i; j < places.size(); ++j) {
                if (places[j].pMeasure == pMeasure && places[j].pVE == *chunk) {
                    keys[j].second = index;
                    places[j].pMeasure = nullptr;
                    --nLeft;
                }
            }
        }
        for (size_t j = i; j < places.size(); ++j) {
            if (places[j].pMeasure == pMeasure)
                places[j].pMeasure = nullptr;
        }
    }
    return keys;
}

} // namespace vq
