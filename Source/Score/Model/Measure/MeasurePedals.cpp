#include "Score/File/TagCast.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/PedalChunk.h"

#include <algorithm>
#include <vector>

namespace vq {

namespace {

// Pedal marks and long-pedal steps are the only chunks of their tags; the tag spares two casts
// for every chunk of every measure a load finishes.
bool IsPedalMark(const CMeasureChunk* pChunk)
{
    return pChunk->GetTag() == CPedalChunk::kTag || pChunk->GetTag() == CLongPedalStepChunk::kTag;
}

} // namespace

void CMeasure::CheckPedals()
{
    if (std::none_of(m_chunks.begin(), m_chunks.end(), IsPedalMark))
        return;
    // A check may insert copies into this measure's list; walk a snapshot.
    std::vector<CMeasureChunk*> chunks(m_chunks.begin(), m_chunks.end());
    for (CMeasureChunk* pChunk : chunks) {
        if (auto* pPedal = TagCast<CPedalChunk>(pChunk))
            pPedal->VerifyVisiting();
        else if (auto* pStep = TagCast<CLongPedalStepChunk>(pChunk))
            pStep->VerifyVisiting();
    }
}

} // namespace vq
