#pragma once
// What tests read back from a measure's chunk list: the positions of its chunks of one kind.

#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <cstdint>
#include <vector>

namespace vq::test {

// Logical positions, in list order, of the chunks the predicate accepts.
template <class Accept>
std::vector<int32_t> ChunkPositions(const CMeasure* pMeasure, Accept accept)
{
    std::vector<int32_t> positions;
    for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (accept(*pChunk))
            positions.push_back(pChunk->GetLogicalPos());
    }
    return positions;
}

inline std::vector<int32_t> EventPositions(const CMeasure* pMeasure)
{
    return ChunkPositions(pMeasure,
                          [](const CMeasureChunk& chunk) { return chunk.GetTag() == CVerticalEventChunk::kTag; });
}

// The begin and end markers of spanning symbols.
inline std::vector<int32_t> MarkerPositions(const CMeasure* pMeasure)
{
    return ChunkPositions(pMeasure, [](const CMeasureChunk& chunk) { return chunk.IsLongChunkEnd(); });
}

} // namespace vq::test
