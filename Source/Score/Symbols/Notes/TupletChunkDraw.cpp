#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Score/GlobalSettings.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Notes/TupletChunkData.h"

#include <algorithm>

namespace vq {

namespace {

constexpr int64_t kRectMargin = 512;
// One staff space and the middle line in extended pitches.
constexpr int64_t kSpace = 512;
constexpr int64_t kMiddleLine = 0x8800400;
// The number's font is this many 75ths of a staff space high at its standard size.
constexpr int64_t kNumberFontHeight = 160;

} // namespace

void CTupletChunk::CalculateChunkRectangle(int32_t nMeasureX, int nLineDistance, int nStyle, CStaffRect& rect,
                                           bool bInside)
{
    if (!m_pData)
        return;
    const int32_t offset = IsLast() ? m_pData->GetEndOffset(nLineDistance) : 0;
    const int64_t left = m_pData->GetParam(0);
    const int64_t right = KeepLeftRightPitchTogether(nStyle) ? left : m_pData->GetParam(1);
    int64_t low = std::min(left, right) - kRectMargin;
    int64_t high = std::max(left, right) + kRectMargin;
    // The number stands by the middle of the bracket: hanging from a point below it or standing
    // on a point above it, as the drawing puts it (DrawTuplet), and reaches as far as its font
    // is high.
    const bool small = m_pData->IsOnTabulature();
    const int64_t percent = std::clamp(m_pData->GetNumberSizePercent(), 1, 10000);
    const int64_t font = kSpace * kNumberFontHeight / 75 * percent / 100 / (small ? 2 : 1);
    const int64_t middle = (left + right) / 2;
    const int64_t gap = nStyle == kStyleRound ? kSpace : kSpace / 2;
    const bool bHigh = left >= kMiddleLine;
    if (bInside == bHigh)
        low = std::min(low, middle - gap - font);
    else
        high = std::max(high, middle + (bInside ? kSpace / 2 : gap) + font);
    const int32_t x = nMeasureX + GetBeginX();
    rect.Set(this, x, ClampToInt32(low), nMeasureX + GetEndX() + offset, ClampToInt32(high), x);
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
        if (pDC->IsPrinting() || !(nFlags & CScoreDC::kColorCurrentStaff))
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
