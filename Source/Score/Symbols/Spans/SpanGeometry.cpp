#include "Score/Symbols/Spans/SpanGeometry.h"

#include "Score/File/TagCast.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <limits>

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

void GetChunkSortKeys(const std::vector<CDurationChunk*>& chunks, std::pair<int, int>* pKeys)
{
    // Markers in the keys while they are worked out: a chunk not looked at yet, and one of the
    // measure being walked whose event the walk has not met yet.
    constexpr int kUnread = std::numeric_limits<int>::min();
    constexpr int kSought = -2;
    const auto eventOf = [&chunks](size_t j) { return chunks[j] ? chunks[j]->GetVE() : nullptr; };
    const auto measureOf = [&eventOf](size_t j) {
        const CVerticalEventChunk* pVE = eventOf(j);
        return pVE ? pVE->GetMeasure() : nullptr;
    };
    const size_t n = chunks.size();
    for (size_t j = 0; j < n; ++j)
        pKeys[j] = {kUnread, -1};
    for (size_t i = 0; i < n; ++i) {
        if (pKeys[i].first != kUnread)
            continue;
        CMeasure* pMeasure = measureOf(i);
        if (!pMeasure) {
            pKeys[i] = {-1, -1};
            continue;
        }
        // Every chunk of this measure gets its place from one walk of the chunk list.
        const CStaff* pStaff = pMeasure->GetStaff();
        const int system = pStaff ? pStaff->FindMeasure(pMeasure) : -1;
        size_t nSought = 0;
        for (size_t j = i; j < n; ++j) {
            if (pKeys[j].first == kUnread && measureOf(j) == pMeasure) {
                pKeys[j] = {system, kSought};
                ++nSought;
            }
        }
        int index = 0;
        for (auto chunk = pMeasure->GetChunks().begin(); nSought != 0 && chunk != pMeasure->GetChunks().end();
             ++chunk, ++index) {
            for (size_t j = i; j < n; ++j) {
                if (pKeys[j].second == kSought && eventOf(j) == *chunk) {
                    pKeys[j].second = index;
                    --nSought;
                }
            }
        }
        // An event its measure does not list.
        for (size_t j = i; nSought != 0 && j < n; ++j) {
            if (pKeys[j].second == kSought) {
                pKeys[j].second = -1;
                --nSought;
            }
        }
    }
}

} // namespace vq
