/*
 * Computes the box of an accelerando mark and paints the mark from such a box. The drawing step
 * reads left and right from the rectangle it is handed, so positions must be calculated before
 * painting.
 */
#include "Score/AccelerandoChunkData.h"
#include "Score/ScoreDC.h"
#include "Score/StaffRect.h"

namespace vq {

void CAccelerandoChunk::CalculateChunkRectangle(int32_t nXOffset, int32_t nSymbolWidth, CStaffRect& rect)
{
    const int32_t left = nXOffset + GetBeginX();
    const int32_t right = nXOffset + GetEndX() + CLongChunk::GetEndOffset(nSymbolWidth);
    const int32_t base = GetBasePitchEx();
    // The box reaches 256 units to one side of the base pitch and 512 to the other; left is passed
    // again as the final argument.
    rect.Set(this, left, base - 256, right, base + 512, left);
}

void CAccelerandoChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pDC || !pRect)
        return;
    // Selection only sets bit 0; the caller's other flag bits travel on inside the colour value.
    const unsigned int color = nFlags | (m_pData->IsSelected() ? 1u : 0u);
    pDC->SetDefaultColor(color, -1, 0);
    const int32_t l = pRect->left;
    const int32_t r = pRect->right;
    const int32_t s = l - GetPrevLength();
    const int32_t e = r + GetNextLengthWithOffset(pDC->GetLineDistance());
    const bool dashes = (nFlags & (CScoreDC::kEditPointMode | CScoreDC::kHiddenSymbolsMode)) != 0;
    const CString text = m_pData->GetUncommonName();
    // A custom name wins over the subtype, which is consulted only when that text is empty.
    if (!text.IsEmpty())
        pDC->DrawAccelerandoUncommon(l, GetBasePitchEx(), text, color, dashes, s, l, r, e);
    else
        pDC->DrawAccelerando(l, GetBasePitchEx(), m_pData->GetSubType(), color, dashes, s, l, r, e);
    pDC->RestoreColor(1);
}

} // namespace vq
