#pragma once
// The scrolling base of the score view and of the scrolling MIDI views. Scroll positions are
// content pixels; a content too large for a scroll bar's value range is scrolled in units of
// several pixels, so that no scroll-bar value exceeds kMaxBarValue. A strip at the top and one
// at the left of the client area are kept for rulers: the top strip follows horizontal scrolls
// only, the left strip vertical ones.

#include "Mac/MacMFC/View/ScrollView.h"

#include <memory>

namespace vq {

class CScrView : public CScrollView
{
    DECLARE_DYNCREATE(CScrView)

public:
    static constexpr int kMaxBarValue = 32760;
    static constexpr int kSbHorz = 0;
    static constexpr int kSbVert = 1;
    static constexpr uint32_t kSbThumbTrack = 5;
    // The scroll code of a direction that does not move.
    static constexpr uint32_t kNoScroll = 0xFF;

    CScrView();
    ~CScrView() override;

    void SetScrollSizes(tagSIZE total, tagSIZE line);
    CPoint GetScrollPosition() const;
    void SetScrollPosition(CPoint point);

    virtual void OnHScroll2(uint32_t nCode, int nPixelPos);
    virtual void OnVScroll2(uint32_t nCode, int nPixelPos);
    virtual int GetScrollPos2(int nBar) const;
    virtual int GetScrollLimit2(int nBar) const;
    virtual void GetScrollRange2(int nBar, int* pMin, int* pMax) const;
    virtual void ZoomIn() {}
    virtual void ZoomOut() {}

    void UpdateBars();
    void SetVisibleScrollBar(int nBar, bool bShow);

    // In a splitter pane the view scrolls with scroll-bar controls of its own; elsewhere with
    // its frame's.
    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    static constexpr uint32_t kIdHScrollBar = 59904;
    static constexpr uint32_t kIdVScrollBar = 59920;

    void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    bool OnScroll(uint32_t nScrollCode, uint32_t nPos, bool bDoScroll = true) override;
    bool OnScrollBy(CSize sizeScroll, bool bDoScroll = true) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnSize(uint32_t nType, int cx, int cy) override;
    bool OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    void OnDraw(CDC*) override {}

    CSize GetScrollRangeSize() const { return m_scrollRange; }
    CSize GetBarRange() const { return m_barRange; }
    CSize GetScale() const { return CSize(m_nScaleX, m_nScaleY); }
    CSize GetPageSize() const { return m_pageSize; }
    CSize GetLineSize() const { return m_lineSize; }
    int GetRulerTop() const { return m_nRulerTop; }
    int GetRulerLeft() const { return m_nRulerLeft; }
    void SetRulerBands(int nLeft, int nTop)
    {
        m_nRulerLeft = nLeft;
        m_nRulerTop = nTop;
    }
    CPoint GetLastMouse() const { return m_ptLastMouse; }

    // The Qt side moves what is already drawn; counted so that tests see a scroll repaint
    // nothing but the uncovered band.
    int GetPixelScrolls() const { return m_nPixelScrolls; }

protected:
    // Moves the drawn pixels of a client rectangle by (dx, dy) and repaints the uncovered part.
    void ScrollClientPixels(int dx, int dy, const CRect& rect);
    bool HasBar(int nBar) const;

    CSize m_scrollRange{0, 0};
    CSize m_totalSize{0, 0};
    CSize m_pageSize{0, 0};
    CSize m_lineSize{0, 0};
    CSize m_barRange{0, 0};
    CPoint m_ptLastMouse{0, 0};
    int m_nRulerTop = 0;
    int m_nRulerLeft = 0;
    int m_nScaleX = 1;
    int m_nScaleY = 1;
    int m_nPixelScrolls = 0;
    std::unique_ptr<CScrollBar> m_pHScrollBar;
    std::unique_ptr<CScrollBar> m_pVScrollBar;
};

} // namespace vq
