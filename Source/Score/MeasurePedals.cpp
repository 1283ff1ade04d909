#include "Score/LongPedalChunk.h"
#include "Score/Measure.h"
#include "Score/PedalChunk.h"

#include <vector>

namespace vq {

void CMeasure::CheckPedals()
{
    // A check may insert copies into this measure's list; walk a snapshot.
    std::vector<CMeasureChunk*> chunks(m_chunks.begin(), m_chunks.end());
    for (CMeasureChunk* pChunk : chunks) {
        if (auto* pPedal = dynamic_cast<CPedalChunk*>(pChunk))
            pPedal->VerifyVisiting();
        else if (auto* pStep = dynamic_cast<CLongPedalStepChunk*>(pChunk))
            pStep->VerifyVisiting();
    }
}

} // namespace vq
