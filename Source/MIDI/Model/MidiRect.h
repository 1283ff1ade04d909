#pragma once
// The shapes a graphic MIDI view draws for events: a rectangle in the view's logic units,
// relative to the measure shape that owns it, with its event. A note tied over bar lines (or
// split for display) is a chain of pieces, one a measure, which highlight, select and outline
// as one. The event keeps its shape of each view and, when it goes, leaves it without an event:
// such a shape still draws (in its fill colour) and is found by position.

#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Rect.h"

namespace vq {

class CDC;
class CMidiMeasureRect;
class CMidiTrackEvent;

class CMidiRect : public CRect
{
public:
    static constexpr COLORREF kDefaultFill = 0x0000FF;
    static constexpr COLORREF kDefaultHighlight = 0x00FF00;
    static constexpr COLORREF kDefaultBorder = 0x0000FF;
    // A selected event's outline.
    static constexpr int kSelectedPenWidth = 2;

    explicit CMidiRect(CMidiTrackEvent* pEvent = nullptr);
    CMidiRect(const CMidiRect&) = delete;
    CMidiRect& operator=(const CMidiRect&) = delete;
    // Leaves the chain: the neighbours no longer point here.
    virtual ~CMidiRect();

    // An edge in logic units as drawn: trunc(edge × zoom).
    static int ZoomEdge(int nValue, double fZoom) { return static_cast<int>(nValue * fZoom); }

    // Draws at trunc(edge × zoom); outline 1 asks for the border of an unselected event too.
    virtual void Draw(CDC* pDC, double fXZoom, double fYZoom, int nOutline);

    CMidiTrackEvent* GetEvent() const { return m_pEvent; }
    void SetEvent(CMidiTrackEvent* pEvent) { m_pEvent = pEvent; }
    CMidiMeasureRect* GetOwner() const { return m_pOwner; }
    void SetOwner(CMidiMeasureRect* pOwner) { m_pOwner = pOwner; }

    // +1 (on) or -1 (off) on the selection count of every piece of the chain; never below 0.
    void SetSelected(bool bOn);
    int GetSelectionCount() const { return m_nSelected; }
    // Links this piece after the previous one, leaving any other link they had.
    void LinkAfter(CMidiRect* pPrevious);
    CMidiRect* GetPrevPiece() const { return m_pPrev; }
    CMidiRect* GetNextPiece() const { return m_pNext; }

    // The rectangle offset by the owner's top-left corner.
    CRect GetLogicRect() const;
    // The union of the logic rectangles of the whole chain.
    CRect GetTiedLogicRect() const;

    COLORREF m_crFill = kDefaultFill;
    COLORREF m_crHighlight = kDefaultHighlight;
    COLORREF m_crBorder = kDefaultBorder;
    bool m_bHitTestable = true;

protected:
    // The highlight colour while the count is above 0 or the event says it is highlighted.
    COLORREF GetDrawColor() const;
    bool IsEventSelected() const;
    // The rectangle at trunc(edge × zoom).
    CRect Zoomed(double fXZoom, double fYZoom) const;

private:
    CMidiTrackEvent* m_pEvent;
    CMidiMeasureRect* m_pOwner = nullptr;
    CMidiRect* m_pPrev = nullptr;
    CMidiRect* m_pNext = nullptr;
    int m_nSelected = 0;
};

// The mark of a program change: a triangle pointing down, its base along the top, its apex on
// the event's time (left) at the bottom.
class CMidiPChRect : public CMidiRect
{
public:
    using CMidiRect::CMidiRect;

    void Draw(CDC* pDC, double fXZoom, double fYZoom, int nOutline) override;
    // The triangle's bounds in zoomed units of the view, owner offset included.
    CRect GetZoomedLogicRect(double fXZoom, double fYZoom) const;
    // Whether a point of the view (zoomed units) lies in the triangle.
    bool PtInTriangle(int x, int y, double fXZoom, double fYZoom) const;
    bool PtInTriangle(int x, int y) const { return PtInTriangle(x, y, 1.0, 1.0); }
};

// A shape that only finds its event by position; the controllers view draws the values itself.
class CMidiControllerRect : public CMidiRect
{
public:
    using CMidiRect::CMidiRect;

    void Draw(CDC*, double, double, int) override {}
};

// Orders shapes by their left edge.
struct MidiRectComparer
{
    bool operator()(const CRect* pA, const CRect* pB) const { return pA->left < pB->left; }
};

} // namespace vq
