// The editing controller's side of the mouse: clicks, drags (rubber band, measure range, zoom
// rectangle, zoom-out click), the scrolling while a drag is outside the view, the note cursor's
// stem, the point on a scanned page for the zoom window, and the timers these start.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Selection/SelectionRect.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Pagging/ShadowNote.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"

namespace vq {

namespace {

// The searches take this as their modifier argument; LButtonClick and MouseMove pass the other
// value only outside print preview.
constexpr unsigned int kNoModifier = 0;
constexpr unsigned int kWithModifier = 1;
// "Edit object's shape and position".
constexpr uint32_t kIdsShapeAndPosition = 44090;
constexpr int kBarHorz = 0;
constexpr int kBarVert = 1;

// The palettes hold their flags in 64 bits; the mouse code tests the low 32 through this cast.
// Writers such as CheckUpDownCursor must go to m_nFlags itself, or the upper half would be lost.
uint32_t PaletteFlags()
{
    return static_cast<uint32_t>(CEMFPalettes::GetInstance()->m_nFlags);
}

// Every bit of nMode has to be set, so a combined mask such as kModeInsert | kModeHidden asks for
// both modes at once. A test for either of two modes has to be written out with != 0, as
// CheckUpDownCursor does.
bool HasMode(uint32_t nMode)
{
    return (PaletteFlags() & nMode) == nMode;
}

// The zoom is a percentage and must not be zero. At zoom 200 a logical 300 gives 150 score units;
// the cast drops any fraction.
int ScoreUnits(int nLogical, double dZoom)
{
    return static_cast<int>(nLogical * 100.0 / dZoom);
}

} // namespace

// The incoming point is in content coordinates, with the scroll offset already in it; DragMove and
// AutoScroll subtract the scroll to get back to the client area.
CPointEx CScoreContext::ToContextPoint(const CPoint& point) const
{
    const double dZoom = m_dc.GetZoomF();
    return CPointEx{point, CPoint(ScoreUnits(point.x, dZoom), ScoreUnits(point.y, dZoom))};
}

// FindActivePage takes its point by non-const reference. It gets a copy, so nothing it may write
// there reaches the point the caller goes on to use for the search and the band.
void CScoreContext::SwitchPage(const CPointEx& point)
{
    CPointEx page = point;
    FindActivePage(page);
}

// A left click gets here with Control held only when Shift is held too, because Control alone ends
// LButtonClick earlier. A right click has no such stop, so there Control alone keeps the
// selection.
void CScoreContext::DropSelectionForDrag(unsigned int nFlags)
{
    // With Control the drag adds to the present selection object; the marks go either way.
    if ((nFlags & kMkControl) == 0) {
        // The marks are cleared on the part that is current before the validation, which may put
        // another part in its place.
        if (m_pCurrentPart != nullptr)
            m_pCurrentPart->ClearSelection();
        delete m_pSelection;
        m_pSelection = nullptr;
    }
    // Cleared again after the validation, on whatever part is current by then. This also covers
    // the Control case, where the block above was skipped.
    ValidateIfStale();
    if (m_pCurrentPart != nullptr)
        m_pCurrentPart->ClearSelection();
}

// A band left by an earlier call is reused, so select and zoom mode can both start one in the same
// click without a leak. EndDrag frees it.
void CScoreContext::StartBand(const CPointEx& point)
{
    if (m_pSelectionRect == nullptr)
        m_pSelectionRect = new CSelectionRect;
    m_pSelectionRect->SetSelBegin(point);
}

// The click first finds the page and staff, then chooses a drag state, then runs at most one
// editing tool. The drag state set here decides what MouseMove and LButtonUp do until the button
// is released.
bool CScoreContext::LButtonClick(CPoint pt, unsigned int nFlags)
{
    const bool bPreview = IsInPrintPreview();
    // Shift cancels the pointing-only case: Control with Shift goes on as an ordinary click with
    // kNoModifier. Control alone stops after the hover search, except in print preview, where it
    // goes on as well.
    const bool bModifierOnly = (nFlags & kMkShift) == 0 && (nFlags & (kMkControl | kMkMeta)) != 0;
    // Control (or Meta) alone only points: the hover search runs with it and nothing else.
    const bool bProceeds = !bModifierOnly || bPreview;
    const unsigned int nModifier = bModifierOnly && !bPreview ? kWithModifier : kNoModifier;
    const CPointEx point = ToContextPoint(pt);
    if (m_pView != nullptr)
        m_pView->ShowStatusPosition(point);
    SwitchPage(point);
    FindActiveOnPage(point, false, nModifier);
    // With no staff to work on, the click ends before the drag state is touched.
    if (m_pCurrentStaff == nullptr)
        return true;
    // Hovering is the default; select and zoom mode replace it further down. A pointing-only click
    // keeps it, so the moves that follow start no band.
    m_nDragState = kDragHover;
    m_pShadowNote->m_nEraseSkip = 1;
    if (!bProceeds)
        return true;
    // The tools that take the point by non-const reference share this copy, while the band and the
    // insert and delete tools get the unaltered point.
    CPointEx toolPoint = point;
    if (HasMode(kModeVoice))
        ChangeVoiceButtonClick(toolPoint);
    if (HasMode(kModeSelect) && !bPreview) {
        // The old selection and the last drag's temporary one go before the new band begins, so
        // the first DragMove has no earlier marks to compare with.
        m_nDragState = kDragBand;
        DropSelectionForDrag(nFlags);
        delete m_pTempSelection;
        m_pTempSelection = nullptr;
        UpdateSelectionFromRect(true, false);
        StartBand(point);
    }
    // Tested after select mode, so with both modes set the zoom rectangle wins and the band just
    // started serves it.
    if (HasMode(kModeZoom)) {
        m_nDragState = kDragZoomRect;
        StartBand(point);
    } else {
        ValidateIfStale();
        if (m_pCurrentPart != nullptr)
            m_pCurrentPart->UnhighlightAll();
    }
    // With both modes set, a click that the properties tool takes ends here, without StateChanged.
    // One it refuses falls through to the insert test below.
    if (HasMode(kModeProperties | kModeHidden) && PropertiesButtonClick(toolPoint))
        return true;
    if (HasMode(kModeInsert | kModeHidden)) {
        // A click that finds nothing to hide enters the active symbol, hidden.
        if (!HideSelectedSymbol(toolPoint) && !bPreview && !IsGrCtVisible())
            InsertButtonClick(point);
    } else if (HasMode(kModeProperties)) {
        // With the hidden mode set, the properties tool has already had this click above and is
        // not asked a second time.
        if (!HasMode(kModeHidden))
            PropertiesButtonClick(toolPoint);
    } else if (!bPreview && !IsGrCtVisible()) {
        if (HasMode(kModeInsert))
            InsertButtonClick(point);
        else if (HasMode(static_cast<uint32_t>(CEMFPalettes::kFlagDelete)))
            DeleteButtonClick(point);
    }
    StateChanged();
    return true;
}

// Starts either a zoom-out click or a drag over whole measures. Modifiers do not stop it and do
// not reach the search; Control matters only in DropSelectionForDrag.
void CScoreContext::RButtonClick(CPoint pt, unsigned int nFlags)
{
    const CPointEx point = ToContextPoint(pt);
    if (m_pView != nullptr)
        m_pView->ShowStatusPosition(point);
    SwitchPage(point);
    FindActiveOnPage(point, false, kNoModifier);
    if (m_pCurrentStaff == nullptr || IsGrCtVisible())
        return;
    m_nDragState = kDragHover;
    m_pShadowNote->m_nEraseSkip = 1;
    // Only the state is set here, since the zoom happens on release. Select mode is tested later
    // and overrides this one, the reverse of the left button's order.
    if (HasMode(kModeZoom))
        m_nDragState = kDragZoomOut;
    if (!HasMode(kModeSelect) || IsInPrintPreview())
        return;
    m_nDragState = kDragMeasures;
    DropSelectionForDrag(nFlags);
    StartBand(point);
    delete m_pTempSelection;
    m_pTempSelection = nullptr;
    UpdateSelectionFromRect(false, true);
    // The measures under the click are selected at once, so a click without any move already shows
    // its measure. UpdateSelectionFromRect may have changed m_pSelection, hence the test for null
    // after it.
    if (m_pSelection != nullptr && ValidateIfStale() && m_pCurrentPart != nullptr) {
        m_pCurrentPart->FindActiveMeasures(m_pSelection, m_dc);
        m_pSelection->SelectMeasuresRange(m_pCurrentPart->GetSystemManager());
    }
    if (m_pView != nullptr) {
        m_pView->UpdateAllViews();
        m_pView->StartViewTimer(kTimerUpdateViews, kUpdateViewsDelay);
    }
}

// The result may be empty but is never null, so DragMove can subtract and highlight it without a
// test. The caller owns it.
std::unique_ptr<CSelection> CScoreContext::SelectionOverBand(bool bMeasures, unsigned int nModifier)
{
    auto pSelection = std::make_unique<CSelection>();
    if (m_pSelectionRect == nullptr || !ValidateIfStale() || m_pCurrentPart == nullptr)
        return pSelection;
    // The areas are searched in the page's frame; the selection keeps the view's band.
    CSelectionRect pageBand;
    // Both corners go through ToPageFrame, because the part's areas are stored relative to the
    // page and not to the view.
    pageBand.SetSelBegin(ToPageFrame(m_pSelectionRect->GetSelBegin()));
    pageBand.SetSelEnd(ToPageFrame(m_pSelectionRect->GetSelEnd()));
    pSelection->SetSelectionRect(&pageBand);
    // A measure drag widens what it finds to a range of measures through the system manager. A
    // symbol band instead filters by the active tool's flags and command and by the modifier.
    if (bMeasures) {
        m_pCurrentPart->FindActiveMeasures(pSelection.get(), m_dc);
        pSelection->SelectMeasuresRange(m_pCurrentPart->GetSystemManager());
    } else {
        const CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
        m_pCurrentPart->FindActiveRects(pSelection.get(), m_dc, PaletteFlags() & kToolMask,
                                        pPalettes->GetActiveCommand(), nModifier);
    }
    // The selection keeps its own copy of the band's direction, which outlives the band.
    m_pSelectionRect->SetInvertion();
    // This replaces the page-frame band, which is a local and ends with this method.
    pSelection->SetSelectionRect(m_pSelectionRect);
    return pSelection;
}

// The timer is stopped and, outside the view, started anew on every move, so the period counts
// from the last one. AutoScroll does not stop it; a move back inside or a button release does.
void CScoreContext::CheckAutoScroll(const CPoint& client)
{
    if (m_pView == nullptr)
        return;
    const CRect rect = m_pView->GetClientArea();
    m_pView->KillViewTimer(kTimerAutoScroll);
    // The vertical limits are tighter than the horizontal ones. With a client area from 0 to 600
    // in height, y 598 is inside, while 0 and 599 start the timer; x 0 still counts as inside.
    const bool bInside =
        client.x >= rect.left && client.x <= rect.right && client.y > rect.top && client.y <= rect.bottom - 2;
    if (!bInside)
        m_pView->StartViewTimer(kTimerAutoScroll, kAutoScrollPeriod);
}

// Each move redraws the band, searches it afresh and changes the highlights by comparing with the
// previous move's result in m_pTempSelection.
void CScoreContext::DragMove(const CPointEx& point, unsigned int nModifier)
{
    const CPoint scroll = m_pView != nullptr ? m_pView->GetContentScroll() : CPoint(0, 0);
    const CPoint client(point.logical.x - scroll.x, point.logical.y - scroll.y);
    // Kept for AutoScroll, which has no mouse event of its own and moves this point along with the
    // content.
    m_ptLastMouse = point;
    const CRect rect = m_pView != nullptr ? m_pView->GetClientArea() : CRect(0, 0, 0, 0);
    CheckAutoScroll(client);
    if (m_pSelectionRect == nullptr)
        return;
    // The band follows the mouse before the search: the selection matches the band drawn, even
    // after a drag of one move.
    DrawSelectionRectangle(client, point, rect);
    // A zoom rectangle selects nothing; its band is read only on release.
    if (m_nDragState == kDragZoomRect)
        return;
    if (m_pTempSelection == nullptr)
        m_pTempSelection = new CSelection;
    const bool bMeasures = m_nDragState == kDragMeasures;
    std::unique_ptr<CSelection> pFresh = SelectionOverBand(bMeasures, nModifier);
    // Restarted by each move, so the other views are brought up to date once the mouse rests and
    // not at every step.
    if (bMeasures && m_pView != nullptr)
        m_pView->StartViewTimer(kTimerUpdateViews, kUpdateViewsDelay);
    // What was in the last selection and is not in the new one loses its highlight first, then the
    // new selection gets it. In the other order, anything the two share could end up unlit.
    const std::unique_ptr<CSelection> pLeft = m_pTempSelection->Substract(pFresh.get());
    pLeft->Highlight(this, 0);
    pFresh->Highlight(this, 1);
    // The old selection may go only now, after the subtraction has read it. The member is a plain
    // pointer, so release() hands it the ownership.
    delete m_pTempSelection;
    m_pTempSelection = pFresh.release();
}

// True is returned only while hovering, when the staff or the page under the mouse has changed.
// Drags draw for themselves and return false.
bool CScoreContext::MouseMove(CPoint pt, unsigned int nFlags)
{
    const unsigned int nModifier =
        (nFlags & (kMkControl | kMkMeta)) != 0 && !IsInPrintPreview() ? kWithModifier : kNoModifier;
    ValidateIfStale();
    const CPointEx point = ToContextPoint(pt);
    if (m_pView != nullptr)
        m_pView->ShowStatusPosition(point);
    // The note cursor is updated before this point is searched, so it works with the highlighted
    // area and staff as they stood before the move.
    m_pShadowNote->m_bVisible = false;
    EraseAndDrawShadowNote(pt);
    switch (m_nDragState) {
    case kDragHover: {
        m_ptLastMouse = point;
        // Read before SwitchPage, which may change m_nCurrentPage; the return value compares the
        // two.
        const int nPage = m_nCurrentPage;
        SwitchPage(point);
        const bool bStaffChanged = FindActiveOnPage(point, false, nModifier);
        CheckUpDownCursor(point);
        return bStaffChanged || nPage != m_nCurrentPage;
    }
    case kDragBand:
    case kDragMeasures:
    case kDragZoomRect:
        DragMove(point, nModifier);
        return false;
    // The zoom-out click ends up here: it only remembers the point, as its release uses its own
    // position.
    default:
        m_ptLastMouse = point;
        return false;
    }
}

// Frees the band, so callers must have read m_pSelectionRect by now. The selection and the
// temporary selection are left alone.
void CScoreContext::EndDrag()
{
    ValidateIfStale();
    delete m_pSelectionRect;
    m_pSelectionRect = nullptr;
    m_nDragState = kDragHover;
    m_pShadowNote->m_nEraseSkip = 1;
}

// The release point is ignored: the band ends where the last DragMove put it.
void CScoreContext::LButtonUp(const CPoint&)
{
    ValidateIfStale();
    if (m_nDragState == kDragBand) {
        // The final selection is taken while the band still exists, as EndDrag deletes it a few
        // lines down.
        UpdateSelectionFromRect(true, false);
        if (m_pSelection != nullptr) {
            m_pSelection->SetKind(CSelection::kSymbolBand);
            m_pSelection->Select();
        }
        EndDrag();
        if (m_pCurrentPart != nullptr)
            m_pCurrentPart->UnhighlightAll();
    } else if (m_nDragState == kDragZoomRect) {
        if (m_pView != nullptr)
            m_pView->ZoomToBand(m_pSelectionRect);
        EndDrag();
    }
    // From here on everything runs for any release, with or without a drag, so no scroll timer or
    // open operation outlives the button.
    if (m_pView != nullptr)
        m_pView->KillViewTimer(kTimerAutoScroll);
    m_nDragState = kDragHover;
    m_pShadowNote->m_nEraseSkip = 3;
    FinishAllOperations();
    StateChanged();
}

void CScoreContext::RButtonUp(CPoint pt)
{
    ValidateIfStale();
    // The zoom-out is centred on the release point, in score units, and needs neither band nor
    // selection.
    if (m_nDragState == kDragZoomOut) {
        if (m_pView != nullptr)
            m_pView->ZoomToScorePoint(ToContextPoint(pt).score, kZoomOutFactor);
    } else if (m_nDragState == kDragBand || m_nDragState == kDragMeasures) {
        if (m_pSelection == nullptr)
            m_pSelection = new CSelection;
        m_pSelection->SetKind(CSelection::kMeasureDrag);
        m_pSelection->Clear();
        // Given before UpdateSelectionFromRect runs and before EndDrag frees the band.
        m_pSelection->SetSelectionRect(m_pSelectionRect);
        UpdateSelectionFromRect(false, true);
        // The drag's own selection replaces the one made above: it is the one that is marked.
        if (m_pSelection != nullptr) {
            m_pSelection->SetKind(CSelection::kMeasureDrag);
            m_pSelection->Select();
        }
        EndDrag();
        if (m_pCurrentPart != nullptr)
            m_pCurrentPart->UnhighlightAll();
    }
    if (m_pView != nullptr) {
        m_pView->KillViewTimer(kTimerAutoScroll);
        // The delayed refresh is dropped because the update on the next line does its work at
        // once.
        m_pView->KillViewTimer(kTimerUpdateViews);
        m_pView->UpdateAllViews();
    }
    m_nDragState = kDragHover;
    m_pShadowNote->m_nEraseSkip = 3;
    FinishAllOperations();
    StateChanged();
}

void CScoreContext::MouseLeave()
{
    ValidateIfStale();
    // Forgotten as well: the paint that follows would light the kept area again.
    if (m_pHilightRect != nullptr)
        Hilight(m_pHilightRect, false, true);
    m_pHilightRect = nullptr;
    // A move to a point off the score runs the usual path once more, so the status position and
    // the note cursor follow the mouse out.
    MouseMove(CPoint(-1, -1), 0);
}

// Keeps the stem direction of the note cursor in the palette flags. The zoom and hand tools show
// no note, so either of them skips it.
void CScoreContext::CheckUpDownCursor(const CPointEx& point)
{
    if ((PaletteFlags() & (kModeZoom | kModeHand)) != 0)
        return;
    if (!ValidateIfStale() || m_pCurrentStaff == nullptr)
        return;
    // The pitch is computed for the device context's current staff, so that has to be set first.
    m_dc.SetCurrentStaff(m_pCurrentStaff);
    const uint32_t nPitch = m_dc.GetStaffPitchNumber(point.logical.y, false, CShadowNote::kCurrentStaffFlag);
    CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
    const uint64_t nOld = pPalettes->m_nFlags;
    // From the middle line upwards the stem points down, and the inverted setting swaps the two.
    // On the middle line itself the result is down normally (true != false) and up when inverted
    // (true != true).
    const bool bDown = (nPitch >= kPitchMiddleLine) != ((nOld & kModeStemsInverted) != 0);
    // The constant is widened before the complement: the complement of a 32-bit unsigned value
    // would have zeros in its upper half and wipe the flags kept there.
    pPalettes->m_nFlags = bDown ? (nOld | kModeCursorDown) : (nOld & ~static_cast<uint64_t>(kModeCursorDown));
    if (pPalettes->m_nFlags != nOld && m_pView != nullptr)
        m_pView->RedrawCursor(false);
}

void CScoreContext::EraseAndDrawShadowNote(CPoint pt)
{
    ValidateIfStale();
    CPointEx point = ToContextPoint(pt);
    if (m_pHilightRect != nullptr && m_pHilightRect->GetChunk() != nullptr && m_pCurrentStaff != nullptr
        && IsShadowNoteWanted() && pt.x >= 0 && pt.y >= 0) {
        // Over a symbol the cursor stands at the symbol's right edge, on the same staff.
        const CPointEx page = ToPageFrame(point);
        // The area's right edge is relative to the staff, so the staff's left is added, giving a
        // page x. The next line adds the page's offset back. With right 120, staff left 50, score
        // x 700 and page x 200, that is 166, then 666; at zoom 150 the logical x becomes 999. The
        // y stays, so the pitch still follows the mouse.
        const int nSnapped = m_pHilightRect->GetRect().right + m_pCurrentStaff->GetStaffRect().left - 4;
        point.score.x = nSnapped + (point.score.x - page.score.x);
        point.logical.x = static_cast<int>(point.score.x * GetZoom() / 100.0);
    } else if (m_pHilightRect == nullptr || m_pHilightRect->GetChunk() == nullptr) {
        const uint8_t nBits = CEMFPalettes::kChecked | CEMFPalettes::kEnabled;
        // Both bits are needed: the cluster entry has to be checked and enabled at the same time.
        if ((PaletteFlags() & kModeInsert) != 0 && (CEMFPalettes::Entry(CEMFPalettes::kCluster) & nBits) == nBits) {
            // The cluster tool adds to a chord: away from one there is nothing to show.
            point.logical = CPoint(-1, -1);
            m_pShadowNote->m_nEraseSkip = 1;
        }
    }
    UpdateShadowNote(point);
}

// Maps a point in the view to the matching point on the scanned image. On failure pt comes back
// unchanged with nImage at -1, so callers must test nImage before using the result.
CPoint CScoreContext::GetPosForZoomWnd(const CPoint& pt, int& nImage)
{
    nImage = -1;
    const CPointEx point = ToContextPoint(pt);
    if (!ValidateIfStale() || m_pCurrentStaff == nullptr)
        return pt;
    const CPointEx page = ToPageFrame(point);
    CMeasure* pMeasure = nullptr;
    int32_t nLocal = 0;
    if (!m_pCurrentStaff->FindMeasureForScreenX(page.score.x, pMeasure, nLocal, true) || pMeasure == nullptr)
        return pt;
    const CRecogRect& recog = pMeasure->GetRecogRect();
    const CRect& rect = recog.GetRect();
    const int64_t nWidth = pMeasure->GetCurrentWidth();
    // The share of the measure already passed is carried over to its rectangle on the scan: 30 of
    // a width of 120 in a rectangle from 400 to 800 gives 500. The product is taken in 64 bits so
    // that it can't overflow, and a zero width gives the left edge.
    const int x = nWidth != 0 ? static_cast<int>(rect.left + int64_t{nLocal} * rect.Width() / nWidth) : rect.left;
    m_dc.SetCurrentStaff(m_pCurrentStaff);
    const int64_t b = m_dc.GetScaledPosForPitch(0x88000);
    const int64_t t = m_dc.GetScaledPosForPitch(0x88008);
    // Two reference pitches stand for the rectangle's bottom and top. With b 200, t 160, pt.y 180
    // and a rectangle from 1000 to 1100, the result is 1100 - 20 * 100 / 40 = 1050. Nothing is
    // clamped: a point above t lands above the rectangle.
    const int y = b != t ? static_cast<int>(rect.bottom - (b - pt.y) * rect.Height() / (b - t)) : rect.bottom;
    nImage = recog.GetPage();
    return CPoint(x, y);
}

// The test for a view here also covers AutoScroll, which uses m_pView without one.
void CScoreContext::Timer(uint64_t nIDEvent)
{
    if (m_pView == nullptr)
        return;
    switch (nIDEvent) {
    case kTimerTabEdit:
        StopEditingTabulatureNote();
        break;
    case kTimerUpdateViews:
        m_pView->UpdateAllViews();
        // Stopping the timer in its own handler makes it fire once per start.
        m_pView->KillViewTimer(kTimerUpdateViews);
        break;
    case kTimerAutoScroll:
        AutoScroll();
        break;
    default:
        break;
    }
}

void CScoreContext::AutoScroll()
{
    const CRect rect = m_pView->GetClientArea();
    const CPoint scroll = m_pView->GetContentScroll();
    // Worked out once, before any scrolling: the mouse stays where it is on the screen while the
    // content moves beneath it.
    const CPoint client(m_ptLastMouse.logical.x - scroll.x, m_ptLastMouse.logical.y - scroll.y);
    const double dZoom = GetZoom();
    bool bScrolled = false;
    // Half the way to the crossed edge per tick, never past a limit; the point under the mouse
    // moves with the content.
    const auto scrollBy = [&](int nBar, int nDistance) {
        const int nFrom = m_pView->GetContentScrollPos(nBar);
        m_pView->ScrollBothPanesTo(nBar, nFrom + nDistance / 2);
        // The distance really moved is measured, as the view may stop at a limit. With the mouse
        // 100 past the edge, 50 is asked for; if only 30 is left, the remembered point moves by
        // 30.
        const int nMoved = m_pView->GetContentScrollPos(nBar) - nFrom;
        if (nMoved == 0)
            return;
        bScrolled = true;
        if (nBar == kBarHorz) {
            m_ptLastMouse.logical.x += nMoved;
            m_ptLastMouse.score.x = ScoreUnits(m_ptLastMouse.logical.x, dZoom);
        } else {
            m_ptLastMouse.logical.y += nMoved;
            m_ptLastMouse.score.y = ScoreUnits(m_ptLastMouse.logical.y, dZoom);
        }
    };
    // The distance keeps its sign, negative towards the start. At a limit the call is skipped.
    if (client.x < rect.left && m_pView->GetContentScrollPos(kBarHorz) != 0)
        scrollBy(kBarHorz, client.x - rect.left);
    else if (client.x > rect.right && m_pView->GetContentScrollPos(kBarHorz) < m_pView->GetContentScrollLimit(kBarHorz))
        scrollBy(kBarHorz, client.x - rect.right);
    if (client.y < rect.top && m_pView->GetContentScrollPos(kBarVert) != 0)
        scrollBy(kBarVert, client.y - rect.top);
    else if (client.y > rect.bottom
             && m_pView->GetContentScrollPos(kBarVert) < m_pView->GetContentScrollLimit(kBarVert))
        scrollBy(kBarVert, client.y - rect.bottom);
    if (!bScrolled)
        return;
    // The overlays are skipped for this repaint, and the band is then drawn once at its new place.
    // The selection itself is not searched again here.
    m_pView->SkipNextOverlays();
    m_pView->UpdateWindowNow();
    DrawSelectionRectangle(client, m_ptLastMouse, rect);
}

void CScoreContext::StartEditingTabulatureNote(CTabulatureNoteChunk* pNote, bool bAfterEntry)
{
    // The earlier note has to leave its edit state and its timer before the pointer is replaced.
    if (m_pEditedTabNote != nullptr)
        StopEditingTabulatureNote();
    m_pEditedTabNote = pNote;
    if (pNote != nullptr)
        pNote->SetEditState(bAfterEntry ? CTabulatureNoteChunk::kEntryBegun : CTabulatureNoteChunk::kEditing);
    const IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    // Without settings the limit is 4 seconds, a timer of 4000 ms. A setting of 0 starts no timer,
    // so the edit lasts until something else ends it.
    const int nSeconds = pSettings != nullptr ? pSettings->GetPropertyValue_int(kPropTabNumberTimer) : 4;
    if (m_pView == nullptr)
        return;
    if (nSeconds != 0 && pNote != nullptr)
        m_pView->StartViewTimer(kTimerTabEdit, static_cast<unsigned int>(nSeconds) * 1000u);
    m_pView->RepaintAll(true);
}

// May be called with no note being edited: the timer is still stopped and the view repainted.
void CScoreContext::StopEditingTabulatureNote()
{
    if (m_pEditedTabNote != nullptr)
        m_pEditedTabNote->SetEditState(CTabulatureNoteChunk::kNotEdited);
    m_pEditedTabNote = nullptr;
    if (m_pView == nullptr)
        return;
    m_pView->KillViewTimer(kTimerTabEdit);
    m_pView->RepaintAll(true);
}

void CScoreContext::FinishAllOperations()
{
    if (m_pOperator == nullptr)
        return;
    // Operations nest, so one call may not be enough. The loop relies on each FinishOperation
    // lowering the depth.
    while (m_pOperator->GetDepth() > 0)
        m_pOperator->FinishOperation();
}

bool CScoreContext::ProcessKey(unsigned int, unsigned int)
{
    return false;
}

bool CScoreContext::ProcessChar(char32_t, unsigned int)
{
    return false;
}

void CScoreContext::MassPitchChange(int nSteps, int nMode)
{
    if (!ValidateIfStale() || m_pCurrentPart == nullptr || m_pOperator == nullptr)
        return;
    // The whole change is one operation. The pages are rearranged after it is closed, and the last
    // validation renews the current position for the new layout.
    m_pOperator->BeginOperation(kIdsShapeAndPosition);
    m_pCurrentPart->MassPitchChange(m_pOperator, nSteps, nMode);
    m_pOperator->FinishOperation();
    RearrangePages();
    ValidateIfStale();
}

} // namespace vq
