// Drawing a line of music and its page.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"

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

void CZAZSystem::Draw(CScoreDC& dc, const CLineDrawState* pState, const CRect* pClip)
{
    if (m_staves.empty())
        return;
    DrawFurniture(dc);
    dc.SetDefaultColor(8, -1);
    dc.PushCurrentX();
    dc.SetCurrentX(ClampToInt32(int64_t(dc.GetCurrentX()) + m_nLeftIndent));
    for (CZAZStaff* pStaff : m_staves)
        pStaff->Draw(dc, pState, m_references, pClip);

    const CZAZSystem* pPrevLine = GetPrevZAZSystem();
    const CZAZStaff* pPrevFirst = pPrevLine ? pPrevLine->GetFirstNonOssiaStaff() : nullptr;
    const CZAZStaff* pFirst = GetFirstNonOssiaStaff();
    const CScore* pScore = m_pPage && m_pPage->GetPart() ? m_pPage->GetPart()->GetScore() : nullptr;
    const IPropertiesOwner* pDoc = pScore ? pScore->GetDocProperties() : nullptr;
    const bool bLyrics = !pDoc || pDoc->GetPropertyValue_int(kPropLyricAppearance) == 0;
    for (CZAZStaff* pStaff : m_staves) {
        pStaff->DrawObjects(dc, pState, pClip);
        if (bLyrics)
            pStaff->DrawLyric(dc);
        if (!pState)
            continue;
        if (pState->bVelocityLane)
            pStaff->DrawVelocityControllers(dc);
        if (pState->bTempoLane && pStaff == pFirst)
            pStaff->DrawTempoControllers(dc, pPrevFirst);
    }
    m_staves.back()->DrawBarlines(dc, pClip);
    if (pState && pState->bPropertiesMode && pState->pCurrentLine == this)
        DrawStaffPropRects(dc);
    dc.PopCurrentX();
    dc.RestoreColor();
}

void CZAZPage::Draw(CScoreDC& dc, const CLineDrawState* pState, const CRect* pClip)
{
    DrawFurniture(dc, pState && pState->bPrinting);
    dc.SetCurrentX(m_pageInfo.leftMargin);
    if (pState && pState->pContext) {
        // The controller's current page and line point into the layout: read them only once
        // it is up to date.
        CScoreContext* pContext = pState->pContext;
        pContext->ValidateIfStale();
        if (pContext->GetCurrentPage() == this) {
            if (pState->bSystemHighlight && pContext->ValidateIfStale() && pContext->GetCurrentSystem())
                pContext->GetCurrentSystem()->DrawSystemHighlight(dc);
            if (pState->bSpacing && pContext->ValidateIfStale() && pContext->GetCurrentSystem())
                pContext->GetCurrentSystem()->DrawSpacing(dc);
        }
    } else if (pState && pState->pCurrentPage == this && pState->pCurrentLine) {
        if (pState->bSystemHighlight)
            pState->pCurrentLine->DrawSystemHighlight(dc);
        if (pState->bSpacing)
            pState->pCurrentLine->DrawSpacing(dc);
    }
    for (CZAZSystem* pLine : m_systems)
        pLine->Draw(dc, pState, pClip);
}

} // namespace vq
