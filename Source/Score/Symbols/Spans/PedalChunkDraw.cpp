/*
 * Draws one pedal mark, down or release, at its base pitch and in its voice's colour, or nothing
 * when the rectangle yields no x.
 */
#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Spans/PedalChunk.h"

namespace vq {

void CPedalChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    const std::optional<int32_t> x = SymbolDrawX(pRect, m_rect);
    if (!x)
        return;
    pDC->SetDefaultColor(nFlags | (IsSelected() ? 1u : 0u), GetVoice(), 0);
    pDC->DrawPedalSymbol(*x, GetBasePitchEx(), IsPedalDown() ? kPedalDown : kRelease);
    pDC->RestoreColor(1);
}

} // namespace vq
