#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/GlobalSettings.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Notes/TupletChunkData.h"

#include <algorithm>

namespace vq {

namespace {

constexpr int32_t kRectMargin = 512;
constexpr unsigned int kTupletDrawCurrentStaff = 8;

} // namespace

void CTupletChunk::CalculateChunkRectangle(int32_t nMeasureX, int nLineDistance, int nStyle, CStaffRect& rect)
{
    if (!m_pData)
        return;
    const int32_t offset = IsLast() ? m_pData->GetEndOffset(nLineDistance) : 0;
    const int32_t left = m_pData->GetParam(0);
    const int32_t right = KeepLeftRightPitchTogether(nStyle) ? left : m_pData->GetParam(1);
    const int32_t x = nMeasureX + GetBeginX();
    rect.Set(this, x, std::min(left, right) - kRectMargin, nMeasureX + GetEndX() + offset,
             std::max(left, right) + kRectMargin, x);
}

void CTupletChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pDC || !pRect || !m_pData)
        return;
    bool inside = false;
    const int style = m_pData->GetBracketStyle(inside);
    DrawBracket(pDC, *pRect, nFlags, style, inside);
}

void CTupletChunk::DrawBracket(CScoreDC* pDC, const CStaffRect& rect, unsigned int nFlags, int nStyle, bool bInside)
{
    if (!pDC || !m_pData)
        return;
    // A tablature staff shows a tuplet only while its note values print; otherwise only on
    // screen, hidden, on the staff drawn as current.
    const bool tablature = m_pData->IsOnTabulature();
    unsigned int color = (nFlags & 0xffffu) | (IsSelected() ? CScoreDC::kColorSelected : 0u);
    if (tablature && !GetGlobalBool(kPropertyPrintNoteValues, true)) {
        if (pDC->IsPrinting() || !(nFlags & kTupletDrawCurrentStaff))
            return;
        color |= CScoreDC::kColorHidden;
    }
    pDC->SetDefaultColor(color, m_pData->GetVoice());
    const int32_t lineDistance = pDC->GetLineDistance();
    const CRect& r = rect.m_rect;
    const int32_t left = m_pData->GetParam(0);
    const int32_t right = KeepLeftRightPitchTogether(nStyle) ? left : m_pData->GetParam(1);
    pDC->DrawTuplet(r.left - GetPrevLengthWithOffset(lineDistance), left, r.left, r.right,
                    r.right + GetNextLengthWithOffset(lineDistance), right, m_pData->GetText(), nStyle, tablature,
                    bInside);
    pDC->RestoreColor(1);
}

} // namespace vq
