#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"

namespace vq {

namespace {

// Tempo marks reach from half a symbol width left of their anchor to eight widths right of it,
// and six half line spaces up from their base pitch.
void SetTempoMarkRect(CMeasureSimplePosChunk& mark, int32_t nXOffset, int32_t nSymbolWidth, int32_t nBeginZone,
                      int32_t nInsideWidth, CStaffRect& rect)
{
    const int32_t anchor =
        nXOffset
        + static_cast<int32_t>(nBeginZone
                               + static_cast<double>(mark.GetLogicalPos()) * nInsideWidth / CMeasureChunk::kMeasureEnd);
    rect.Set(&mark, anchor - nSymbolWidth / 2, mark.GetBasePitchEx(), anchor + 8 * nSymbolWidth,
             mark.GetBasePitchEx() + 1536, anchor);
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
