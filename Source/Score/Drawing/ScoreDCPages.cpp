// Pages of the score drawing context: where the layout pass places each page for the view
// mode, the typical line distance of the layout, and the paper, margins, page number and
// scanned image of a page.

#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Score/Drawing/ScoreDC.h"

#include <algorithm>
#include <cstdio>

namespace vq {

// Places the score's pages in unzoomed layout units and answers where a page lies or which page a
// point hits. BeginCalculations clears the previous pass, CalculatePage then runs once per page in
// reading order, and FinishCalculations comes last because it reads the staves the page records
// hold by then. The running origin, row height and row count carry the placement from one page to
// the next. The zoom enters only when a zoomed rectangle or origin is asked for, so these results
// follow a zoom change without a new pass.
void CScoreDC::BeginCalculations(int nViewMode)
{
    // The emptied staff vectors go to the spares before the pages are cleared, so CalculatePage
    // can hand their storage to the new pages.
    for (CDCPageInfo& page : m_pages) {
        page.staves.clear();
        m_spareStaves.push_back(std::move(page.staves));
    }
    m_pages.clear();
    m_pageIndex.clear();
    m_staffIndex.clear();
    m_nCurrentPage = 0;
    m_nCurrentStaff = -1;
    m_nStaffOriginX = 0;
    m_nStaffY = 0;
    m_nOriginX = nViewMode == kOnePage ? 0 : kLayoutOrigin;
    m_nOriginY = m_nOriginX;
    m_layoutExtent = CSize(0, 0);
    m_nRowHeight = 0;
    m_nRowCount = 0;
    m_nViewMode = nViewMode;
}

void CScoreDC::CalculatePage(int nPage, int32_t nWidth, int32_t nHeight, int32_t nLeft, int32_t nTop, int32_t nRight,
                             int32_t nBottom, int32_t nTitle, int32_t nComposer, bool bEndOfRow)
{
    // Sums are taken in 64 bits and clamped, so an extreme page size or margin ends at the edge of
    // the range instead of overflowing.
    m_nStaffOriginX = ClampToInt32(int64_t(m_nOriginX) + nLeft);
    m_nStaffY = ClampToInt32(int64_t(m_nOriginY) + nTop + nTitle + nComposer);
    m_nCurrentPage = static_cast<int>(m_pages.size());
    m_nCurrentStaff = -1;
    // The caller's page number maps to the position in m_pages; a number given twice leads to the
    // later page.
    m_pageIndex[nPage] = m_nCurrentPage;
    CDCPageInfo page;
    if (!m_spareStaves.empty()) {
        page.staves = std::move(m_spareStaves.back());
        m_spareStaves.pop_back();
    }
    page.rect = CRect(m_nOriginX, m_nOriginY, ClampToInt32(int64_t(m_nOriginX) + nWidth),
                      ClampToInt32(int64_t(m_nOriginY) + nHeight));
    page.topMargin = nTop;
    page.leftMargin = nLeft;
    page.bottomMargin = nBottom;
    page.rightMargin = nRight;
    m_pages.push_back(std::move(page));
    const CRect& rect = m_pages.back().rect;
    m_layoutExtent.cy = std::max<int>(m_layoutExtent.cy, rect.bottom);
    m_layoutExtent.cx = std::max<int>(m_layoutExtent.cx, rect.right);
    m_nRowHeight = std::max(m_nRowHeight, nHeight);
    // Holds the number of pages already in the row, so it is 0 for the row's first page.
    const int nInRow = m_nRowCount++;
    switch (m_nViewMode) {
    case kPagesSideBySide:
        m_nOriginX = ClampToInt32(int64_t(m_nOriginX) + nWidth + kPageGap);
        break;
    case kPagesOneUnderTheOther:
    case kLongView:
        m_nOriginY = ClampToInt32(int64_t(m_nOriginY) + m_nRowHeight + kPageGap);
        m_nRowHeight = 0;
        break;
    case kFacingPages:
        // The second page closes the row, and bEndOfRow closes it after a single one. The taller
        // page sets the step: heights 200 and 300 put the next row 300 plus the gap lower.
        if (nInRow > 0 || bEndOfRow) {
            m_nOriginX = kLayoutOrigin;
            m_nOriginY = ClampToInt32(int64_t(m_nOriginY) + m_nRowHeight + kPageGap);
            m_nRowHeight = 0;
            m_nRowCount = 0;
        } else {
            m_nOriginX = ClampToInt32(int64_t(m_nOriginX) + nWidth + kPageGap);
        }
        break;
    case kOnePage:
        // Pages all share the origin in this mode and overlap, so FindPageForPoint reports the
        // first one that contains the point.
        m_nOriginX = 0;
        m_nOriginY = 0;
        m_nRowHeight = 0;
        m_nRowCount = 0;
        break;
    default:
        break;
    }
}

void CScoreDC::FinishCalculations()
{
    int nSmallest = INT_MAX;
    int nLargest = INT_MIN;
    for (const CDCPageInfo& page : m_pages) {
        for (const CDCStaffInfo& staff : page.staves) {
            nSmallest = std::min(nSmallest, staff.lineDistance);
            nLargest = std::max(nLargest, staff.lineDistance);
        }
    }
    m_nTextSize = INT_MAX;
    // Without a staff the limits are still crossed, and the text size stays INT_MAX.
    if (nLargest < nSmallest)
        return;
    // A trimmed mean: every staff at either extreme is left out.
    int64_t nSum = 0;
    int64_t nCount = 0;
    for (const CDCPageInfo& page : m_pages) {
        for (const CDCStaffInfo& staff : page.staves) {
            if (staff.lineDistance != nSmallest && staff.lineDistance != nLargest) {
                nSum += staff.lineDistance;
                ++nCount;
            }
        }
    }
    // Distances 100, 120, 130 and 200 give (120 + 130) / 2 = 125. With only 100 and 200, or with
    // all staves equal, nothing is left to average and the smallest stands in.
    m_nTextSize = nCount > 0 ? static_cast<int>(nSum / nCount) : nSmallest;
}

CScoreDC::LayoutPass CScoreDC::GetLayoutPass() const
{
    // The values are matched by position, so this order has to follow that of LayoutPass. The
    // spare staves are not part of a pass.
    return LayoutPass{m_pages,         m_pageIndex, m_staffIndex,   m_nCurrentPage, m_nCurrentStaff,
                      m_nStaffOriginX, m_nStaffY,   m_nOriginX,     m_nOriginY,     m_nRowHeight,
                      m_nRowCount,     m_nViewMode, m_layoutExtent, m_nTextSize};
}

void CScoreDC::SetLayoutPass(const LayoutPass& pass)
{
    m_pages = pass.pages;
    m_pageIndex = pass.pageIndex;
    m_staffIndex = pass.staffIndex;
    m_nCurrentPage = pass.nCurrentPage;
    m_nCurrentStaff = pass.nCurrentStaff;
    m_nStaffOriginX = pass.nStaffOriginX;
    m_nStaffY = pass.nStaffY;
    m_nOriginX = pass.nOriginX;
    m_nOriginY = pass.nOriginY;
    m_nRowHeight = pass.nRowHeight;
    m_nRowCount = pass.nRowCount;
    m_nViewMode = pass.nViewMode;
    m_layoutExtent = pass.layoutExtent;
    m_nTextSize = pass.nTextSize;
}

// Takes an unzoomed point. The right and bottom edges lie outside the page, and a point in a gap
// gives -1.
int CScoreDC::FindPageForPoint(const CPoint& point) const
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        const CRect& rect = m_pages[i].rect;
        if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

CPoint CScoreDC::GetPageOrigin(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_pages.size()))
        return CPoint(0, 0);
    return m_pages[static_cast<size_t>(nIndex)].rect.TopLeft();
}

CPoint CScoreDC::GetPageZoomedOrigin(int nIndex) const
{
    const CPoint origin = GetPageOrigin(nIndex);
    return CPoint(Zoomed(origin.x), Zoomed(origin.y));
}

CPoint CScoreDC::GetPagePos(int nIndex) const
{
    return GetPageZoomedOrigin(nIndex);
}

// Does not check the index: both callers test the range first, and a new caller must too.
CRect CScoreDC::ZoomedPageRect(int nIndex) const
{
    const CRect& rect = m_pages[static_cast<size_t>(nIndex)].rect;
    return CRect(Zoomed(rect.left), Zoomed(rect.top), Zoomed(rect.right), Zoomed(rect.bottom));
}

CRect CScoreDC::GetPageWithoutShadowRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_pages.size()))
        return CRect(0, 0, 0, 0);
    return ZoomedPageRect(nIndex);
}

CRect CScoreDC::GetPageWithShadowRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_pages.size()))
        return CRect(0, 0, 0, 0);
    CRect rect = ZoomedPageRect(nIndex);
    // The extra pixel comes on top of the zoomed shadow width, on the right and bottom sides only.
    const int s = Zoomed(kPageShadow) + 1;
    rect.right += s;
    rect.bottom += s;
    return rect;
}

} // namespace vq
