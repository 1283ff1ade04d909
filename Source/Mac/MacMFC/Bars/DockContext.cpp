/*
 * Settles where a control bar ends up when a drag or resize finishes and when it is toggled
 * between docked and floating. CanDock weighs the drag rectangles against the sides in
 * m_dwDockStyle, UpdateState stores its answer in m_dwOverDockStyle, and EndDrag reads that to
 * dock or float the bar through the frame m_pDockSite. EndDrag also remembers the last dock or
 * float position, which ToggleDocking uses to send the bar back.
 */
#include "Mac/MacMFC/Bars/DockContext.h"

#include "Mac/MacMFC/Bars/ControlBar.h"
#include "Mac/MacMFC/Bars/DockBar.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"

namespace vq {

namespace {

uint32_t Horz(uint32_t dwStyle)
{
    return dwStyle & CBRS_ORIENT_HORZ;
}

uint32_t Vert(uint32_t dwStyle)
{
    return dwStyle & CBRS_ORIENT_VERT;
}

} // namespace

// pBar must not be null. The first float style follows the bar's orientation: a bar aligned bottom
// floats as CBRS_ALIGN_TOP, one aligned right as CBRS_ALIGN_LEFT, while a dynamic bar keeps just
// its own top and dynamic bits.
CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar)
{
    m_pDockSite = pBar->m_pDockSite;
    const uint32_t dwBarStyle = pBar->m_dwStyle;
    if ((dwBarStyle & CBRS_SIZE_DYNAMIC) != 0)
        m_dwMRUFloatStyle = dwBarStyle & (CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC);
    else if ((dwBarStyle & CBRS_ORIENT_HORZ) != 0)
        m_dwMRUFloatStyle = CBRS_ALIGN_TOP | (dwBarStyle & CBRS_FLOAT_MULTI);
    else
        m_dwMRUFloatStyle = CBRS_ALIGN_LEFT | (dwBarStyle & CBRS_FLOAT_MULTI);
}

CDockContext::~CDockContext()
{
    // The dock bar's array holds a plain pointer to the bar, so the entry is removed here; the
    // final 0 leaves no place holder behind.
    if (m_pBar != nullptr && m_pBar->m_pDockBar != nullptr)
        m_pBar->m_pDockBar->RemoveControlBar(m_pBar, -1, 0);
}

// Dragging and resizing need native window tracking.
void CDockContext::StartDrag(CPoint) {}
void CDockContext::OnKey(int, bool) {}
void CDockContext::CancelLoop() {}
void CDockContext::StartResize(int, CPoint) {}
void CDockContext::Stretch(CPoint) {}
void CDockContext::InitLoop() {}
void CDockContext::DrawFocusRect(bool) {}

bool CDockContext::Track()
{
    return false;
}

uint32_t CDockContext::CanDock()
{
    if (m_pDockSite == nullptr)
        return 0;
    auto ask = [this](const CRect& rect, uint32_t dwStyle) -> uint32_t {
        return m_pDockSite->CanDock(rect, dwStyle) != nullptr ? dwStyle : 0;
    };

    bool bStyleHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    if (m_bFlip)
        bStyleHorz = !bStyleHorz;

    uint32_t dwDock = 0;
    if (bStyleHorz && Horz(m_dwDockStyle) != 0)
        dwDock = ask(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_VERT);
    else if (Vert(m_dwDockStyle) != 0)
        dwDock = ask(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_HORZ);

    // Without a flip the other orientation gets a chance, but it counts only if the frame accepts
    // both drag rectangles; if just one passes, the two answers differ and dwDock is 0 again.
    if (!m_bFlip) {
        if (dwDock == 0 && Horz(m_dwDockStyle) != 0) {
            const uint32_t dwCurr = ask(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_VERT);
            dwDock = ask(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_VERT);
            dwDock = dwDock == dwCurr ? dwDock : 0;
        }
        if (dwDock == 0 && Vert(m_dwDockStyle) != 0) {
            const uint32_t dwCurr = ask(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_HORZ);
            dwDock = ask(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_HORZ);
            dwDock = dwDock == dwCurr ? dwDock : 0;
        }
    }
    return dwDock;
}

// Tries the horizontal sides before the vertical ones. The cast gives null if the frame reports a
// bar that is not a CDockBar.
CDockBar* CDockContext::GetDockBar(uint32_t dwOverDockStyle)
{
    if (m_pDockSite == nullptr)
        return nullptr;
    CControlBar* pDockBar = nullptr;
    if (Horz(dwOverDockStyle) != 0 && m_pDockSite->CanDock(m_rectDragHorz, Horz(dwOverDockStyle), &pDockBar) != nullptr)
        return dynamic_cast<CDockBar*>(pDockBar);
    if (Vert(dwOverDockStyle) != 0 && m_pDockSite->CanDock(m_rectDragVert, Vert(dwOverDockStyle), &pDockBar) != nullptr)
        return dynamic_cast<CDockBar*>(pDockBar);
    return nullptr;
}

void CDockContext::UpdateState(bool* pFlag, bool bNewValue)
{
    if (*pFlag == bNewValue)
        return;
    *pFlag = bNewValue;
    // This comes after the store because pFlag may point at m_bFlip itself: a bar limited to one
    // orientation cannot stay flipped.
    if (Horz(m_dwDockStyle) == 0 || Vert(m_dwDockStyle) == 0)
        m_bFlip = false;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

void CDockContext::EndDrag()
{
    CancelLoop();
    if (m_pDockSite == nullptr)
        return;

    if (m_dwOverDockStyle != 0) {
        CDockBar* pDockBar = GetDockBar(m_dwOverDockStyle);
        const CRect rect = (m_dwOverDockStyle & CBRS_ORIENT_VERT) != 0 ? m_rectDragVert : m_rectDragHorz;
        if (pDockBar != nullptr) {
            // Only the frame's four dock bars are remembered, with the position in their client
            // coordinates; ToggleDocking finds the bar again by id and converts back to the
            // screen, so the position still fits after the frame has moved.
            const auto uID = static_cast<uint32_t>(pDockBar->GetDlgCtrlID());
            if (uID >= kFirstDockBarId && uID <= kLastDockBarId) {
                m_uMRUDockID = uID;
                m_rectMRUDockPos = rect;
                pDockBar->ScreenToClient(&m_rectMRUDockPos);
            }
        }
        m_pDockSite->DockControlBar(m_pBar, pDockBar, &rect);
        m_pDockSite->RecalcLayout();
        return;
    }

    // A vertical bar that was flipped during the drag floats horizontally, and so takes its
    // position from the horizontal frame rectangle.
    const bool bHorzResult =
        (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0 || (Horz(m_dwStyle) != 0 && !m_bFlip) || (Vert(m_dwStyle) != 0 && m_bFlip);
    if (bHorzResult) {
        m_dwMRUFloatStyle = CBRS_ALIGN_TOP | (m_dwDockStyle & CBRS_FLOAT_MULTI);
        m_ptMRUFloatPos = m_rectFrameDragHorz.TopLeft();
    } else {
        m_dwMRUFloatStyle = CBRS_ALIGN_LEFT | (m_dwDockStyle & CBRS_FLOAT_MULTI);
        m_ptMRUFloatPos = m_rectFrameDragVert.TopLeft();
    }
    m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle);
}

void CDockContext::EndResize()
{
    CancelLoop();
    // The dragged width is committed before the bar is floated, so that it floats in its new
    // layout.
    m_pBar->CalcDynamicLayout(m_rectDragHorz.Width(), LM_HORZ | LM_COMMIT);
    if (m_pDockSite != nullptr)
        m_pDockSite->FloatControlBar(m_pBar, m_rectFrameDragHorz.TopLeft(),
                                     CBRS_ALIGN_TOP | (m_dwDockStyle & CBRS_FLOAT_MULTI) | CBRS_SIZE_DYNAMIC);
}

void CDockContext::ToggleDocking()
{
    if (m_pDockSite == nullptr)
        return;
    if (m_pBar->IsFloating()) {
        if ((m_pBar->m_dwDockStyle & ~0x0FFFu) == 0)
            return; // the bar may not dock anywhere
        CControlBar* pDockBar = nullptr;
        CRect rect = m_rectMRUDockPos;
        if (m_uMRUDockID != 0) {
            pDockBar = m_pDockSite->GetControlBar(m_uMRUDockID);
            if (pDockBar != nullptr)
                pDockBar->ClientToScreen(&rect);
        }
        m_pDockSite->ReDockControlBar(m_pBar, pDockBar, &rect);
        m_pDockSite->RecalcLayout();
        return;
    }

    CPoint ptFloat = m_ptMRUFloatPos;
    // The unset x is the lowest 32-bit value and so counts as negative; the corner of the last
    // dock position, converted from the parent's coordinates, then serves instead.
    if (ptFloat.x < 0 || ptFloat.y < 0) {
        ptFloat = m_rectMRUDockPos.TopLeft();
        if (CWnd* pParent = m_pBar->GetParent())
            pParent->ClientToScreen(&ptFloat);
    }
    m_pDockSite->FloatControlBar(m_pBar, ptFloat, m_dwMRUFloatStyle);
}

} // namespace vq
