// Clipping of the score drawing context for ossia staves, and the frame of a dragged rectangle.
//
// An ossia staff is shown only where its ossia symbols lie: its drawing is clipped to the union
// of those segments, from the top of the window down to just below its own bottom line, so that
// nothing of it reaches the normal staff beneath. The clip the segments replace comes back when
// the staff is drawn.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Rgn.h"
#include "Score/Drawing/ScoreDC.h"

#include <algorithm>

namespace vq {

namespace {

constexpr int kOssiaLineWidth = 91;

} // namespace

void CScoreDC::SetOssiaDataForStaff(const std::vector<CZAZOssiaEnds>& ends)
{
    if (m_nCurrentPage < 0 || m_nCurrentPage >= static_cast<int>(m_pages.size()))
        return;
    std::vector<CDCStaffInfo>& staves = m_pages[static_cast<size_t>(m_nCurrentPage)].staves;
    if (staves.empty())
        return;
    const int nLast = static_cast<int>(staves.size()) - 1;
    staves[static_cast<size_t>(std::clamp(m_nCurrentStaff, 0, nLast))].ossiaEnds = ends;
}

void CScoreDC::PushClip(int x1, int y1, int x2, int y2)
{
    if (!m_pPaintDC)
        return;
    const CPoint origin = m_pPaintDC->GetViewportOrg();
    CRect rect(ClampToInt32(int64_t(x1) + origin.x), ClampToInt32(int64_t(y1) + origin.y),
               ClampToInt32(int64_t(x2) + origin.x), ClampToInt32(int64_t(y2) + origin.y));
    rect.NormalizeRect();
    CRgn region;
    if (m_pPaintDC->GetClipRgn().IsNoClipping()) {
        region.CreateRectRgnIndirect(&rect);
    } else {
        region.CopyRgn(&m_pPaintDC->GetClipRgn());
        region.MacIntersectWithRect(rect);
    }
    PushClipRegion(region);
}

void CScoreDC::PushClipRegion(CRgn& region)
{
    if (!m_pPaintDC)
        return;
    auto pBefore = std::make_unique<CRgn>();
    if (!m_pPaintDC->GetClipRgn().IsNoClipping()) {
        pBefore->CopyRgn(&m_pPaintDC->GetClipRgn());
        pBefore->SetNoClipping(false);
    }
    m_clipStack.push_back(std::move(pBefore));
    m_pPaintDC->SelectClipRgn(&region);
}

void CScoreDC::PopClip()
{
    if (m_clipStack.empty())
        return;
    std::unique_ptr<CRgn> pBefore = std::move(m_clipStack.back());
    m_clipStack.pop_back();
    if (!m_pPaintDC)
        return;
    m_pPaintDC->SelectClipRgn(pBefore->IsNoClipping() ? nullptr : pBefore.get());
}

void CScoreDC::SetupOssiaDrawingRegion(const std::vector<CZAZOssiaEnds>& ends)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord)
        return;
    FinishOssiaDrawing();
    // Clip rectangles are window pixels, without the viewport origin: both directions add it,
    // so that a scrolled view clips where the staff is drawn.
    const CPoint origin = m_pPaintDC->GetViewportOrg();
    const int64_t nBottomLine = BottomOf(*pRecord);
    const int t = std::max(1, static_cast<int>(m_fZoom * kOssiaLineWidth / 100));
    const int nBottom = ClampToInt32(nBottomLine + t + origin.y);
    CRgn region;
    // No segment: the staff shows nowhere.
    region.CreateRectRgn(0, 0, 0, 0);
    bool bFirst = true;
    for (const CZAZOssiaEnds& segment : ends) {
        const int x1 = ClampToInt32(int64_t(DeviceX(segment.start)) + origin.x);
        const int x2 = ClampToInt32(int64_t(DeviceX(segment.end)) + origin.x);
        if (bFirst) {
            region.CreateRectRgn(x1, 0, x2, nBottom);
            bFirst = false;
            continue;
        }
        CRgn piece;
        piece.CreateRectRgn(x1, 0, x2, nBottom);
        region.CombineRgn(&region, &piece, RGN_OR);
    }
    PushClipRegion(region);
    m_bOssiaClip = true;
}

void CScoreDC::FinishOssiaDrawing()
{
    if (!m_bOssiaClip)
        return;
    m_bOssiaClip = false;
    PopClip();
}

void CScoreDC::DrawDragRect(const CRect* pRect, const CSize&, const CRect*, const CSize&, const CRect*, const CRect*)
{
    if (!m_pPaintDC || !pRect)
        return;
    CRect rect(*pRect);
    rect.NormalizeRect();
    m_pPaintDC->Mac_DragRect(&rect);
}

} // namespace vq
