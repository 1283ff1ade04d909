#pragma once
// The shape of one measure on one line of a graphic MIDI view: its area in the view's logic
// units and the shapes of its events, which it owns, places relative to its top-left corner and
// draws. Each event remembers its shape under the view's key while the shape lives.

#include "MIDI/Model/MidiRect.h"

#include <list>

namespace vq {

class CDC;
class CMidiMeasure;
class CMidiTrackEvent;

class CMidiMeasureRect : public CRect
{
public:
    using Shapes = std::list<CMidiRect*>;
    using Position = Shapes::iterator;

    CMidiMeasureRect(CMidiMeasure* pMeasure, void* pViewKey);
    CMidiMeasureRect(const CMidiMeasureRect&) = delete;
    CMidiMeasureRect& operator=(const CMidiMeasureRect&) = delete;
    virtual ~CMidiMeasureRect();

    // Takes the shape over and registers it with its event under the view key.
    Position Add(CMidiRect* pShape);
    Position Insert(Position position, CMidiRect* pShape);
    // Unregisters and deletes the shape.
    void Remove(Position position);
    void Clear();
    Position Find(const CMidiRect* pShape);
    // By left edge; equal edges keep their order.
    void Sort();

    // The first hit-testable shape whose rectangle holds the point of the view (logic units),
    // edges included.
    CMidiRect* FindRect(int x, int y);
    // The first shape, hit-testable or not, whose zoomed rectangle holds the point of the view
    // (zoomed units), edges included.
    CMidiRect* FindRect(int x, int y, double fXZoom, double fYZoom);
    // The first hit-testable shape over x whose lane of 128 values holds y.
    CMidiRect* FindRectForVelocityController(int x, int y);
    CMidiRect* FindRect(const CMidiTrackEvent* pEvent);

    virtual void Draw(CDC* pDC, double fXZoom, double fYZoom);
    // The sign of a measure that repeats the last one, centred in the measure.
    void DrawRepeatLastMeasure(CDC* pDC, double fXZoom, double fYZoom);
    // The multi-measure rest sign with its count above the centre.
    void DrawMultiMeasureRect(CDC* pDC, double fXZoom, double fYZoom, int nCount);

    CMidiMeasure* GetMeasure() const { return m_pMeasure; }
    void* GetViewKey() const { return m_pViewKey; }
    const Shapes& GetShapes() const { return m_shapes; }

    // Passed to every shape's Draw: 1 draws every border.
    int m_nOutline = 0;

private:
    CMidiMeasure* m_pMeasure;
    void* m_pViewKey;
    Shapes m_shapes;
};

} // namespace vq
