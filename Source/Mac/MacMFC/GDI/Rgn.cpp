/*
 * Keeps a region in one of two forms and lets the list decide which: with m_rects empty the region
 * is m_bounds, otherwise it is the rectangles in m_rects and m_bounds is ignored. Methods that
 * change or measure the region therefore test the list first. The unclipped mark is separate from
 * both forms, and setting, joining or moving rectangles leaves it alone.
 */
#include "Mac/MacMFC/GDI/Rgn.h"

#include "Mac/MacMFC/GdiTypes.h"

#include <algorithm>

namespace vq {

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

CRgn::~CRgn()
{
    m_rects.clear();
    Detach();
}

int CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    // The corners may come in any order: (10, 20, 4, 5) is stored as (4, 5, 10, 20).
    m_bounds.SetRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    // A list left from an earlier union would take precedence over the new bounds.
    m_rects.clear();
    return Attach(this);
}

int CRgn::CreateRectRgnIndirect(const tagRECT* lpRect)
{
    if (lpRect == nullptr)
        return 0;
    return CreateRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    return CreateRectRgn(x1, y1, x2, y2);
}

int CRgn::SetRectRgn(const tagRECT* lpRect)
{
    return CreateRectRgnIndirect(lpRect);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    if (pRgnSrc == nullptr) {
        // The rectangles stay in place under the mark, and GetRgnBox still measures them.
        m_bNoClipping = true;
        return NULLREGION;
    }
    if (pRgnSrc != this) {
        m_bounds = pRgnSrc->m_bounds;
        m_rects = pRgnSrc->m_rects;
    }
    return m_rects.empty() ? SIMPLEREGION : COMPLEXREGION;
}

void CRgn::MacIntersectWithRect(const tagRECT& rect)
{
    if (m_rects.empty()) {
        m_bounds.IntersectRect(&m_bounds, &rect);
    } else {
        // Entries that end up empty are not removed, so a region with a list still counts as
        // COMPLEXREGION afterwards.
        for (CRect& r : m_rects)
            r.IntersectRect(&r, &rect);
    }
    m_bNoClipping = false;
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    if (nCombineMode != RGN_OR || pRgn1 == nullptr || pRgn2 == nullptr)
        return 0;
    // Either source may be this region.
    std::vector<CRect> rects;
    // Rectangles are appended as they are, without merging overlaps: two simple regions give a
    // list of two. m_bounds is not brought up to date, which is why nothing may read it while the
    // list is filled.
    for (const CRgn* pRgn : {pRgn1, pRgn2}) {
        if (pRgn->m_rects.empty())
            rects.push_back(pRgn->m_bounds);
        else
            rects.insert(rects.end(), pRgn->m_rects.begin(), pRgn->m_rects.end());
    }
    m_rects = std::move(rects);
    return 0;
}

int CRgn::OffsetRgn(int x, int y)
{
    if (m_rects.empty()) {
        m_bounds.OffsetRect(x, y);
    } else {
        for (CRect& r : m_rects)
            r.OffsetRect(x, y);
    }
    return 1;
}

int CRgn::OffsetRgn(const tagPOINT& point)
{
    return OffsetRgn(point.x, point.y);
}

int CRgn::GetRgnBox(tagRECT* lpRect) const
{
    CRect box = m_bounds;
    if (!m_rects.empty()) {
        // The union starts from the first list entry, since m_bounds may hold an older rectangle.
        // Entries (0, 0, 10, 10) and (20, 5, 30, 40) give the box (0, 0, 30, 40).
        box = m_rects.front();
        for (const CRect& r : m_rects)
            box.UnionRect(&box, &r);
    }
    if (lpRect != nullptr)
        *lpRect = box;
    // The mark outranks the form of the region, but the box has been written by then in either
    // case.
    if (m_bNoClipping)
        return NULLREGION;
    return m_rects.empty() ? SIMPLEREGION : COMPLEXREGION;
}

int CRgn::EqualRgn(const CRgn*) const
{
    return 0;
}

int CRgn::PtInRegion(int, int) const
{
    return 0;
}

int CRgn::PtInRegion(const tagPOINT&) const
{
    return 0;
}

int CRgn::RectInRegion(const tagRECT*) const
{
    return 0;
}

} // namespace vq
