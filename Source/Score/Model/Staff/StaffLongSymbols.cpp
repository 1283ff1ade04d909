// A staff's spans brought in line with its measures.

#include "Score/Model/Staff/Staff.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/Symbols/Spans/LongChunkData.h"

#include <algorithm>
#include <vector>

namespace vq {

void CStaff::CheckLongSymbols()
{
    // A check may take a span out of the staff's list; walk a copy and skip what left it.
    const std::vector<CLongChunkData*> spans(m_longSymbols.begin(), m_longSymbols.end());
    for (CLongChunkData* pSpan : spans) {
        if (std::find(m_longSymbols.begin(), m_longSymbols.end(), pSpan) != m_longSymbols.end())
            pSpan->CheckMeasures();
    }
    MirrorStaffSpans(this);
}

void CStaff::RecalculateLongSymbols()
{
    const std::vector<CLongChunkData*> spans(m_longSymbols.begin(), m_longSymbols.end());
    for (CLongChunkData* pSpan : spans) {
        if (std::find(m_longSymbols.begin(), m_longSymbols.end(), pSpan) != m_longSymbols.end())
            pSpan->RecalculateSelf();
    }
}

} // namespace vq
