/*
 * Draws one piece of a trill line; missing arguments or data return before BeginDraw, so
 * RestoreColor runs only after a BeginDraw.
 */
#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"

namespace vq {

void CTrillChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pDC || !pRect || !m_pData)
        return;
    const auto [s, l, r, e] = BeginDraw(pDC, *pRect, nFlags);
    pDC->DrawTrill(IsFirst(), s, l, r, e, m_pData->GetBasePitchEx(), m_pData->GetAccidental());
    pDC->RestoreColor(1);
}

} // namespace vq
