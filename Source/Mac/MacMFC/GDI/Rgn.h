#pragma once
// A region as the device context clips with it: one rectangle, or a union of rectangles, or
// the mark that the context is not clipped at all (reported as NULLREGION). Regions combine
// only by union; the other combinations leave them unchanged.

#include "Mac/MacMFC/GDI/GdiObject.h"
#include "Mac/MacMFC/Rect.h"

#include <vector>

namespace vq {

class CRgn : public CGdiObject
{
    DECLARE_DYNAMIC(CRgn)

public:
    // A new region stands for an unclipped context.
    CRgn() = default;
    ~CRgn() override;

    int CreateRectRgn(int x1, int y1, int x2, int y2);
    int CreateRectRgnIndirect(const tagRECT* lpRect);
    int SetRectRgn(int x1, int y1, int x2, int y2);
    int SetRectRgn(const tagRECT* lpRect);

    // Null: marks the region unclipped, NULLREGION. Otherwise copies the rectangles (not the
    // mark), SIMPLEREGION or COMPLEXREGION.
    int CopyRgn(const CRgn* pRgnSrc);
    void MacIntersectWithRect(const tagRECT& rect);
    // RGN_OR joins the rectangles of both; other modes change nothing. Always 0.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    int OffsetRgn(int x, int y);
    int OffsetRgn(const tagPOINT& point);
    int GetRgnBox(tagRECT* lpRect) const;

    int EqualRgn(const CRgn* pRgn) const;
    int PtInRegion(int x, int y) const;
    int PtInRegion(const tagPOINT& point) const;
    int RectInRegion(const tagRECT* lpRect) const;

    operator CRgn*() const { return static_cast<CRgn*>(m_hObject); }
    static CRgn* FromHandle(CRgn* hRgn) { return hRgn; }

    bool IsNoClipping() const { return m_bNoClipping; }
    void SetNoClipping(bool bNoClipping) { m_bNoClipping = bNoClipping; }
    // A simple region has no list; its rectangle is the bounds.
    const std::vector<CRect>& GetRects() const { return m_rects; }
    const CRect& GetBounds() const { return m_bounds; }

private:
    std::vector<CRect> m_rects;
    CRect m_bounds{0, 0, 0, 0};
    bool m_bNoClipping = true;
};

} // namespace vq
