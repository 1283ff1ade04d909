/*
 * Draws one piece of a tempo span: the user's text if there is one, otherwise the form that
 * belongs to the sub-type. Rectangle and extent both come from the shared span code.
 */
#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"

namespace vq {

void CAccelerandoChunk::CalculateChunkRectangle(int32_t nXOffset, int32_t nSymbolWidth, CStaffRect& rect)
{
    SpanPieces::SetTextPieceRect(*this, nXOffset, nSymbolWidth, rect);
}

void CAccelerandoChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pDC || !pRect)
        return;
    const CAccelerandoChunkData* pData = GetData();
    // Selection is asked of the span, not of the piece, so the pieces of one span change colour
    // together.
    const unsigned int color = nFlags | (pData->IsSelected() ? 1u : 0u);
    pDC->SetDefaultColor(color, -1, 0);
    const auto [s, l, r, e, dashes] = SpanPieces::GetTextPieceExtent(*this, *pRect, nFlags, pDC->GetLineDistance());
    const CString text = pData->GetUncommonName();
    if (!text.IsEmpty())
        pDC->DrawAccelerandoUncommon(l, GetBasePitchEx(), text, color, dashes, s, l, r, e);
    else
        pDC->DrawAccelerando(l, GetBasePitchEx(), pData->GetSubType(), color, dashes, s, l, r, e);
    pDC->RestoreColor(1);
}

} // namespace vq
