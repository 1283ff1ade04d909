// The arpeggio's rectangle left of its chord, its two edit points and the drawing of a chain
// as one line from the top of its topmost member to the bottom of its bottommost.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"

#include <algorithm>

namespace vq {

namespace {

// Limits come from files as any 32-bit value; kept inside the position words before they
// become extended pitches, the rectangle's heights cannot overflow.
constexpr int64_t kLowestPosition = 0;
constexpr int64_t kHighestPosition = 0x20FFFF;
constexpr int kEditPointTop = 0;
constexpr int kEditPointBottom = 1;

int32_t ExtendedPitch(int64_t nPosition, int nStep)
{
    return static_cast<int32_t>((std::clamp(nPosition, kLowestPosition, kHighestPosition) + nStep) * 256);
}

int StaffNumber(const CStaffRect* pRect)
{
    return pRect && pRect->GetStaff() ? pRect->GetStaff()->Number() : 0;
}

} // namespace

void CArpeggioChunk::CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int32_t x, int32_t d,
                                              std::vector<int>& list, unsigned int)
{
    const int32_t head = d * 9 / 8;
    const int32_t o = GetLeftOffsetFromVe(true, true) * head / 4;
    const int32_t top = ExtendedPitch(m_nTopLimit, 1);
    const int32_t bottom = ExtendedPitch(m_nBottomLimit, -1);
    TakeRect(pool, list, this, x - head - o, std::min(top, bottom), x - o, std::max(top, bottom), x - o);
}

void CArpeggioChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, const CStaffRect& rect)
{
    const int32_t x = (rect.GetRect().left + rect.GetRect().right) / 2;
    if (!m_pAbove)
        TakeEditPoint(pool, list, this, x, ExtendedPitch(m_nTopLimit, 0), kESMoveVertical, kEditPointTop);
    if (!m_pBelow)
        TakeEditPoint(pool, list, this, x, ExtendedPitch(m_nBottomLimit, 0), kESMoveVertical, kEditPointBottom);
}

void CArpeggioChunk::RealizeMoveTo(int nKind, int32_t y, CScoreOperator* pOperator)
{
    const int32_t limit = y >> 8;
    if (nKind == kEditPointTop)
        SetPitches(pOperator, limit, std::min(m_nBottomLimit, limit));
    else if (nKind == kEditPointBottom)
        SetPitches(pOperator, std::max(m_nTopLimit, limit), limit);
}

void CArpeggioChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag)
{
    if (!pDC || !pRect)
        return;
    // The bottommost member draws the whole chain.
    CArpeggioChunk* pBottom = GetBottommost();
    if (pBottom != this) {
        if (bFlag)
            pBottom->Draw(pDC, pBottom->GetSingleStaffRect(), nFlags, true);
        return;
    }
    const CArpeggioChunk* pTop = GetTopmost();
    const CStaffRect* pTopRect = pTop == this ? pRect : pTop->GetSingleStaffRect();
    if (!pTopRect)
        pTopRect = pRect;
    pDC->SetDefaultColor(nFlags | (m_pAbove ? CScoreDC::kColorCurrentStaff : 0u), -1);
    const CRect& upper = pTopRect->GetRect();
    const CRect& lower = pRect->GetRect();
    pDC->DrawArpeggio(pRect->m_nAnchorX, StaffNumber(pTopRect),
                      static_cast<uint32_t>(std::max(upper.top, upper.bottom)), StaffNumber(pRect),
                      static_cast<uint32_t>(std::min(lower.top, lower.bottom)), m_nType == kArpeggioDown);
    pDC->RestoreColor(1);
}

} // namespace vq
