#include "Score/LongPedalChunk.h"
#include "Score/Measure.h"
#include "Score/PedalChunk.h"
#include "Score/TagCast.h"

#include <vector>

namespace vq {

void CMeasure::CheckPedals()
{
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
