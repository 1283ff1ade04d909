/*
 * Draws the three tempo symbols at the rectangle's anchor and the symbol's base pitch. Each method
 * returns early only before it sets the colour, so SetDefaultColor and RestoreColor stay paired.
 */
#include "Score/ScoreDC.h"
#include "Score/StaffRect.h"
#include "Score/TempoMarkChunk.h"

namespace vq {

void CTempoMarkChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    // A hidden mark has no rectangle, so it is neither drawn nor hit; it still sets the tempo.
    if (!pDC || !pRect || !m_bShown)
        return;
    pDC->SetDefaultColor(nFlags, -1, 0);
    pDC->DrawTempoMark(pRect->anchorX, GetBasePitchEx(), m_nValue, m_nDots, m_nCount);
    pDC->RestoreColor(1);
}

void CTempoRubatoChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pDC || !pRect)
        return;
    pDC->SetDefaultColor(nFlags, -1, 0);
    pDC->DrawTempoRubato(pRect->anchorX, GetBasePitchEx(), m_nValue);
    pDC->RestoreColor(1);
}

void CTempoSymbolChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pDC || !pRect)
        return;
    // Selection adds bit 0 to the flags here; the other two methods pass their flags on unchanged.
    // A non-empty text takes precedence over the sub type.
    pDC->SetDefaultColor(nFlags | (IsSelected() ? 1u : 0u), -1, 0);
    if (!m_strText.IsEmpty())
        pDC->DrawTempoSymbolUncommon(pRect->anchorX, GetBasePitchEx(), m_strText);
    else
        pDC->DrawTempoSymbol(pRect->anchorX, GetBasePitchEx(), GetSubType());
    pDC->RestoreColor(1);
}

} // namespace vq
