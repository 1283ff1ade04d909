/*
 * Lets the mouse drag out, move or resize a rectangle and draws the result. DetermineMode turns a
 * point into the part grabbed, Begin stores a mode and takes the capture, Update shifts the sides
 * that belong to the mode, and End clears the mode and releases the capture. m_anchor follows the
 * mouse between updates, so a move adds up from small steps. The drawing methods only read m_rect
 * and put back the drawing state they change.
 */
#include "UI/Dialogs/Images/ImgSelection.h"

#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/Window/Wnd.h"

namespace vq {

namespace {

// How far outside and inside its sides a rectangle's edges can be grabbed.
constexpr int kGrip = 4;
constexpr uint32_t kPatCopy = 0xF00021;
constexpr uint32_t kPatInvert = 0x5A0049;

} // namespace

int CImgSelection::DetermineMode(CPoint point) const
{
    if (m_nMode != kNone)
        return m_nMode;
    if (m_rect.IsRectEmpty())
        return kNone;
    // A rectangle from 100 to 200 is grabbed between 96 and 204, and moved as a whole between 104
    // and 196.
    CRect outer = m_rect;
    outer.InflateRect(kGrip, kGrip);
    if (!outer.PtInRect(point))
        return kNone;
    CRect inner = m_rect;
    inner.DeflateRect(kGrip, kGrip);
    if (inner.PtInRect(point))
        return kMove;
    // The point is now in the band around the sides, and its place against the inner rectangle
    // picks the handle. With sides from 100 to 200, the point 198, 98 is past 196 and above 104,
    // so it takes the top-right corner. In a rectangle narrower than 8 pixels the inner sides
    // cross, and the right one, tested first, wins.
    if (point.x >= inner.right)
        return point.y >= inner.bottom ? kBottomRight : point.y < inner.top ? kTopRight : kRight;
    if (point.x <= inner.left)
        return point.y >= inner.bottom ? kBottomLeft : point.y < inner.top ? kTopLeft : kLeft;
    return point.y >= inner.bottom ? kBottom : kTop;
}

int CImgSelection::Begin(CPoint point, CWnd* pWnd, int nMode, uint32_t nValue)
{
    // A new rectangle is dragged out by its bottom-right corner; lines start at the point.
    if (nMode == kNone || nMode >= kLine)
        m_rect = CRect(point.x, point.y, point.x, point.y);
    // Changed only after the test above, which needs the mode as it was passed in.
    if (nMode == kNone)
        nMode = kBottomRight;
    m_nMode = nMode;
    m_anchor = point;
    m_nValue = nValue;
    if (pWnd != nullptr)
        pWnd->SetCapture();
    return m_nMode;
}

void CImgSelection::Update(CPoint point)
{
    switch (m_nMode) {
    case kNone:
        return;
    case kMove:
        // The shift counts from the last point: going from 10 to 13 to 15 moves the rectangle by
        // 3, then by 2.
        m_rect.OffsetRect(point.x - m_anchor.x, point.y - m_anchor.y);
        break;
    case kLeft:
        // Sides may cross during a drag, giving a negative width until End normalizes the
        // rectangle.
        m_rect.left = point.x;
        break;
    case kRight:
        m_rect.right = point.x;
        break;
    case kTop:
        m_rect.top = point.y;
        break;
    case kBottom:
        m_rect.bottom = point.y;
        break;
    case kTopLeft:
        m_rect.left = point.x;
        m_rect.top = point.y;
        break;
    case kBottomRight:
    case kLine:
        m_rect.right = point.x;
        m_rect.bottom = point.y;
        break;
    case kTopRight:
        m_rect.right = point.x;
        m_rect.top = point.y;
        break;
    case kBottomLeft:
        m_rect.left = point.x;
        m_rect.bottom = point.y;
        break;
    case kFreeLine:
        // Only the newest segment is held; the one before it is lost with each call.
        m_rect = CRect(m_anchor.x, m_anchor.y, point.x, point.y);
        break;
    default:
        break;
    }
    // Set after the switch, because moving and the free line still need the previous point there.
    m_anchor = point;
}

bool CImgSelection::End(bool bNormalize)
{
    m_nMode = kNone;
    CWnd::ReleaseCapture();
    // A line needs its direction kept: one from 0, 10 to 10, 0 would become the other diagonal if
    // its sides were put in order.
    if (!bNormalize)
        return true;
    m_rect.NormalizeRect();
    // A drag from 5, 5 to 5, 20 has no width, so it collapses to the point 5, 5.
    if (m_rect.IsRectEmpty()) {
        m_rect = CRect(m_rect.left, m_rect.top, m_rect.left, m_rect.top);
        return false;
    }
    return true;
}

void CImgSelection::DrawLine(CDC* pDC, int nWidth, COLORREF colour, int nRop)
{
    if (pDC == nullptr)
        return;
    const int nOldRop = pDC->SetROP2(nRop);
    CPen pen(PS_SOLID, nWidth, colour);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(m_rect.left, m_rect.top);
    pDC->LineTo(m_rect.right, m_rect.bottom);
    // The local pen has to be out of the context before it is destroyed.
    pDC->SelectObject(pOld);
    pDC->SetROP2(nOldRop);
}

void CImgSelection::DrawBox(CDC* pDC, const CRect* pClip, bool bResetOrigin)
{
    if (pDC == nullptr || m_rect.Width() == 0 || m_rect.Height() == 0)
        return;
    // With this operation a second call on the same rectangle restores the pixels, so an outline
    // is erased by drawing it again before m_rect changes.
    const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
    CPoint oldOrigin(0, 0);
    if (bResetOrigin)
        oldOrigin = pDC->SetViewportOrg(0, 0);
    const CRect& sel = m_rect;
    if (pClip == nullptr) {
        pDC->MoveTo(sel.left, sel.top);
        pDC->LineTo(sel.right, sel.top);
        pDC->LineTo(sel.right, sel.bottom);
        pDC->LineTo(sel.left, sel.bottom);
        pDC->LineTo(sel.left, sel.top);
    } else {
        CRect grown = *pClip;
        grown.InflateRect(1, 1);
        CRect piece;
        piece.IntersectRect(&grown, &sel);
        // Only the selection's own sides, each one pixel further where it goes on past the piece.
        if (piece.top == sel.top) {
            pDC->MoveTo(piece.left, piece.top);
            // LineTo leaves out its end pixel. With a clip ending at 100 and a selection from 20
            // to 150, the piece ends at 101, so the top side is drawn towards 102 and the right
            // side not at all.
            pDC->LineTo(piece.right + (piece.right != sel.right ? 1 : 0), piece.top);
        }
        if (piece.right == sel.right) {
            pDC->MoveTo(piece.right, piece.top);
            pDC->LineTo(piece.right, piece.bottom + (piece.bottom != sel.bottom ? 1 : 0));
        }
        if (piece.bottom == sel.bottom) {
            pDC->MoveTo(piece.right, piece.bottom);
            pDC->LineTo(piece.left - (piece.left != sel.left ? 1 : 0), piece.bottom);
        }
        if (piece.left == sel.left) {
            pDC->MoveTo(piece.left, piece.bottom);
            pDC->LineTo(piece.left, piece.top - (piece.top != sel.top ? 1 : 0));
        }
    }
    if (bResetOrigin)
        pDC->SetViewportOrg(oldOrigin);
    pDC->SetROP2(nOldRop);
}

void CImgSelection::DrawBlock(CDC* pDC, COLORREF colour, bool bInvert, const CRect* pClip)
{
    if (pDC == nullptr || m_rect.Width() == 0 || m_rect.Height() == 0)
        return;
    CRect area = m_rect;
    if (pClip != nullptr) {
        CRect grown = *pClip;
        // Grown by the same pixel as in DrawBox, so block and outline are cut alike.
        grown.InflateRect(1, 1);
        area.IntersectRect(&grown, &m_rect);
    }
    CBrush brush(colour);
    CBrush* pOld = pDC->SelectObject(&brush);
    // Inverting combines the brush with the pixels there by exclusive or, so the same call again
    // brings them back; the plain copy paints over them.
    pDC->PatBlt(area.left, area.top, area.Width(), area.Height(), bInvert ? kPatInvert : kPatCopy);
    pDC->SelectObject(pOld);
}

} // namespace vq
