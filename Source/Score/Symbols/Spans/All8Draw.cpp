/*
 * Draws one piece of an octave line, taking its extents from BeginDraw and its side and height
 * from the span data.
 */
#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Spans/All8ChunkData.h"

namespace vq {

void CAll8Chunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pDC || !pRect || !m_pData)
        return;
    const auto [s, l, r, e] = BeginDraw(pDC, *pRect, nFlags);
    pDC->DrawAll8(IsFirst(), s, l, r, e, m_pData->IsAlto(), m_pData->GetBasePitchEx());
    pDC->RestoreColor(1);
}

} // namespace vq
