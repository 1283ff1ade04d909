#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Midi/MidiChunk.h"

namespace vq {

void CProgramChangeChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    // The sign is an editing aid: it does not go on paper.
    const std::optional<int32_t> x = SymbolDrawX(pRect, m_rect);
    if (!x || pDC->IsPrinting())
        return;
    pDC->SetDefaultColor(nFlags, m_data.voice, 0);
    pDC->DrawProgramChangeSign(*x, GetSignPitch());
    pDC->RestoreColor(1);
}

} // namespace vq
