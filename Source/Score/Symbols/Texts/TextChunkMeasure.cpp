// Measuring a text symbol in its text style, for its rectangle.

#include "Score/Drawing/TextDataDrawer.h"
#include "Score/Model/Score/Score.h"
#include "Score/Symbols/Texts/TextChunk.h"

namespace vq {

void CTextChunk::RecalculateSize(CDC* pDC)
{
    if (!pDC)
        return;
    CScore* pScore = CScore::FindScoreOf(*this);
    CTextDataDrawer drawer(pDC, m_text, pScore ? &pScore->GetTextStyles() : nullptr, 100, false);
    m_nHeight = drawer.GetTextHeight();
    m_nWidth = drawer.GetTextWidthFast();
}

} // namespace vq
