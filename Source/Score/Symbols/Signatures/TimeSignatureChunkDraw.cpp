// A time signature's rectangle and drawing.

#include "Score/Drawing/DravikFont.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/IntRange.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/GlobalSettings.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include <algorithm>

namespace vq {

int32_t CTimeSignatureChunk::GetWidth(int32_t nUnit, int nTabLines) const
{
    // Each number of a five-line staff's time signature is two spaces high; on tablature the two
    // fill its height.
    const int32_t size = nTabLines > 1 ? ClampToInt32(int64_t{nUnit} * (nTabLines - 1) / 4) : nUnit;
    // An eighth of a space of paper on either side of the ink.
    return std::max(2 * size, CDravikFont::TimeSignatureInkWidth(m_nNumerator, m_nDenominator, size) + size / 4);
}

void CTimeSignatureChunk::CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int32_t nX, int32_t nUnit,
                                                   std::vector<int>& list, int32_t nFlags, CChunk* pClef)
{
    const auto* pClefChunk = dynamic_cast<const CClefChunk*>(pClef);
    const CMeasure* pMeasure =
        pClefChunk && pClefChunk->GetEffectiveType() == CLEF_TABULATURE ? pClefChunk->GetMeasure() : nullptr;
    const int lines = pMeasure ? pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount) : 0;
    const int index = TakeRect(pool, list, this, nX, kStaffRectBottom,
                               ClampToInt32(int64_t{nX} + GetWidth(nUnit, lines)), kStaffRectTop, nX, nFlags);
    pool[index].m_pRelatedChunk = pClef;
}

void CTimeSignatureChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pRect)
        return;
    const auto* pClef = dynamic_cast<const CClefChunk*>(pRect->m_pRelatedChunk);
    const bool tablature = pClef && pClef->GetEffectiveType() == CLEF_TABULATURE;
    bool hidden = IsHidden();
    if (tablature && !GetGlobalBool(kPropertyPrintNoteValues, true)) {
        // Hidden on tablature: shown only to the editor of the current staff.
        if (pDC->IsPrinting() || !(nFlags & CScoreDC::kColorCurrentStaff))
            return;
        hidden = true;
    }
    unsigned int color = nFlags;
    if (IsSelected())
        color |= CScoreDC::kColorSelected;
    if (hidden)
        color |= CScoreDC::kColorHidden;
    pDC->SetDefaultColor(color, -1);
    pDC->DrawTimeSignature(pRect->m_rect.CenterPoint().x, m_nNumerator, m_nDenominator, tablature);
    pDC->RestoreColor();
}

} // namespace vq
