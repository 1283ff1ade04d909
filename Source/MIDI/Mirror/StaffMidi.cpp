// The staff's spans in its MIDI track: each span hands the MIDI notes of the notes it covers to
// the group that plays it.

#include "MIDI/Convert/Score2Midi.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Spans/LongChunkData.h"

namespace vq {

void CStaff::RegenerateMidiForLongSymbols()
{
    for (CLongChunkData* pSpan : m_longSymbols)
        CScore2Midi::ConvertLongChunk(pSpan);
}

} // namespace vq
