/*
 * Draws a loudness mark at the rectangle's anchor x and the mark's own height: the user's text
 * when there is one, otherwise the symbol of its kind.
 */
#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"

namespace vq {

void CDynaSymbolChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pDC || !pRect)
        return;
    pDC->SetDefaultColor(nFlags | (IsSelected() ? 1u : 0u), -1, 0);
    if (!m_strText.IsEmpty())
        pDC->DrawDynaSymbolUncommon(pRect->m_nAnchorX, GetBasePitchEx(), m_strText);
    else
        pDC->DrawDynaSymbol(pRect->m_nAnchorX, GetBasePitchEx(), GetSubType());
    pDC->RestoreColor(1);
}

} // namespace vq
