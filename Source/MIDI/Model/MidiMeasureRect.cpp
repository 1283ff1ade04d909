/*
 * Keeps the event shapes of one measure in a list, finds them by point or by event, and draws
 * them. Insert and Remove are the two gates of the list and keep it in step with the events'
 * record of their shapes; Add, Clear and the destructor go through them. Shape rectangles are
 * relative to the measure's top-left corner, so a search by point first subtracts that corner, and
 * Draw moves the viewport origin to it.
 */
#include "MIDI/Model/MidiMeasureRect.h"

#include "MIDI/Events/MidiTrackEvent.h"
#include "MIDI/Model/MidiMeasure.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/String.h"
#include "Score/Drawing/DravikFont.h"

namespace vq {

namespace {

constexpr COLORREF kOutlinePenColor = 0xFFFFFF;
// The signs take a sixteenth of the measure's height as their size.
constexpr int kMeasureSignDivisor = 16;
constexpr double kMeasureSignZoom = 100.0;
constexpr int kMultiRestCountSlot = 7;

// CRect::PtInRect leaves out the right and bottom edges; this test takes them in, so a rectangle
// from 10 to 10 still holds x = 10.
bool HoldsPoint(const CRect& rect, int x, int y)
{
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

} // namespace

CMidiMeasureRect::CMidiMeasureRect(CMidiMeasure* pMeasure, void* pViewKey)
    : CRect(0, 0, 0, 0), m_pMeasure(pMeasure), m_pViewKey(pViewKey)
{}

CMidiMeasureRect::~CMidiMeasureRect()
{
    Clear();
}

CMidiMeasureRect::Position CMidiMeasureRect::Add(CMidiRect* pShape)
{
    return Insert(m_shapes.end(), pShape);
}

CMidiMeasureRect::Position CMidiMeasureRect::Insert(Position position, CMidiRect* pShape)
{
    pShape->SetOwner(this);
    if (CMidiTrackEvent* pEvent = pShape->GetEvent())
        pEvent->SetViewRect(m_pViewKey, pShape);
    return m_shapes.insert(position, pShape);
}

void CMidiMeasureRect::Remove(Position position)
{
    CMidiRect* pShape = *position;
    // The event must drop the shape before it is deleted, or it would keep a dangling pointer. The
    // position must point at a shape: the end that Find returns for a missing one may not be
    // passed.
    if (CMidiTrackEvent* pEvent = pShape->GetEvent())
        pEvent->RemoveViewRect(m_pViewKey, pShape);
    delete pShape;
    m_shapes.erase(position);
}

void CMidiMeasureRect::Clear()
{
    while (!m_shapes.empty())
        Remove(m_shapes.begin());
}

CMidiMeasureRect::Position CMidiMeasureRect::Find(const CMidiRect* pShape)
{
    for (auto it = m_shapes.begin(); it != m_shapes.end(); ++it) {
        if (*it == pShape)
            return it;
    }
    return m_shapes.end();
}

void CMidiMeasureRect::Sort()
{
    // A list sort relinks the nodes, so Positions held by callers stay valid.
    m_shapes.sort(MidiRectComparer());
}

CMidiRect* CMidiMeasureRect::FindRect(int x, int y)
{
    for (CMidiRect* pShape : m_shapes) {
        if (pShape->m_bHitTestable && HoldsPoint(*pShape, x - left, y - top))
            return pShape;
    }
    return nullptr;
}

CMidiRect* CMidiMeasureRect::FindRect(int x, int y, double fXZoom, double fYZoom)
{
    // The corner and the shape's edges are zoomed separately, the corner just as Draw zooms it for
    // the viewport origin; zooming their sum could round differently.
    const int xIn = x - CMidiRect::ZoomEdge(left, fXZoom);
    const int yIn = y - CMidiRect::ZoomEdge(top, fYZoom);
    for (CMidiRect* pShape : m_shapes) {
        const CRect zoomed(CMidiRect::ZoomEdge(pShape->left, fXZoom), CMidiRect::ZoomEdge(pShape->top, fYZoom),
                           CMidiRect::ZoomEdge(pShape->right, fXZoom), CMidiRect::ZoomEdge(pShape->bottom, fYZoom));
        if (HoldsPoint(zoomed, xIn, yIn))
            return pShape;
    }
    return nullptr;
}

CMidiRect* CMidiMeasureRect::FindRectForVelocityController(int x, int y)
{
    constexpr int kLaneHeight = 128;
    const int xIn = x - left;
    const int yIn = y - top;
    for (CMidiRect* pShape : m_shapes) {
        // The shape's own top and bottom play no part: with left = 100 and top = 50, the point
        // 130, 178 becomes 30, 128 and hits a shape spanning 20 to 40.
        if (pShape->m_bHitTestable && pShape->left <= xIn && xIn <= pShape->right && yIn >= 0 && yIn <= kLaneHeight)
            return pShape;
    }
    return nullptr;
}

// A null event finds the first shape that has no event.
CMidiRect* CMidiMeasureRect::FindRect(const CMidiTrackEvent* pEvent)
{
    for (CMidiRect* pShape : m_shapes) {
        if (pShape->GetEvent() == pEvent)
            return pShape;
    }
    return nullptr;
}

void CMidiMeasureRect::Draw(CDC* pDC, double fXZoom, double fYZoom)
{
    if (pDC == nullptr)
        return;
    CPen pen(PS_SOLID, 0, kOutlinePenColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    if (m_pMeasure != nullptr && m_pMeasure->IsRepeatLastMeasure()) {
        DrawRepeatLastMeasure(pDC, fXZoom, fYZoom);
    } else {
        // OffsetViewportOrg returns the previous origin, which is put back once the shapes are
        // drawn.
        const CPoint origin =
            pDC->OffsetViewportOrg(CMidiRect::ZoomEdge(left, fXZoom), CMidiRect::ZoomEdge(top, fYZoom));
        for (CMidiRect* pShape : m_shapes)
            pShape->Draw(pDC, fXZoom, fYZoom, m_nOutline);
        pDC->SetViewportOrg(origin);
    }
    // The old pen goes back before the local pen is destroyed, since a GDI object must not be
    // deleted while selected.
    pDC->SelectObject(pOldPen);
}

void CMidiMeasureRect::DrawRepeatLastMeasure(CDC* pDC, double fXZoom, double fYZoom)
{
    const CRect r(CMidiRect::ZoomEdge(left, fXZoom), CMidiRect::ZoomEdge(top, fYZoom),
                  CMidiRect::ZoomEdge(right, fXZoom), CMidiRect::ZoomEdge(bottom, fYZoom));
    const int nSize = r.Height() / kMeasureSignDivisor;
    CDravikFont font;
    font.Use(pDC, nSize, nSize, kMeasureSignZoom);
    font.DrawRepeatLastMeasureSymbol(r.CenterPoint().x, r.CenterPoint().y);
    font.Unbind();
}

void CMidiMeasureRect::DrawMultiMeasureRect(CDC* pDC, double fXZoom, double fYZoom, int nCount)
{
    const CRect r(CMidiRect::ZoomEdge(left, fXZoom), CMidiRect::ZoomEdge(top, fYZoom),
                  CMidiRect::ZoomEdge(right, fXZoom), CMidiRect::ZoomEdge(bottom, fYZoom));
    const int nSize = r.Height() / kMeasureSignDivisor;
    CDravikFont font;
    font.Use(pDC, nSize, nSize, kMeasureSignZoom);
    const CPoint centre = r.CenterPoint();
    font.DrawMultiMeasureRestSymbol(centre.x, centre.y);
    CString strCount;
    strCount.Format("%d", nCount);
    // With a height of 320 the sign gets size 20 and the count is placed 40 above the centre.
    font.DrawCenteredText(centre.x, centre.y - r.Height() / 8, kMultiRestCountSlot, strCount);
    font.Unbind();
}

} // namespace vq
