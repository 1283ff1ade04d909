/*
 * Shows one part of a MIDI document as a stack of lines, one per track, with each note a coloured
 * bar. Every line has its own vertical scale, a PitchWindow in m_windows indexed by track number.
 * GenerateRects sizes that table, GenerateMeasureRect fills it while making the bars, and the
 * conversions between pitch and y read it later, so a drag depends on the last rebuild. Mouse
 * handlers first serve a note drag in progress, then clicks on the track headers, and leave the
 * rest to CMidiViewBase. Editing commands work on m_pDisplayedPart, and several of them are
 * limited to display time.
 */
#include "UI/MidiViews/MidiOverView.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiNotePlayer.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/String.h"
#include "ResourceTables/CommandIds.h"
#include "UI/Dialogs/General/TaskDlg.h"
#include "UI/MidiDialogs/MidiTrackDialog.h"
#include "UI/MidiViews/MidiViewCommands.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <algorithm>
#include <cstdlib>

namespace vq {

namespace {

constexpr uint32_t kOverviewNoteOn = 0x90;
constexpr uint32_t kOverviewTrackNameFormat = 0x8024;
constexpr int kOverviewHeaderFontPoints = 100;

} // namespace

IMPLEMENT_DYNCREATE(CMidiOverView, CMidiViewBase)

CMidiOverView::CMidiOverView()
{
    m_fXScale = kInitialScale;
    m_fYScale = kInitialScale;
    m_crEventArea = kEventArea;
    m_nLineFontPoints = kOverviewHeaderFontPoints;
}

CMidiOverView::~CMidiOverView()
{
    m_windows.clear();
}

void CMidiOverView::RegisterActions()
{
    RegisterPageCommands<CMidiOverView>();
    RegisterClipboardCommands<CMidiOverView>();
    VQQtActionManager* pManager = VQQtActionManager::Get();
    using M = VQQtActionManager;
    using T = CMidiOverView;
    pManager->RegisterAction<T>(cmd::kShowTrack0, M::CreateCallback(cmd::kShowTrack0, &T::OnViewTrack0),
                                &T::OnUpdateViewTrack0);
}

// Widens the range to whole octaves plus a margin, so that small pitch changes seldom alter the
// scale. Pitches 60 to 67 give low 60 - 2 = 58 and high 60 + 14 = 74, hence 256 / 16 = 16 units
// per semitone. The highest pitch is at most 11 above its octave's start, so at least 3 semitones
// stay free above it.
CMidiOverView::PitchWindow CMidiOverView::MakePitchWindow(int nLowest, int nHighest)
{
    PitchWindow window;
    window.low = (nLowest / 12) * 12 - 2;
    window.high = (nHighest / 12) * 12 + 14;
    // The difference can be negative if the lowest pitch is far above the highest: 127 and 0 give
    // 118 and 14. The fixed scale of one octave then avoids a negative or infinite one.
    window.scale = window.high - window.low > 0 ? 256.0 / (window.high - window.low) : 256.0 / 12;
    return window;
}

// Counts all tracks of the part, so a line number is also a track index; loops that honour the
// first shown line start at GetFirstLine().
int CMidiOverView::GetLineCount() const
{
    return m_pDisplayedPart != nullptr ? m_pDisplayedPart->GetNumTracks(false) : 0;
}

// The line number serves directly as the measure's index within the system. Null means that the
// system has no measure for that line.
CMidiMeasure* CMidiOverView::GetMeasureForLine(CMidiSystem* pSystem, int nLine) const
{
    if (pSystem == nullptr || nLine < 0 || nLine >= pSystem->GetNumMeasures())
        return nullptr;
    return pSystem->GetMeasure(static_cast<unsigned int>(nLine));
}

// A shape without an event gives an empty text.
CString CMidiOverView::GetToolTipForRect(CMidiRect* pShape) const
{
    if (pShape == nullptr || pShape->GetEvent() == nullptr)
        return CString();
    return pShape->GetEvent()->GetEventDescription();
}

// The order matters: GenerateMeasureRect reads the tracks' lowest and highest pitch and makes no
// bars for a line without a slot in m_windows. Both must be up to date before the base class
// generates the shapes.
void CMidiOverView::GenerateRects()
{
    if (m_pDisplayedPart != nullptr) {
        for (int i = std::max(0, GetFirstLine()); i < GetLineCount(); ++i)
            m_pDisplayedPart->GetTrack(static_cast<unsigned int>(i))->UpdateMinMaxPitch();
        // One slot for each track, including those before the first shown line, keeps the index
        // equal to the track number.
        m_windows.assign(static_cast<size_t>(std::max(0, GetLineCount())), PitchWindow());
    }
    CMidiViewBase::GenerateRects();
}

// Bars are placed relative to the measure: x is the note's start less shape.left, in the view's
// current time type. The line's window is stored even if the measure has no notes, since a drag
// may need it.
void CMidiOverView::GenerateMeasureRect(CMidiMeasureRect& shape, CMidiMeasure* pMeasure, int nLine)
{
    shape.Clear();
    if (pMeasure == nullptr || nLine < 0 || static_cast<size_t>(nLine) >= m_windows.size())
        return;
    const CMidiTrack* pTrack = pMeasure->GetTrack();
    const PitchWindow window =
        pTrack != nullptr ? MakePitchWindow(pTrack->GetLowestPitch(), pTrack->GetHighestPitch()) : PitchWindow();
    m_windows[static_cast<size_t>(nLine)] = window;
    const CMidiSystem* pSystem = pMeasure->GetSystem();
    // Without a system the duration is 0, so the first note that starts at or after the measure's
    // left edge ends the loop and no bar is made.
    const int64_t d = pSystem != nullptr ? pSystem->GetMeasureBaseDuration() : 0;
    const MidiTimeType nType = GetTimeType();
    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        auto* pNote = MidiEventCast<CMidiNote>(pEvent);
        if (pEvent->GetEventType() != kOverviewNoteOn || pNote == nullptr || !ShowEvent(pEvent))
            continue;
        // A negative x is a note that began before this measure. A start at or beyond the
        // measure's duration stops the loop, which relies on the events being in time order.
        const int64_t x = pEvent->GetAbsTime(nType) - shape.left;
        if (x < 0)
            continue;
        const int64_t nDuration = pNote->GetDuration(nType);
        if (x >= d || nDuration <= 0)
            break;
        const int nPitch = pNote->GetPitch() - window.low;
        // Y grows downwards, so higher pitches get smaller values. A bar reaches one semitone to
        // each side of its pitch: with low 58 and scale 16, pitch 60 is 2 above low and spans
        // kLineHeight - 48 to kLineHeight - 16. Neighbouring semitones therefore overlap by half a
        // bar.
        int top = kLineHeight - static_cast<int>((nPitch + 1) * window.scale);
        int bottom = kLineHeight - static_cast<int>((nPitch - 1) * window.scale);
        // With a wide pitch range bars become too thin to see or grab, so they grow equally on
        // both sides. One that then leaves the line is shifted back rather than cut, keeping its
        // height: a top of -2 becomes 0 and the bottom moves down by 2.
        if (bottom - top < 2 * kMinHalfHeight) {
            top -= kMinHalfHeight;
            bottom += kMinHalfHeight;
            if (top < 0) {
                bottom -= top;
                top = 0;
            }
            if (bottom > kLineHeight) {
                top -= bottom - kLineHeight;
                bottom = kLineHeight;
            }
        }
        auto* pBar = new CMidiRect(pEvent);
        pBar->SetRect(static_cast<int>(x), top, static_cast<int>(x + nDuration), bottom);
        // A note without an instrument keeps the rectangle's default fill.
        if (const CMidiInstrument* pInstrument = pNote->GetInstrument())
            pBar->m_crFill = pInstrument->GetColor();
        LinkToChain(pBar, pNote);
        shape.Add(pBar);
    }
}

// Draws the line under the header and the name inset by 3 on each side, within the strip left of
// m_nRulerLeft.
void CMidiOverView::DrawTrackHeader(CDC* pDC, int nTop, int nBottom, int nLine)
{
    if (m_pDisplayedPart == nullptr || nLine < 0 || nLine >= GetLineCount())
        return;
    pDC->MoveTo(0, nBottom);
    pDC->LineTo(m_nRulerLeft - 1, nBottom);
    CRect text(0, nTop, m_nRulerLeft, nBottom);
    text.DeflateRect(3, 3, 3, 3);
    pDC->SetBkMode(1);
    pDC->DrawText(m_pDisplayedPart->GetTrack(static_cast<unsigned int>(nLine))->GetDisplayName(true), &text,
                  kOverviewTrackNameFormat);
}

// The flag is tested first, so the extra rebuild happens just when track 0 has to be switched on.
// It stays on when another part is shown later.
void CMidiOverView::SetDisplayedPart(CMidiPart* pPart)
{
    CMidiViewBase::SetDisplayedPart(pPart);
    const CMidi* pMidi = GetMidi();
    if (pMidi != nullptr && pMidi->GetTempoTrack() == nullptr && !m_bShowTrack0) {
        // Without a tempo track, track 0 holds notes like any other.
        m_bShowTrack0 = true;
        OnUpdate(this, kHintRebuild, nullptr);
    }
}

// Clears the selection in the whole document, not just in the shown part, so the rectangle
// replaces whatever was selected elsewhere.
void CMidiOverView::SelectRect(CRect rect)
{
    if (m_pDisplayedPart == nullptr)
        return;
    if (CMidi* pMidi = GetMidi())
        pMidi->UnselectAll(true);
    CMidiViewBase::SelectRect(rect);
}

void CMidiOverView::OnViewTrack0()
{
    SetDisplay0Track(!m_bShowTrack0);
}

// An unchanged value returns early and saves a rebuild.
void CMidiOverView::SetDisplay0Track(bool bShow)
{
    if (m_bShowTrack0 == bShow)
        return;
    m_bShowTrack0 = bShow;
    OnUpdate(this, kHintRebuild, nullptr);
}

void CMidiOverView::OnUpdateViewTrack0(CCmdUI* pCmdUI)
{
    const CMidi* pMidi = GetMidi();
    // Without a tempo track the command is disabled, because SetDisplayedPart has forced track 0
    // on and hiding it would hide notes.
    pCmdUI->Enable(pMidi != nullptr && pMidi->GetTempoTrack() != nullptr);
    pCmdUI->SetCheck(m_bShowTrack0 ? 1 : 0);
}

// At the last part GetNextPart gives null and the view stays where it is; there is no wrap to the
// first. OnPrevPage mirrors this.
void CMidiOverView::OnNextPage()
{
    const CMidi* pMidi = GetMidi();
    if (pMidi == nullptr || m_pDisplayedPart == nullptr)
        return;
    if (CMidiPart* pNext = pMidi->GetNextPart(m_pDisplayedPart)) {
        SetDisplayedPart(pNext);
        OnUpdate(this, kHintRebuild, nullptr);
    }
}

void CMidiOverView::OnPrevPage()
{
    const CMidi* pMidi = GetMidi();
    if (pMidi == nullptr || m_pDisplayedPart == nullptr)
        return;
    if (CMidiPart* pPrev = pMidi->GetPrevPart(m_pDisplayedPart)) {
        SetDisplayedPart(pPrev);
        OnUpdate(this, kHintRebuild, nullptr);
    }
}

void CMidiOverView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    const CMidi* pMidi = GetMidi();
    pCmdUI->Enable(pMidi != nullptr && m_pDisplayedPart != nullptr && pMidi->GetNextPart(m_pDisplayedPart) != nullptr);
}

void CMidiOverView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    const CMidi* pMidi = GetMidi();
    pCmdUI->Enable(pMidi != nullptr && m_pDisplayedPart != nullptr && pMidi->GetPrevPart(m_pDisplayedPart) != nullptr);
}

// Null stands both for no selected track and for more than one, so callers act just on an
// unambiguous choice. The search stops at the second selected track.
CMidiTrack* CMidiOverView::GetOnlySelectedTrack() const
{
    if (m_pDisplayedPart == nullptr)
        return nullptr;
    CMidiTrack* pOnly = nullptr;
    for (int i = std::max(0, GetFirstLine()); i < GetLineCount(); ++i) {
        CMidiTrack* pTrack = m_pDisplayedPart->GetTrack(static_cast<unsigned int>(i));
        if (!pTrack->IsSelected())
            continue;
        if (pOnly != nullptr)
            return nullptr;
        pOnly = pTrack;
    }
    return pOnly;
}

// A non-null track implies a displayed part, since GetOnlySelectedTrack returns null without one;
// m_pDisplayedPart needs no test of its own. The conditions are checked again here although the
// menu update tests most of them.
void CMidiOverView::OnDeleteTrack()
{
    CMidi* pMidi = GetMidi();
    CMidiTrack* pTrack = GetOnlySelectedTrack();
    if (pMidi == nullptr || pTrack == nullptr || pMidi->GetOperator() == nullptr
        || !m_pDisplayedPart->CanDeleteTrack(pTrack))
        return;
    // A frame that the removal's hint closes goes once the walk over the views is over.
    pTrack->OpRemove(pMidi->GetOperator());
    if (CDocument* pDocument = GetDocument())
        pDocument->UpdateAllViews(nullptr, kHintRebuild, nullptr);
}

// The order of the test matters: m_pDisplayedPart may be null, but not once a track has been
// found.
void CMidiOverView::OnUpdateDeleteTrack(CCmdUI* pCmdUI)
{
    const CMidiTrack* pTrack = GetOnlySelectedTrack();
    pCmdUI->Enable(pTrack != nullptr && m_pDisplayedPart->CanDeleteTrack(pTrack));
}

void CMidiOverView::OnEditSelectAll()
{
    SelectAllOf(m_pDisplayedPart);
}

// Clipboard and velocity commands: on the shown part, at the edit mark (never before 0).

void CMidiOverView::OnEditPastespecial()
{
    if (GetTimeType() != kMidiDisplayTime)
        return;
    const CMidiClipboard* pClipboard = GetMidiClipboard();
    const int nFirst = pClipboard != nullptr ? static_cast<int>(pClipboard->GetFirstTrackIndex()) : 0;
    OnPasteSpecial(GetPasteTime(), nFirst < 0 ? GetFirstLine() : nFirst, this);
}

// Unlike cut, paste and delete, copying is not tied to display time.
void CMidiOverView::OnEditCopy()
{
    CopyPartToClipboard();
}

void CMidiOverView::OnEditPaste()
{
    if (GetTimeType() == kMidiDisplayTime)
        OnPaste(GetPasteTime());
}

void CMidiOverView::OnEditCut()
{
    if (GetTimeType() == kMidiDisplayTime)
        OnCut();
}

void CMidiOverView::OnEditDelete()
{
    if (GetTimeType() == kMidiDisplayTime)
        OnDelete();
}

void CMidiOverView::OnEditVelocityDuration()
{
    OnVelocityDuration(this);
}

// For commands that work in either time type; OnUpdateHasSelAndTimeType serves those that also
// need display time.
void CMidiOverView::OnUpdateHasSel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pDisplayedPart != nullptr && m_pDisplayedPart->HasSelected());
}

void CMidiOverView::OnUpdateHasSelAndTimeType(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetTimeType() == kMidiDisplayTime && m_pDisplayedPart != nullptr && m_pDisplayedPart->HasSelected());
}

// The base class handles the chosen snap value first; the selected notes are snapped after that,
// and just in display time.
void CMidiOverView::OnNoteSnap(unsigned int nID)
{
    CMidiViewBase::OnNoteSnap(nID);
    if (m_pDisplayedPart != nullptr && GetTimeType() == kMidiDisplayTime && m_pDisplayedPart->HasSelected())
        SnapSelectedNotes(nullptr, m_pDisplayedPart);
}

// Returning -1 makes the window's creation fail, as MFC defines it.
int CMidiOverView::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (CMidiViewBase::OnCreate(lpCreateStruct) != 0)
        return -1;
    CTaskDlg::CloseTaskDlg();
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    if (pApp != nullptr && (pApp->m_nAppFlags & CVelzaQuorn4App::kFlagConvertNextMidi) != 0) {
        // The flag is a one-time request: clearing it here keeps the next overview from converting
        // as well.
        pApp->m_nAppFlags &= ~CVelzaQuorn4App::kFlagConvertNextMidi;
        // The frame starts it once the window holds its document and has shown its messages.
        m_bConvertWhenShown = true;
    }
    return 0;
}

// The header area lies left of m_nRulerLeft and below m_nRulerTop. Null for a point elsewhere or
// on no line, which tells the mouse handlers to pass the click to the base class.
CMidiTrack* CMidiOverView::GetHeaderTrack(CPoint point) const
{
    if (m_pDisplayedPart == nullptr || point.x >= m_nRulerLeft || point.y <= m_nRulerTop)
        return nullptr;
    const int nLine = GetLineFromScreenPoint(point.y);
    if (nLine < 0 || nLine >= GetLineCount())
        return nullptr;
    return m_pDisplayedPart->GetTrack(static_cast<unsigned int>(nLine));
}

// A note drag is finished before headers are considered, so releasing the button over a header
// after a drag does not select that track.
void CMidiOverView::OnLButtonUp(uint32_t nFlags, CPoint point)
{
    StopAutoScroll();
    if (m_drag.bActive) {
        EndNoteDrag();
        return;
    }
    CMidiTrack* pTrack = !IsDragging() && !IsZoomMode() ? GetHeaderTrack(point) : nullptr;
    if (pTrack == nullptr) {
        CMidiViewBase::OnLButtonUp(nFlags, point);
        return;
    }
    if (CMidi* pMidi = GetMidi())
        pMidi->UnselectAll(true);
    // The document was cleared just before, so this track becomes the whole selection, which is
    // the state that GetOnlySelectedTrack looks for.
    pTrack->SelectAll(true);
    if (CDocument* pDocument = GetDocument())
        pDocument->UpdateAllViews(nullptr, kHintSelection, nullptr);
}

// A header click opens the track dialog and does not reach the base class. The handler returns
// once the modal dialog is closed.
void CMidiOverView::OnRButtonUp(uint32_t nFlags, CPoint point)
{
    StopAutoScroll();
    CMidiTrack* pTrack = !IsDragging() && !IsZoomMode() && GetDocument() != nullptr ? GetHeaderTrack(point) : nullptr;
    if (pTrack == nullptr) {
        CMidiViewBase::OnRButtonUp(nFlags, point);
        return;
    }
    CMidiTrackDialog dialog(this);
    dialog.m_pTrack = pTrack;
    dialog.m_pDocument = dynamic_cast<CVelzaQuorn4Doc*>(GetDocument());
    dialog.DoModal();
}

void CMidiOverView::OnMouseMove(uint32_t nFlags, CPoint point)
{
    if (m_drag.bActive) {
        DragTo(point);
        return;
    }
    // Clears a tooltip left from the last note when the pointer is over none.
    if (m_pDisplayedPart != nullptr && m_pHovered == nullptr)
        PopupToolTip(CString(), true);
    CMidiViewBase::OnMouseMove(nFlags, point);
}

bool CMidiOverView::OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt)
{
    // The base class sees the wheel just when the horizontal scroll did not use it.
    return ScrollHorizontalWheel(nFlags, zDelta) || CMidiViewBase::OnMouseWheel(nFlags, zDelta, pt);
}

bool CMidiOverView::OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message)
{
    // A note drag keeps the cursor it started with.
    if (m_drag.bActive)
        return true;
    return CMidiViewBase::OnSetCursor(pWnd, nHitTest, message);
}

// The bottom of the line's first shape, in logical units, is the zero point for both pitch
// conversions. A line without shapes gives 0.
int CMidiOverView::LineBottom(int nLine) const
{
    if (nLine < 0 || static_cast<size_t>(nLine) >= m_lines.size() || m_lines[static_cast<size_t>(nLine)].empty())
        return 0;
    return m_lines[static_cast<size_t>(nLine)].front().bottom;
}

// Inverse of GetYPosFromPitch, with the fraction cut off. With low 58, scale 16 and a line bottom
// of 256, logical y 224 gives 58 + 32 / 16 = 60, and so does 209, where 47 / 16 is 2.9. Rounding
// to the nearest pitch is left to the caller.
int CMidiOverView::GetPitchFromYPos(int y, int nLine) const
{
    const PitchWindow window = nLine >= 0 && static_cast<size_t>(nLine) < m_windows.size()
                                   ? m_windows[static_cast<size_t>(nLine)]
                                   : PitchWindow();
    const int nLogic = ScreenToLogic(CPoint(0, y)).y;
    return window.low + static_cast<int>((LineBottom(nLine) - nLogic) / window.scale);
}

// Gives the y of the pitch's centre, not of a bar edge.
int CMidiOverView::GetYPosFromPitch(int nPitch, int nLine) const
{
    const PitchWindow window = nLine >= 0 && static_cast<size_t>(nLine) < m_windows.size()
                                   ? m_windows[static_cast<size_t>(nLine)]
                                   : PitchWindow();
    const int nLogic = LineBottom(nLine) - static_cast<int>((nPitch - window.low) * window.scale);
    return LogicToScreen(CPoint(0, nLogic)).y;
}

// Handles one mouse move of a note drag, changing the note in steps. Velocity and pitch go through
// the score operator at once, and just when the value differs. The other drags mainly move
// m_drag.nValue and the frame drawn for it.
void CMidiOverView::DragTo(CPoint point)
{
    CScoreOperator* pOperator = GetMidi() != nullptr ? GetMidi()->GetOperator() : nullptr;
    CMidiNote* pNote = m_drag.pNote;
    const CPoint at = DragPoint(point);
    const CSize outside(point.x - at.x, point.y - at.y);
    const int64_t x = ScreenToLogic(at).x;
    // Taken before the value is changed, because the frame drawing needs the earlier one too.
    const int64_t nPrevious = m_drag.nValue;
    switch (m_drag.nKind) {
    case kDragVelocity:
        if (pNote != nullptr && pOperator != nullptr) {
            // The delta is counted from the previous move, as m_ptCurrent is updated at the end.
            // Moving up from y 100 to 95 gives +5, so velocity 64 becomes 69; on the bottom edge
            // the sign is reversed and it becomes 59.
            int nDelta = m_ptCurrent.y - point.y;
            if (m_nHoverFrame == kFrameBottom)
                nDelta = -nDelta;
            const int v = pNote->GetVelocity(GetTimeType());
            const int nNew = CMidiNote::ClampVelocity(v + nDelta);
            if (nNew != v) {
                pNote->OpChangeVelocity(pOperator, nNew);
                NoteChangedByDrag();
            }
        }
        break;
    case kDragStartTime:
    case kDragDuration:
        DragTime(x);
        DrawNoteDragFrame(nPrevious, outside);
        break;
    case kDragMove:
        if (pNote != nullptr && pOperator != nullptr && pNote->GetTrack() != nullptr && m_pDisplayedPart != nullptr) {
            // Finds the line of the note's own track, since each line has its own pitch scale. The
            // pitch is thus read on that scale even if the pointer has moved over another track's
            // line.
            int nLine = 0;
            while (nLine < m_pDisplayedPart->GetNumTracks(false)
                   && m_pDisplayedPart->GetTrack(static_cast<unsigned int>(nLine)) != pNote->GetTrack())
                ++nLine;
            const int nPitch = CMidiNote::ClampPitch(GetPitchFromYPos(point.y, nLine));
            const auto distance = [&](int p) { return std::abs(point.y - GetYPosFromPitch(p, nLine)); };
            // A pitch is taken just when no neighbour is nearer to the pointer. With 16 units per
            // semitone at a screen scale of one, centres at 224 for 60 and 208 for 61, a pointer
            // at 220 sets 60, while at 209 the computed 60 is rejected because 61 is closer. The
            // note then keeps its pitch until a later move.
            if (nPitch != pNote->GetPitch() && distance(nPitch) <= distance(nPitch + 1)
                && distance(nPitch) <= distance(nPitch - 1)) {
                pNote->OpChangePitch(pOperator, nPitch);
                // Sounds the new pitch for half the note's length, once per change rather than on
                // each move.
                CMidiNotePlayer::PlayNote(nPitch, pNote->GetDuration(kMidiDisplayTime) / 2, pNote->GetInstrument(),
                                          false);
                NoteChangedByDrag();
            }
        }
        // The start time follows the pointer even when the pitch did not change.
        m_drag.nValue = GrabbedTime(at);
        DrawNoteDragFrame(nPrevious, outside);
        break;
    default:
        break;
    }
    m_ptCurrent = at;
    m_bFirstMove = false;
    if (m_hWnd != nullptr)
        Invalidate(false);
}

} // namespace vq
