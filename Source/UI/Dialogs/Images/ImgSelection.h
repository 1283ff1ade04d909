#pragma once
// A rubber-band selection on an image: which part of the rectangle the mouse grabbed (inside,
// an edge or a corner), the rectangle following the mouse while the button is held, and the
// rectangle drawn as an outline, a line or a filled block.

#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Rect.h"

#include <cstdint>

namespace vq {

class CDC;
class CWnd;

class CImgSelection
{
public:
    enum Mode : int32_t
    {
        kNone = 0,
        kMove = 1,
        kLeft = 2,
        kRight = 3,
        kTop = 4,
        kBottom = 5,
        kTopLeft = 6,
        kBottomRight = 7,
        kTopRight = 8,
        kBottomLeft = 9,
        // A straight line from the start point, and a free line from point to point.
        kLine = 10,
        kFreeLine = 11,
    };

    CImgSelection() = default;
    explicit CImgSelection(const CRect& rect) : m_rect(rect) {}

    // What a press at the point would drag; a drag in progress keeps its mode.
    int DetermineMode(CPoint point) const;
    // Starts a drag (mode 0 starts a new rectangle at the point) and takes the mouse.
    int Begin(CPoint point, CWnd* pWnd, int nMode, uint32_t nValue);
    void Update(CPoint point);
    // Ends the drag and lets the mouse go; with bNormalize an empty result collapses to its
    // top-left corner and gives false.
    bool End(bool bNormalize);

    void DrawLine(CDC* pDC, int nWidth, COLORREF colour, int nRop);
    void DrawBox(CDC* pDC, const CRect* pClip, bool bResetOrigin);
    void DrawThickBox() {}
    void DrawBlock(CDC* pDC, COLORREF colour, bool bInvert, const CRect* pClip);

    CRect m_rect{0, 0, 0, 0};
    CPoint m_anchor{0, 0};
    int32_t m_nMode = kNone;
    uint32_t m_nValue = 0;
};

} // namespace vq
