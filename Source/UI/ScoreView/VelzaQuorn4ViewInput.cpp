// The score view's mouse, wheel, keys and timers: the rulers, the hand tool, the pairing of the
// two panes and a few keys stay here; everything else goes to the controller as content points.

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiEngine.h"
#include "Mac/MacMFC/Actions/Menu.h"
#include "Mac/MacMFC/Cursor/CursorCalls.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Splitter/SplitterWnd.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "Score/Model/Score/Score.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ShadowNote.h"
#include "UI/Dialogs/General/TaskDlg.h"
#include "UI/EMFSplitter.h"
#include "UI/MainFrame.h"
#include "UI/MidiDialogs/MidiPlayRangeDialog.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/VelzaQuorn4Doc.h"
#include "UI/ZoomWnd.h"

#include <algorithm>

namespace vq {

namespace {

// Routes input for a pair of panes that share one document. Busy views drop mouse and key input;
// otherwise clicks in the ruler bands go to the rulers, and points on the page are shifted to
// content coordinates and handed to the controller. A press records through BeginScoreModify
// whether the layout matches the page images, and the release calls FinishScoreModify to compare,
// so the two must stay in that order. Scrolling and the wheel are passed to the other pane, with
// m_bSyncGuard stopping the call from coming back. An image pane gives its keys to the other pane
// and reacts to the mouse only in hand or zoom mode.
constexpr uint32_t kScrollLineUp = 0;
constexpr uint32_t kScrollLineDown = 1;
constexpr uint32_t kScrollTop = 6;
constexpr uint32_t kScrollBottom = 7;
// The layout still matches the scanned page images.
constexpr int kParamInStepWithImages = 0;

uint32_t PaletteFlags()
{
    return static_cast<uint32_t>(CEMFPalettes::GetInstance()->m_nFlags);
}

// GetKeyState sets the top bit while a key is held, which makes the signed 16-bit result negative.
bool IsKeyDown(int nVirtKey)
{
    return GetKeyState(nVirtKey) < 0;
}

} // namespace

// Adds the scroll offset and takes off the ruler bands. With the client point (150, 80), scroll
// (200, 400), a left ruler of 30 and a top ruler of 20, the result is (320, 460). A point inside a
// band can come out negative when the view is not scrolled.
CPoint CVelzaQuorn4View::ContentPoint(CPoint client) const
{
    const CPoint scroll = GetScrollPosition();
    return CPoint(client.x + scroll.x - m_nRulerLeft, client.y + scroll.y - m_nRulerTop);
}

// True when either mode bit is set. These are the two modes in which an image pane still passes
// mouse input to its controller.
bool CVelzaQuorn4View::IsHandOrZoom() const
{
    return (PaletteFlags() & (CScoreContext::kModeZoom | CScoreContext::kModeHand)) != 0;
}

// Remembers the state before an edit for FinishScoreModify to compare with. Without a score the
// mark is false, so the finish will not open the image window.
void CVelzaQuorn4View::BeginScoreModify()
{
    CScore* pScore = GetScore();
    m_bModifyFromImages = pScore != nullptr && pScore->GetScoreParam(kParamInStepWithImages) != 0;
}

// Acts only on a change from matching to apart during this edit: a layout that was already apart
// leaves m_bModifyFromImages false, and one still in step leaves bNowApart false. The parameter is
// unnamed because the result does not depend on it.
void CVelzaQuorn4View::FinishScoreModify(bool)
{
    CScore* pScore = GetScore();
    const bool bNowApart = pScore != nullptr && pScore->GetScoreParam(kParamInStepWithImages) == 0;
    CMainFrame* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    // An edit that moved the layout away from the page images shows the images beside it. The
    // view's own command handler opens the window: a sent message reaches no handler here.
    if (m_bModifyFromImages && bNowApart && pMainFrame != nullptr && !pMainFrame->GetZoomWnd()->IsActive())
        OnRangeZoomWnd(kCmdZoomWndShow);
    // Cleared so that a second finish without a new begin cannot open the window again.
    m_bModifyFromImages = false;
    // The play range window shows the measures of the score as it is now.
    if (CMidiPlayRangeDialog* pDialog = CMidiPlayRangeDialog::m_pInstance) {
        CVelzaQuorn4Doc* pDocument = GetDoc();
        // A document without MIDI passes null rather than leaving the window with the earlier
        // pointer.
        pDialog->UpdateMidi(pDocument != nullptr && pDocument->HasMidi() ? pDocument->GetMidi() : nullptr);
    }
}

void CVelzaQuorn4View::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    if (IsBusy())
        return;
    // Capture keeps the moves and the release coming here when the pointer leaves the view during
    // a drag. OnLButtonUp gives it back.
    SetCapture();
    BeginScoreModify();
    // The ruler bands take their clicks for the rulers' markers; the score never sees them.
    if (point.y < m_nRulerTop) {
        m_horzRuler.OnLMouseButton(point.x, point.y);
    } else if (point.x < m_nRulerLeft) {
        m_vertRuler.OnLMouseButton(point.x, point.y);
    } else {
        // Kept in client coordinates, because the hand tool in OnMouseMove measures its drag from
        // this point. Only a click outside the ruler bands sets it.
        m_ptLastClick = point;
        if ((!IsImagePane() || IsHandOrZoom()) && m_pContext != nullptr) {
            // The old selection rectangle is deactivated before the controller handles the new
            // click. The views are redrawn here only if the controller reports a change.
            m_pContext->ActivateSelectionRect(false);
            if (m_pContext->LButtonClick(ContentPoint(point), nFlags)) {
                CWnd::Invalidate(true);
                UpdateAllViews();
            }
        }
        RedrawCursor(true);
    }
    CScrollZoomView::OnLButtonDown(nFlags, point);
    Update();
}

void CVelzaQuorn4View::OnLButtonUp(uint32_t nFlags, CPoint point)
{
    if (IsBusy())
        return;
    ReleaseCapture();
    // At most one ruler is finished per release, the horizontal one being asked first. Null means
    // that the press belonged to the score.
    CVQRuler* pDragged = m_horzRuler.IsDragging() ? &m_horzRuler : m_vertRuler.IsDragging() ? &m_vertRuler : nullptr;
    if (pDragged != nullptr) {
        pDragged->OnLButtonUp();
        if (m_pContext != nullptr)
            m_pContext->RearrangePages();
    } else {
        RedrawCursor(false);
        if ((!IsImagePane() || IsHandOrZoom()) && m_pContext != nullptr)
            m_pContext->LButtonUp(ContentPoint(point));
    }
    // Runs after both branches, since a ruler drag and a score edit can each change the layout,
    // and the comparison needs the final state.
    FinishScoreModify(true);
    if (CMainFrame* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pMainFrame->GetZoomWnd()->Update(nullptr, 0, true);
    CScrollZoomView::OnLButtonUp(nFlags, point);
}

void CVelzaQuorn4View::OnLButtonDblClk(uint32_t nFlags, CPoint point)
{
    if (IsBusy())
        return;
    // The second click of a double click is handled as a full press first, including capture and
    // BeginScoreModify, so the release that follows finds the state it expects.
    OnLButtonDown(nFlags, point);
    CScrollZoomView::OnLButtonDblClk(nFlags, point);
}

void CVelzaQuorn4View::OnRButtonDown(uint32_t nFlags, CPoint point)
{
    if (IsBusy())
        return;
    BeginScoreModify();
    const uint32_t nMode = PaletteFlags();
    const bool bNoCommand = CEMFPalettes::GetInstance()->GetActiveCommand() == 0;
    // Properties mode always opens the menu. Insert and delete modes do so only while no palette
    // command is active; with one active, the right click goes on to the controller.
    if ((nMode & CScoreContext::kModeProperties) != 0 || ((nMode & CScoreContext::kModeInsert) != 0 && bNoCommand)
        || ((nMode & CEMFPalettes::kFlagDelete) != 0 && bNoCommand)) {
        m_ptLastClick = point;
        ShowScoreProperties(point);
        // Returns before SetCapture, so the menu is tracked without this view holding the mouse.
        return;
    }
    SetCapture();
    if ((!IsImagePane() || IsHandOrZoom()) && m_pContext != nullptr)
        m_pContext->RButtonClick(ContentPoint(point), nFlags);
    CWnd::Invalidate(true);
    CScrollZoomView::OnRButtonDown(nFlags, point);
}

void CVelzaQuorn4View::OnRButtonUp(uint32_t nFlags, CPoint point)
{
    if (IsBusy())
        return;
    ReleaseCapture();
    if ((!IsImagePane() || IsHandOrZoom()) && m_pContext != nullptr)
        m_pContext->RButtonUp(ContentPoint(point));
    UpdateAllViews();
    FinishScoreModify(true);
    CScrollZoomView::OnRButtonUp(nFlags, point);
}

void CVelzaQuorn4View::OnRButtonDblClk(uint32_t nFlags, CPoint point)
{
    if (IsBusy())
        return;
    OnRButtonDown(nFlags, point);
    CScrollZoomView::OnRButtonDblClk(nFlags, point);
}

void CVelzaQuorn4View::ShowScoreProperties(CPoint point)
{
    CMenu menu;
    if (!menu.LoadMenu(kMenuScore))
        return;
    // The menu is placed in screen coordinates. The parameter is a copy, so the caller's client
    // point is untouched.
    ClientToScreen(&point);
    menu.SetContextMenuTitle(CString::LoadString_(kIdsScoreProperties).GetString());
    menu.TrackPopupMenu(0, point.x, point.y, this);
    menu.DestroyMenu();
}

void CVelzaQuorn4View::OnMouseMove(uint32_t nFlags, CPoint point)
{
    if (IsBusy())
        return;
    // A ruler drag comes first: until the button is released, moves feed the ruler and neither
    // scroll the page nor reach the controller.
    if (m_vertRuler.IsDragging() || m_horzRuler.IsDragging()) {
        if (m_vertRuler.IsDragging())
            m_vertRuler.MouseMove(point.y);
        else
            m_horzRuler.MouseMove(point.x);
        CWnd::InvalidateRect(nullptr, true);
    } else if ((nFlags & kMkLButton) != 0 && (PaletteFlags() & CScoreContext::kModeHand) != 0) {
        // The page follows the hand.
        const CPoint d(point.x - m_ptLastClick.x, point.y - m_ptLastClick.y);
        // A move event without any change of position would only cost two scrolls and a repaint.
        if (d.x != 0 || d.y != 0) {
            m_ptLastClick = point;
            const CPoint scroll = GetScrollPosition();
            const CSize scale = GetScale();
            // Scroll positions count in units of the scale: at scroll 300 with a scale of 10,
            // dragging 20 pixels to the right gives (300 - 20) / 10 = 28. The floor of 0 matters
            // because a negative value cast to unsigned would become a huge position.
            OnHScroll(kSbThumbTrack, static_cast<uint32_t>(std::max(0, (scroll.x - d.x) / scale.cx)),
                      GetScrollBarCtrl(kSbHorz));
            OnVScroll(kSbThumbTrack, static_cast<uint32_t>(std::max(0, (scroll.y - d.y) / scale.cy)),
                      GetScrollBarCtrl(kSbVert));
            RedrawCursor(true);
            CWnd::InvalidateRect(nullptr, true);
            // Paints at once instead of waiting for the next paint event, so that the page keeps
            // up with the hand. The other pane is brought up to date the same way.
            UpdateWindow();
            CVelzaQuorn4View* pOther = GetOtherPane();
            if (pOther != nullptr && pOther != this)
                pOther->UpdateWindow();
        }
    } else if ((nFlags & (kMkLButton | kMkRButton)) != 0 || (point.x > m_nRulerLeft && point.y > m_nRulerTop)) {
        if (!IsImagePane() || IsHandOrZoom()) {
            const CPoint content = ContentPoint(point);
            const bool bChanged = m_pContext != nullptr && m_pContext->MouseMove(content, nFlags);
            SetupZoomWnd(content);
            if (bChanged)
                UpdateAllViews();
        }
    }
    CScrollZoomView::OnMouseMove(nFlags, point);
    Update();
}

bool CVelzaQuorn4View::OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt)
{
    // The guard ends the mutual call: this pane forwards the wheel to the other one, whose own
    // forwarding arrives back here and returns false.
    if (m_bSyncGuard || IsBusy())
        return false;
    m_bSyncGuard = true;
    CWnd::Invalidate(true);
    const bool bResult = CScrollZoomView::OnMouseWheel(nFlags, zDelta, pt);
    if (m_pContext != nullptr) {
        m_pContext->GetShadowNote()->m_nEraseSkip = 1;
        m_pContext->EraseAndDrawShadowNote(pt);
    }
    CVelzaQuorn4View* pOther = GetOtherPane();
    if (pOther != nullptr && pOther != this)
        pOther->OnMouseWheel(nFlags, zDelta, pt);
    m_bSyncGuard = false;
    // The result is this pane's own; what the other pane returned is not taken into account.
    return bResult;
}

void CVelzaQuorn4View::OnMouseLeave()
{
    if (IsBusy())
        return;
    if (m_pContext != nullptr)
        m_pContext->MouseLeave();
    CWnd::Invalidate(true);
    CScrollZoomView::OnMouseLeave();
}

// Over the ruler bands the pointer is a plain arrow, elsewhere the palettes choose it. Returning
// true tells the caller that the cursor is set, so no default replaces it.
bool CVelzaQuorn4View::OnSetCursor(CWnd*, uint32_t, uint32_t)
{
    const CPoint last = GetLastMouse();
    if (last.x < m_nRulerLeft || last.y < m_nRulerTop)
        vq::SetCursor(LoadCursorA(nullptr, reinterpret_cast<const char*>(uintptr_t{CEMFPalettes::kCursorArrow})),
                      m_hWnd);
    else
        RedrawCursor(false);
    return true;
}

// Takes a pixel position, unlike OnHScroll and OnVScroll, and applies it to each pane directly, so
// neither the guard nor the splitter's arrangement plays a part.
void CVelzaQuorn4View::ScrollBothPanesTo(int nBar, int nPixelPos)
{
    const auto scroll = [nBar, nPixelPos](CVelzaQuorn4View* pView) {
        if (nBar == kSbHorz)
            pView->OnHScroll2(kSbThumbTrack, nPixelPos);
        else
            pView->OnVScroll2(kSbThumbTrack, nPixelPos);
    };
    scroll(this);
    CVelzaQuorn4View* pOther = GetOtherPane();
    if (pOther != nullptr && pOther != this)
        scroll(pOther);
}

// Vertical scrolling is shared unless the panes stand side by side; OnHScroll has the opposite
// condition. The other pane scrolls first, while this one's guard is up, so its forwarding back
// returns at once.
void CVelzaQuorn4View::OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    if (m_bSyncGuard)
        return;
    auto* pSplitter = dynamic_cast<CEMFSplitter*>(GetParent());
    const bool bSideBySide =
        pSplitter != nullptr && pSplitter->GetArrangement() == CEMFSplitter::kArrangementSideBySide;
    CVelzaQuorn4View* pOther = GetOtherPane();
    if (!bSideBySide && pOther != nullptr && pOther != this) {
        m_bSyncGuard = true;
        pOther->OnVScroll(nSBCode, nPos, pScrollBar);
    }
    CScrollZoomView::OnVScroll(nSBCode, nPos, pScrollBar);
    m_bSyncGuard = false;
    RedrawWindow(nullptr, nullptr, 1);
}

void CVelzaQuorn4View::OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    if (m_bSyncGuard)
        return;
    auto* pSplitter = dynamic_cast<CEMFSplitter*>(GetParent());
    const bool bSideBySide =
        pSplitter != nullptr && pSplitter->GetArrangement() == CEMFSplitter::kArrangementSideBySide;
    CVelzaQuorn4View* pOther = GetOtherPane();
    // Horizontal scrolling is shared only when the panes stand side by side.
    if (bSideBySide && pOther != nullptr && pOther != this) {
        m_bSyncGuard = true;
        pOther->OnHScroll(nSBCode, nPos, pScrollBar);
    }
    CScrollZoomView::OnHScroll(nSBCode, nPos, pScrollBar);
    m_bSyncGuard = false;
    RedrawWindow(nullptr, nullptr, 1);
}

// Queues the scroll to run from the event loop, after the key handler has returned. The task holds
// a weak pointer, so a view closed in the meantime is skipped, and the locked pointer keeps a
// living view in place during the scroll. Qt owns and deletes the posted event.
void CVelzaQuorn4View::PostLineScroll(uint32_t nCode)
{
    const std::weak_ptr<CWnd> wpView = GetWeakPtr();
    QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>([wpView, nCode] {
                                    const std::shared_ptr<CWnd> spView = wpView.lock();
                                    auto* pView = dynamic_cast<CVelzaQuorn4View*>(spView.get());
                                    if (pView != nullptr)
                                        pView->OnHScroll(nCode, 0, pView->GetScrollBarCtrl(kSbHorz));
                                }),
                                Qt::NormalEventPriority);
}

void CVelzaQuorn4View::OnKeyDown(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags)
{
    if (IsBusy())
        return;
    // An image pane never handles a key itself: the other pane gets it, and without one the key is
    // dropped.
    if (IsImagePane()) {
        CVelzaQuorn4View* pOther = GetOtherPane();
        if (pOther != nullptr && pOther != this)
            pOther->OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // The controller has the first say. A key it takes reaches neither Escape, the selection
    // rectangle nor the scrolling below.
    if (m_pContext != nullptr && m_pContext->ProcessKey(nChar, nFlags)) {
        CWnd::InvalidateRect(nullptr, true);
        return;
    }
    // The window's own handlers are called directly: a message sent to a window is delivered
    // nowhere.
    if (nChar == kKeyEscape) {
        OnCancel();
        return;
    }
    if (m_pContext != nullptr && m_pContext->GetSelectionRect() != nullptr) {
        // Any other key passes true; Control passes false, since it may be the start of a
        // combination such as Control with Up.
        m_pContext->CancelSelectionRect(nChar != kKeyControl);
        CWnd::Invalidate(true);
    }
    CVelzaQuorn4Doc* pDoc = GetDoc();
    CMidi* pMidi = pDoc != nullptr ? pDoc->GetMidi() : nullptr;
    // Recording does not count as playing here, so the arrow keys scroll then instead of jumping
    // measures.
    const bool bPlaying = pMidi != nullptr && pMidi->IsPlaying() && !pMidi->IsRecording();
    const bool bControl = IsKeyDown(kKeyControl);
    const auto pitchChange = [this](int nSteps) {
        if (m_pContext == nullptr)
            return;
        m_pContext->MassPitchChange(nSteps, 0);
        CWnd::InvalidateRect(nullptr, true);
        UpdateAllViews();
    };
    switch (nChar) {
    case kKeyCapsLock:
        UpdateAllViews();
        break;
    case kKeyPageUp:
        OnPrevPage();
        break;
    case kKeyPageDown:
        OnNextPage();
        break;
    case kKeyEnd:
        OnVScroll(kScrollBottom, 0, GetScrollBarCtrl(kSbVert));
        break;
    case kKeyHome:
        OnVScroll(kScrollTop, 0, GetScrollBarCtrl(kSbVert));
        break;
    case kKeyLeft:
    case kKeyRight:
        // During playback Left and Right move the playing position by one measure, -1 or 1.
        // Otherwise they scroll one line through the event queue.
        if (bPlaying && pMidi->GetState() != nullptr)
            pMidi->GetState()->JumpMeasures(nChar == kKeyLeft ? -1 : 1);
        else
            PostLineScroll(nChar == kKeyLeft ? kScrollLineUp : kScrollLineDown);
        break;
    // Control turns the vertical arrows into a pitch change of one step for the controller;
    // without it they scroll by a line.
    case kKeyUp:
        if (bControl)
            pitchChange(1);
        else
            OnVScroll(kScrollLineUp, 0, GetScrollBarCtrl(kSbVert));
        break;
    case kKeyDown:
        if (bControl)
            pitchChange(-1);
        else
            OnVScroll(kScrollLineDown, 0, GetScrollBarCtrl(kSbVert));
        break;
    default:
        break;
    }
    CScrollZoomView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CVelzaQuorn4View::OnKeyUp(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags)
{
    if (IsBusy())
        return;
    if (IsImagePane()) {
        CVelzaQuorn4View* pOther = GetOtherPane();
        if (pOther != nullptr && pOther != this)
            pOther->OnKeyUp(nChar, nRepCnt, nFlags);
    }
    CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
    if (nChar == kKeyShift)
        ChangeZoomWndView(CZoomWnd::kCmdImageView);
    // Releasing Shift undoes the staff lock only if the flag is set, so RestoreState is not called
    // for an ordinary Shift press.
    if (nChar == kKeyShift && (pPalettes->m_nFlags & CEMFPalettes::kFlagStaffLock) != 0) {
        pPalettes->RestoreState();
        RedrawCursor(false);
        UpdateAllViews();
    }
    CScrollZoomView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CVelzaQuorn4View::OnChar(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags)
{
    if (IsBusy())
        return;
    if (m_pContext != nullptr && m_pContext->ProcessChar(static_cast<char32_t>(nChar), nFlags))
        CWnd::InvalidateRect(nullptr, true);
    CScrollZoomView::OnChar(nChar, nRepCnt, nFlags);
}

void CVelzaQuorn4View::RetrievedSave()
{
    if (CVelzaQuorn4Doc* pDoc = GetDoc())
        pDoc->SetJustOpened(false);
}

// Ends with the console shown in either case. With bPlace false it is switched off first, so an
// open one goes through a full hide and show.
void CVelzaQuorn4View::ShowConsole(bool bPlace)
{
    if (AfxGetMainWnd() == nullptr)
        return;
    CVelzaQuorn4Doc* pDoc = GetDoc();
    if (pDoc == nullptr)
        return;
    if (!bPlace)
        pDoc->ShowMidiConsole(false);
    // The console window, and its place at the desktop's top right, come with the console.
    pDoc->ShowMidiConsole(true);
}

} // namespace vq
