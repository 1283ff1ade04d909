#include "Score/Drawing/ScoreDC.h"
#include "Score/IntRange.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"

#include <vector>

namespace vq {

void CLongPedalChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if ((!pRect && !m_rect) || !m_pData)
        return;
    pDC->SetDefaultColor(nFlags | (m_pData->IsSelected() ? 1u : 0u), -1, 0);
    // The whole line runs through every piece; each piece draws only its own part of it.
    // The pool's record, when the line staff hands one, else the piece's own shape.
    const int left = pRect ? pRect->m_rect.left : m_rect->left;
    const int right = pRect ? pRect->m_rect.right : m_rect->right;
    // A damaged line's lengths and height can lie at the ends of the int range.
    const int start = ClampToInt32(int64_t{left} - GetPrevLength());
    const int end = ClampToInt32(int64_t{right} + GetNextLength());
    const int32_t base = m_pData->GetBasePitchEx();
    const int32_t top = ClampToInt32(int64_t{base} + m_pData->GetHeight());
    if (m_pData->GetSubType() == CLongPedalChunkData::kSlanted) {
        pDC->DrawLongPedalN(start, left, right, end, base, top);
    } else {
        std::vector<int> changes;
        const CMeasure* pMeasure = PedalVisiting::MeasureOf(*this);
        for (const CLongPedalStepChunk* pStep : m_steps) {
            if (pStep->IsFirst() || pStep == m_pData->GetEnd())
                continue;
            changes.push_back(
                ClampToInt32(int64_t{m_nXOrigin} + PedalVisiting::CurrentX(pMeasure, pStep->GetLogicalPos()) - left));
        }
        pDC->DrawLongPedalMultiV(start, left, right, end, base, top, changes);
    }
    pDC->RestoreColor(1);
}

} // namespace vq
