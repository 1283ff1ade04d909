#include "Score/MidiChunk.h"
#include "Score/ScoreDC.h"

namespace vq {

void CProgramChangeChunk::Draw(CScoreDC* pDC, CStaffRect*, unsigned int nFlags, bool)
{
    // The sign is an editing aid: it does not go on paper.
    if (!m_rect || pDC->IsPrinting())
        return;
    pDC->SetDefaultColor(nFlags, m_data.voice, 0);
    pDC->DrawProgramChangeSign(m_rect->anchorX, GetSignPitch());
    pDC->RestoreColor(1);
}

} // namespace vq
