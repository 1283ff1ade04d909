// What a part adds to the score's passes: the selection edits clear the selection after the
// grid ran them, the page passes reach every page of the current layout, and a recognised part
// joins this one.

#include "Score/Measure.h"
#include "Score/Part.h"
#include "Score/ScoreDC.h"
#include "Score/System.h"
#include "Score/SystemManager.h"
#include "Score/ZAZPage.h"

namespace vq {

// Without a manager the call does nothing; otherwise the clearing comes second, because the
// manager's delete still needs the selection.
void CPart::DeleteSelected(CScoreOperator* pOperator)
{
    if (!m_pManager)
        return;
    m_pManager->DeleteSelected(pOperator);
    m_pManager->ClearSelection();
}

void CPart::VerticalAlignment(CScoreOperator* pOperator)
{
    if (!m_pManager)
        return;
    m_pManager->VerticalAlignment(pOperator);
    m_pManager->ClearSelection();
}

void CPart::ClearSelection()
{
    if (m_pManager)
        m_pManager->ClearSelection();
}

// Pages without an object are skipped, and the page count is read anew on each turn.
void CPart::StorePositionsFromFirst(CScoreOperator* pOperator)
{
    for (int n = 0; n < GetNumberOfPages(); ++n) {
        if (CZAZPage* pPage = GetPage(n))
            pPage->StorePositionsFromFirst(pOperator);
    }
}

void CPart::StorePositionsFromNext(CScoreOperator* pOperator)
{
    for (int n = 0; n < GetNumberOfPages(); ++n) {
        if (CZAZPage* pPage = GetPage(n))
            pPage->StorePositionsFromNext(pOperator);
    }
}

void CPart::DrawPages(CScoreDC& dc, const CLineDrawState* pState, const CRect& clip)
{
    for (int n = 0; n < GetNumberOfPages(); ++n) {
        CZAZPage* pPage = GetPage(n);
        if (!pPage)
            continue;
        // The rectangle includes the shadow, so a page whose shadow alone meets the clip is drawn
        // too.
        const CRect page = dc.GetPageWithShadowRect(pPage->GetScorePageIndex());
        CRect common;
        // Only the test result counts: a page sharing just an edge with the clip is skipped, and
        // the page receives the whole clip, not the overlap.
        if (common.IntersectRect(&page, &clip))
            pPage->Draw(dc, pState, &clip);
    }
}

void CPart::AddDataFromPart(CPart* pOther, bool bAlignFromBottom)
{
    // All refusals come before the first change, so a refused join, such as a part with itself,
    // leaves both parts as they were.
    if (!pOther || pOther == this || !m_pManager || !pOther->m_pManager)
        return;
    // The count must be taken before the images are appended: with 3 images here it passes 3,
    // afterwards it would include the other part's.
    pOther->m_pManager->SetupRecogPosInMeasures(static_cast<int>(m_images.GetCount()));
    m_images.AddDataFrom(pOther->m_images);
    m_pageTemplates.AddDataFrom(pOther->m_pageTemplates);
    m_pManager->AddDataFromSystemManager(pOther->m_pManager.get(), bAlignFromBottom);
}

// Entries are used without a null test, so m_systems must hold none.
void CZAZPage::StorePositionsFromFirst(CScoreOperator* pOperator)
{
    for (CZAZSystem* pLine : m_systems)
        pLine->StorePositionsFromFirst(pOperator);
}

void CZAZPage::StorePositionsFromNext(CScoreOperator* pOperator)
{
    for (CZAZSystem* pLine : m_systems)
        pLine->StorePositionsFromNext(pOperator);
}

} // namespace vq
