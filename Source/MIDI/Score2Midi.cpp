#include "MIDI/Score2Midi.h"

#include "Score/Symbols/Dynamics/TempoMarkChunk.h"

#include <cstdint>

namespace vq {

void CScore2Midi::Convert(CScore*, CMidi*) {}

int CScore2Midi::GetBPMFromScoreTempo(int nDuration, int nDots, int nCount)
{
    return static_cast<int>(int64_t{nCount} * CTempoMarkChunk::GetAbsBaseTime(nDuration, nDots)
                            / CTempoMarkChunk::GetAbsBaseTime(4, 0));
}

int CScore2Midi::GetScoreTempoFromBPM(int nBPM, int nDuration, int nDots)
{
    const int32_t nBase = CTempoMarkChunk::GetAbsBaseTime(nDuration, nDots);
    // Values too short for the tempo units have no length to count in.
    if (nBase == 0)
        return 0;
    return static_cast<int>(int64_t{nBPM} * CTempoMarkChunk::GetAbsBaseTime(4, 0) / nBase);
}

} // namespace vq
