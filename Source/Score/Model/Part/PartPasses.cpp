// What a part adds to the score's passes: the selection edits clear the selection after the
// grid ran them, the page passes reach every page of the current layout, and a recognised part
// joins this one.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/ScoreWalk.h"
#include "Score/Page/ZAZPage.h"

namespace vq {

// The selection is cleared last, because clearing it first would leave the grid's pass with
// nothing selected to work on.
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

// The edit goes from the part to its pages and from each page to its lines, through the CZAZPage
// method of the same name below.
void CPart::StorePositionsFromFirst(CScoreOperator* pOperator)
{
    EveryPage(*this, [&](int, CZAZPage& page) { page.StorePositionsFromFirst(pOperator); });
}

void CPart::StorePositionsFromNext(CScoreOperator* pOperator)
{
    EveryPage(*this, [&](int, CZAZPage& page) { page.StorePositionsFromNext(pOperator); });
}

// Hands the drawing to the first page only and draws nothing when there is none; DrawPages is the
// variant that visits the pages within the clip.
void CPart::Draw(CScoreDC& dc, const CLineDrawState* pState, const CRect* pClip)
{
    if (CZAZPage* pPage = GetFirstPage())
        pPage->Draw(dc, pState, pClip);
}

void CPart::DrawPages(CScoreDC& dc, const CLineDrawState* pState, const CRect& clip)
{
    EveryPageInClip(*this, dc, clip, [&](int, CZAZPage& page) { page.Draw(dc, pState, &clip); });
}

// The caller's vector serves as a cache indexed by page number: a bitmap made here stays in its
// slot and is used again on the next call.
void CPart::DrawImagePages(CScoreDC& dc, const CRect& clip, std::vector<CBitmap*>& zoomed)
{
    EveryPageInClip(*this, dc, clip, [&](int n, CZAZPage& page) {
        CBitmap* pBitmap = nullptr;
        // Says why an image is missing; left empty for a page without one.
        CString strDescription;
        // A page beyond the end of the vector is still drawn, with a null bitmap; the vector is
        // never enlarged here.
        if (static_cast<size_t>(n) < zoomed.size()) {
            // The slot is held by reference so that the new bitmap lands in the caller's vector.
            // If creation gives null, the slot stays empty and the next draw tries again.
            CBitmap*& slot = zoomed[static_cast<size_t>(n)];
            if (!slot) {
                const CSize size = page.GetDimensions();
                slot = m_images.CreateZoomed(n, dc.GetZoom(), size.cx, size.cy, strDescription);
            }
            pBitmap = slot;
        }
        page.DrawImage(dc, pBitmap, &clip, strDescription);
    });
}

void CPart::AddDataFromPart(CPart* pOther, bool bAlignFromBottom)
{
    // Joining a part to itself is refused, as it would be read and extended at the same time.
    if (!pOther || pOther == this || !m_pManager || !pOther->m_pManager)
        return;
    // Must run before the images are joined: the count is still this part's own. With 3 images
    // here and 2 in the other part, 3 is passed; after the join it would be 5.
    pOther->m_pManager->SetupRecogPosInMeasures(static_cast<int>(m_images.GetCount()));
    m_images.AddDataFrom(pOther->m_images);
    m_pageTemplates.AddDataFrom(pOther->m_pageTemplates);
    m_pManager->AddDataFromSystemManager(pOther->m_pManager.get(), bAlignFromBottom);
}

void CZAZPage::StorePositionsFromFirst(CScoreOperator* pOperator)
{
    EveryIn(m_systems, [&](CZAZSystem& line) { line.StorePositionsFromFirst(pOperator); });
}

void CZAZPage::StorePositionsFromNext(CScoreOperator* pOperator)
{
    EveryIn(m_systems, [&](CZAZSystem& line) { line.StorePositionsFromNext(pOperator); });
}

} // namespace vq
