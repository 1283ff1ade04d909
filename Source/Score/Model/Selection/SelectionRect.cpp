/*
 * Prepares one drawing step of the band. Each call moves the two scroll positions on and uses up
 * the first-draw flag, so it is to be called once per drawing.
 */
#include "Score/Model/Selection/SelectionRect.h"

namespace vq {

void CSelectionRect::GetDrawRects(std::unique_ptr<CRect>& pPrevious, std::unique_ptr<CRect>& pCurrent,
                                  const CRect& client, CRect& clip, const CPoint& scroll)
{
    pCurrent = std::make_unique<CRect>(m_begin.logical.x, m_begin.logical.y, m_end.logical.x, m_end.logical.y);
    pPrevious = std::make_unique<CRect>(m_begin.logical.x, m_begin.logical.y, m_prevEnd.logical.x, m_prevEnd.logical.y);
    m_ptPrevScroll = m_ptScroll;
    m_ptScroll = scroll;
    clip = client;
    // Scrolling from y 100 to y 130 moves the clip by -30.
    clip.OffsetRect(m_ptPrevScroll.x - m_ptScroll.x, m_ptPrevScroll.y - m_ptScroll.y);
    // Nothing was drawn before a first drawing, so nothing is erased.
    if (m_bFirstDraw) {
        pPrevious.reset();
        m_bFirstDraw = 0;
    }
}

} // namespace vq
