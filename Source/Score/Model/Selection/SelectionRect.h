#pragma once
// The rubber band of a mouse drag: where it started and where it is now, each as a point of
// the view (logical, at the current zoom) and the same point on the page (score units).

#include "Mac/MacMFC/Rect.h"

#include <cstdlib>
#include <memory>

namespace vq {

struct CPointEx
{
    CPoint logical;
    CPoint score;
};

class CSelectionRect
{
public:
    // A band this much wider or taller (logical units) is a zoom rectangle.
    static constexpr int kZoomThreshold = 40;

    CSelectionRect() = default;
    virtual ~CSelectionRect() = default;

    void SetSelBegin(const CPointEx& point)
    {
        m_begin = point;
        m_end = point;
        m_prevEnd = point;
    }
    void SetSelEnd(const CPointEx& point)
    {
        m_prevEnd = m_end;
        m_end = point;
    }
    CPointEx GetSelBegin() const { return m_begin; }
    CPointEx GetSelEnd() const { return m_end; }
    CPointEx GetPrevSelEnd() const { return m_prevEnd; }

    bool IsBigEnoughToZoom() const
    {
        return std::abs(m_end.logical.x - m_begin.logical.x) > kZoomThreshold
               || std::abs(m_end.logical.y - m_begin.logical.y) > kZoomThreshold;
    }
    void SetInvertion() { m_bInverted = m_end.logical.y < m_begin.logical.y; }
    bool IsInverted() const { return m_bInverted; }
    bool IsFirstDraw() const { return m_bFirstDraw != 0; }
    void SetFirstDraw(bool bFirst) { m_bFirstDraw = bFirst ? 1 : 0; }

    // The rectangles to draw now and to erase (from the begin to the end before the last move;
    // none on a first drawing), and the client rectangle moved by the scrolling since the
    // drawing before, as the clip. Remembers the scroll position.
    void GetDrawRects(std::unique_ptr<CRect>& pPrevious, std::unique_ptr<CRect>& pCurrent, const CRect& client,
                      CRect& clip, const CPoint& scroll);
    CPoint GetScroll() const { return m_ptScroll; }
    CPoint GetPrevScroll() const { return m_ptPrevScroll; }

private:
    CPointEx m_begin{};
    CPointEx m_end{};
    CPointEx m_prevEnd{};
    CPoint m_ptScroll{0, 0};
    CPoint m_ptPrevScroll{0, 0};
    int m_bFirstDraw = 1;
    bool m_bInverted = false;
};

} // namespace vq
