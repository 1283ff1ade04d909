// Drawing a line of music.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZSystem.h"

namespace vq {

void CZAZSystem::RecreateRectangles()
{
    CreateBegEndZones();
    for (CZAZStaff* pStaff : m_staves) {
        pStaff->RemoveChunkRectangles(false);
        pStaff->RemoveEditShapePoints();
        pStaff->RemoveControllerRectangles();
    }
}

// Works in passes over the whole line: every staff is drawn before the first staff's objects, so
// objects and lyrics of one staff land on top of its neighbours. The default colour and the
// shifted x set up here are undone at the end, so a new early return must come before them.
void CZAZSystem::Draw(CScoreDC& dc, const CLineDrawState* pState, const CRect* pClip)
{
    if (m_staves.empty())
        return;
    DrawFurniture(dc);
    dc.SetDefaultColor(8, -1);
    dc.PushCurrentX();
    // Added in 64 bits and clamped, because two large 32-bit values could overflow.
    dc.SetCurrentX(ClampToInt32(int64_t(dc.GetCurrentX()) + m_nLeftIndent));
    for (CZAZStaff* pStaff : m_staves)
        pStaff->Draw(dc, pState, m_references, pClip);

    const CZAZSystem* pPrevLine = GetPrevZAZSystem();
    const CZAZStaff* pPrevFirst = pPrevLine ? pPrevLine->GetFirstNonOssiaStaff() : nullptr;
    const CZAZStaff* pFirst = GetFirstNonOssiaStaff();
    const CScore* pScore = m_pPage && m_pPage->GetPart() ? m_pPage->GetPart()->GetScore() : nullptr;
    const IPropertiesOwner* pDoc = pScore ? pScore->GetDocProperties() : nullptr;
    // Lyrics are also drawn when no document properties can be reached.
    const bool bLyrics = !pDoc || pDoc->GetPropertyValue_int(kPropLyricAppearance) == 0;
    for (CZAZStaff* pStaff : m_staves) {
        pStaff->DrawObjects(dc, pState, pClip);
        if (bLyrics)
            pStaff->DrawLyric(dc);
        if (!pState)
            continue;
        if (pState->bVelocityLane)
            pStaff->DrawVelocityControllers(dc);
        // The tempo lane is drawn once per line, at its first non-ossia staff; pPrevFirst is null
        // on the first line.
        if (pState->bTempoLane && pStaff == pFirst)
            pStaff->DrawTempoControllers(dc, pPrevFirst);
    }
    m_staves.back()->DrawBarlines(dc, pClip);
    if (pState && pState->bPropertiesMode && pState->pCurrentLine == this)
        DrawStaffPropRects(dc);
    dc.PopCurrentX();
    dc.RestoreColor();
}

} // namespace vq
