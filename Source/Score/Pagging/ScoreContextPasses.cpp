// The controller's layout passes: the page and staff records of the drawing context for the
// score's layout at the current zoom, kept for the last two zooms so that switching between
// them (the pane and the zoom window) puts a pass back instead of running it again.

#include "Score/Model/Score/Score.h"
#include "Score/Pagging/ScoreContext.h"

#include <algorithm>

namespace vq {

void CScoreContext::RunLayoutPass()
{
    const uint32_t nLayout = m_pScore->GetLayoutCounter();
    const int nViewMode = m_pScore->GetViewMode();
    const double dZoom = m_dc.GetZoomF();
    if (s_bKeepPasses) {
        // Passes of an older layout describe pages that are gone: never put back, not kept.
        std::erase_if(m_keptPasses, [nLayout](const KeptPass& kept) { return kept.nLayout != nLayout; });
        const auto found = std::find_if(m_keptPasses.begin(), m_keptPasses.end(), [&](const KeptPass& kept) {
            return kept.nViewMode == nViewMode && kept.dZoom == dZoom;
        });
        if (found != m_keptPasses.end()) {
            m_dc.SetLayoutPass(found->pass);
            // The most recently used last: the other one goes first when a third zoom comes.
            std::rotate(found, found + 1, m_keptPasses.end());
            return;
        }
    }
    m_dc.BeginCalculations(nViewMode);
    m_pScore->CalculateSelf(m_dc);
    ++m_nLayoutPasses;
    if (!s_bKeepPasses)
        return;
    if (m_keptPasses.size() >= kKeptPasses)
        m_keptPasses.erase(m_keptPasses.begin());
    m_keptPasses.push_back(KeptPass{nLayout, nViewMode, dZoom, m_dc.GetLayoutPass()});
}

} // namespace vq
