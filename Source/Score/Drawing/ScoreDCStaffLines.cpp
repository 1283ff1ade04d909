// A measure's staff as the context draws it (background, lines, the repeat-last-measure sign)
// and the horizontal test that skips symbols outside the clip.

#include "Mac/MacMFC/GDI/DC.h"
#include "Score/Drawing/ScoreDC.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vq {

namespace {

constexpr uint32_t kRepeatSignLine = 0x8004;
constexpr int kStaffLineWidth = 91;
} // namespace

bool CScoreDC::CheckLeftRight(const CRect& rect, const CRect& clip) const
{
    // Without a layout there is nothing to place the symbol by: it is drawn.
    if (m_pages.empty())
        return true;
    const int64_t xl = Zoomed(int64_t(rect.left) + m_nStaffOriginX);
    const int64_t xr = Zoomed(int64_t(rect.right) + m_nStaffOriginX);
    const int64_t w = xl > xr ? xl - xr : xr - xl;
    if (xl - w > clip.right)
        return false;
    return xr + w >= clip.left;
}

void CScoreDC::UseStaffFont()
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    Use(m_pPaintDC, pRecord ? pRecord->lineDistance : 0, m_nTextSize, m_fZoom);
}

void CScoreDC::FillMeasureBackground(int32_t nWidth, int nKind)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord)
        return;
    uint32_t nColour = GetColour(kPageBackgroundColour);
    if (nKind == kBackgroundSelected)
        nColour = GetColour(kSelectedMeasureColour);
    else if (nKind == kBackgroundError)
        nColour = GetColour(kErrorColour);
    const int x = Zoomed(m_nStaffOriginX);
    const int w = Zoomed(nWidth);
    // Filled to the pixel: the rectangle from x to x + w and from the top line to the bottom one.
    SetBrush(nColour);
    m_pPaintDC->PatBlt(x, pRecord->top, w, HeightOf(*pRecord), 0);
    RestoreBrush();
}

void CScoreDC::DrawStaffLine(int32_t nStep, int32_t nWidth)
{
    if (!m_pPaintDC || !CurrentRecord())
        return;
    const int x = Zoomed(m_nStaffOriginX);
    const int w = Zoomed(nWidth);
    const int t = std::max(1, static_cast<int>(kStaffLineWidth * m_fZoom / 100));
    const int y = GetScaledPosForPitch(static_cast<uint32_t>(nStep));
    // A zoomed width already held at the end of the range takes its closing pixel in 64 bits.
    m_pPaintDC->PatBlt(x, y - t / 2, static_cast<int>(std::min<int64_t>(int64_t{w} + 1, INT_MAX)), t, 0);
}

void CScoreDC::DrawRepeatLastMeasure(int32_t x)
{
    if (!m_pPaintDC || !CurrentRecord())
        return;
    UseStaffFont();
    DrawRepeatLastMeasureSymbol(Zoomed(int64_t(x) + m_nStaffOriginX), GetScaledPosForPitch(kRepeatSignLine));
}

} // namespace vq
