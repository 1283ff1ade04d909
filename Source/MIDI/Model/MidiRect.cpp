/*
 * Draws the shapes that stand for MIDI events, finds their bounds and keeps the pieces of a tied
 * note joined in a doubly linked chain. LinkAfter builds the chain, and SetSelected and
 * GetTiedLogicRect walk it both ways from the piece they are called on. Drawing uses zoomed
 * coordinates relative to the owning measure shape, whereas the logic rectangles add the owner's
 * corner. The pieces are not owned by the chain, so each one unhooks itself when destroyed.
 */
#include "MIDI/Model/MidiRect.h"

#include "MIDI/Events/MidiTrackEvent.h"
#include "MIDI/Model/MidiMeasureRect.h"
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"

#include <cstdlib>

namespace vq {

CMidiRect::CMidiRect(CMidiTrackEvent* pEvent) : CRect(0, 0, 0, 0), m_pEvent(pEvent) {}

// The two neighbours are not joined to each other, so destroying a middle piece splits the chain
// in two.
CMidiRect::~CMidiRect()
{
    if (m_pPrev != nullptr && m_pPrev->m_pNext == this)
        m_pPrev->m_pNext = nullptr;
    if (m_pNext != nullptr && m_pNext->m_pPrev == this)
        m_pNext->m_pPrev = nullptr;
}

CRect CMidiRect::Zoomed(double fXZoom, double fYZoom) const
{
    // Each edge is truncated by itself, not the width, so shapes that share a logic edge also
    // share the drawn one.
    return CRect(ZoomEdge(left, fXZoom), ZoomEdge(top, fYZoom), ZoomEdge(right, fXZoom), ZoomEdge(bottom, fYZoom));
}

// The count kept by SetSelected changes the fill, while the event's own selection shows only in
// the outline.
COLORREF CMidiRect::GetDrawColor() const
{
    // A shape whose event is gone reads nothing of it: only the hover lights it.
    const bool bEventHighlighted = m_pEvent != nullptr && m_pEvent->IsHighlighted();
    return m_nSelected > 0 || bEventHighlighted ? m_crHighlight : m_crFill;
}

bool CMidiRect::IsEventSelected() const
{
    return m_pEvent != nullptr && m_pEvent->IsSelected();
}

void CMidiRect::Draw(CDC* pDC, double fXZoom, double fYZoom, int nOutline)
{
    if (pDC == nullptr)
        return;
    CRect r = Zoomed(fXZoom, fYZoom);
    // Only the last piece gives up one unit, taken after zooming; earlier pieces fill right up to
    // the next one.
    if (m_pNext == nullptr)
        r.right -= 1;
    pDC->FillSolidRect(&r, GetDrawColor());
    const bool bSelected = IsEventSelected();
    if (nOutline == 0 && !bSelected)
        return;
    CPen pen;
    CPen* pOldPen = nullptr;
    if (bSelected) {
        pen.CreatePen(PS_SOLID, kSelectedPenWidth, m_crBorder);
        pOldPen = pDC->SelectObject(&pen);
    }
    // The edges shared with the neighbouring pieces of a chain stay open.
    pDC->MoveTo(r.left, r.top);
    pDC->LineTo(r.right, r.top);
    if (m_pNext != nullptr)
        pDC->MoveTo(r.right, r.bottom);
    else
        pDC->LineTo(r.right, r.bottom);
    pDC->LineTo(r.left, r.bottom);
    if (m_pPrev != nullptr)
        pDC->MoveTo(r.left, r.top);
    else
        pDC->LineTo(r.left, r.top);
    // The pen is local, and GDI must not have it selected when it is destroyed.
    if (pOldPen != nullptr)
        pDC->SelectObject(pOldPen);
}

void CMidiRect::SetSelected(bool bOn)
{
    // Calls are counted: two switched on need two switched off before the highlight goes.
    const auto change = [bOn](CMidiRect* pPiece) {
        pPiece->m_nSelected += bOn ? 1 : -1;
        if (pPiece->m_nSelected < 0)
            pPiece->m_nSelected = 0;
    };
    change(this);
    for (CMidiRect* pPiece = m_pPrev; pPiece != nullptr && pPiece != this; pPiece = pPiece->m_pPrev)
        change(pPiece);
    for (CMidiRect* pPiece = m_pNext; pPiece != nullptr && pPiece != this; pPiece = pPiece->m_pNext)
        change(pPiece);
}

// This piece keeps its own successors, so a whole tail moves with it. With A-B linked,
// C.LinkAfter(A) gives A-C and leaves B the head of its own chain. Null only detaches the front.
void CMidiRect::LinkAfter(CMidiRect* pPrevious)
{
    if (m_pPrev != nullptr && m_pPrev->m_pNext == this)
        m_pPrev->m_pNext = nullptr;
    m_pPrev = pPrevious;
    if (pPrevious != nullptr) {
        if (pPrevious->m_pNext != nullptr && pPrevious->m_pNext->m_pPrev == pPrevious)
            pPrevious->m_pNext->m_pPrev = nullptr;
        pPrevious->m_pNext = this;
    }
}

CRect CMidiRect::GetLogicRect() const
{
    CRect rect(*this);
    if (m_pOwner != nullptr)
        rect.OffsetRect(m_pOwner->left, m_pOwner->top);
    return rect;
}

CRect CMidiRect::GetTiedLogicRect() const
{
    CRect rect = GetLogicRect();
    for (const CMidiRect* pPiece = m_pPrev; pPiece != nullptr && pPiece != this; pPiece = pPiece->m_pPrev)
        rect |= pPiece->GetLogicRect();
    for (const CMidiRect* pPiece = m_pNext; pPiece != nullptr && pPiece != this; pPiece = pPiece->m_pNext)
        rect |= pPiece->GetLogicRect();
    return rect;
}

void CMidiPChRect::Draw(CDC* pDC, double fXZoom, double fYZoom, int)
{
    if (pDC == nullptr)
        return;
    const int x = ZoomEdge(left, fXZoom);
    const int y = ZoomEdge(top, fYZoom);
    const int b = ZoomEdge(bottom, fYZoom);
    // Half the height serves as half the base: edges at 10 and 30 give 10 to either side of x.
    const int h = (b - y) / 2;
    const tagPOINT points[] = {{x - h, y}, {x, b}, {x + h, y}};
    CBrush brush(GetDrawColor());
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen pen;
    CPen* pOldPen = nullptr;
    if (IsEventSelected()) {
        pen.CreatePen(PS_SOLID, kSelectedPenWidth, m_crBorder);
        pOldPen = pDC->SelectObject(&pen);
    }
    pDC->Polygon(points, 3);
    if (pOldPen != nullptr)
        pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

CRect CMidiPChRect::GetZoomedLogicRect(double fXZoom, double fYZoom) const
{
    const int x = ZoomEdge(left, fXZoom);
    const int h = ZoomEdge(bottom - top, fYZoom) / 2;
    CRect rect(x - h, ZoomEdge(top, fYZoom), x + h, ZoomEdge(bottom, fYZoom));
    // Owner and shape are zoomed separately, then added: at 1.5, 5 and 3 give 7 + 4 = 11, not 12.
    if (const CMidiMeasureRect* pOwner = GetOwner())
        rect.OffsetRect(ZoomEdge(pOwner->left, fXZoom), ZoomEdge(pOwner->top, fYZoom));
    return rect;
}

bool CMidiPChRect::PtInTriangle(int x, int y, double fXZoom, double fYZoom) const
{
    const CMidiMeasureRect* pOwner = GetOwner();
    const int xIn = x - (pOwner != nullptr ? ZoomEdge(pOwner->left, fXZoom) : 0);
    const int xApex = ZoomEdge(left, fXZoom);
    const int h = ZoomEdge(bottom - top, fYZoom) / 2;
    if (xIn < xApex - h || xIn > xApex + h)
        return false;
    const int yIn = y - (pOwner != nullptr ? ZoomEdge(pOwner->top, fYZoom) : 0);
    if (yIn < top)
        return false;
    // The sides rise two units for each unit away from the apex. With a bottom of 20, a point 4
    // aside is inside down to 12.
    return yIn <= ZoomEdge(bottom, fYZoom) - 2 * std::abs(xIn - xApex);
}

} // namespace vq
