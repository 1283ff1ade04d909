/*
 * Implements the shared base of the MIDI views, which lays out a part's measures as rectangles in
 * logical units, paints them and handles mouse and update hints. GenerateRects fills m_lines, and
 * painting, hit testing and selection read those lists through the scales, ruler bands and scroll
 * position. Painting goes into a cached image with the drag frames and playback mark laid over it,
 * so a change of content must mark the cache dirty while an overlay needs just a window repaint.
 * OnSetCursor records the border or shape under the mouse, OnLButtonDown picks the drag from it,
 * and OnLButtonUp applies the result.
 */
#include "UI/MidiViews/MidiViewBase.h"

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Convert/NoteSnapping.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/Hint.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiEngine.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/Cursor/Cursor.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Pagging/EMFPalettes.h"
#include "UI/Console/Jukebox.h"
#include "UI/MainFrame.h"
#include "UI/MidiViews/MidiBaseFrame.h"
#include "UI/MidiViews/MidiFrame.h"
#include "UI/MidiViews/MidiPerTrackView.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace vq {

namespace {

// Compared with the nHitTest argument of OnSetCursor; other areas of the window are left to the
// base class.
constexpr uint32_t kHitClient = 1;
// EndNoteDrag hands the drag kind unchanged to HandleUserOperation, so a drag changes an event
// only if its kind equals one of these three values.
constexpr uint32_t kOperationStartTime = 44152;
constexpr uint32_t kOperationDuration = 44153;
constexpr uint32_t kOperationMove = 44154;
constexpr int kPenSolid = 0;
constexpr uint32_t kSnapNotesName = 44198;
constexpr uint32_t kWheelHorizontal = 0x8000;
// One horizontal wheel event moves this many line widths, whatever the size of its delta.
constexpr int kHorizontalWheelLines = 20;

// The cast rounds toward zero, so 1.9 gives 1 and -0.9 gives 0. A position just before the origin
// therefore lands on 0 and not on -1.
int Trunc(double f)
{
    return static_cast<int>(f);
}

} // namespace

IMPLEMENT_DYNAMIC(CMidiViewBase, CMidiScrView)

bool CMidiViewBase::m_bShuttle = true;

// The pens are made once here and selected on each paint. Drawing code must put the old pen back
// and must not delete these.
CMidiViewBase::CMidiViewBase()
{
    SetRulerBands(kDefaultLeftMargin, kDefaultTopMargin);
    m_playPen.CreatePen(kPenSolid, 1, kPlayMarkColor);
    m_beatPen.CreatePen(kPenSolid, 1, kBeatLineColor);
    m_measurePen.CreatePen(kPenSolid, 1, kMeasureLineColor);
    m_framePen.CreatePen(kPenSolid, 2, kFrameColor);
    m_editPen.CreatePen(kPenSolid, 1, kEditMarkColor);
}

// The hover pointers refer to shapes held by m_lines, so they are dropped before the lists are
// cleared.
CMidiViewBase::~CMidiViewBase()
{
    ForgetHover();
    m_lines.clear();
}

// Binds command ids to handlers of this class. Where a second method is given, it sets the enabled
// or checked state of the command; file settings and the two narrow commands are registered
// without one.
void CMidiViewBase::RegisterActions()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    using M = VQQtActionManager;
    using T = CMidiViewBase;
    pManager->RegisterAction<T>(cmd::kFileSettings, M::CreateCallback(cmd::kFileSettings, &T::OnFileSettings));
    pManager->RegisterAction<T>(cmd::kShuttleOn, M::CreateCallback(cmd::kShuttleOn, &T::OnShuttleOn),
                                &T::OnUpdateShuttleOn);
    pManager->RegisterAction<T>(cmd::kEditUndo, M::CreateCallback(cmd::kEditUndo, &T::OnEditUndo),
                                &T::OnUpdateEditUndo);
    pManager->RegisterAction<T>(cmd::kEditUndoNarrow, M::CreateCallback(cmd::kEditUndoNarrow, &T::OnEditUndoNarrow));
    pManager->RegisterAction<T>(cmd::kEditRedo, M::CreateCallback(cmd::kEditRedo, &T::OnEditRedo),
                                &T::OnUpdateEditRedo);
    pManager->RegisterAction<T>(cmd::kEditRedoNarrow, M::CreateCallback(cmd::kEditRedoNarrow, &T::OnEditRedoNarrow));
    pManager->RegisterAction<T>(cmd::kImageZoom, M::CreateCallback(cmd::kImageZoom, &T::OnZoom), &T::OnUpdateZoom);
}

// The state is read as a set of edge bits: 1 and 4 are the two vertical edges, 2 and 8 the two
// horizontal ones. Two adjacent edges make a corner, so 6 = 2 + 4 gives a diagonal cursor, and 15
// means the whole frame is moved. Opposite pairs such as 5 or 10 fall through to the arrow.
int32_t CMidiViewBase::GetCursorForFrame(RectFrameState nState)
{
    switch (static_cast<int>(nState)) {
    case 1:
    case 4:
        return kCursorSizeWE;
    case 2:
    case 8:
        return kCursorSizeNS;
    case 3:
    case 12:
        return kCursorSizeNWSE;
    case 6:
    case 9:
        return kCursorSizeNESW;
    case 15:
        return kCursorSizeAll;
    default:
        return kCursorArrow;
    }
}

// Does nothing before the window exists or when the cursor can't be loaded.
void CMidiViewBase::SetCursor(int32_t nCursor)
{
    if (CCursor* pCursor = CCursor::LoadCursorA(nCursor); pCursor != nullptr && m_hWnd != nullptr)
        pCursor->SetCursor(m_hWnd);
}

// The mode lives in the CEMFPalettes instance and not in the view, so it can change between two
// mouse events. Handlers ask for it each time and don't keep a copy.
bool CMidiViewBase::IsZoomMode()
{
    CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
    return pPalettes != nullptr && (pPalettes->m_nFlags & CEMFPalettes::kFlagZoom) != 0;
}

// ---------------------------------------------------------------------------------------------
// Geometry

CRect CMidiViewBase::ClientRect() const
{
    // Without a window the result stays an empty rectangle, which lets geometry code run before
    // creation and after destruction.
    CRect client(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    return client;
}

// The part of the client area right of the left ruler band and below the top one, in screen
// pixels. Notes are drawn and selected here.
CRect CMidiViewBase::EventArea() const
{
    CRect area = ClientRect();
    area.left = m_nRulerLeft;
    area.top = m_nRulerTop;
    return area;
}

CSize CMidiViewBase::TotalPixels() const
{
    // Heights are summed in logical units and scaled once at the end, so rounding isn't repeated
    // for each line. Lines before GetFirstLine take no space.
    int64_t nHeight = 0;
    for (int i = GetFirstLine(); i < GetLineCount(); ++i)
        nHeight += GetLineHeight(i);
    return CSize(PixelX(m_nTotalTicks), PixelY(nHeight));
}

// Scales first, then takes off the scroll position and adds the ruler band. With a band of 80, a
// scale of 0.5 and a scroll of 200, tick 1000 lands at 80 + 500 - 200 = 380.
CPoint CMidiViewBase::LogicToScreen(CPoint point) const
{
    const CPoint scroll = GetScrollPosition();
    return CPoint(m_nRulerLeft + PixelX(point.x) - scroll.x, m_nRulerTop + PixelY(point.y) - scroll.y);
}

CRect CMidiViewBase::LogicToScreen(const CRect& rect) const
{
    const CPoint topLeft = LogicToScreen(CPoint(rect.left, rect.top));
    const CPoint bottomRight = LogicToScreen(CPoint(rect.right, rect.bottom));
    return CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

// Inverse of LogicToScreen: with the same band, scale and scroll, x = 380 gives (380 + 200 - 80) /
// 0.5 = tick 1000. A point inside a ruler band can give a negative result, so callers that need a
// time clamp it to 0.
CPoint CMidiViewBase::ScreenToLogic(CPoint point) const
{
    const CPoint scroll = GetScrollPosition();
    return CPoint(Trunc((point.x + scroll.x - m_nRulerLeft) / m_fXScale),
                  Trunc((point.y + scroll.y - m_nRulerTop) / m_fYScale));
}

CRect CMidiViewBase::ScreenToLogic(const CRect& rect) const
{
    const CPoint topLeft = ScreenToLogic(CPoint(rect.left, rect.top));
    const CPoint bottomRight = ScreenToLogic(CPoint(rect.right, rect.bottom));
    return CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

// Stands for the horizontal layout of the view: GenerateRects gives the lines the same left and
// right edges, so one line is enough to find measures by x. Null means nothing is laid out.
const CMidiViewBase::MeasureList* CMidiViewBase::FirstLine() const
{
    const int nFirst = GetFirstLine();
    if (nFirst < 0 || static_cast<size_t>(nFirst) >= m_lines.size())
        return nullptr;
    return &m_lines[static_cast<size_t>(nFirst)];
}

// Looks at the first measure of a line only, because the measures of one line share their top and
// bottom. Both edges count as inside, so a point on a shared border belongs to the upper line.
// Returns -1 when no line is hit.
int CMidiViewBase::GetLineFromScreenPoint(int y) const
{
    const int nLogic = ScreenToLogic(CPoint(0, y)).y;
    for (size_t i = static_cast<size_t>(std::max(0, GetFirstLine())); i < m_lines.size(); ++i) {
        if (m_lines[i].empty())
            continue;
        const CMidiMeasureRect& first = m_lines[i].front();
        if (first.top <= nLogic && nLogic <= first.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

// Takes x in scaled pixels from the start of the content, so the caller has to add the scroll and
// take off the left band first. On a shared edge the left measure wins; past the last measure the
// result is null.
CMidiSystem* CMidiViewBase::GetSystemForXPos(int x) const
{
    const MeasureList* pLine = FirstLine();
    if (pLine == nullptr)
        return nullptr;
    for (const CMidiMeasureRect& measure : *pLine) {
        if (PixelX(measure.left) <= x && x <= PixelX(measure.right))
            return measure.GetMeasure() != nullptr ? measure.GetMeasure()->GetSystem() : nullptr;
    }
    return nullptr;
}

// Returns end() when the whole line lies left of x. For right edges 100, 200, 300 and x = 150, the
// first probe is 200 and keeps the left part, the next is 100 and is passed over, so the measure
// ending at 200 is returned.
CMidiViewBase::MeasureList::const_iterator CMidiViewBase::FirstVisibleMeasure(const MeasureList& list, int x) const
{
    // The measures lie end to end, so their right edges rise: the first whose right edge
    // reaches x. A list has no random access; the bisection walks half the remaining range.
    auto first = list.begin();
    auto count = static_cast<int64_t>(list.size());
    while (count > 0) {
        const int64_t step = count / 2;
        auto middle = std::next(first, step);
        if (PixelX(middle->right) < x) {
            first = std::next(middle);
            count -= step + 1;
        } else {
            count = step;
        }
    }
    return first;
}

// Null when the view sits in another kind of frame; callers then skip the synchronizing.
CMidiFrame* CMidiViewBase::GetMidiFrame() const
{
    return dynamic_cast<CMidiFrame*>(GetParentFrame());
}

// ---------------------------------------------------------------------------------------------
// Part, track and lines

void CMidiViewBase::SetDisplayedPart(CMidiPart* pPart)
{
    // A per-track view can't show a whole part, so the request becomes one for a track of that
    // part.
    if (m_bPerTrack) {
        ShowPartFirstTrack(pPart);
        return;
    }
    m_pDisplayedPart = pPart;
    UpdateTitle();
    // Comes last, when the new part is already stored and can be read by the other views.
    if (CMidiFrame* pFrame = GetMidiFrame())
        pFrame->SyncMidiViewsOnPartTrackChange(this);
}

// The name comes from the track in a per-track view and from the part otherwise. With nothing
// displayed an empty name is still passed on, so an old title doesn't remain.
void CMidiViewBase::UpdateTitle()
{
    CString strName;
    if (m_bPerTrack && m_pDisplayedTrack != nullptr)
        strName = m_pDisplayedTrack->GetDisplayName(false);
    else if (!m_bPerTrack && m_pDisplayedPart != nullptr)
        strName = m_pDisplayedPart->GetDisplayName(false);
    if (auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(GetDocument()))
        pDocument->SetViewTitle(this, strName);
}

// Selects the track a per-track view starts with when it is switched to a part.
void CMidiViewBase::ShowPartFirstTrack(CMidiPart* pPart)
{
    // ShowTrack returns early for the track already displayed. Clearing the pointer first makes
    // the call below count as a change even if the same track is chosen again.
    m_pDisplayedTrack = nullptr;
    m_pDisplayedPart = pPart;
    UpdateTitle();
    const CMidi* pMidi = GetMidi();
    CMidiTrack* pTrack = nullptr;
    if (pMidi != nullptr && pPart != nullptr && pPart->GetNumTracks(false) > 0) {
        // If the piece has a tempo track, index 0 is passed over and index 1 is used, so a part
        // with a single track leaves no track displayed. Without a tempo track index 0 is taken.
        if (pMidi->GetTempoTrack() == nullptr)
            pTrack = pPart->GetTrack(0);
        else if (pPart->GetNumTracks(false) >= 2)
            pTrack = pPart->GetTrack(1);
    }
    // A per-track view goes through its own setter; the other views only store the track.
    if (auto* pPerTrack = dynamic_cast<CMidiPerTrackView*>(this))
        pPerTrack->SetDisplayedTrack(pTrack);
    else
        ShowTrack(pTrack);
}

// Returns false only when the given track is already displayed, so callers can skip a rebuild. A
// null track counts as a change.
bool CMidiViewBase::ShowTrack(CMidiTrack* pTrack)
{
    if (pTrack != nullptr && pTrack == m_pDisplayedTrack)
        return false;
    // The part follows the track. A null track leaves the displayed part as it was.
    if (pTrack != nullptr)
        m_pDisplayedPart = pTrack->GetPart();
    m_pDisplayedTrack = pTrack;
    UpdateTitle();
    return true;
}

// Asks the piece for the track before or after the displayed one; null at either end and when no
// track is displayed.
CMidiTrack* CMidiViewBase::NeighbourTrack(bool bNext) const
{
    const CMidi* pMidi = GetMidi();
    if (pMidi == nullptr || m_pDisplayedTrack == nullptr)
        return nullptr;
    return bNext ? pMidi->GetNextTrack(m_pDisplayedTrack) : pMidi->GetPrevTrack(m_pDisplayedTrack);
}

// Uses the same lookup as the step itself, so the command is enabled exactly when there is a track
// to go to.
void CMidiViewBase::EnableNeighbourTrack(CCmdUI* pCmdUI, bool bNext) const
{
    pCmdUI->Enable(NeighbourTrack(bNext) != nullptr);
}

// A null hint or a hint of another type gives false, because the dynamic_cast then yields null.
bool CMidiViewBase::IsShownTrackRemoved(CObject* pHint) const
{
    const auto* pRemove = dynamic_cast<const CMidiTrackRemoveHint*>(pHint);
    return pRemove != nullptr && m_pDisplayedTrack != nullptr && pRemove->GetTrack() == m_pDisplayedTrack;
}

// Finds what to show instead of a track about to go: the following track, else the preceding one.
// It must run while the displayed track is still in the piece, since the neighbours are looked up
// from it. The caller has to show the returned track; null means the view has been emptied and its
// frame is due to close.
CMidiTrack* CMidiViewBase::TrackAfterRemoval()
{
    CMidiTrack* pOther = NeighbourTrack(true);
    if (pOther == nullptr)
        pOther = NeighbourTrack(false);
    if (pOther == nullptr) {
        // Destroying the frame now would free this view while the document still walks its
        // views.
        ForgetHover();
        m_lines.clear();
        m_pDisplayedTrack = nullptr;
        m_pDisplayedPart = nullptr;
        CMidiBaseFrame::PostDestroyFrame(GetParentFrame());
    }
    return pOther;
}

// Passes the change on to the other views of the frame. OnInitialUpdate calls the base version
// directly, which leaves those views alone.
void CMidiViewBase::SetTimeType(MidiTimeType nType)
{
    CMidiView::SetTimeType(nType);
    if (CMidiFrame* pFrame = GetMidiFrame())
        pFrame->SyncMidiViewsOnTimeTypeChange(this);
}

// Must run before the shapes in m_lines are destroyed, because both pointers refer to them without
// owning them.
void CMidiViewBase::ForgetHover()
{
    m_pHovered = nullptr;
    m_pPrevHovered = nullptr;
}

// The flag mirrors the running timer, so calling this without a timer does no harm. OnLButtonDown
// tests the same flag before starting one.
void CMidiViewBase::StopAutoScroll()
{
    if (m_bTimer) {
        KillTimer(kAutoScrollTimer);
        m_bTimer = false;
    }
}

// Joins a new shape to the shapes of the notes tied to it, whatever order they are made in. If A
// and C are already drawn and B comes between them, B is linked after A and C after B. Tied
// neighbours go first; in display time the added notes are followed too.
void CMidiViewBase::LinkToChain(CMidiRect* pShape, CMidiNote* pNote)
{
    const bool bDisplay = GetTimeType() == kMidiDisplayTime;
    const auto previous = [bDisplay](const CMidiNote* p) -> CMidiNote* {
        if (p->GetPrevTiedNote() != nullptr)
            return p->GetPrevTiedNote();
        return bDisplay ? p->GetPrevAddedNote() : nullptr;
    };
    const auto next = [bDisplay](const CMidiNote* p) -> CMidiNote* {
        if (p->GetNextTiedNote() != nullptr)
            return p->GetNextTiedNote();
        return bDisplay ? p->GetNextAddedNote() : nullptr;
    };
    // Notes that have no shape in this view are stepped over, and the nearest one that has a shape
    // is used. The test against pNote ends the walk if the chain leads back to its start.
    for (CMidiNote* p = previous(pNote); p != nullptr && p != pNote; p = previous(p)) {
        if (CMidiRect* pPiece = p->GetViewRect(this)) {
            pShape->LinkAfter(pPiece);
            break;
        }
    }
    for (CMidiNote* p = next(pNote); p != nullptr && p != pNote; p = next(p)) {
        if (CMidiRect* pPiece = p->GetViewRect(this)) {
            // The call is made on the later piece, so the order stays earlier to later in both
            // directions.
            pPiece->LinkAfter(pShape);
            break;
        }
    }
}

void CMidiViewBase::OnUpdateHasClipboard(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasMidiClipboardContent());
}

// Needs display time as well as clipboard content, unlike the handler above.
void CMidiViewBase::OnUpdateHasClipboardAndTimeType(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetTimeType() == kMidiDisplayTime && HasMidiClipboardContent());
}

// A negative edit mark means that none is set; pasting then starts at time 0.
int64_t CMidiViewBase::GetPasteTime() const
{
    CMidi* pMidi = GetMidi();
    return pMidi != nullptr ? std::max<int64_t>(0, pMidi->GetEditMarkTime()) : 0;
}

// The old selection is cleared first, so only the object's events stay selected. A null object
// just clears the selection.
void CMidiViewBase::SelectAllOf(CMidiRangeSelectionObject* pObject)
{
    CMidi* pMidi = GetMidi();
    if (pMidi == nullptr)
        return;
    pMidi->UnselectAll(true);
    if (pObject != nullptr)
        pObject->SelectAll(true);
    if (CDocument* pDocument = GetDocument())
        pDocument->UpdateAllViews(nullptr, kHintSelection, nullptr);
}

// Snaps the selected notes of a track, or of a part when no track is given; a track wins if both
// are passed. The work is enclosed by BeginOperation and FinishOperation, so an early exit between
// them would leave the operation open.
void CMidiViewBase::SnapSelectedNotes(CMidiTrack* pTrack, CMidiPart* pPart)
{
    CMidi* pMidi = GetMidi();
    CScoreOperator* pOperator = pMidi != nullptr ? pMidi->GetOperator() : nullptr;
    if (pOperator == nullptr || (pTrack == nullptr && pPart == nullptr))
        return;
    pOperator->BeginOperation(kSnapNotesName);
    const int64_t nGrid = GetSnapGrid();
    CNoteSnapping snapping;
    snapping.SetRoundingMode(CNoteSnapping::kRoundUp);
    // A third of the grid, but at least 1: a grid of 480 gives 160, while a grid of 2 would give 0
    // by integer division.
    snapping.SetTolerance(nGrid < 3 ? 1 : nGrid / 3);
    snapping.SetSelectedOnly(true);
    snapping.SetOperator(pOperator);
    if (pTrack != nullptr) {
        // The part is needed below for the score pages or the instruments, also when only a track
        // was passed.
        pPart = pTrack->GetPart();
        snapping.SnapBeginDuration(pTrack, nGrid, nGrid);
    } else {
        snapping.SnapBeginDuration(pPart, nGrid, nGrid);
    }
    // With notation attached, the score has to be made again from the snapped notes; without it
    // only the instruments are corrected.
    const bool bNotation =
        pTrack != nullptr ? pTrack->GetCorrespondingStaff() != nullptr : pPart->GetCorrespondingPart() != nullptr;
    if (bNotation) {
        if (pTrack != nullptr)
            CMidi2Score::ReconvertTrack(pTrack, pOperator);
        else
            CMidi2Score::ReconvertPart(pPart, pOperator);
        if (pPart != nullptr) {
            pPart->RearrangeScorePages();
            pPart->RearrangeScorePages();
        }
    } else if (pPart != nullptr) {
        pPart->CorrectInstruments(pOperator);
    }
    pOperator->FinishOperation();
    // Comes after the operation is finished. The rebuild hint is needed because the layout still
    // shows the notes at their old times.
    if (CDocument* pDocument = GetDocument())
        pDocument->UpdateAllViews(nullptr, kHintRebuild, nullptr);
}

// Returns false without doing anything when the horizontal flag is missing, so the caller can
// treat the event as a vertical wheel.
bool CMidiViewBase::ScrollHorizontalWheel(uint32_t nFlags, int16_t zDelta)
{
    if ((nFlags & kWheelHorizontal) == 0)
        return false;
    // Only the sign of zDelta counts: a positive value goes left, zero or a negative one goes
    // right.
    const int nStep = GetLineSize().cx * kHorizontalWheelLines;
    OnScrollBy(CSize(zDelta > 0 ? -nStep : nStep, 0), true);
    Repaint();
    return true;
}

// Lays out the displayed part afresh in logical units, one list of measure rectangles for each
// line. Shapes from an earlier call are gone afterwards, so pointers to them must not be kept
// across it. OnUpdate saves the hovered event, not the shape, for this reason.
void CMidiViewBase::GenerateRects()
{
    ForgetHover();
    for (MeasureList& list : m_lines)
        list.clear();
    // The lists have been emptied by now, so a view without a part keeps no shapes of the former
    // one.
    if (m_pDisplayedPart == nullptr)
        return;
    const int nLines = GetLineCount();
    const int nFirst = GetFirstLine();
    m_lines.resize(static_cast<size_t>(std::max(0, nLines)));
    int64_t x = 0;
    for (CMidiSystem* pSystem = m_pDisplayedPart->GetFirstSystem(); pSystem != nullptr;
         pSystem = pSystem->GetNextSystem()) {
        const int64_t nDuration = pSystem->GetMeasureBaseDuration();
        // A multi-measure rest is one system but takes the space of all its measures. With a count
        // of 4 and a base duration of 1920, four rectangles are made at x, x + 1920, x + 3840 and
        // x + 5760, all for the same measure. A count of 0 takes no space.
        for (int nRepeat = 0; nRepeat < pSystem->GetMultiRest(); ++nRepeat) {
            int64_t y = 0;
            // Lists before the first line stay empty, and y starts at 0 for the first line. Code
            // that walks the lists has to skip the empty ones.
            for (int i = std::max(0, nFirst); i < nLines; ++i) {
                const int h = GetLineHeight(i);
                CMidiMeasure* pMeasure = GetMeasureForLine(pSystem, i);
                // A rectangle is added even when the line has no measure here. This keeps the
                // number of measures and their edges equal in the lines, which FirstLine relies
                // on.
                CMidiMeasureRect& shape = m_lines[static_cast<size_t>(i)].emplace_back(pMeasure, this);
                shape.SetRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + nDuration),
                              static_cast<int>(y + h));
                if (pMeasure != nullptr)
                    GenerateMeasureRect(shape, pMeasure, i);
                y += h;
            }
            x += nDuration;
        }
    }
}

// Must follow a change of scale, band or content. If there is neither a part nor a piece, the
// former tick total is kept.
void CMidiViewBase::SetupScrollSizes()
{
    if (m_pDisplayedPart != nullptr)
        m_nTotalTicks = m_pDisplayedPart->GetTotalTicks();
    else if (const CMidi* pMidi = GetMidi())
        m_nTotalTicks = pMidi->GetTotalTicks();
    const CSize total = TotalPixels();
    const int nFirst = GetFirstLine();
    // Rounding up keeps the horizontal step at 1 pixel or more: a scale of 0.1 gives 1. The
    // vertical step is half the first line, so height 100 at scale 0.75 gives 38.
    const CSize line(static_cast<int>(std::ceil(m_fXScale)),
                     static_cast<int>(std::ceil(GetLineHeight(nFirst) * m_fYScale * 0.5)));
    SetScrollSizes(total, line);
    // New sizes can move the scroll position or the end of the content, so the cached picture no
    // longer fits.
    InvalidateCache();
}

// ---------------------------------------------------------------------------------------------
// Zoom and margins

void CMidiViewBase::SetXZoom(double fZoom)
{
    // Requests outside the limits are clamped and not refused, so zooming in at the maximum leaves
    // the scale as it is.
    const double fNew = std::max(m_fXMin, std::min(m_fXMax, fZoom));
    if (fNew != m_fXScale)
        m_bXChanged = true;
    m_fXScale = fNew;
    SetupScrollSizes();
    // The frame is told after the scroll sizes are set, so the other views read values that belong
    // together.
    if (CMidiFrame* pFrame = GetMidiFrame())
        pFrame->SyncMidiViews(this);
}

// Clamps like SetXZoom but neither sets the scroll sizes nor tells the frame. A caller must follow
// it with SetupScrollSizes, as both Zoom methods do.
void CMidiViewBase::SetYZoom(double fZoom)
{
    const double fNew = std::max(m_fYMin, std::min(m_fYMax, fZoom));
    if (fNew != m_fYScale)
        m_bYChanged = true;
    m_fYScale = fNew;
}

void CMidiViewBase::Zoom(double fX, double fY)
{
    // The vertical scale goes first because SetXZoom synchronizes the frame; the other views then
    // already see both new scales.
    SetYZoom(fY);
    SetXZoom(fX);
    SetupScrollSizes();
    Repaint();
}

// Changes the scales and brings the logical position under the given screen point to the middle of
// the event area. Take a band of 80, scroll 100, scale 0.5 and point 380: the tick is 800. At
// scale 1 in an area 600 wide the new scroll is 800 - 300 = 500.
void CMidiViewBase::Zoom(double fX, double fY, CPoint point)
{
    const CPoint scroll = GetScrollPosition();
    // The logical position has to be taken with the old scales, before the two setters below
    // replace them.
    const double fLogicX = (point.x + scroll.x - m_nRulerLeft) / m_fXScale;
    const double fLogicY = (point.y + scroll.y - m_nRulerTop) / m_fYScale;
    SetYZoom(fY);
    SetXZoom(fX);
    SetupScrollSizes();
    const CRect area = EventArea();
    // Uses the scales as clamped, which may differ from the requested ones, so the point is still
    // centred at a limit.
    const int x = Trunc(fLogicX * m_fXScale) - area.Width() / 2;
    const int y = Trunc(fLogicY * m_fYScale) - area.Height() / 2;
    // The thumb position is absolute. Near the start of the content the point can't be centred,
    // and the scroll stays at 0.
    OnHScroll2(kSbThumbTrack, std::max(0, x));
    OnVScroll2(kSbThumbTrack, std::max(0, y));
    if (CMidiFrame* pFrame = GetMidiFrame())
        pFrame->SyncMidiViews(this);
    Repaint();
}

void CMidiViewBase::ZoomIn()
{
    const CRect client = ClientRect();
    Zoom(2 * m_fXScale, 2 * m_fYScale, client.CenterPoint());
}

void CMidiViewBase::ZoomOut()
{
    const CRect client = ClientRect();
    Zoom(0.5 * m_fXScale, 0.5 * m_fYScale, client.CenterPoint());
}

// Chooses the two scales separately so that the rectangle fills the event area; its proportions
// aren't kept. With a client width of 880, a band of 80 and a rectangle of 1600 ticks, the scale
// becomes 0.5.
void CMidiViewBase::ZoomToRect(CRect rect)
{
    const CRect logic = ScreenToLogic(rect);
    const CRect client = ClientRect();
    // A rectangle of less than one unit truncates to 0 and would lead to a division by zero.
    if (logic.Width() <= 0 || logic.Height() <= 0)
        return;
    Zoom(static_cast<double>(client.Width() - m_nRulerLeft) / logic.Width(),
         static_cast<double>(client.Height() - m_nRulerTop) / logic.Height(), rect.CenterPoint());
}

// Turns a wanted height into a new vertical scale, because the lines share one scale. The growth
// is divided by the line's place n, as the lines above it grow too. For the second of two lines of
// height 100 and a wanted 140, the factor is (40 / 2 + 100) / 100 = 1.2, and the lower border
// moves from 200 to 240. The limits aren't applied here; OnLButtonUp does that through Zoom.
void CMidiViewBase::SetLineHeight(int nLine, int nHeight)
{
    const int c = GetLineHeight(nLine);
    if (c == 0)
        return;
    const int n = nLine - GetFirstLine() + 1;
    m_fYScale = ((static_cast<double>(nHeight - c) / n) + c) * m_fYScale / c;
    m_bYChanged = true;
}

// The band never gets smaller than kMinMargin. The flag makes ResizeFonts adapt the time font on
// the next paint.
void CMidiViewBase::SetTopMargin(int nPixels)
{
    SetRulerBands(m_nRulerLeft, nPixels < kMinMargin + 1 ? kMinMargin : nPixels);
    m_bTopChanged = true;
    InvalidateCache();
}

// Also renews the scroll sizes and tells the frame, since the width left for the content changes.
void CMidiViewBase::SetLeftMargin(int nPixels)
{
    SetRulerBands(nPixels < kMinMargin + 1 ? kMinMargin : nPixels, m_nRulerTop);
    m_bLeftChanged = true;
    SetupScrollSizes();
    if (CMidiFrame* pFrame = GetMidiFrame())
        pFrame->SyncMidiViews(this);
}

// ---------------------------------------------------------------------------------------------
// The cached picture

void CMidiViewBase::InvalidateCache(const CRect* pRect)
{
    // Only records what is out of date; nothing is drawn until OnDraw runs. Areas add up to one
    // enclosing rectangle, and no argument means the whole client area.
    const CRect client = ClientRect();
    const QRect rect = pRect != nullptr ? QRect(pRect->left, pRect->top, pRect->Width(), pRect->Height())
                                        : QRect(0, 0, client.Width(), client.Height());
    m_dirty |= rect;
}

// Covers the whole tied chain, because its pieces change their look together. Null is allowed, so
// OnSetCursor can pass the old and the new hover without testing them.
void CMidiViewBase::InvalidateShape(const CMidiRect* pShape)
{
    if (pShape == nullptr)
        return;
    CRect rect = LogicToScreen(pShape->GetTiedLogicRect());
    // Two extra pixels on each side leave room for truncated coordinates and for lines drawn on
    // the edge.
    rect.InflateRect(2, 2);
    InvalidateCache(&rect);
    if (m_hWnd != nullptr)
        InvalidateRect(&rect, false);
}

// For changes of the content: marks the cache dirty and the window too. Where only an overlay
// moves, a plain Invalidate is enough and much cheaper.
void CMidiViewBase::Repaint()
{
    InvalidateCache();
    if (m_hWnd != nullptr)
        Invalidate(false);
}

void CMidiViewBase::OnSize(uint32_t nType, int cx, int cy)
{
    CMidiScrView::OnSize(nType, cx, cy);
    InvalidateCache();
}

// The cached image holds the content at one scroll position, so it goes stale as a whole when that
// moves. A scroll stopped at the end of the range changes nothing and keeps the image.
bool CMidiViewBase::OnScrollBy(CSize sizeScroll, bool bDoScroll)
{
    const CPoint before = GetScrollPosition();
    const bool bResult = CMidiScrView::OnScrollBy(sizeScroll, bDoScroll);
    if (GetScrollPosition() != before)
        InvalidateCache();
    return bResult;
}

// ---------------------------------------------------------------------------------------------
// Painting

void CMidiViewBase::ResizeFonts(CDC* pDC)
{
    // Guards the divisions below against a device that reports no resolution.
    const int nDpi = pDC->GetDpiY() > 0 ? pDC->GetDpiY() : 72;
    const auto resize = [&](CFont& font, int& nCurrent, int h, int nMaxPoints) {
        // The limit is in points and the height in pixels. At 96 dpi a height of 40 is 30 points;
        // with a limit of 12 it becomes 12 * 96 / 72 = 16 pixels.
        if (h * 72 / nDpi > nMaxPoints)
            h = nMaxPoints * nDpi / 72;
        h = std::max(h, 1);
        if (h == nCurrent && font.GetSafeHandle() != nullptr)
            return;
        // An existing font passes on its face and style, and only the size is replaced. The first
        // time the structure is all zero, which leaves the choice to the platform.
        tagLOGFONTA logFont{};
        if (font.GetSafeHandle() != nullptr)
            font.GetLogFont(&logFont);
        font.DeleteObject();
        logFont.lfHeight = h;
        // Width 0 lets the platform pick the width that suits the height.
        logFont.lfWidth = 0;
        font.CreateFontIndirect(&logFont);
        nCurrent = h;
    };
    // A font is touched only when the scale or band it depends on has changed, or when it doesn't
    // exist yet.
    if (m_bYChanged || m_lineFont.GetSafeHandle() == nullptr)
        resize(m_lineFont, m_nLineFontHeight, PixelY(GetHeaderFontHeight()) - 2, m_nLineFontPoints);
    if (m_bTopChanged || m_timeFont.GetSafeHandle() == nullptr)
        resize(m_timeFont, m_nTimeFontHeight, 2 * m_nRulerTop / 3, m_nTimeFontPoints);
}

void CMidiViewBase::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    const CRect client = ClientRect();
    QPainter* pPainter = pDC->GetPainter();
    // Drawing to something other than the widget skips the image and goes straight to the given
    // context.
    const bool bCached = pDC->VQQt_IsWidgetDC() && pPainter != nullptr && client.Width() > 0 && client.Height() > 0;
    if (bCached) {
        const QSize size(client.Width(), client.Height());
        // An image of a new size has no content yet, so the whole of it is marked dirty.
        if (m_cache.size() != size) {
            m_cache = QImage(size, QImage::Format_RGB32);
            m_dirty = QRect(QPoint(0, 0), size);
        }
        if (!m_dirty.isEmpty()) {
            ++m_nCacheRenders;
            CDC cacheDC(this, new QPainter(&m_cache), nullptr);
            const QRect dirty = m_dirty & QRect(QPoint(0, 0), size);
            // QRect's right() and bottom() name the last pixel inside, while the clip rectangle
            // ends one past it; hence the + 1.
            cacheDC.IntersectClipRect(dirty.left(), dirty.top(), dirty.right() + 1, dirty.bottom() + 1);
            cacheDC.GetPainter()->setClipRect(dirty);
            ResizeFonts(&cacheDC);
            cacheDC.SetViewportOrg(m_nRulerLeft, m_nRulerTop);
            DrawInternal(&cacheDC);
            // Cleared only after the drawing, when the image matches the content again.
            m_dirty = QRect();
        }
        pDC->SetViewportOrg(0, 0);
        pPainter->save();
        // The copy must land on the widget's own origin, whatever transform the context had set;
        // save and restore keep that transform for the overlays.
        pPainter->resetTransform();
        pPainter->drawImage(0, 0, m_cache);
        pPainter->restore();
    } else {
        ResizeFonts(pDC);
        pDC->SetViewportOrg(m_nRulerLeft, m_nRulerTop);
        DrawInternal(pDC);
    }
    // From here on things are drawn over the finished picture and not into the cache. They vanish
    // with the next paint unless they are drawn again.
    pDC->SetViewportOrg(0, 0);
    pDC->SelectClipRgn(nullptr);
    if (m_bResizing || m_bRubberBand)
        DrawSelectionRect(pDC, m_ptLastMouse);
    // The frame of a note drag is drawn once for each call of DrawInvertedFrame. The cleared flag
    // makes the next ordinary paint remove it.
    if (m_bPendingFrame) {
        pDC->IntersectClipRect(&m_frameClip);
        pDC->Mac_DragRect(&m_newFrame);
        m_bPendingFrame = false;
    }
    pDC->SelectClipRgn(nullptr);
    if (m_nPlaybackMark >= 0)
        DrawPlaybackMark(m_nPlaybackMark, pDC);
    // ResizeFonts has used these flags by now; they collect the changes up to the next paint.
    m_bLeftChanged = m_bTopChanged = m_bXChanged = m_bYChanged = false;
}

// Paints the full content in layers: background, both headers, the corner, then selection, grid
// and events. The viewport origin is moved before each layer, so the time header scrolls only
// sideways and the line header only up and down.
void CMidiViewBase::DrawInternal(CDC* pDC)
{
    const CRect client = ClientRect();
    const CSize total = TotalPixels();
    const CPoint scroll = GetScrollPosition();
    pDC->SetViewportOrg(0, 0);
    pDC->FillSolidRect(&client, 0xFFFFFF);
    // The coloured area ends with the last line if that lies above the bottom of the window; below
    // it the white background stays.
    const CRect area(m_nRulerLeft, m_nRulerTop, client.right,
                     std::min(client.bottom, m_nRulerTop + total.cy - scroll.y));
    pDC->FillSolidRect(&area, m_crEventArea);
    const CRect lineHeader(0, 0, m_nRulerLeft, client.bottom);
    const CRect timeHeader(0, 0, client.right, m_nRulerTop);
    pDC->FillSolidRect(&lineHeader, 0xFFFFFF);
    pDC->FillSolidRect(&timeHeader, 0xFFFFFF);

    CPen* pOldPen = pDC->SelectObject(&m_framePen);
    const int right = std::max(client.Width(), m_nRulerLeft + total.cx);
    pDC->Rectangle(0, 0, right + 1, m_nRulerTop);
    pDC->Rectangle(0, 0, m_nRulerLeft, m_nRulerTop + total.cy + 1);

    CFont* pOldFont = pDC->SelectObject(&m_timeFont);
    pDC->SetViewportOrg(m_nRulerLeft - scroll.x, 0);
    DrawSysHeaders(pDC);
    pDC->SelectObject(&m_lineFont);
    pDC->SetViewportOrg(0, m_nRulerTop - scroll.y);
    DrawTrHeaders(pDC);
    pDC->SelectObject(pOldFont);

    // Scrolled headers may have run into the corner where the bands meet, so its frame is drawn
    // again over them.
    pDC->SetViewportOrg(0, 0);
    pDC->SelectObject(&m_framePen);
    pDC->Rectangle(0, 0, m_nRulerLeft, m_nRulerTop);
    pDC->SelectObject(pOldPen);

    // Keeps the content out of the ruler bands. The clip is set while the origin is still 0,
    // because its edges are window pixels.
    pDC->IntersectClipRect(m_nRulerLeft, m_nRulerTop, right + 1, m_nRulerTop + total.cy + 1);
    pDC->SetViewportOrg(m_nRulerLeft - scroll.x, m_nRulerTop - scroll.y);
    // Order matters: the selection is a solid fill that would hide grid lines and notes if it came
    // later.
    DrawSelection(pDC);
    DrawNet(pDC);
    DrawMeasuresInternal(pDC);
}

// The edges are in the scrolled coordinates of the time header. A cell too narrow for text gets
// its dividing line but no number.
void CMidiViewBase::DrawSystemHeader(CDC* pDC, CMidiSystem*, int nLeft, int nRight, int nNumber)
{
    pDC->MoveTo(nRight, 0);
    pDC->LineTo(nRight, m_nRulerTop - 1);
    CRect cell(nLeft + 1, 1, nRight - 1, m_nRulerTop - 1);
    if (cell.Width() > 1) {
        CString strNumber;
        strNumber.Format("%d", nNumber);
        pDC->SetBkMode(1);
        pDC->DrawText(strNumber, &cell, 0x25); // centred both ways, single line
    }
}

void CMidiViewBase::DrawSysHeaders(CDC* pDC)
{
    const MeasureList* pLine = FirstLine();
    if (pLine == nullptr)
        return;
    const CPoint scroll = GetScrollPosition();
    const int nVisibleLeft = scroll.x;
    const int nVisibleRight = scroll.x + ClientRect().Width() - m_nRulerLeft;
    // Numbers count from the first measure of the part, so the loop also passes measures that are
    // scrolled out and can't start by bisection.
    int nNumber = 1;
    int nLastLeft = 0;
    int nLastRight = 0;
    CMidiSystem* pLastSystem = nullptr;
    for (const CMidiMeasureRect& measure : *pLine) {
        const int l = PixelX(measure.left);
        const int r = PixelX(measure.right);
        nLastLeft = l;
        nLastRight = r;
        pLastSystem = measure.GetMeasure() != nullptr ? measure.GetMeasure()->GetSystem() : nullptr;
        // Returning here also skips the filler cells below, which would lie still further right.
        if (l > nVisibleRight)
            return;
        if (r >= nVisibleLeft)
            DrawSystemHeader(pDC, pLastSystem, l, r, nNumber);
        ++nNumber;
    }
    const int nWidth = nLastRight - nLastLeft;
    // Guards the loop below, which would never end with a width of 0.
    if (nWidth <= 0)
        return;
    // The header goes on past the last measure in cells of the same width. If that measure spans
    // 300 to 400 and the window ends at 650, cells start at 400, 500 and 600 and go on with the
    // numbering.
    for (int l = nLastRight; l < nVisibleRight; l += nWidth, ++nNumber) {
        if (l + nWidth >= nVisibleLeft)
            DrawSystemHeader(pDC, pLastSystem, l, l + nWidth, nNumber);
    }
}

void CMidiViewBase::DrawTrHeaders(CDC* pDC)
{
    const CPoint scroll = GetScrollPosition();
    const int nVisibleBottom = scroll.y + ClientRect().Height() - m_nRulerTop;
    for (size_t i = static_cast<size_t>(std::max(0, GetFirstLine())); i < m_lines.size(); ++i) {
        if (m_lines[i].empty())
            continue;
        const int top = PixelY(m_lines[i].front().top);
        const int bottom = PixelY(m_lines[i].front().bottom);
        // The lines run from top to bottom, so nothing below this one can be visible.
        if (top > nVisibleBottom)
            break;
        if (bottom >= scroll.y)
            DrawTrackHeader(pDC, top, bottom, static_cast<int>(i));
    }
}

void CMidiViewBase::DrawNet(CDC* pDC)
{
    const CPoint scroll = GetScrollPosition();
    const CRect client = ClientRect();
    const int nVisibleRight = scroll.x + client.Width() - m_nRulerLeft;
    const int nVisibleBottom = scroll.y + client.Height() - m_nRulerTop;
    const CSize total = TotalPixels();

    CPen* pOldPen = pDC->SelectObject(&m_framePen);
    // The position is summed as a double and truncated only for drawing, so fractions lost in one
    // line don't shift the next ones.
    double y = 0;
    for (int i = GetFirstLine(); i < GetLineCount(); ++i) {
        y += GetLineHeight(i) * m_fYScale;
        const int nY = Trunc(y);
        if (nY >= scroll.y) {
            pDC->MoveTo(-1, nY);
            pDC->LineTo(std::max(total.cx, nVisibleRight), nY);
        }
        if (nY > nVisibleBottom)
            break;
    }

    // Draws the beat lines inside a measure and then its right border. The left border comes from
    // the measure before it.
    const auto drawMeasure = [&](int l, int r, int64_t nBeat) {
        pDC->SelectObject(&m_beatPen);
        // A beat of 0, as for a measure without a system, would keep the loop below from ending.
        if (nBeat > 0) {
            for (int k = 1;; ++k) {
                // Worked out from k each time, so rounding doesn't add up. For a beat of 480,
                // scale 0.1 and edges 0 to 192, lines fall on 48, 96 and 144; 192 is left to the
                // border.
                const int x = l + Trunc(static_cast<double>(k) * static_cast<double>(nBeat) * m_fXScale);
                if (x >= r)
                    break;
                pDC->MoveTo(x, 0);
                pDC->LineTo(x, total.cy);
            }
        }
        pDC->SelectObject(&m_measurePen);
        pDC->MoveTo(r, 0);
        pDC->LineTo(r, total.cy);
    };
    if (const MeasureList* pLine = FirstLine()) {
        int nLastLeft = 0;
        int nLastRight = 0;
        int64_t nLastBeat = 0;
        // Starts at the first measure that reaches into the window, which keeps painting fast in a
        // long part.
        for (auto it = FirstVisibleMeasure(*pLine, scroll.x); it != pLine->end(); ++it) {
            const int l = PixelX(it->left);
            if (l > nVisibleRight)
                break;
            const int r = PixelX(it->right);
            const CMidiMeasure* pMeasure = it->GetMeasure();
            const int64_t nBeat =
                pMeasure != nullptr && pMeasure->GetSystem() != nullptr ? pMeasure->GetSystem()->GetBeatDuration() : 0;
            drawMeasure(l, r, nBeat);
        }
        // Taken from the last measure itself, as the loop above may have stopped early or not run
        // at all.
        if (!pLine->empty()) {
            nLastLeft = PixelX(pLine->back().left);
            nLastRight = PixelX(pLine->back().right);
            const CMidiMeasure* pMeasure = pLine->back().GetMeasure();
            nLastBeat =
                pMeasure != nullptr && pMeasure->GetSystem() != nullptr ? pMeasure->GetSystem()->GetBeatDuration() : 0;
        }
        const int nWidth = nLastRight - nLastLeft;
        if (nWidth > 0) {
            for (int l = std::max(nLastRight, scroll.x - nWidth); l <= nVisibleRight; l += nWidth)
                if (l >= nLastRight)
                    drawMeasure(l, l + nWidth, nLastBeat);
        }
    }

    // A negative time means no mark is set. The line is drawn last and lies over the grid.
    if (const CMidi* pMidi = GetMidi(); pMidi != nullptr && pMidi->GetEditMarkTime() >= 0) {
        pDC->SelectObject(&m_editPen);
        const int x = PixelX(pMidi->GetEditMarkTime());
        pDC->MoveTo(x, 0);
        pDC->LineTo(x, total.cy);
    }
    pDC->SelectObject(pOldPen);
}

// Fills the selected measures, or the selected stretch of a measure, behind the grid and notes.
void CMidiViewBase::DrawSelection(CDC* pDC)
{
    const CPoint scroll = GetScrollPosition();
    const int nVisibleRight = scroll.x + ClientRect().Width() - m_nRulerLeft;
    for (size_t i = static_cast<size_t>(std::max(0, GetFirstLine())); i < m_lines.size(); ++i) {
        for (auto it = FirstVisibleMeasure(m_lines[i], scroll.x); it != m_lines[i].end(); ++it) {
            if (PixelX(it->left) > nVisibleRight)
                break;
            const CMidiMeasure* pMeasure = it->GetMeasure();
            if (pMeasure == nullptr || !pMeasure->IsSelected())
                continue;
            const int64_t nStart = pMeasure->GetRangeStart();
            const int64_t nEnd = pMeasure->GetRangeEnd();
            // The range counts from the start of the measure, and a negative end means no limit on
            // that side. With a left edge of 1920 and a range of 480 to 960, ticks 2400 to 2880
            // are filled.
            const int l = PixelX(nStart >= 0 ? it->left + nStart : it->left);
            const int r = PixelX(nEnd >= 0 ? it->left + nEnd : it->right);
            const CRect rect(l, PixelY(it->top), r, PixelY(it->bottom));
            pDC->FillSolidRect(&rect, kSelectionColor);
        }
    }
}

void CMidiViewBase::DrawMeasuresInternal(CDC* pDC)
{
    const CPoint scroll = GetScrollPosition();
    const int nVisibleRight = scroll.x + ClientRect().Width() - m_nRulerLeft;
    for (size_t i = static_cast<size_t>(std::max(0, GetFirstLine())); i < m_lines.size(); ++i) {
        for (auto it = FirstVisibleMeasure(m_lines[i], scroll.x); it != m_lines[i].end(); ++it) {
            if (PixelX(it->left) > nVisibleRight)
                break;
            // The iterators are const because FirstVisibleMeasure takes a const list, while Draw
            // isn't a const method.
            const_cast<CMidiMeasureRect&>(*it).Draw(pDC, m_fXScale, m_fYScale);
        }
    }
}

// Shows the current drag: a rubber band, or a line where the dragged border would be.
void CMidiViewBase::DrawSelectionRect(CDC* pDC, CPoint point)
{
    const CSize o = GetScrollOutside(point);
    const CRect client = ClientRect();
    // A border line runs across the ruler bands too, so only the rubber band is kept inside the
    // event area.
    if (!m_bResizing)
        pDC->IntersectClipRect(m_nRulerLeft, m_nRulerTop, client.right, client.bottom);
    CPen pen(kPenSolid, 0, kDragColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    if (m_bRubberBand) {
        CRect band(m_ptPress.x - o.cx, m_ptPress.y - o.cy, point.x - o.cx, point.y - o.cy);
        band.NormalizeRect();
        pDC->Mac_DragRect(&band);
    } else if (m_nRowBorder >= 0) {
        // Border 0 is the edge of the ruler band, which doesn't scroll, so the scroll correction
        // applies only from border 1 on. The column case below works the same way.
        const int y = m_nRowBorder >= 1 ? point.y - o.cy : point.y;
        pDC->MoveTo(0, y);
        pDC->LineTo(client.right, y);
    } else if (m_nColumnBorder >= 0) {
        const int x = m_nColumnBorder >= 1 ? point.x - o.cx : point.x;
        pDC->MoveTo(x, 0);
        pDC->LineTo(x, client.bottom);
    }
    pDC->SelectObject(pOldPen);
}

// Only stores the frame; OnDraw paints it. The repaint from the cache takes the old frame away, so
// no separate erasing is needed.
void CMidiViewBase::DrawInvertedFrame(const CRect& oldFrame, const CRect& newFrame, const CRect& clip, CSize offset)
{
    m_oldFrame = oldFrame;
    m_newFrame = newFrame;
    m_frameClip = clip;
    m_frameOffset = offset;
    if (offset.cx != 0 || offset.cy != 0) {
        // Scrolling moves the content by the offset, so the frame is moved the opposite way to
        // stay on the same notes.
        OnScrollBy(offset, true);
        m_newFrame.OffsetRect(-offset.cx, -offset.cy);
    }
    m_bPendingFrame = true;
    if (m_hWnd != nullptr)
        Invalidate(false);
}

// Takes logical rectangles. They are converted with the scroll position before the scroll, because
// DrawInvertedFrame adds the shift itself.
void CMidiViewBase::DrawInvertedZoomedFrame(const CRect& oldFrame, const CRect& newFrame, CSize offset)
{
    const CRect oldPixels = oldFrame.IsRectEmpty() ? CRect() : LogicToScreen(oldFrame);
    DrawInvertedFrame(oldPixels, LogicToScreen(newFrame), EventArea(), offset);
}

// Finds the logical rectangle of the whole tied chain of the dragged event. The hovered shape is
// usually the right one and saves the search through the measures; the result is empty if the
// event has no shape here.
CRect CMidiViewBase::GetDraggedChainFrame() const
{
    const CMidiTrackEvent* pEvent = m_drag.pEvent;
    if (pEvent == nullptr)
        return CRect();
    if (m_pHovered != nullptr && m_pHovered->GetEvent() == pEvent)
        return m_pHovered->GetTiedLogicRect();
    for (const MeasureList& line : m_lines) {
        for (const CMidiMeasureRect& measure : line) {
            for (CMidiRect* pShape : measure.GetShapes()) {
                if (pShape->GetEvent() == pEvent)
                    return pShape->GetTiedLogicRect();
            }
        }
    }
    return CRect();
}

void CMidiViewBase::DrawNoteDragFrame(int64_t nPrevious, CSize offset)
{
    const CRect chain = GetDraggedChainFrame();
    if (chain.IsRectEmpty())
        return;
    // The frame of the chain with the dragged edge, or the whole chain, at a time.
    const auto frameAt = [&](int64_t nTime) {
        CRect frame = chain;
        // Times have 64 bits and rectangle edges are ints, so the value is limited before the
        // cast.
        const int x = static_cast<int>(std::clamp<int64_t>(nTime, INT_MIN, INT_MAX));
        // For a chain from 960 to 1440 and a time of 1200, a start drag gives 1200 to 1440, a
        // duration drag 960 to 1200, and a move 1200 to 1680.
        if (m_drag.nKind == kDragStartTime)
            frame.left = x;
        else if (m_drag.nKind == kDragDuration)
            frame.right = x;
        else
            frame.OffsetRect(x - chain.left, 0);
        // Puts the edges in order if the dragged one has passed the other.
        frame.NormalizeRect();
        return frame;
    };
    // On the first move no frame has been shown yet, so the old one is passed as empty.
    DrawInvertedZoomedFrame(m_bFirstMove ? CRect() : frameAt(nPrevious), frameAt(m_drag.nValue), offset);
}

void CMidiViewBase::DrawPlaybackMark(int64_t nTime, CDC* pDC)
{
    if (pDC == nullptr)
        return;
    const CRect client = ClientRect();
    const CSize total = TotalPixels();
    const int x = LogicToScreen(CPoint(static_cast<int>(nTime), 0)).x;
    // The mark is left out over the line header, outside the window and past the end of the
    // content.
    if (x < client.left || x >= client.right || x <= m_nRulerLeft || x > m_nRulerLeft + total.cx)
        return;
    CPen* pOldPen = pDC->SelectObject(&m_playPen);
    pDC->MoveTo(x, 0);
    pDC->LineTo(x, m_nRulerTop + std::min(total.cy, client.Height()) - 1);
    pDC->SelectObject(pOldPen);
}

// Shows the text at the last mouse position, which OnMouseMove keeps up to date. An empty text
// hides the tip.
void CMidiViewBase::PopupToolTip(const CString& strText, bool)
{
    if (m_hWnd == nullptr)
        return;
    const QPoint global = m_hWnd->mapToGlobal(QPoint(m_ptLastMouse.x, m_ptLastMouse.y));
    if (strText.IsEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(global, QString::fromUtf8(strText.GetString()), m_hWnd);
}

// The base has no text, which makes PopupToolTip hide the tip.
CString CMidiViewBase::GetToolTipForRect(CMidiRect*) const
{
    return CString();
}

// ---------------------------------------------------------------------------------------------
// Playback and edit marks

void CMidiViewBase::ScrollToTime(int64_t nTime, bool bForward, int nKind, int nMargin)
{
    // Kind 1 turns a page: the time goes to the left edge when moving forward and to the right
    // edge when moving back. Kind 2 keeps it nMargin inside the edge it is heading for. With right
    // edge 1000, band 80, margin 100 and x = 5000, the scrolls are 5000 and 4080 for kind 1, 4180
    // and 4900 for kind 2. Other kinds do nothing.
    const double x = static_cast<double>(nTime) * m_fXScale;
    const CRect client = ClientRect();
    double fScroll = 0;
    switch (nKind) {
    case 1:
        fScroll = bForward ? x : x - client.right + m_nRulerLeft;
        break;
    case 2:
        fScroll = bForward ? x - client.right + m_nRulerLeft + nMargin : x - nMargin;
        break;
    default:
        return;
    }
    OnHScroll2(kSbThumbTrack, std::max(0, Trunc(fScroll)));
    Repaint();
    // Paints at once, so the scrolled picture shows without waiting for the next paint event.
    if (m_hWnd != nullptr)
        UpdateWindow();
    if (CMidiFrame* pFrame = GetMidiFrame())
        pFrame->SyncMidiViews(this);
}

void CMidiViewBase::RedrawPlaybackMark(int64_t nTime, bool bForward, int nKind)
{
    const CRect client = ClientRect();
    // Scrolls only when the mark would leave the visible area, with a tenth of the window as
    // margin. A negative time stands for no mark and never scrolls.
    if (nTime >= 0 && nKind != 0) {
        const int x = LogicToScreen(CPoint(static_cast<int>(nTime), 0)).x;
        if (x >= client.right || x < client.left + m_nRulerLeft)
            ScrollToTime(nTime, bForward, nKind, client.right / 10);
    }
    // The mark is an overlay: the next paint draws it at its new place only.
    m_nPlaybackMark = nTime;
    if (m_hWnd != nullptr)
        Invalidate(false);
}

// Snaps the time and stores it in the piece, where GetPasteTime reads it. The other MIDI views are
// told by a hint, while this view repaints itself.
void CMidiViewBase::SetEditMark(int64_t nTime)
{
    if (CMidi* pMidi = GetMidi())
        pMidi->SetEditMarkTime(SnapNote(nTime, 0));
    if (auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(GetDocument()))
        pDocument->UpdateMidiViews(this, kHintEditMark, nullptr);
    Repaint();
}

void CMidiViewBase::CallFrameSyncronize()
{
    if (CMidiFrame* pFrame = GetMidiFrame())
        pFrame->SyncMidiViews(this);
}

// ---------------------------------------------------------------------------------------------
// Selection and edits

void CMidiViewBase::SelectRect(CRect rect)
{
    // Moves the screen rectangle into scaled content pixels, the units in which the shapes are
    // compared below.
    const CPoint scroll = GetScrollPosition();
    rect.OffsetRect(scroll.x - m_nRulerLeft, scroll.y - m_nRulerTop);
    // -1 stands for nothing hit so far.
    int64_t nEarliest = -1;
    for (size_t i = static_cast<size_t>(std::max(0, GetFirstLine())); i < m_lines.size(); ++i) {
        if (m_lines[i].empty())
            continue;
        const int top = PixelY(m_lines[i].front().top);
        const int bottom = PixelY(m_lines[i].front().bottom);
        if (top > rect.bottom)
            break;
        if (bottom < rect.top)
            continue;
        for (const CMidiMeasureRect& measure : m_lines[i]) {
            for (CMidiRect* pShape : measure.GetShapes()) {
                CMidiTrackEvent* pEvent = pShape->GetEvent();
                if (pEvent == nullptr)
                    continue;
                // The test uses the rectangle of the whole tied chain, so touching one piece also
                // selects the others.
                const CRect tied = pShape->GetTiedLogicRect();
                const CRect pixels(PixelX(tied.left), PixelY(tied.top), PixelX(tied.right), PixelY(tied.bottom));
                CRect meet;
                if (!meet.IntersectRect(&pixels, &rect))
                    continue;
                // Adds to the selection; events already selected stay so.
                pEvent->Select();
                const int64_t t = pEvent->GetAbsTime(GetTimeType());
                if (nEarliest < 0 || t < nEarliest)
                    nEarliest = t;
            }
        }
    }
    // The edit mark goes to the earliest event hit, or to the left edge of the rectangle if it
    // caught none.
    const int64_t t = nEarliest >= 0 ? nEarliest : std::max<int64_t>(0, Trunc(rect.left / m_fXScale));
    SetEditMark(t);
}

// Applies a finished drag through the operator and returns whether anything changed. The caller
// has to finish the operation, and after true it must not use the event any more, because a
// reconversion may have replaced it.
bool CMidiViewBase::HandleUserOperation(CMidiTrackEvent* pEvent, uint32_t nOperation, int64_t nValue)
{
    if (pEvent == nullptr)
        return false;
    auto* pNote = dynamic_cast<CMidiNote*>(pEvent);
    if (pNote != nullptr) {
        // Time and length belong to the tied chain as a whole, so the change is made on its first
        // note.
        pNote = pNote->GetFirstTiedNote();
        pEvent = pNote;
    }
    CMidiTrack* pTrack = pEvent->GetTrack();
    const bool bStaff = pTrack != nullptr && pTrack->GetCorrespondingStaff() != nullptr;
    CMidi* pMidi = GetMidi();
    CScoreOperator* pOperator = pMidi != nullptr ? pMidi->GetOperator() : nullptr;
    if (pOperator == nullptr)
        return false;
    const MidiTimeType nType = GetTimeType();
    // Start and length are read before any change, since the cases below work out the new values
    // from the old ones.
    const int64_t t = pEvent->GetAbsTime(nType);
    const int64_t d = pNote != nullptr ? pNote->GetTotalDuration(nType) : 0;
    bool bChanged = false;
    switch (nOperation) {
    case kOperationStartTime:
        if (nValue != t) {
            // The end stays in place. A note at 960 with length 480 dragged to 1200 gets the
            // length 960 + 480 - 1200 = 240.
            pEvent->OpChangeTime(pOperator, nValue);
            if (pNote != nullptr)
                pNote->OpChangeDuration(pOperator, t + d - nValue);
            bChanged = true;
        }
        break;
    case kOperationDuration:
        // Here nValue is the new end time and not a length: 1680 for a note starting at 960 gives
        // 720. Events that aren't notes have no length and are left alone.
        if (pNote != nullptr && t + d != nValue) {
            pNote->OpChangeDuration(pOperator, nValue - t);
            bChanged = true;
        }
        break;
    case kOperationMove:
        if (nValue != t) {
            pEvent->OpChangeTime(pOperator, nValue);
            // Sets the old length again, so that a move keeps it.
            if (pNote != nullptr)
                pNote->OpChangeDuration(pOperator, d);
            bChanged = true;
        }
        break;
    default:
        break;
    }
    if (bChanged) {
        // Reconverting a staff's track makes its events anew: the moved event is gone after it.
        if (bStaff)
            CMidi2Score::ReconvertTrack(pTrack, pOperator);
        else
            pEvent->RepairInstrumentsAfterMove(pOperator);
        // Goes by way of the track, since the event may not exist any longer.
        if (CMidiPart* pPart = pTrack != nullptr ? pTrack->GetPart() : nullptr)
            pPart->RearrangeScorePages();
    }
    return bChanged;
}

// Copies the drag data and sets the start state. It doesn't open an operation, though EndNoteDrag
// will finish one, so the caller has to begin it.
void CMidiViewBase::StartNoteDrag(const NoteDrag& drag, CPoint press)
{
    m_drag = drag;
    m_drag.bActive = true;
    m_ptPress = press;
    m_ptCurrent = press;
    m_bFirstMove = true;
}

// Ends a drag that StartNoteDrag began, applies its last value and rebuilds the views.
void CMidiViewBase::EndNoteDrag()
{
    CMidi* pMidi = GetMidi();
    CScoreOperator* pOperator = pMidi != nullptr ? pMidi->GetOperator() : nullptr;
    CMidiTrackEvent* pEvent = m_drag.pEvent;
    if (pEvent != nullptr && m_drag.nKind != 0 && pMidi != nullptr) {
        pMidi->UnselectAll(true);
        const bool bChanged = HandleUserOperation(pEvent, static_cast<uint32_t>(m_drag.nKind), m_drag.nValue);
        if (pOperator != nullptr)
            pOperator->FinishOperation();
        // A drag without effect counts as a click: the event is selected and the edit mark goes to
        // its time. The event may be used here because nothing was reconverted.
        if (!bChanged) {
            pEvent->Select();
            SetEditMark(pEvent->GetAbsTime(GetTimeType()));
        }
    } else if (pOperator != nullptr) {
        // A drag without an event changes nothing; the operation its starter began still ends.
        pOperator->FinishOperation();
    }
    // The drag data holds pointers into the track, so it is cleared before the views rebuild.
    ClearNoteDrag();
    if (CDocument* pDocument = GetDocument())
        pDocument->UpdateAllViews(nullptr, kHintRebuild, nullptr);
}

// Takes a logical time and updates the value of the drag. A time beyond the limit is ignored and
// the last valid one stays: with a limit of 1440, dragging a note's start to 1500 changes nothing.
// The end of a note must in turn stay after its limit.
void CMidiViewBase::DragTime(int64_t x)
{
    if (m_drag.nKind == kDragStartTime) {
        const int64_t t = std::max<int64_t>(0, SnapNote(x, m_drag.nAnchor));
        // Events that aren't notes have no end to run into, so only the lower bound of 0 applies.
        if (m_drag.pNote == nullptr || t < m_drag.nLimit)
            m_drag.nValue = t;
    } else if (m_drag.nKind == kDragDuration) {
        const int64_t t = SnapNote(x, m_drag.nAnchor);
        if (t > m_drag.nLimit)
            m_drag.nValue = t;
    }
}

void CMidiViewBase::NoteChangedByDrag()
{
    if (CMidiMeasure* pMeasure = m_drag.pNote != nullptr ? m_drag.pNote->GetMeasure() : nullptr) {
        // The measure is calculated afresh before the hint goes out, because the views build their
        // shapes from it.
        pMeasure->MarkForRecalculation(false);
        pMeasure->RecalculateAll(true);
    }
    if (CDocument* pDocument = GetDocument())
        pDocument->UpdateAllViews(nullptr, kHintRebuild, nullptr);
}

// Takes off the distance between the mouse and the grabbed point, so the event doesn't jump to the
// mouse. With an offset of 12 and the mouse at 400, the time at 388 is used. The result is snapped
// and never below 0.
int64_t CMidiViewBase::GrabbedTime(CPoint at) const
{
    const CPoint grabbed(at.x - m_drag.grabOffset.x, at.y - m_drag.grabOffset.y);
    return std::max<int64_t>(0, SnapNote(ScreenToLogic(grabbed).x, m_drag.nAnchor));
}

// Gives the point corrected by the scroll step that GetScrollOutside suggests; it doesn't scroll
// itself.
CPoint CMidiViewBase::DragPoint(CPoint point) const
{
    const CSize outside = GetScrollOutside(point);
    return CPoint(point.x - outside.cx, point.y - outside.cy);
}

void CMidiViewBase::ClearNoteDrag()
{
    m_drag = NoteDrag();
    ReleaseCapture();
}

// ---------------------------------------------------------------------------------------------
// Commands

void CMidiViewBase::UndoOrRedo(bool bUndo)
{
    UndoOrRedoDocument(GetDocument(), bUndo);
}

void CMidiViewBase::OnEditUndo()
{
    UndoOrRedo(true);
}

void CMidiViewBase::OnEditRedo()
{
    UndoOrRedo(false);
}

// Opens the drop-down of the toolbar's undo button for this view. Nothing happens if the main
// window isn't a CMainFrame.
void CMidiViewBase::OnEditUndoNarrow()
{
    if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pMainFrame->OnToolbarDropDown(cmd::kEditUndo, this);
}

void CMidiViewBase::OnEditRedoNarrow()
{
    if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pMainFrame->OnToolbarDropDown(cmd::kEditRedo, this);
}

void CMidiViewBase::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanUndoOrRedoDocument(GetDocument(), true));
}

void CMidiViewBase::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanUndoOrRedoDocument(GetDocument(), false));
}

void CMidiViewBase::OnZoom()
{
    // Switches zoom mode on or off. The former mode is stored first so that leaving can bring it
    // back.
    CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
    if (pPalettes == nullptr)
        return;
    const auto nMask = static_cast<int>(CEMFPalettes::kModeMask);
    if ((pPalettes->m_nFlags & CEMFPalettes::kFlagZoom) == 0) {
        pPalettes->StoreMode();
        pPalettes->Flags(nMask, static_cast<int>(CEMFPalettes::kFlagZoom));
    } else {
        pPalettes->RestoreMode();
        // If the stored mode was zoom as well, restoring it would never leave zoom mode, so the
        // arrow is set.
        if ((pPalettes->m_nFlags & CEMFPalettes::kFlagZoom) != 0)
            pPalettes->Flags(nMask, static_cast<int>(CEMFPalettes::kFlagArrow));
    }
    pPalettes->RedrawCursor(false, false, false);
    // Renews the cursor and the hover state at once, without waiting for a mouse move.
    OnSetCursor(this, kHitClient, 0);
    if (CDocument* pDocument = GetDocument())
        pDocument->UpdateAllViews(nullptr, kHintRebuild, nullptr);
}

void CMidiViewBase::OnUpdateZoom(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(true);
    pCmdUI->SetRadio(IsZoomMode());
}

// The flag is static and so shared by the views, but only this view takes its mark away here.
void CMidiViewBase::OnShuttleOn()
{
    m_bShuttle = !m_bShuttle;
    if (!m_bShuttle && m_nPlaybackMark >= 0) {
        m_nPlaybackMark = -1;
        if (m_hWnd != nullptr)
            Invalidate(false);
    }
}

void CMidiViewBase::OnUpdateShuttleOn(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bShuttle ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// Mouse

CSize CMidiViewBase::GetScrollOutside(CPoint point) const
{
    // Works out how far to scroll for a point outside the event area: half the distance, bounded
    // by what is left to scroll. With a right edge of 1000, x = 1060 gives 30, but 10 if only 10
    // pixels remain. A point outside sideways gives no vertical part, so a corner scrolls
    // horizontally only. Leftward and upward steps are negative.
    const CRect area = EventArea();
    const CPoint scroll = GetScrollPosition();
    const CSize limit = GetScrollRangeSize();
    if (point.x <= area.left) {
        return CSize(scroll.x > 0 ? std::max((point.x - area.left) / 2, -scroll.x) : 0, 0);
    }
    if (point.x >= area.right) {
        if (scroll.x < limit.cx)
            return CSize(std::min((point.x - area.right) / 2, limit.cx - scroll.x), 0);
        return CSize(0, 0);
    }
    if (point.y <= area.top)
        return CSize(0, scroll.y > 0 ? std::max((point.y - area.top) / 2, -scroll.y) : 0);
    if (point.y >= area.bottom && scroll.y < limit.cy)
        return CSize(0, std::min((point.y - area.bottom) / 2, limit.cy - scroll.y));
    return CSize(0, 0);
}

// Chooses the kind of drag in a fixed order: zoom band, border resize, shuttle, selection band.
// The border numbers were set by OnSetCursor while the mouse was hovering. With the shuttle on, a
// press right of the line header goes to it, so selecting by a band needs the shuttle off.
void CMidiViewBase::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    m_ptPress = m_ptCurrent = point;
    const CRect area = EventArea();
    const bool bInArea = point.x > area.left && point.y > area.top;
    if (IsZoomMode()) {
        if (bInArea) {
            m_bRubberBand = m_bFirstMove = true;
            SetCapture();
        }
    } else if (m_nRowBorder >= 0 || m_nColumnBorder >= 0) {
        m_bResizing = m_bFirstMove = true;
        SetCapture();
    } else if (m_bShuttle && point.x > m_nRulerLeft) {
        CMidi* pMidi = GetMidi();
        // The shuttle doesn't start while the jukebox is playing.
        if (pMidi != nullptr && !CJukebox::IsPlaying()) {
            // Ordinary playback has to stop before shuttle playback starts; one already in shuttle
            // mode is kept and only moved.
            if (!pMidi->IsShuttle()) {
                pMidi->StopPlayback();
                pMidi->StartShuttlePlayback();
            }
            if (IMidiState* pState = pMidi->GetState())
                pState->JumpToScoreTime(std::max(0, ScreenToLogic(point).x));
            m_bShuttleDragging = true;
            SetCapture();
        }
    } else if (bInArea && GetTimeType() == kMidiDisplayTime) {
        m_bRubberBand = m_bFirstMove = true;
        SetCapture();
    }
    CMidiScrView::OnLButtonDown(nFlags, point);
    // Border drags are left out, because they don't scroll the view.
    if (IsDragging() && m_nRowBorder < 0 && m_nColumnBorder < 0 && !m_bTimer) {
        // A drag that rests outside the area keeps scrolling.
        SetTimer(kAutoScrollTimer, kAutoScrollPeriod, nullptr);
        m_bTimer = true;
    }
}

int CMidiViewBase::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (CMidiScrView::OnCreate(lpCreateStruct) != 0)
        return -1;
    CFrameWnd* pFrame = GetParentFrame();
    // The status bar belongs to the frame, so it is made only if the frame has none yet.
    if (pFrame != nullptr && pFrame->MacGetStatusBar() == nullptr) {
        if (CStatusBarMac* pBar = pFrame->MacCreateStatusBar(kStatusPanes)) {
            // Pane 0 keeps its own size. Panes 1 to 4 get 100, 5 to 9 get 0 and the rest 30.
            for (int i = 1; i < kStatusPanes; ++i)
                pBar->SetPaneSize(i, i <= 4 ? 100 : (i <= 9 ? 0 : 30));
        }
    }
    return 0;
}

void CMidiViewBase::OnMouseMove(uint32_t nFlags, CPoint point)
{
    // The overlays follow the mouse, so the window is repainted on each move; the cache is not
    // marked and is simply copied again.
    if (m_hWnd != nullptr)
        Invalidate(false);
    // Stored before anything else, because OnDraw, OnSetCursor and the tooltip read the position
    // from here.
    m_ptLastMouse = point;
    if (m_pDisplayedPart != nullptr) {
        CFrameWnd* pFrame = GetParentFrame();
        if (CStatusBarMac* pBar = pFrame != nullptr ? pFrame->MacGetStatusBar() : nullptr) {
            const int64_t nTick = std::max(0, ScreenToLogic(point).x);
            pBar->SetPaneText(kTimePane, m_pDisplayedPart->GetStringForTime(nTick).GetString());
        }
    }
    if (m_bResizing || m_bRubberBand) {
        const CSize o = GetScrollOutside(point);
        if (m_bRubberBand && (o.cx != 0 || o.cy != 0)) {
            OnScrollBy(o, true);
            UpdateWindow();
        }
        if (m_bResizing && ((m_nRowBorder >= 1) || (m_nColumnBorder >= 1))) {
            point.x -= o.cx;
            point.y -= o.cy;
        }
        // From now on the press counts as a real drag; OnLButtonUp treats a zoom band that never
        // moved as a click.
        m_bFirstMove = false;
        m_ptCurrent = point;
    } else if (m_bShuttleDragging) {
        const CSize o = GetScrollOutside(point);
        if (o.cx != 0 || o.cy != 0)
            OnScrollBy(o, true);
        // The view has just scrolled by this step, so the point is moved back by it before it is
        // turned into a time.
        point.x -= o.cx;
        point.y -= o.cy;
        CMidi* pMidi = GetMidi();
        if (pMidi != nullptr && pMidi->IsShuttle() && pMidi->GetState() != nullptr)
            pMidi->GetState()->ShuttleTo(std::max(0, ScreenToLogic(point).x));
    }
    CMidiScrView::OnMouseMove(nFlags, point);
}

// Keeps a drag scrolling when the mouse rests outside the event area and sends no moves: the
// current cursor position is fed to OnMouseMove again. Inside the area nothing is done.
void CMidiViewBase::OnTimer(uint64_t nIDEvent)
{
    if (nIDEvent != kAutoScrollTimer) {
        CMidiScrView::OnTimer(nIDEvent);
        return;
    }
    tagPOINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const CPoint point(cursor.x, cursor.y);
    const CSize o = GetScrollOutside(point);
    if (o.cx != 0 || o.cy != 0)
        OnMouseMove(0, point);
}

// A click in a ruler band zooms one direction only: in the time header just the width, in the line
// header just the height. The other coordinate is set to the middle of the area. A click in the
// corner changes neither scale.
void CMidiViewBase::ZoomClick(CPoint point, double fFactor)
{
    const CRect area = EventArea();
    const CPoint centre = area.CenterPoint();
    double fX = m_fXScale;
    double fY = m_fYScale;
    if (point.y < m_nRulerTop)
        point.y = centre.y;
    else
        fY *= fFactor;
    if (point.x < m_nRulerLeft)
        point.x = centre.x;
    else
        fX *= fFactor;
    Zoom(fX, fY, point);
}

void CMidiViewBase::OnLButtonUp(uint32_t nFlags, CPoint point)
{
    // Stopped first, so no timer event can continue the drag that ends here.
    StopAutoScroll();
    const int f = GetFirstLine();
    // The border cases below write the scales directly, so the old values are kept to be put back
    // before Zoom applies the new ones.
    const double fSavedX = m_fXScale;
    const double fSavedY = m_fYScale;
    CRect r(m_ptPress.x, m_ptPress.y, m_ptCurrent.x, m_ptCurrent.y);
    r.NormalizeRect();
    const bool bZoomMode = IsZoomMode();
    // In zoom mode a click, or a band too small to be meant, zooms by a fixed step and not to the
    // rectangle.
    if (bZoomMode && (!m_bRubberBand || m_bFirstMove || r.Width() < kMinBand || r.Height() < kMinBand)) {
        ZoomClick(point, kZoomStep);
    } else if ((m_bResizing && (m_nRowBorder >= 0 || m_nColumnBorder >= 0)) || m_bRubberBand) {
        const CSize d(point.x - m_ptPress.x, point.y - m_ptPress.y);
        if (m_bRubberBand) {
            if (bZoomMode) {
                ZoomToRect(r);
            } else if (GetTimeType() == kMidiDisplayTime) {
                SelectRect(r);
                if (CDocument* pDocument = GetDocument())
                    pDocument->UpdateAllViews(nullptr, kHintSelection, nullptr);
            }
        } else if (m_nRowBorder == 0) {
            // Only the band changes here, not the scale. Clearing m_bResizing skips the rescaling
            // further down.
            SetTopMargin(m_nRulerTop + d.cy);
            Repaint();
            m_bResizing = false;
        } else if (m_nRowBorder >= 1) {
            // Border 1 is the lower edge of the first line, hence the - 1.
            const int nLine = f + m_nRowBorder - 1;
            SetLineHeight(nLine, GetLineHeight(nLine) + Trunc(d.cy / m_fYScale));
        } else if (m_nColumnBorder == 0) {
            SetLeftMargin(m_nRulerLeft + d.cx);
            Repaint();
            m_bResizing = false;
        } else if (const MeasureList* pLine = FirstLine();
                   pLine != nullptr && static_cast<size_t>(m_nColumnBorder) <= pLine->size()) {
            // The measure's end lands under the mouse: its right edge counts the ticks along the
            // base durations and repeats, which a system's absolute end time does not after a
            // multi-measure rest.
            const CMidiMeasureRect& measure = *std::next(pLine->begin(), m_nColumnBorder - 1);
            // The scale that puts the edge where the mouse let go. An edge at tick 1920 with scale
            // 0.1 lies at 192 pixels; dragged by 48 it needs 240 / 1920 = 0.125.
            if (measure.right > 0)
                m_fXScale = (PixelX(measure.right) + d.cx) / static_cast<double>(measure.right);
        }
        if (m_bResizing) {
            const double fNewX = m_fXScale;
            const double fNewY = m_fYScale;
            // With the old scales back in place, Zoom sees a real change. It then applies the
            // limits, sets the changed flags and tells the frame.
            m_fXScale = fSavedX;
            m_fYScale = fSavedY;
            Zoom(fNewX, fNewY);
        }
    } else if (m_bShuttleDragging) {
        CMidi* pMidi = GetMidi();
        if (pMidi != nullptr && pMidi->IsShuttle() && pMidi->GetState() != nullptr) {
            // Read before playback stops and set again afterwards, so the position reached by the
            // shuttle is kept. The state is asked for anew because stopping may have changed it.
            const int64_t nTime = pMidi->GetState()->GetCurrentScoreTime();
            pMidi->StopPlayback();
            if (pMidi->GetState() != nullptr)
                pMidi->GetState()->JumpToScoreTime(nTime);
        }
        m_bShuttleDragging = false;
    } else if (!bZoomMode) {
        // A plain click: it sets the edit mark and clears the selection.
        if (CMidi* pMidi = GetMidi()) {
            pMidi->SetEditMarkTime(SnapNote(std::max(0, ScreenToLogic(point).x), 0));
            if (auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(GetDocument()))
                pDocument->UpdateMidiViews(this, kHintEditMark, nullptr);
            pMidi->UnselectAll(true);
            if (CDocument* pDocument = GetDocument())
                pDocument->UpdateAllViews(nullptr, kHintSelection, nullptr);
            Repaint();
        }
    }
    // Reset whichever branch ran, so that later moves don't go on with a finished drag.
    m_bRubberBand = false;
    m_bResizing = false;
    ReleaseCapture();
    CMidiScrView::OnLButtonUp(nFlags, point);
}

// In zoom mode the right button undoes one step of the left one; otherwise the base class handles
// it.
void CMidiViewBase::OnRButtonUp(uint32_t nFlags, CPoint point)
{
    if (!IsZoomMode()) {
        CMidiScrView::OnRButtonUp(nFlags, point);
        return;
    }
    ZoomClick(point, 1.0 / kZoomStep);
}

void CMidiViewBase::OnLButtonDblClk(uint32_t nFlags, CPoint point)
{
    CMidiScrView::OnLButtonDblClk(nFlags, point);
    if (IsZoomMode() || IsDragging())
        return;
    // The corner opens the file settings, the time header those of the measure under the mouse;
    // double clicks elsewhere end with the base call.
    if (point.x < m_nRulerLeft && point.y < m_nRulerTop) {
        OnFileSettings();
        return;
    }
    if (point.y >= m_nRulerTop || point.x <= m_nRulerLeft)
        return;
    const CPoint scroll = GetScrollPosition();
    if (CMidiSystem* pSystem = GetSystemForXPos(point.x + scroll.x - m_nRulerLeft))
        MeasureSettings(pSystem, GetMeasureForLine(pSystem, -1), this);
}

void CMidiViewBase::OnFileSettings()
{
    // The settings take a track from the first measure of the part. With no system there is
    // nothing to show; a missing measure passes a null track.
    CMidiSystem* pSystem = m_pDisplayedPart != nullptr ? m_pDisplayedPart->GetFirstSystem() : nullptr;
    if (pSystem == nullptr)
        return;
    CMidiMeasure* pMeasure = GetMeasureForLine(pSystem, -1);
    FileSettings(m_pDisplayedPart, pMeasure != nullptr ? pMeasure->GetTrack() : nullptr);
}

// Does the hit test as well as setting the cursor. It stores the hovered shape, or the border in
// m_nRowBorder and m_nColumnBorder, and OnLButtonDown depends on these. During a resize it returns
// at once, so the dragged border stays the same one.
bool CMidiViewBase::OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message)
{
    if (m_bResizing)
        return true;
    if (nHitTest != kHitClient)
        return CMidiScrView::OnSetCursor(pWnd, nHitTest, message);
    if (IsZoomMode()) {
        m_pHovered = nullptr;
        m_nHoverFrame = kFrameNone;
        if (CEMFPalettes* pPalettes = CEMFPalettes::GetInstance())
            pPalettes->RedrawCursor(false, false, false);
        return true;
    }
    // The point of the mouse event that asked for the cursor.
    const CPoint p = m_ptLastMouse;
    const CPoint scroll = GetScrollPosition();
    // The same position in scaled content pixels; the ruler bands are tested with p, the content
    // with c.
    const CPoint c(p.x + scroll.x - m_nRulerLeft, p.y + scroll.y - m_nRulerTop);
    if (m_pHovered != nullptr)
        m_pHovered->SetSelected(false);
    // Kept for comparison, so that only a change of the hovered shape causes redrawing.
    m_pPrevHovered = m_pHovered;
    m_pHovered = nullptr;
    m_nRowBorder = m_nColumnBorder = -1;
    int32_t nCursor = kCursorArrow;
    // The code below uses FirstLine without testing it and casts GetFirstLine to an unsigned type;
    // both depend on this exit.
    if (FirstLine() == nullptr) {
        if (m_pPrevHovered != nullptr)
            InvalidateShape(m_pPrevHovered);
        m_pPrevHovered = nullptr;
        SetCursor(nCursor);
        return true;
    }
    if (p.x > m_nRulerLeft && p.y > m_nRulerTop) {
        for (size_t i = static_cast<size_t>(GetFirstLine()); i < m_lines.size() && m_pHovered == nullptr; ++i) {
            for (CMidiMeasureRect& measure : m_lines[i]) {
                const CRect pixels(PixelX(measure.left), PixelY(measure.top), PixelX(measure.right),
                                   PixelY(measure.bottom));
                if (c.x < pixels.left || c.x > pixels.right || c.y < pixels.top || c.y > pixels.bottom)
                    continue;
                m_pHovered = measure.FindRect(c.x, c.y, m_fXScale, m_fYScale);
                // Leaves the line once the measure is found, even if no shape lies under the
                // mouse.
                break;
            }
        }
        if (m_pHovered != nullptr)
            m_pHovered->SetSelected(true);
    } else {
        if (p.y - kBorderSlop < m_nRulerTop && m_nRulerTop < p.y + kBorderSlop + 1) {
            m_nRowBorder = 0;
            nCursor = kCursorSizeNS;
        }
        if (p.y > m_nRulerTop && p.x < m_nRulerLeft) {
            double y = 0;
            // Line borders count from 1 for the lower edge of the first line, as OnLButtonUp
            // expects. The heights are summed as in DrawNet, so the sensitive spot lies on the
            // drawn line.
            for (int k = 1; GetFirstLine() + k - 1 < GetLineCount(); ++k) {
                y += GetLineHeight(GetFirstLine() + k - 1) * m_fYScale;
                if (std::abs(Trunc(y) - c.y) <= kBorderSlop) {
                    m_nRowBorder = k;
                    nCursor = kCursorSizeNS;
                    break;
                }
                // The borders only get lower from here, so the search can stop.
                if (Trunc(y) > c.y + kBorderSlop)
                    break;
            }
        }
        if (std::abs(p.x - m_nRulerLeft) <= kBorderSlop) {
            m_nColumnBorder = 0;
            nCursor = kCursorSizeWE;
        }
        if (p.x > m_nRulerLeft && p.y < m_nRulerTop) {
            // Column k is the right edge of the k-th measure, which OnLButtonUp finds again by
            // stepping k - 1 measures from the start.
            int k = 1;
            for (const CMidiMeasureRect& measure : *FirstLine()) {
                if (std::abs(PixelX(measure.right) - c.x) <= kBorderSlop) {
                    m_nColumnBorder = k;
                    nCursor = kCursorSizeWE;
                    break;
                }
                if (PixelX(measure.right) > c.x + kBorderSlop)
                    break;
                ++k;
            }
        }
    }
    if (m_pHovered != m_pPrevHovered) {
        if (m_pHovered != nullptr)
            PopupToolTip(GetToolTipForRect(m_pHovered), true);
        // Both shapes are redrawn: the new one to show its highlight and the old one to lose it.
        InvalidateShape(m_pHovered);
        InvalidateShape(m_pPrevHovered);
    }
    SetCursor(nCursor);
    return true;
}

void CMidiViewBase::OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    CMidiScrView::OnHScroll(nSBCode, nPos, pScrollBar);
    // With the synchronize property on, the other views are asked to scroll to the tick now at the
    // left edge.
    if (m_pDisplayedPart != nullptr && CGProperties::getInstance().m_pApp != nullptr
        && CGProperties::getInstance().m_pApp->GetHiddenPropertyValue_bool(kPropSynchronize)) {
        const auto nTick = static_cast<int64_t>(GetScrollPosition().x / m_fXScale);
        if (nTick >= 0) {
            // The hint lives on the stack, so receivers may use it only during the UpdateAllViews
            // call.
            CSynchronizeHint hint(m_pDisplayedPart->GetIndex(), nTick);
            // Passing this view as the sender leaves it out of the update.
            if (CDocument* pDocument = GetDocument())
                pDocument->UpdateAllViews(this, kHintSynchronize, &hint);
        }
    }
    Repaint();
}

// ---------------------------------------------------------------------------------------------
// Updates

void CMidiViewBase::OnInitialUpdate()
{
    if (CMidi* pMidi = GetMidi()) {
        OnNoteSnap(pMidi->GetSnapCommand());
        if (m_pDisplayedPart == nullptr && pMidi->GetNumParts() > 0)
            SetDisplayedPart(pMidi->GetPart(0));
        // Without a score there is only display time. The base method is called so that the other
        // views aren't changed.
        if (pMidi->GetCorrespondingScore() == nullptr)
            CMidiView::SetTimeType(kMidiDisplayTime);
    }
    CMidiScrView::OnInitialUpdate();
}

void CMidiViewBase::OnUpdate(CView*, int64_t lHint, CObject* pHint)
{
    // An empty view ignores the hints. This also covers the time between losing its last part and
    // the closing of its frame.
    if (m_pDisplayedPart == nullptr)
        return;
    switch (lHint) {
    case kHintRebuild: {
        // Handles a changed model: scroll sizes first, then the shapes, then the hover and the
        // repaint.
        SetupScrollSizes();
        // A hovered shape whose event is gone is forgotten; the one of a living event is found
        // again among the new shapes.
        CMidiTrackEvent* pHoveredEvent = m_pHovered != nullptr ? m_pHovered->GetEvent() : nullptr;
        GenerateRects();
        if (pHoveredEvent != nullptr) {
            m_pHovered = pHoveredEvent->GetViewRect(this);
            if (m_pHovered != nullptr)
                m_pHovered->SetSelected(true);
        }
        Repaint();
        break;
    }
    case kHintPlayHighlight: {
        const auto* pHighlight = dynamic_cast<const CPlayHighlight*>(pHint);
        CMidiTrackEvent* pEvent = pHighlight != nullptr ? pHighlight->GetEvent() : nullptr;
        // Events of other parts aren't laid out here.
        if (pEvent == nullptr || pEvent->GetTrack() == nullptr || pEvent->GetTrack()->GetPart() != m_pDisplayedPart)
            break;
        // In display time the shape is looked up by the main event, so a highlight for another
        // event is passed on to it.
        if (GetTimeType() == kMidiDisplayTime)
            pEvent = pEvent->GetMainEvent();
        if (CMidiRect* pShape = pEvent != nullptr ? pEvent->GetViewRect(this) : nullptr) {
            pShape->SetSelected(pHighlight->IsOn());
            InvalidateShape(pShape);
        }
        break;
    }
    case kHintPlayTime: {
        const auto* pTime = dynamic_cast<const CPlayTimeHint*>(pHint);
        if (pTime == nullptr || !pTime->IsRunning())
            break;
        // Ordinary playback turns pages with kind 1, while the shuttle scrolls with a margin, kind
        // 2.
        RedrawPlaybackMark(pTime->GetScoreTime(m_pDisplayedPart), pTime->m_bForward, pTime->m_bShuttle ? 2 : 1);
        if (m_hWnd != nullptr)
            Invalidate(false);
        break;
    }
    case kHintTrackRemoving:
    case kHintTrackRemoved:
    case kHintSelection:
    case kHintEditMark:
        Repaint();
        break;
    case kHintPartRemoving:
        // True asks for a rebuild with the part now displayed; false means the view has been
        // emptied and must not be laid out.
        if (OnPartRemoving(pHint))
            OnUpdate(nullptr, kHintRebuild, nullptr);
        break;
    case kHintPartRemoved:
    case kHintPartInserted:
        UpdateTitle();
        break;
    case kHintSynchronize: {
        const auto* pSync = dynamic_cast<const CSynchronizeHint*>(pHint);
        // Only views of the same part follow. Kind 2, backward and without a margin, puts the time
        // exactly at the left edge.
        if (pSync != nullptr && pSync->GetTime() >= 0 && pSync->GetPartIndex() == m_pDisplayedPart->GetIndex())
            ScrollToTime(pSync->GetTime(), false, 2, 0);
        break;
    }
    case kHintPlayStopped: {
        const CMidi* pMidi = GetMidi();
        // The mark stays while the piece is paused, playing or recording, even though a stop was
        // reported.
        if (pMidi != nullptr && (pMidi->IsPaused() || pMidi->IsPlaying() || pMidi->IsRecording()))
            break;
        m_nPlaybackMark = -1;
        if (m_hWnd != nullptr)
            Invalidate(false);
        break;
    }
    default:
        break;
    }
}

// Moves the view to another part when its own is about to be removed. Returns false only if there
// is none left to show.
bool CMidiViewBase::OnPartRemoving(CObject* pHint)
{
    const auto* pRemove = dynamic_cast<const CMidiPartRemoveHint*>(pHint);
    if (pRemove == nullptr || pRemove->GetPart() != m_pDisplayedPart)
        return true;
    const CMidi* pMidi = GetMidi();
    const int nIndex = m_pDisplayedPart->GetIndex();
    const int nParts = pMidi != nullptr ? pMidi->GetNumParts() : 0;
    CMidiPart* pOther = nullptr;
    // The following part is preferred, else the one before. Of three parts, removing index 0 shows
    // index 1, and removing index 2 also shows index 1. The part being removed is still counted
    // here.
    if (nIndex + 1 < nParts)
        pOther = pMidi->GetPart(nIndex + 1);
    else if (nIndex > 0 && nIndex - 1 < nParts)
        pOther = pMidi->GetPart(nIndex - 1);
    if (pOther == nullptr || pOther == m_pDisplayedPart) {
        // Destroying the frame now would free this view while the document still walks its
        // views.
        m_pDisplayedPart = nullptr;
        m_pDisplayedTrack = nullptr;
        ForgetHover();
        m_lines.clear();
        CMidiBaseFrame::PostDestroyFrame(GetParentFrame());
        return false;
    }
    SetDisplayedPart(pOther);
    return true;
}

} // namespace vq
