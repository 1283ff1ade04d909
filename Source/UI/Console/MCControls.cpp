/*
 * Turns bitmap ids into Qt style sheets for buttons, and drives held-button repeats and a scroll
 * thumb from mouse and timer messages. CMCButton's setters store ids and end in the virtual
 * SetStyleSheet, where the check box puts in its own sheet. CMCRepetition has no window itself:
 * its owner forwards timer ticks and mouse moves, and it calls back RepFunction, which the repeat
 * button answers with a queued command and the scroll bar with a direct message. CMCScrollBar
 * keeps range and position in the attached CScrollBar and derives the thumb's place from them, so
 * a bar must be attached before values are set.
 */
#include "UI/Console/MCControls.h"

#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/QtColor.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "UI/Themes/StyleSheetBuilders.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdio>

namespace vq {

namespace {

constexpr uint32_t kMkLButton = 0x0001;

// Setting a sheet again, even the same one, makes Qt parse it and load its images anew; a
// strip table rebuilt on the same widgets sets most sheets unchanged.
void SetSheetIfChanged(QWidget* pWidget, const QString& sheet)
{
    if (pWidget->styleSheet() != sheet)
        pWidget->setStyleSheet(sheet);
}

} // namespace

// Runs the window's procedure before returning, so the receiver's handlers may already have
// changed the sender's state when the caller goes on. A null window gives 0.
int64_t DeliverMessage(CWnd* pWnd, uint32_t nMsg, uint64_t wParam, int64_t lParam)
{
    return pWnd != nullptr ? AfxCallWndProc(pWnd, pWnd->m_hWnd, nMsg, wParam, lParam) : 0;
}

// The number is the widget's address: it identifies the sender and is good for use as a pointer
// only while that widget lives.
int64_t WidgetParam(const CWnd& wnd)
{
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(wnd.m_hWnd));
}

// ---------------------------------------------------------------------------------------------
// CMCButton

CMCButton::CMCButton() = default;
CMCButton::~CMCButton() = default;

bool CMCButton::Create(const char* lpszCaption, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    // The framework makes no widget for an owner-drawn button: the push button is made first and
    // then marked owner-drawn, as a bound dialog button is.
    if (!CButton::Create(lpszCaption, dwStyle & ~CButton::kStyleTypeMask, rect, pParentWnd, nID))
        return false;
    ModifyStyle(0, kOwnerDrawStyle);
    return true;
}

// Empty because the style sheet gives the button its look; the owner-drawn style leaves nothing to
// paint here.
void CMCButton::DrawItem(tagDRAWITEMSTRUCT*) {}

bool CMCButton::SubclassDlgItem(uint32_t nID, CWnd* pParent)
{
    if (!CWnd::SubclassDlgItem(nID, pParent))
        return false;
    ModifyStyle(0, kOwnerDrawStyle);
    return true;
}

// The set is used as an index without a check, so callers pass 0 to 2. Without a widget the ids
// just stay stored, and the next call that gets here with one applies them.
void CMCButton::SetStyleSheet(int nSet)
{
    if (m_hWnd == nullptr || m_nUp[nSet] == 0)
        return;
    SetSheetIfChanged(m_hWnd, QToolButtonStyleSheet(m_nUp[nSet], m_nDown[nSet], m_nOver[nSet], m_nDisabled[nSet]));
}

// The three setters may come in any order: each rebuilds the sheet from all stored ids, and hover
// or disabled ids given before the up id wait until it is known.
bool CMCButton::SetBitmaps(uint32_t nUp0, uint32_t nDown0, uint32_t nUp1, uint32_t nDown1, uint32_t nUp2,
                           uint32_t nDown2)
{
    m_nUp[0] = nUp0;
    m_nDown[0] = nDown0;
    m_nUp[1] = nUp1;
    m_nDown[1] = nDown1;
    m_nUp[2] = nUp2;
    m_nDown[2] = nDown2;
    SetStyleSheet(m_nCurrentSet);
    return true;
}

bool CMCButton::SetOverBitmaps(uint32_t nOver0, uint32_t nOver1, uint32_t nOver2)
{
    m_nOver[0] = nOver0;
    m_nOver[1] = nOver1;
    m_nOver[2] = nOver2;
    SetStyleSheet(m_nCurrentSet);
    return true;
}

bool CMCButton::SetDisableBitmaps(uint32_t nDisabled0, uint32_t nDisabled1, uint32_t nDisabled2)
{
    m_nDisabled[0] = nDisabled0;
    m_nDisabled[1] = nDisabled1;
    m_nDisabled[2] = nDisabled2;
    SetStyleSheet(m_nCurrentSet);
    return true;
}

// The set becomes current even if it has no up image; the widget then keeps its former sheet until
// SetBitmaps supplies one.
void CMCButton::UseBitmap(int nSet)
{
    if (nSet < 0 || nSet >= kSets || nSet == m_nCurrentSet)
        return;
    m_nCurrentSet = nSet;
    SetStyleSheet(nSet);
}

// Clears the stored state only; a sheet already on the widget stays there.
void CMCButton::Init()
{
    m_nCurrentSet = 0;
    m_bMouseOver = false;
    std::fill(std::begin(m_nUp), std::end(m_nUp), 0u);
    std::fill(std::begin(m_nDown), std::end(m_nDown), 0u);
    std::fill(std::begin(m_nDisabled), std::end(m_nDisabled), 0u);
    std::fill(std::begin(m_nOver), std::end(m_nOver), 0u);
}

CSize CMCButton::GetMaxBitmapSize() const
{
    const uint32_t* ids[] = {m_nUp, m_nDown, m_nDisabled, m_nOver};
    CSize size(0, 0);
    for (int i = 0; i < 12; ++i) {
        // The twelve sizes lie in the order of ids, three sets to a state: i = 7 gives ids[2][1],
        // the disabled image of set 1, with its size in m_sizes[7].
        if (ids[i / kSets][i % kSets] != 0) {
            // Width and height are maximised apart, so 20 x 10 and 15 x 18 give 20 x 18, which no
            // single image need have.
            size.cx = std::max(size.cx, m_sizes[i].cx);
            size.cy = std::max(size.cy, m_sizes[i].cy);
        }
    }
    return size;
}

// True reports the background as already erased, so nothing is filled in behind the button before
// it is drawn.
bool CMCButton::OnEraseBkgnd(CDC*)
{
    return true;
}

void CMCButton::OnLButtonDblClk(uint32_t nFlags, CPoint point)
{
    // 513 is WM_LBUTTONDOWN: the second click of a quick pair counts as another press and reaches
    // the derived classes' OnLButtonDown. The point is packed with y in the high word, so (5, 3)
    // becomes 0x00030005.
    DeliverMessage(this, 513, nFlags, static_cast<int64_t>((point.y & 0xFFFF) << 16 | (point.x & 0xFFFF)));
}

void CMCButton::OnMouseMove(uint32_t nFlags, CPoint point)
{
    // Only the first move after entering repaints; OnMouseLeave clears the flag for the next
    // entry.
    if (!m_bMouseOver) {
        m_bMouseOver = true;
        Invalidate();
    }
    CButton::OnMouseMove(nFlags, point);
}

void CMCButton::OnMouseLeave()
{
    m_bMouseOver = false;
    Invalidate();
    CButton::OnMouseLeave();
}

// ---------------------------------------------------------------------------------------------
// CMCCheckBox

void CMCCheckBox::SetStyleSheet(int nSet)
{
    if (m_hWnd == nullptr || m_nUp[nSet] == 0)
        return;
    SetSheetIfChanged(m_hWnd, QCheckBoxStyleSheet(m_nUp[nSet], m_nDown[nSet], m_nOver[nSet], m_nDisabled[nSet]));
}

void CMCCheckBox::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    CMCButton::OnLButtonDown(nFlags, point);
    // Swaps 0 and 1, so the box is taken to have just two states. The check changes on the press,
    // not on the release.
    SetCheck(1 - static_cast<int>(GetCheck()));
    SetHandlerResult(false);
}

// ---------------------------------------------------------------------------------------------
// CMCRepetition

CMCRepetition::~CMCRepetition() = default;

// The cursor is taken to be inside, as a press on the owner starts this.
void CMCRepetition::StartRepetition()
{
    m_nTicksSeen = 0;
    m_nRepeatsDone = 0;
    m_nTicksSinceRepeat = 0;
    m_nTicksPerRepeat = kFirstTicksPerRepeat;
    m_bInside = 1;
    m_bRepeating = 1;
    m_nTimerId = 0;
    if (m_pOwner == nullptr)
        return;
    // Takes the first id for which SetTimer succeeds. If all twenty fail, the id stays 0 and no
    // repeats come, but the mouse is still captured until a stop.
    for (uint64_t nId = kFirstTimerId; nId <= kLastTimerId; ++nId) {
        if (m_pOwner->SetTimer(nId, kTickMs, nullptr) != 0) {
            m_nTimerId = nId;
            break;
        }
    }
    // Capture lets the owner see moves and the release outside its own area; without it a release
    // elsewhere would leave the repetition running.
    m_pOwner->SetCapture();
}

// Does nothing when idle, so handlers can call it freely without releasing a capture taken for
// something else, such as a thumb drag.
void CMCRepetition::RepStop()
{
    if (m_bRepeating == 0)
        return;
    if (m_pOwner != nullptr && m_nTimerId != 0)
        m_pOwner->KillTimer(m_nTimerId);
    m_bRepeating = 0;
    CWnd::ReleaseCapture();
}

// Unlike RepStop, this releases the mouse capture even when no repetition runs.
void CMCRepetition::StopRepetition()
{
    if (m_pOwner != nullptr && m_nTimerId != 0 && m_bRepeating != 0)
        m_pOwner->KillTimer(m_nTimerId);
    m_bRepeating = 0;
    CWnd::ReleaseCapture();
}

// True means the tick was the repetition's own and needs no further handling, even if it did
// nothing.
bool CMCRepetition::RepOnTimer(uint64_t nIDEvent)
{
    if (m_bRepeating == 0 || nIDEvent != m_nTimerId)
        return false;
    // Ticks outside the owner are swallowed uncounted, so the wait resumes where it stopped when
    // the mouse comes back.
    if (m_bInside == 0)
        return true;
    ++m_nTicksSeen;
    if (++m_nTicksSinceRepeat >= m_nTicksPerRepeat) {
        // The counters are written after this call, so RepFunction must leave the object alive.
        RepFunction();
        m_nTicksSinceRepeat = 0;
        ++m_nRepeatsDone;
        const int t = m_nTicksPerRepeat;
        // Takes off half the interval, rounded up, but keeps at least 1: 7 - 4 = 3, then 3 - 2 =
        // 1, then 1 stays. Repeats thus fall on ticks 7, 10, 11 and 12, or 350, 500, 550 and 600
        // ms after the press at the nominal tick.
        m_nTicksPerRepeat = std::max(1, t - (t + 1) / 2);
    }
    return true;
}

void CMCRepetition::RepOnMouseMove(uint32_t nFlags, CPoint point)
{
    if (m_bRepeating == 0 || (nFlags & kMkLButton) == 0 || m_pOwner == nullptr)
        return;
    CRect client;
    m_pOwner->GetClientRect(&client);
    // The point is in the owner's client coordinates. The right and bottom edges count as outside:
    // with a width of 20, x = 19 is in and x = 20 is out.
    m_bInside = client.PtInRect(point) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// CMCRepButton

CMCRepButton::CMCRepButton()
{
    // The mix-in sets its timer and takes the capture on this button, whose handlers below feed
    // it.
    m_pOwner = this;
}

// The pointer is not owned and is used at each repeat, so the window must still exist then or be
// replaced with null. The id is a copy; call this again when the button's id changes.
void CMCRepButton::SetNotifyWindow(CWnd* pWnd, int nID)
{
    m_pNotify = pWnd;
    m_nControlId = nID;
}

void CMCRepButton::RepFunction()
{
    // Posted, as a held button's repeats queue behind the parent's own work.
    if (m_pNotify == nullptr)
        return;
    // A weak pointer, as the window may be gone by the time the queued call runs; the command is
    // then dropped.
    const std::weak_ptr<CWnd> weak = m_pNotify->GetWeakPtr();
    // The cast to 32 bits first stops a negative id from filling the upper half: -1 becomes
    // 0xFFFFFFFF, not 64 set bits.
    const uint64_t wParam = static_cast<uint32_t>(m_nControlId);
    const int64_t lParam = WidgetParam(*this);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak, wParam, lParam] {
            // The locked pointer keeps the window alive until its procedure has returned.
            if (const std::shared_ptr<CWnd> pWnd = weak.lock())
                DeliverMessage(pWnd.get(), kWmCommand, wParam, lParam);
        },
        Qt::QueuedConnection);
}

void CMCRepButton::OnActivate(uint32_t nState, CWnd* pWndOther, bool bMinimized)
{
    // State 0 is WA_INACTIVE. The release may now go to another window, so the repeats end here.
    if (nState == 0)
        RepStop();
    CMCButton::OnActivate(nState, pWndOther, bMinimized);
}

void CMCRepButton::OnEnable(bool bEnable)
{
    RepStop();
    CMCButton::OnEnable(bEnable);
}

void CMCRepButton::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    CMCButton::OnLButtonDown(nFlags, point);
    // Sends nothing by itself: a press shorter than the first seven ticks produces no repeat.
    StartRepetition();
}

void CMCRepButton::OnLButtonUp(uint32_t nFlags, CPoint point)
{
    RepStop();
    CMCButton::OnLButtonUp(nFlags, point);
}

void CMCRepButton::OnMouseMove(uint32_t nFlags, CPoint point)
{
    RepOnMouseMove(nFlags, point);
    CMCButton::OnMouseMove(nFlags, point);
}

void CMCRepButton::OnTimer(uint64_t nIDEvent)
{
    if (!RepOnTimer(nIDEvent))
        CMCButton::OnTimer(nIDEvent);
}

// ---------------------------------------------------------------------------------------------
// CMCScrollBar

CMCScrollBar::CMCScrollBar()
{
    m_pOwner = this;
}

// The timer is stopped here while the window part of the object still exists, since m_pOwner
// points to this same object.
CMCScrollBar::~CMCScrollBar()
{
    if (m_bRepeating != 0)
        StopRepetition();
}

bool CMCScrollBar::AttachToScroll(CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr)
        return false;
    // Each attachment doubles the id the bar has at that moment: 5 becomes 10, and attaching the
    // same bar again would make it 20.
    pScrollBar->SetDlgCtrlID(2 * pScrollBar->GetDlgCtrlID());
    CRect window;
    pScrollBar->GetWindowRect(&window);
    m_pAttached = pScrollBar;
    m_bHorizontal = (pScrollBar->GetStyle() & CScrollBar::kSbsVert) == 0;
    // The thumb takes its thickness from the bar's window and keeps its length along the track.
    if (m_bHorizontal)
        m_thumbSize = CRect(0, 0, m_thumbSize.Width(), window.Height());
    else
        m_thumbSize = CRect(0, 0, window.Width(), m_thumbSize.Height());
    return true;
}

bool CMCScrollBar::Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    if (!CWnd::Create("MCScrollBar", "", dwStyle & ~CScrollBar::kSbsVert, rect, pParentWnd, nID, nullptr))
        return false;
    m_pOwned = std::make_unique<CScrollBar>();
    // The value-holding bar is a sibling under the same parent, not a child of this window. If it
    // can't be made, the window made above is destroyed too, so a failure leaves neither behind.
    if (!m_pOwned->Create(dwStyle & ~kVisibleStyle, rect, pParentWnd, 2 * nID)) {
        m_pOwned.reset();
        DestroyWindow();
        return false;
    }
    m_pOwned->ShowWindow(0);
    m_pAttached = m_pOwned.get();
    m_bHorizontal = (dwStyle & CScrollBar::kSbsVert) == 0;
    const CRect r(rect);
    if (m_bHorizontal)
        m_thumbSize = CRect(0, 0, m_thumbSize.Width(), r.Height());
    else
        m_thumbSize = CRect(0, 0, r.Width(), m_thumbSize.Height());
    // Qt keeps a child widget hidden if it is added to a parent already on screen, so the visible
    // style needs an explicit show.
    if (m_hWnd != nullptr && (dwStyle & kVisibleStyle) != 0)
        m_hWnd->show();
    RegisterForQtEvents({QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseMove});
    return true;
}

bool CMCScrollBar::CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t, const char*, uint32_t)
{
    if (hWndOwner == nullptr)
        return false;
    // The parent widget owns the new one and deletes it with its other children.
    auto* pWidget = new QWidget(hWndOwner);
    pWidget->setObjectName(QStringLiteral("MCScrollBar"));
    pWidget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    m_hWindowWidget = pWidget;
    return true;
}

int CMCScrollBar::SetScrollPos(int nPos, bool bRedraw)
{
    if (m_pAttached == nullptr)
        return 0;
    const int nResult = m_pAttached->SetScrollPos(nPos, bRedraw);
    // Must follow the call above, because Pos2Coord reads the position back from the attached bar.
    PlaceThumb(Pos2Coord());
    return nResult;
}

int CMCScrollBar::GetScrollPos() const
{
    return m_pAttached != nullptr ? m_pAttached->GetScrollPos() : 0;
}

// The thumb stays where it is; the next SetScrollPos or OnSize places it by the new range.
void CMCScrollBar::SetScrollRange(int nMin, int nMax, bool bRedraw)
{
    if (m_pAttached != nullptr)
        m_pAttached->SetScrollRange(nMin, nMax, bRedraw);
}

// Without an attached bar the outputs are left untouched, so callers set them beforehand. Either
// pointer may be left null where the attached bar takes that, as OnLButtonDown does for the
// maximum.
void CMCScrollBar::GetScrollRange(int* pMin, int* pMax) const
{
    if (m_pAttached != nullptr)
        m_pAttached->GetScrollRange(pMin, pMax);
}

bool CMCScrollBar::SetScrollInfo(tagSCROLLINFO* pInfo, bool bRedraw)
{
    return m_pAttached != nullptr && m_pAttached->SetScrollInfo(pInfo, bRedraw) != 0;
}

bool CMCScrollBar::GetScrollInfo(tagSCROLLINFO* pInfo, uint32_t nMask)
{
    if (m_pAttached == nullptr || pInfo == nullptr)
        return false;
    const bool bResult = m_pAttached->GetScrollInfo(pInfo, nMask) != 0;
    // Drags happen on this window, so its own tracking position replaces the attached bar's.
    if ((nMask & kSifTrackPos) != 0)
        pInfo->nTrackPos = m_nTrackingPos;
    return bResult;
}

int CMCScrollBar::GetScrollLimit()
{
    return m_pAttached != nullptr ? m_pAttached->GetScrollLimit() : 0;
}

bool CMCScrollBar::EnableScrollBar(uint32_t nArrowFlags)
{
    return m_pAttached != nullptr && m_pAttached->EnableScrollBar(nArrowFlags) != 0;
}

void CMCScrollBar::SetScrollPageSize(int nPage)
{
    tagSCROLLINFO info{};
    info.cbSize = sizeof(info);
    // Only the page is marked as given; range and position in the zeroed struct are not meant to
    // be taken.
    info.fMask = kSifPage;
    info.nPage = static_cast<uint32_t>(nPage);
    SetScrollInfo(&info);
}

void CMCScrollBar::SetScrollStepSize(int nStep)
{
    tagSCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = kSifLineStep;
    info.nLineStep = nStep;
    SetScrollInfo(&info);
}

void CMCScrollBar::SetBitmaps(uint32_t nGroove, uint32_t nHandle, uint32_t nPressed, uint32_t nHover,
                              uint32_t nDisabled)
{
    if (m_pAttached != nullptr)
        m_pAttached->SetBitmaps(nGroove, nHandle, nPressed, nHover, nDisabled);
}

// Only the first two ids are used; the rectangle and the other four have no effect.
void CMCScrollBar::SetBitmaps(uint32_t nFirst, uint32_t nSecond, const CRect&, uint32_t, uint32_t, uint32_t, uint32_t)
{
    if (m_pAttached != nullptr)
        m_pAttached->SetHorizontalBitmaps(nFirst, nSecond, 0, 0);
}

void CMCScrollBar::ShowScrollBar(bool bShow)
{
    ShowWindow(bShow ? 5 : 0);
}

void CMCScrollBar::DoMessage(uint32_t nCode, int nPos)
{
    // The code goes in the low word and the position in the high word, so only 16 bits of it
    // travel: 70000 arrives as 4464. A receiver with a larger range reads the position from the
    // bar instead.
    const uint64_t wParam = (static_cast<uint64_t>(static_cast<uint16_t>(nPos)) << 16) | (nCode & 0xFFFF);
    DeliverMessage(GetParent(), m_bHorizontal ? kWmHScroll : kWmVScroll, wParam, WidgetParam(*this));
}

int CMCScrollBar::Coord2Pos(int nCoord) const
{
    int nMin = 0;
    int nMax = 0;
    GetScrollRange(&nMin, &nMax);
    // An empty or reversed range has nothing to scale: the answer is 0 moved into the bounds, so 5
    // to 5 gives 5 and 10 to 5 also gives 5.
    if (nMin >= nMax)
        return std::clamp(0, std::min(nMin, nMax), std::max(nMin, nMax));
    // The thumb's start can travel only the track less the thumb's own length. With a track of 0
    // to 110, a thumb of 10 and a range of 0 to 50, the span is 100 and coordinate 30 gives
    // position 15.
    const int nSpan = TrackEnd() - ThumbLength() - TrackStart();
    if (nSpan <= 0)
        return nMin;
    const double d = static_cast<double>(nMax - nMin) * (nCoord - TrackStart()) / nSpan;
    return std::clamp(nMin + static_cast<int>(d + 0.5), nMin, nMax);
}

// The reverse of Coord2Pos: in its example, position 15 gives coordinate 30. With an empty range
// the thumb starts at half the span.
int CMCScrollBar::Pos2Coord() const
{
    int nMin = 0;
    int nMax = 0;
    GetScrollRange(&nMin, &nMax);
    const int nSpan = TrackEnd() - ThumbLength() - TrackStart();
    int nCoord = nSpan / 2;
    if (nMin < nMax)
        nCoord =
            TrackStart() + static_cast<int>(static_cast<double>(nSpan) * (GetScrollPos() - nMin) / (nMax - nMin) + 0.5);
    // The inner max keeps the upper bound from falling below the lower when the thumb is longer
    // than the track; std::clamp requires that order.
    return std::clamp(nCoord, TrackStart(), std::max(TrackStart(), TrackEnd() - ThumbLength()));
}

// Changes the rectangle only; repainting is left to the caller.
void CMCScrollBar::PlaceThumb(int nStart)
{
    const int nLength = ThumbLength();
    nStart = std::clamp(nStart, TrackStart(), std::max(TrackStart(), TrackEnd() - nLength));
    if (m_bHorizontal)
        m_thumbRect = CRect(nStart, m_trackRect.top, nStart + nLength, m_trackRect.top + m_thumbSize.Height());
    else
        m_thumbRect = CRect(m_trackRect.left, nStart, m_trackRect.left + m_thumbSize.Width(), nStart + nLength);
}

// Scrolls on only while the cursor lies beyond the thumb on the side first pressed. When the
// parent answers each message by moving the position, the thumb reaches the cursor and the
// messages cease, though the timer runs until the release.
void CMCScrollBar::RepFunction()
{
    const int nCursor = Along(GetClientCursor());
    if (m_bPressedBefore) {
        if (nCursor < ThumbStart())
            DoMessage(kSbLineUp, 0);
    } else if (nCursor > ThumbEnd()) {
        DoMessage(kSbLineDown, 0);
    }
}

CPoint CMCScrollBar::GetClientCursor() const
{
    tagPOINT point{};
    GetCursorPos(&point);
    ScreenToClient(&point);
    return CPoint(point.x, point.y);
}

void CMCScrollBar::OnActivate(uint32_t nState, CWnd* pWndOther, bool bMinimized)
{
    if (nState == 0)
        RepStop();
    CWnd::OnActivate(nState, pWndOther, bMinimized);
}

void CMCScrollBar::OnEnable(bool bEnable)
{
    RepStop();
    Invalidate();
    CWnd::OnEnable(bEnable);
}

bool CMCScrollBar::OnEraseBkgnd(CDC*)
{
    return true;
}

void CMCScrollBar::OnPaint()
{
    // No images are ever set on this control, so only the background shows.
    CPaintDC dc(this);
    if (m_pBackBrush != nullptr)
        dc.FillRect(&m_clientRect, m_pBackBrush);
    else
        dc.FillSolidRect(&m_clientRect, m_backColor);
}

void CMCScrollBar::OnSize(uint32_t nType, int cx, int cy)
{
    // The track grows by the change in size, so its margins to the client edges stay the same.
    // This needs the old client rectangle, so it comes before the new one is stored.
    m_trackRect.right += cx - m_clientRect.Width();
    m_trackRect.bottom += cy - m_clientRect.Height();
    m_clientRect = CRect(0, 0, cx, cy);
    if (m_bHorizontal)
        m_thumbSize = CRect(0, 0, m_thumbSize.Width(), cy);
    else
        m_thumbSize = CRect(0, 0, cx, m_thumbSize.Height());
    PlaceThumb(Pos2Coord());
    CWnd::OnSize(nType, cx, cy);
}

void CMCScrollBar::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    if (m_thumbRect.PtInRect(point)) {
        int nMin = 0;
        GetScrollRange(&nMin, nullptr);
        // One below the minimum is a value Coord2Pos can't return for a normal range, so the first
        // drag move always reports a position.
        m_nTrackingPos = nMin - 1;
        m_bDragging = true;
        // Remembers where the thumb was gripped, so it doesn't jump: pressed at 34 with the thumb
        // at 30, the offset is 4, and a move to 54 puts the thumb at 50.
        m_nDragOffset = Along(point) - ThumbStart();
        SetCapture();
        return;
    }
    StartRepetition();
    // The side is fixed before the message goes out, because the parent's handler may move the
    // thumb. This first step comes at once; the timer's repeats follow after the initial wait.
    m_bPressedBefore = Along(point) < ThumbStart();
    DoMessage(m_bPressedBefore ? kSbLineUp : kSbLineDown, 0);
    CWnd::OnLButtonDown(nFlags, point);
}

void CMCScrollBar::OnLButtonUp(uint32_t nFlags, CPoint point)
{
    // During a drag no repetition runs, so this leaves the capture to the branch below.
    RepStop();
    if (m_bDragging) {
        m_bDragging = false;
        CWnd::ReleaseCapture();
        PlaceThumb(Along(point) - m_nDragOffset);
        // Sent even if the last tracking message had the same position, so the parent learns that
        // the drag has ended.
        DoMessage(kSbThumbPosition, Coord2Pos(ThumbStart()));
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CMCScrollBar::OnMouseMove(uint32_t nFlags, CPoint point)
{
    RepOnMouseMove(nFlags, point);
    if (m_bDragging && (nFlags & kMkLButton) != 0) {
        const CRect before = m_thumbRect;
        PlaceThumb(Along(point) - m_nDragOffset);
        const int nPos = Coord2Pos(ThumbStart());
        if (before != m_thumbRect)
            Invalidate();
        // The thumb follows each pixel, but the parent hears only of changed positions.
        if (nPos != m_nTrackingPos) {
            m_nTrackingPos = nPos;
            // Sent before the attached bar is updated: while handling it, the parent still reads
            // the old value from GetScrollPos and the new one from the tracking position.
            DoMessage(kSbThumbTrack, nPos);
            // Goes to the attached bar directly, as this class's SetScrollPos would snap the
            // dragged thumb to the position's exact coordinate.
            if (m_pAttached != nullptr)
                m_pAttached->SetScrollPos(nPos);
        }
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CMCScrollBar::OnTimer(uint64_t nIDEvent)
{
    if (!RepOnTimer(nIDEvent))
        CWnd::OnTimer(nIDEvent);
}

// Hides the base getter rather than overriding it, so a call through a CMCScrollBar reference gets
// the base one. Without an attached bar the zeroed struct gives 0.
int CLScroll::GetTrackingPos()
{
    tagSCROLLINFO info{};
    info.cbSize = sizeof(info);
    GetScrollInfo(&info, 0x37);
    return info.nTrackPos;
}

// ---------------------------------------------------------------------------------------------
// CChanBox

int CChanBox::Create(int nChannel, COLORREF color, const CRect&, CWnd*, uint32_t)
{
    // The push button should be attached by now; without it, this and the next call store their
    // values but show nothing.
    ChangeChannel(nChannel);
    ChangeColor(color);
    return 0;
}

void CChanBox::ChangeChannel(int nChannel)
{
    m_nChannel = nChannel;
    // The cast gives null both for no widget and for one that is not a button; the channel is
    // stored either way.
    auto* pButton = qobject_cast<QAbstractButton*>(m_hWnd);
    if (pButton == nullptr)
        return;
    char sz[16] = "";
    // Channels count from 0 and show from 1, padded to two characters: 0 gives " 1" and 15 gives
    // "16". A negative channel leaves the box blank.
    if (nChannel >= 0)
        std::snprintf(sz, sizeof(sz), "%2d", nChannel + 1);
    const QSignalBlocker blocker(pButton);
    pButton->setText(QString::fromLatin1(sz));
}

void CChanBox::ChangeColor(COLORREF color)
{
    const int nRed = color & 0xFF;
    const int nGreen = (color >> 8) & 0xFF;
    const int nBlue = (color >> 16) & 0xFF;
    // Green counts double in this brightness sum, which runs from 0 to 1020. Pure red gives 255
    // and white text, pure green 510 and black text; a grey of 96 gives exactly 384 and still gets
    // white.
    m_textColor = nRed + 2 * nGreen + nBlue <= 384 ? kWhiteText : kBlackText;
    auto* pButton = qobject_cast<QAbstractButton*>(m_hWnd);
    if (pButton == nullptr)
        return;
    const auto rgb = [](COLORREF c) {
        const QColor q = ToQColor(c);
        return QStringLiteral("rgb(%1, %2, %3);").arg(q.red()).arg(q.green()).arg(q.blue());
    };
    // Background and text colour share one sheet, so both are always replaced together.
    SetSheetIfChanged(pButton, QStringLiteral("QPushButton { border: none; background: %1; color: %2; width: 30}\n")
                                   .arg(rgb(color), rgb(m_textColor)));
}

} // namespace vq
