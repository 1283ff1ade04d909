/*
 * Draws a pedal mark as one glyph between setting a colour and restoring it.
 */
#include "Score/PedalChunk.h"
#include "Score/ScoreDC.h"

namespace vq {

void CPedalChunk::Draw(CScoreDC* pDC, CStaffRect*, unsigned int nFlags, bool)
{
    if (!m_rect)
        return;
    // A selected symbol with flags 16 passes 17.
    pDC->SetDefaultColor(nFlags | (IsSelected() ? 1u : 0u), GetVoice(), 0);
    pDC->DrawPedalSymbol(m_rect->anchorX, GetBasePitchEx(), IsPedalDown() ? kPedalDown : kRelease);
    pDC->RestoreColor(1);
}

} // namespace vq
