/*
 * Has each step of the pedal line verify its copies before the line rebuilds its pieces.
 */
#include "Score/Operations/ScoreAtoms/OpLongPedalAtoms.h"

#include "Score/Symbols/Spans/LongPedalChunk.h"

namespace vq {

void LongPedalLayoutTraits::Write(CLongPedalChunkData& line, int, int32_t)
{
    for (CLongPedalStepChunk* pStep : line.GetSteps())
        pStep->VerifyVisiting();
    line.CheckMeasures();
}

} // namespace vq
