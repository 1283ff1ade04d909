/*
 * Draws the two signs at the x that SymbolDrawX finds for their laid-out rectangle, in the colour
 * of their voice.
 */
#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/SymbolRect.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"

namespace vq {

void CExpressionChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    // Without an x nothing is drawn, and the return comes before the colour changes, so
    // SetDefaultColor and RestoreColor stay paired.
    const std::optional<int32_t> x = SymbolDrawX(pRect, *this);
    if (!x)
        return;
    pDC->SetDefaultColor(nFlags | (IsSelected() ? 1u : 0u), GetVoice(), 0);
    pDC->DrawExpressionSymbol(*x, GetBasePitchEx(), m_strText);
    pDC->RestoreColor(1);
}

void CBreathChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    const std::optional<int32_t> x = SymbolDrawX(pRect, *this);
    if (!x)
        return;
    pDC->SetDefaultColor(nFlags | (IsSelected() ? 1u : 0u), GetVoice(), 0);
    pDC->DrawBreathSymbol(*x, GetBasePitchEx());
    pDC->RestoreColor(1);
}

} // namespace vq
