/*
 * Draws a text symbol in the colour of its text style. A style index outside the list falls back
 * to style 0, and without any styles the colour stays 0. The early return comes before the colour
 * is set, so SetDefaultColor and RestoreColor stay paired.
 */
#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Score/Symbols/Texts/TextStyles.h"

namespace vq {

void CTextChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    const std::optional<int32_t> x = SymbolDrawX(pRect, *this);
    if (!x)
        return;
    uint32_t color = 0;
    if (const ITextStyles* pStyles = FindTextStyles(*this); pStyles && pStyles->GetTextStyleCount() > 0) {
        const int style = m_text.GetStyle();
        color = pStyles->GetTextStyleColor(style >= 0 && style < pStyles->GetTextStyleCount() ? style : 0);
    }
    pDC->SetDefaultColor(nFlags | kTextColorFlag, -1, color);
    pDC->DrawTextData(*x, GetBasePitchEx(), m_text);
    pDC->RestoreColor(1);
}

} // namespace vq
