#include "Score/Drawing/ScoreDC.h"
#include "Score/IntRange.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/SymbolRect.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"

#include <cstdint>

namespace vq {

namespace {

// Tempo marks reach from half a symbol width left of their anchor to eight widths right of it,
// and six half line spaces up from their base pitch.
void SetTempoMarkRect(CMeasureSimplePosChunk& mark, int32_t nXOffset, int32_t nSymbolWidth, int32_t nBeginZone,
                      int32_t nInsideWidth, CStaffRect& rect)
{
    // Placed as every free symbol is, which keeps a damaged position or width inside the range.
    const int32_t anchor = SymbolAnchorX(nXOffset, nBeginZone, nInsideWidth, mark.GetLogicalPos());
    rect.Set(&mark, ClampToInt32(int64_t{anchor} - nSymbolWidth / 2), mark.GetBasePitchEx(),
             ClampToInt32(int64_t{anchor} + 8 * int64_t{nSymbolWidth}),
             ClampToInt32(int64_t{mark.GetBasePitchEx()} + 1536), anchor);
}

} // namespace

bool CTempoMarkChunk::CalculateChunkRectangle(int32_t nXOffset, int32_t nSymbolWidth, int32_t nBeginZone,
                                              int32_t nInsideWidth, CStaffRect& rect)
{
    if (!m_bShown)
        return false;
    SetTempoMarkRect(*this, nXOffset, nSymbolWidth, nBeginZone, nInsideWidth, rect);
    return true;
}

void CTempoRubatoChunk::CalculateChunkRectangle(int32_t nXOffset, int32_t nSymbolWidth, int32_t nBeginZone,
                                                int32_t nInsideWidth, CStaffRect& rect)
{
    SetTempoMarkRect(*this, nXOffset, nSymbolWidth, nBeginZone, nInsideWidth, rect);
}

void CTempoMarkChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    // A hidden mark has no rectangle, so it is neither drawn nor hit; it still sets the tempo.
    if (!pDC || !pRect || !m_bShown)
        return;
    pDC->SetDefaultColor(nFlags, -1, 0);
    pDC->DrawTempoMark(pRect->m_nAnchorX, GetBasePitchEx(), m_nValue, m_nDots, m_nCount);
    pDC->RestoreColor(1);
}

void CTempoRubatoChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pDC || !pRect)
        return;
    pDC->SetDefaultColor(nFlags, -1, 0);
    pDC->DrawTempoRubato(pRect->m_nAnchorX, GetBasePitchEx(), m_nValue);
    pDC->RestoreColor(1);
}

void CTempoSymbolChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pDC || !pRect)
        return;
    pDC->SetDefaultColor(nFlags | (IsSelected() ? 1u : 0u), -1, 0);
    if (!m_strText.IsEmpty())
        pDC->DrawTempoSymbolUncommon(pRect->m_nAnchorX, GetBasePitchEx(), m_strText);
    else
        pDC->DrawTempoSymbol(pRect->m_nAnchorX, GetBasePitchEx(), GetSubType());
    pDC->RestoreColor(1);
}

} // namespace vq
