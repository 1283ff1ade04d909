/*
 * Shows one track as bars on 128 pitch rows, with a keyboard on the left and a strip of program
 * change marks along the top. GenerateRects walks the part's systems and fills m_lines[0] with
 * note shapes and m_strip with marks; painting, hover and hit tests then read those shapes, so a
 * change of track or model needs a rebuild. Rows count down from pitch 127 at the top, while x is
 * time scaled by m_fXScale. Mouse input either plays keys, drags an event through m_drag or goes
 * to CMidiViewBase. Editing commands are passed on to CMidiPerTrackView.
 */
#include "UI/MidiViews/MidiPianoRoll.h"

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Hint.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiNotePlayer.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/String.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "UI/MidiViews/MidiBaseFrame.h"
#include "UI/MidiViews/MidiFrame.h"
#include "UI/MidiViews/MidiViewCommands.h"
#include "UI/Startup/Logging.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace vq {

namespace {

constexpr uint32_t kStatusNoteOn = 0x90;
constexpr uint32_t kStatusProgramChange = 0xC0;
constexpr uint32_t kTextFormatKeyName = 0x8026;

int ClampPitch(int nPitch)
{
    return std::clamp(nPitch, 0, 127);
}

} // namespace

// Lets the framework create the view from its run-time class, which needs the constructor without
// arguments.
IMPLEMENT_DYNCREATE(CMidiPianoRoll, CMidiViewBase)

CMidiPianoRoll::CMidiPianoRoll()
{
    m_bPerTrack = true;
    SetRulerBands(kKeyboardWidth, m_nRulerTop);
    m_fXScale = kInitialXScale;
    m_fYScale = kInitialYScale;
    m_fYMin = kMinYScale;
}

CMidiPianoRoll::~CMidiPianoRoll()
{
    // A document must not keep recording into a view that is gone.
    if (auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(GetDocument())) {
        if (pDocument->m_pRecordView == this)
            pDocument->m_pRecordView = nullptr;
        if (pDocument->m_pSecondRecordView == this)
            pDocument->m_pSecondRecordView = nullptr;
    }
    // The hovered shape can be a mark held by m_strip, so it is forgotten before the strip is
    // emptied.
    ForgetHover();
    m_strip.clear();
}

void CMidiPianoRoll::RegisterActions()
{
    RegisterPageCommands<CMidiPianoRoll>();
    RegisterClipboardCommands<CMidiPianoRoll>();
    VQQtActionManager* pManager = VQQtActionManager::Get();
    using M = VQQtActionManager;
    using T = CMidiPianoRoll;
    pManager->RegisterAction<T>(cmd::kProgramChange, M::CreateCallback(cmd::kProgramChange, &T::OnEditProgramChange),
                                &T::OnUpdateEditProgramChange);
    pManager->RegisterAction<T>(cmd::kRecord, M::CreateCallback(cmd::kRecord, &T::OnRecord), &T::OnUpdateRecord);
}

// A black key is a pitch spelled with a sharp: 61 is C sharp and gives true, 60 is C and gives
// false. The octave and step are by-products that are not used.
bool CMidiPianoRoll::IsBlackKey(int nPitch)
{
    int nOctave = 0;
    int nStep = 0;
    bool bSharp = false;
    CMidiNote::GetMusicPitch(nPitch, nOctave, nStep, bSharp);
    return bSharp;
}

// ---------------------------------------------------------------------------------------------
// Shapes

CMidiMeasure* CMidiPianoRoll::GetMeasureForLine(CMidiSystem* pSystem, int) const
{
    // The line number is ignored because the roll has a single line, that of the shown track.
    return pSystem != nullptr && m_pDisplayedTrack != nullptr ? pSystem->GetMeasureByTrack(m_pDisplayedTrack) : nullptr;
}

CString CMidiPianoRoll::GetToolTipForRect(CMidiRect* pShape) const
{
    if (pShape == nullptr || pShape->GetEvent() == nullptr)
        return CString();
    return pShape->GetEvent()->GetEventDescription();
}

void CMidiPianoRoll::GenerateRects()
{
    // Hover pointers refer to the shapes dropped just below, so they have to go first.
    ForgetHover();
    for (MeasureList& list : m_lines)
        list.clear();
    m_strip.clear();
    if (m_pDisplayedPart == nullptr || m_pDisplayedTrack == nullptr)
        return;
    m_lines.resize(1);
    int64_t x = 0;
    for (CMidiSystem* pSystem = m_pDisplayedPart->GetFirstSystem(); pSystem != nullptr;
         pSystem = pSystem->GetNextSystem()) {
        const int64_t d = pSystem->GetMeasureBaseDuration();
        CMidiMeasure* pMeasure = pSystem->GetMeasureByTrack(m_pDisplayedTrack);
        // A multi-measure rest gets one shape for each measure it stands for: a count of 4 with
        // base duration d gives shapes starting at x, x + d, x + 2d and x + 3d. They share one
        // CMidiMeasure, and GenerateMeasure picks for each shape the events whose time falls
        // inside it.
        for (int nRepeat = 0; nRepeat < pSystem->GetMultiRest(); ++nRepeat) {
            // Both references are used up before either list grows again in the next round, which
            // could move the elements.
            CMidiMeasureRect& notes = m_lines[0].emplace_back(pMeasure, this);
            notes.SetRect(static_cast<int>(x), 0, static_cast<int>(x + d), kRows * kRowHeight);
            notes.m_nOutline = 1;
            CMidiMeasureRect& strip = m_strip.emplace_back(pMeasure, this);
            strip.SetRect(static_cast<int>(x), 0, static_cast<int>(x + d), kRowHeight);
            strip.m_nOutline = 1;
            // Without a measure for the track the two shapes stay empty but still take up their
            // time, so later measures keep their place.
            if (pMeasure != nullptr)
                GenerateMeasure(notes, strip, pMeasure);
            x += d;
        }
    }
}

// Shape positions are relative to the measure's left edge, not to the part. The loop stops at the
// first event it draws that lies at or past the end, so it counts on the events being in time
// order.
void CMidiPianoRoll::GenerateMeasure(CMidiMeasureRect& notes, CMidiMeasureRect& strip, CMidiMeasure* pMeasure)
{
    notes.Clear();
    strip.Clear();
    const MidiTimeType nType = GetTimeType();
    const int64_t d = notes.right - notes.left;
    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        const int64_t t = pEvent->GetAbsTime(nType) - notes.left;
        if (pEvent->GetEventType() == kStatusProgramChange) {
            if (t < 0)
                continue;
            if (t >= d)
                break;
            auto* pMark = new CMidiPChRect(pEvent);
            // The mark has no width in time; left and right are both the event's time.
            pMark->SetRect(static_cast<int>(t), 0, static_cast<int>(t), kRowHeight);
            if (const auto* pChannel = dynamic_cast<const CMidiEvent*>(pEvent); pChannel && pChannel->GetInstrument())
                pMark->m_crFill = pChannel->GetInstrument()->GetColor();
            strip.Add(pMark);
            continue;
        }
        auto* pNote = dynamic_cast<CMidiNote*>(pEvent);
        if (pEvent->GetEventType() != kStatusNoteOn || pNote == nullptr || !ShowEvent(pEvent))
            continue;
        if (t < 0)
            continue;
        const int64_t nDuration = pNote->GetDuration(nType);
        // A note of no length, or one at or past the measure's end, ends the measure.
        if (t >= d || nDuration <= 0)
            break;
        // The middle of the pitch's row. 0x7F80 is 32640, or 127.5 times 256, so the constant
        // belongs to a row height of 256 and must change with it. Pitch 60 gives 32640 - 15360 =
        // 17280, the middle of row 67, which runs from 17152 to 17408.
        const int c = 0x7F80 - kRowHeight * pNote->GetPitch();
        // Half the bar's height, growing with velocity down to a fixed minimum that keeps quiet
        // notes visible. With rows of 256, velocity 127 gives 128 and fills the row, and velocity
        // 64 gives 129 / 2 = 64, about half of it.
        const int h = std::max(pNote->GetVelocity(nType) * kRowHeight / 127, 2 * kMinHalfHeight) / 2;
        auto* pBar = new CMidiRect(pEvent);
        pBar->SetRect(static_cast<int>(t), c - h, static_cast<int>(t + nDuration), c + h);
        if (const CMidiInstrument* pInstrument = pNote->GetInstrument())
            pBar->m_crFill = pInstrument->GetColor();
        LinkToChain(pBar, pNote);
        notes.Add(pBar);
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

void CMidiPianoRoll::DrawTrHeaders(CDC* pDC)
{
    const CPoint scroll = GetScrollPosition();
    // Row positions are pixels of the scrolled content, so the window's lower edge is moved by the
    // scroll position before the two are compared.
    const int nVisibleBottom = scroll.y + ClientRect().Height() - m_nRulerTop;
    for (int i = GetFirstLine(); i < GetLineCount(); ++i) {
        const int64_t y = static_cast<int64_t>(i) * kRowHeight;
        const int top = PixelY(y);
        const int bottom = PixelY(y + kRowHeight);
        if (top > nVisibleBottom)
            break;
        if (bottom >= scroll.y)
            DrawTrackHeader(pDC, top, bottom, i);
    }
}

void CMidiPianoRoll::DrawTrackHeader(CDC* pDC, int nTop, int nBottom, int nLine)
{
    const int p = 127 - nLine;
    CPen pen(0, 2, kBlackKey);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CRect key(0, nTop, m_nRulerLeft, nBottom);
    if (IsBlackKey(p)) {
        // A black key covers three quarters of the keyboard's width. The line through its middle
        // goes on to the right edge, where it parts the white keys above and below.
        key.right = m_nRulerLeft * 3 / 4;
        const int nMiddle = (nTop + nBottom) / 2;
        pDC->MoveTo(0, nMiddle);
        pDC->LineTo(m_nRulerLeft - 1, nMiddle);
        pDC->FillSolidRect(&key, kBlackKey);
    } else {
        // Two white keys with no black key between them need a border on the row edge itself.
        // Pitch 60 (C) gets one below it towards 59 (B), and pitch 64 (E) gets one above it
        // towards 65 (F). The tests on 0 and 127 keep the neighbour inside the keyboard.
        if (p > 0 && !IsBlackKey(p - 1)) {
            pDC->MoveTo(0, nBottom);
            pDC->LineTo(m_nRulerLeft, nBottom);
        }
        if (p < 127 && !IsBlackKey(p + 1)) {
            pDC->MoveTo(0, nTop);
            pDC->LineTo(m_nRulerLeft, nTop);
        }
    }
    // The local pen must be out of the device context before it is destroyed. The right edge of
    // the keyboard is then drawn with the previous pen.
    pDC->SelectObject(pOldPen);
    pDC->MoveTo(m_nRulerLeft - 1, nTop);
    pDC->LineTo(m_nRulerLeft - 1, nBottom);
    // Multiples of 12 are the Cs, so one key in each octave carries its name.
    if (p % 12 == 0) {
        CRect text(0, nTop, m_nRulerLeft, nBottom);
        text.DeflateRect(3, 3, 3, 3);
        text.right -= 5;
        text.bottom -= 2;
        pDC->SetBkMode(1);
        pDC->DrawText(CMidiNote::GetReadableNote(p), &text, kTextFormatKeyName);
    }
}

void CMidiPianoRoll::DrawSelection(CDC* pDC)
{
    if (m_lines.empty())
        return;
    const CPoint scroll = GetScrollPosition();
    const CRect client = ClientRect();
    const int nVisibleRight = scroll.x + client.Width() - m_nRulerLeft;
    for (auto it = FirstVisibleMeasure(m_lines[0], scroll.x); it != m_lines[0].end(); ++it) {
        if (PixelX(it->left) > nVisibleRight)
            break;
        const CMidiMeasure* pMeasure = it->GetMeasure();
        if (pMeasure == nullptr || !pMeasure->IsSelected())
            continue;
        const int64_t nStart = pMeasure->GetRangeStart();
        const int64_t nEnd = pMeasure->GetRangeEnd();
        // The range is counted from the start of the measure, and a negative end means the
        // measure's own edge. In a measure from 1920 to 3840, a negative start with an end of 480
        // marks 1920 to 2400. The band fills the visible height, whatever the pitches.
        const int l = PixelX(nStart >= 0 ? it->left + nStart : it->left);
        const int r = PixelX(nEnd >= 0 ? it->left + nEnd : it->right);
        const CRect rect(l, scroll.y, r, scroll.y + client.bottom);
        pDC->FillSolidRect(&rect, kSelectionColor);
    }
}

void CMidiPianoRoll::DrawInternal(CDC* pDC)
{
    CMidiViewBase::DrawInternal(pDC);
    const CPoint origin = pDC->GetViewportOrg();
    // The origin is set to zero and the old clipping dropped so that the new clip rectangle is in
    // window pixels. It starts at m_nRulerLeft, which keeps the marks off the keyboard.
    pDC->SetViewportOrg(0, 0);
    pDC->SelectClipRgn(nullptr);
    const CSize total = TotalPixels();
    pDC->IntersectClipRect(m_nRulerLeft, 0, m_nRulerLeft + total.cx + 1, m_nRulerTop + total.cy + 1);
    // The marks keep the sideways origin of the notes but sit at a fixed height in the ruler, so
    // they do not follow vertical scrolling. GetClientPChRect and the hit test in OnSetCursor use
    // the same half ruler height and must change along with it.
    pDC->SetViewportOrg(origin.x, static_cast<int>(m_nRulerTop * 0.5));
    DrawProgramChanges(pDC);
    pDC->SetViewportOrg(origin);
}

void CMidiPianoRoll::DrawProgramChanges(CDC* pDC)
{
    const CPoint scroll = GetScrollPosition();
    const int nVisibleRight = scroll.x + ClientRect().right;
    const double fY = StripYScale();
    for (CMidiMeasureRect& shape : m_strip) {
        const int l = PixelX(shape.left);
        // The shapes were added in time order, so the first one beyond the right edge ends the
        // loop, while those left of the view are passed over.
        if (l > nVisibleRight)
            break;
        if (PixelX(shape.right) < scroll.x)
            continue;
        shape.Draw(pDC, m_fXScale, fY);
    }
}

// ---------------------------------------------------------------------------------------------
// Track

void CMidiPianoRoll::SetDisplayedPart(CMidiPart* pPart)
{
    ShowPartFirstTrack(pPart);
}

void CMidiPianoRoll::SetDisplayedTrack(CMidiTrack* pTrack)
{
    // Showing the same track again keeps the user's zoom and scroll position, since AutoViewSetup
    // would reset them.
    if (pTrack == m_pDisplayedTrack && pTrack != nullptr)
        return;
    ShowTrack(pTrack);
    if (CMidiFrame* pFrame = GetMidiFrame())
        pFrame->SyncMidiViewsOnPartTrackChange(this);
    AutoViewSetup();
}

void CMidiPianoRoll::AutoViewSetup()
{
    if (m_pDisplayedTrack == nullptr)
        return;
    const CRect client = ClientRect();
    if (client.Height() <= m_nRulerTop) {
        // The pane is still closed: the rows would be squashed to the smallest zoom.
        m_bAutoViewPending = true;
        return;
    }
    m_bAutoViewPending = false;
    // The pitch limits are stored in the track, so they are brought up to date before being read.
    // A limit of -1 means there are no notes, and a default range is shown.
    m_pDisplayedTrack->UpdateMinMaxPitch();
    int nLowest = m_pDisplayedTrack->GetLowestPitch();
    int nHighest = m_pDisplayedTrack->GetHighestPitch();
    if (nLowest == -1 || nHighest == -1) {
        nLowest = kEmptyLowest;
        nHighest = kEmptyHighest;
    }
    const int nSpan = std::min(nHighest - nLowest, kMaxSpan);
    // Fits the pitch span plus two rows into the height below the ruler. Pitches 48 to 72 span 24,
    // so 26 rows fit: the 25 rows of the notes and half a row free on each side. A span beyond
    // kMaxSpan is cut, which leaves the lowest notes below the window.
    const double fY = static_cast<double>(client.Height() - m_nRulerTop) / (nSpan * kRowHeight + 2 * kRowHeight);
    CRect area = EventArea();
    Zoom(m_fXScale, fY, area.CenterPoint());
    // Puts the top edge half a row above the highest note: for pitch 72 that is 127 - 72 - 0.5 =
    // 54.5 rows down. It uses m_fYScale as Zoom left it, not fY, so the position agrees with the
    // scale in force. For pitch 127 the result would be negative and is held at 0.
    OnVScroll2(kSbThumbTrack, std::max(0, static_cast<int>((127 - nHighest - 0.5) * kRowHeight * m_fYScale)));
    Repaint();
    const CPoint scroll = GetScrollPosition();
    // A test of the built program computes from these where a note is drawn.
    VLOG(1) << "piano roll: x scale " << m_fXScale << " y scale " << m_fYScale << " scroll " << scroll.x << " "
            << scroll.y << " margins " << m_nRulerLeft << " " << m_nRulerTop;
}

void CMidiPianoRoll::ShowOtherTrack(CMidiTrack* pTrack)
{
    if (pTrack == nullptr)
        return;
    SetDisplayedTrack(pTrack);
    OnUpdate(nullptr, kHintRebuild, nullptr);
}

CMidiInstrument* CMidiPianoRoll::GetSelectedInstrument() const
{
    CMidi* pMidi = GetMidi();
    if (m_pDisplayedTrack == nullptr || pMidi == nullptr || pMidi->GetInstrumentList() == nullptr)
        return nullptr;
    return pMidi->GetInstrumentList()->OpGetInstrument(pMidi->GetOperator(), m_pDisplayedTrack, 0, 0, false);
}

int CMidiPianoRoll::GetPitchFromYPos(int y) const
{
    // The reverse of the row order. A point above or below the rows gives a value outside 0 to
    // 127, which is why DragTo clamps the result.
    return 127 - ScreenToLogic(CPoint(0, y)).y / kRowHeight;
}

CRect CMidiPianoRoll::GetClientPChRect(const CMidiPChRect* pMark) const
{
    if (pMark == nullptr)
        return CRect(0, 0, 0, 0);
    CRect rect = pMark->GetZoomedLogicRect(m_fXScale, StripYScale());
    // Moves the mark from strip pixels to window pixels: right past the keyboard, less the scroll
    // position, and down to where DrawInternal paints the strip.
    rect.OffsetRect(m_nRulerLeft - GetScrollPosition().x, static_cast<int>(0.5 * m_nRulerTop));
    return rect;
}

void CMidiPianoRoll::PlayKeyPitch(CPoint point)
{
    const int nLogicY = ScreenToLogic(point).y;
    if (nLogicY < 0 || point.x > m_nRulerLeft)
        return;
    const int nRow = nLogicY / kRowHeight;
    if (nRow > 127)
        return;
    int p = 127 - nRow;
    if (IsBlackKey(p) && point.x > m_nRulerLeft * 3 / 4) {
        // Beside a black key lie the white keys above and below it.
        const int nMiddle = nRow * kRowHeight + kRowHeight / 2;
        // The upper half of the row belongs to the white key above, the lower half to the one
        // below: beside pitch 61 these are 62 and 60.
        p = ClampPitch(nLogicY <= nMiddle ? p + 1 : p - 1);
    }
    // Moving the mouse within a key must not strike it again. OnLButtonDown resets m_nLastKey to
    // -1, so a new press on the same key does sound.
    if (p == m_nLastKey)
        return;
    m_nLastKey = p;
    CMidiNotePlayer::PlayNote(
        p, 2, m_pDisplayedTrack != nullptr ? m_pDisplayedTrack->GetDefaultInstrumentForTrack() : nullptr, true);
}

// ---------------------------------------------------------------------------------------------
// Selection and commands

void CMidiPianoRoll::SelectRect(CRect rect)
{
    if (m_pDisplayedTrack == nullptr)
        return;
    // The old selection is cleared first, so the rectangle replaces it instead of adding to it.
    if (CMidi* pMidi = GetMidi())
        pMidi->UnselectAll(true);
    // One line, whose band spans every row.
    CMidiViewBase::SelectRect(rect);
}

// The page commands step between tracks here. When NeighbourTrack has none to give, ShowOtherTrack
// leaves the view as it is.
void CMidiPianoRoll::OnNextPage()
{
    ShowOtherTrack(NeighbourTrack(true));
}

void CMidiPianoRoll::OnPrevPage()
{
    ShowOtherTrack(NeighbourTrack(false));
}

void CMidiPianoRoll::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    EnableNeighbourTrack(pCmdUI, true);
}

void CMidiPianoRoll::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    EnableNeighbourTrack(pCmdUI, false);
}

void CMidiPianoRoll::OnRecord()
{
    auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(GetDocument());
    if (pDocument == nullptr)
        return;
    // Works as a switch. If this view holds either recording place, both are emptied; otherwise it
    // takes the first place, replacing whichever view was there, and the second is emptied.
    if (pDocument->m_pRecordView == this || pDocument->m_pSecondRecordView == this) {
        pDocument->m_pRecordView = nullptr;
        pDocument->m_pSecondRecordView = nullptr;
    } else {
        pDocument->m_pRecordView = this;
        pDocument->m_pSecondRecordView = nullptr;
    }
}

void CMidiPianoRoll::OnUpdateRecord(CCmdUI* pCmdUI)
{
    const auto* pDocument = dynamic_cast<const CVelzaQuorn4Doc*>(GetDocument());
    pCmdUI->Enable(pDocument != nullptr && pDocument->HasMidi() && CVelzaQuorn4Doc::CanRecord());
    // The button looks pressed only when this view is a recording target and also shows a track.
    const bool bTarget =
        pDocument != nullptr && (pDocument->m_pRecordView == this || pDocument->m_pSecondRecordView == this);
    pCmdUI->SetCheck(bTarget && m_pDisplayedTrack != nullptr ? 1 : 0);
}

void CMidiPianoRoll::OnDeleteTrack()
{
    CMidi* pMidi = GetMidi();
    if (pMidi == nullptr || m_pDisplayedTrack == nullptr || pMidi->GetOperator() == nullptr)
        return;
    // The removal's own hint may already have scheduled the frame's closing; both go through
    // the one deferred destruction.
    CFrameWnd* pFrame = GetParentFrame();
    // The removal's hint can reach OnUpdate, which may switch this view to another track, so
    // m_pDisplayedTrack is not used after this call.
    m_pDisplayedTrack->OpRemove(pMidi->GetOperator());
    if (CDocument* pDocument = GetDocument())
        pDocument->UpdateAllViews(nullptr, kHintRebuild, nullptr);
    CMidiBaseFrame::PostDestroyFrame(pFrame);
}

void CMidiPianoRoll::OnUpdateDeleteTrack(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pDisplayedTrack != nullptr && m_pDisplayedTrack->GetPart() != nullptr
                   && m_pDisplayedTrack->GetPart()->CanDeleteTrack(m_pDisplayedTrack));
}

void CMidiPianoRoll::OnEditSelectAll()
{
    SelectAllOf(m_pDisplayedTrack);
}

// Clipboard and velocity commands: on the shown track, at the edit mark (never before 0).

void CMidiPianoRoll::OnEditPastespecial()
{
    // Pasting, cutting and deleting act only in display time; with another time type they silently
    // do nothing. Copying and the velocity command have no such condition.
    if (GetTimeType() == kMidiDisplayTime)
        CMidiPerTrackView::OnPasteSpecial(GetPasteTime(), this);
}

void CMidiPianoRoll::OnEditCopy()
{
    CopyTrackToClipboard();
}

void CMidiPianoRoll::OnEditPaste()
{
    if (GetTimeType() == kMidiDisplayTime)
        CMidiPerTrackView::OnPaste(GetPasteTime());
}

void CMidiPianoRoll::OnEditCut()
{
    if (GetTimeType() == kMidiDisplayTime)
        CMidiPerTrackView::OnCut();
}

void CMidiPianoRoll::OnEditDelete()
{
    if (GetTimeType() == kMidiDisplayTime)
        CMidiPerTrackView::OnDelete();
}

void CMidiPianoRoll::OnEditVelocityDuration()
{
    CMidiPerTrackView::OnVelocityDuration(this);
}

void CMidiPianoRoll::OnUpdateHasSel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pDisplayedTrack != nullptr && m_pDisplayedTrack->HasSelected());
}

void CMidiPianoRoll::OnUpdateHasSelAndTimeType(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetTimeType() == kMidiDisplayTime && m_pDisplayedTrack != nullptr
                   && m_pDisplayedTrack->HasSelected());
}

void CMidiPianoRoll::OnEditProgramChange()
{
    CMidi* pMidi = GetMidi();
    if (pMidi == nullptr || m_pDisplayedTrack == nullptr || GetTimeType() != kMidiDisplayTime)
        return;
    const int64_t nTime = std::max<int64_t>(0, pMidi->GetEditMarkTime());
    // Filled in by GetProgramChangeForTime through its reference parameter. With a program change
    // it is passed on to EditEvent; without one, an operator that was set still has to be
    // cancelled, or its operation would stay open.
    CScoreOperator* pOperator = nullptr;
    CMidiProgramChange* pChange = GetProgramChangeForTime(pMidi, m_pDisplayedTrack, 0, pOperator, nTime, nullptr);
    if (pChange != nullptr)
        EditEvent(pChange, this, pOperator, true);
    else if (pOperator != nullptr)
        pOperator->CancelOperation();
}

void CMidiPianoRoll::OnUpdateEditProgramChange(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(0);
}

void CMidiPianoRoll::OnNoteSnap(unsigned int nID)
{
    // The base class handles the command first, and the selected notes are snapped after it.
    CMidiViewBase::OnNoteSnap(nID);
    if (m_pDisplayedTrack != nullptr && GetTimeType() == kMidiDisplayTime && m_pDisplayedTrack->HasSelected())
        SnapSelectedNotes(m_pDisplayedTrack, nullptr);
}

CMidiProgramChange* CMidiPianoRoll::GetProgramChangeForTime(CMidi* pMidi, CMidiTrack* pTrack, int nVoice,
                                                            CScoreOperator*& pOperator, int64_t nTime, bool* pCreated)
{
    return CMidiProgramChange::GetForTime(pMidi, pTrack, nVoice, pOperator, nTime, pCreated);
}

// ---------------------------------------------------------------------------------------------
// Window

int CMidiPianoRoll::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    // A result of -1 makes the creation of the window fail.
    if (CMidiViewBase::OnCreate(lpCreateStruct) != 0)
        return -1;
    SetTopMargin(m_nRulerTop);
    return 0;
}

void CMidiPianoRoll::OnInitialUpdate()
{
    CMidiViewBase::OnInitialUpdate();
    // The window's splitter starts with this pane closed.
    if (auto* pFrame = dynamic_cast<CMidiFrame*>(GetParentFrame())) {
        CMidiSplitter& splitter = pFrame->GetSplitter();
        CRect client;
        splitter.GetClientRect(&client);
        // This gives the pane its height. An AutoViewSetup put off because the pane was closed is
        // made up for in OnSize, once the height exceeds the ruler.
        splitter.SplitRow(static_cast<int>(client.Height() * kTopPaneShare));
        SetVisibleScrollBar(kSbHorz, false);
    }
}

void CMidiPianoRoll::OnSize(uint32_t nType, int cx, int cy)
{
    CMidiViewBase::OnSize(nType, cx, cy);
    // AutoViewSetup clears the flag when it succeeds, so later changes of size leave the user's
    // zoom alone.
    if (m_bAutoViewPending && cy > m_nRulerTop)
        AutoViewSetup();
}

void CMidiPianoRoll::OnUpdate(CView* pSender, int64_t lHint, CObject* pHint)
{
    // A view without a track ignores every hint, including a rebuild, until a track is set.
    if (m_pDisplayedTrack == nullptr)
        return;
    switch (lHint) {
    case kHintTrackRemoved:
    case kHintTrackInserted:
        UpdateTitle();
        return;
    // Handled while the shown track can still be compared with the hint's object. The view moves
    // to another track before the base class updates; with no other track, the marks are dropped
    // and the base class is not called.
    case kHintTrackRemoving: {
        if (!IsShownTrackRemoved(pHint))
            return;
        CMidiTrack* pOther = TrackAfterRemoval();
        if (pOther == nullptr) {
            m_strip.clear();
            return;
        }
        SetDisplayedTrack(pOther);
        CMidiViewBase::OnUpdate(pSender, lHint, pHint);
        return;
    }
    case kHintPartRemoving:
        CMidiViewBase::OnUpdate(pSender, lHint, pHint);
        // A view whose part went draws nothing of it until its frame goes.
        if (m_pDisplayedPart == nullptr)
            m_strip.clear();
        return;
    default:
        CMidiViewBase::OnUpdate(pSender, lHint, pHint);
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Mouse

void CMidiPianoRoll::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    // A press on the keyboard plays a key, except in zoom mode or on a row or column border, where
    // the base class takes it. The last key is reset before playing, or PlayKeyPitch could take
    // the press for a repeat.
    if (!IsZoomMode() && point.x < m_nRulerLeft && m_nRowBorder < 0 && m_nColumnBorder < 0) {
        m_bKeyDown = true;
        m_nLastKey = -1;
        PlayKeyPitch(point);
        return;
    }
    CMidiViewBase::OnLButtonDown(nFlags, point);
}

void CMidiPianoRoll::OnLButtonUp(uint32_t nFlags, CPoint point)
{
    // Stopped before any branch returns, so scrolling cannot go on after the button is up. A
    // running drag then comes before a held key, and both keep the release from the base class.
    StopAutoScroll();
    if (m_drag.bActive) {
        EndNoteDrag();
        return;
    }
    if (m_bKeyDown) {
        // The keys sound held: the release ends the last one.
        m_bKeyDown = false;
        CMidiNotePlayer::StopNote();
        return;
    }
    CMidiViewBase::OnLButtonUp(nFlags, point);
}

void CMidiPianoRoll::OnMouseMove(uint32_t nFlags, CPoint point)
{
    if (m_pDisplayedTrack == nullptr) {
        CMidiViewBase::OnMouseMove(nFlags, point);
        return;
    }
    if (m_drag.bActive) {
        DragTo(point);
        return;
    }
    if (m_hWnd != nullptr)
        Invalidate(false);
    if (m_bKeyDown) {
        // The base class is not reached on this path, so the position that OnSetCursor reads is
        // stored here.
        m_ptLastMouse = point;
        PlayKeyPitch(point);
        return;
    }
    if (m_pHovered == nullptr)
        PopupToolTip(CString(), true);
    CMidiViewBase::OnMouseMove(nFlags, point);
}

void CMidiPianoRoll::OnRButtonUp(uint32_t nFlags, CPoint point)
{
    StopAutoScroll();
    CMidiViewBase::OnRButtonUp(nFlags, point);
}

bool CMidiPianoRoll::OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt)
{
    // Horizontal scrolling is tried first, and the base class sees the wheel only when that
    // declines it.
    return ScrollHorizontalWheel(nFlags, zDelta) || CMidiViewBase::OnMouseWheel(nFlags, zDelta, pt);
}

bool CMidiPianoRoll::OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message)
{
    if (IsDragging())
        return true;
    const bool bResult = CMidiViewBase::OnSetCursor(pWnd, nHitTest, message);
    // Hit code 1 is the window's client area. Over scroll bars and frame the answer of the base
    // class stands.
    if (nHitTest != 1 || IsZoomMode())
        return bResult;
    const CPoint p = m_ptLastMouse;
    // The mark under the mouse before this call is repainted so that its highlight goes. Its box
    // is cut at the keyboard's edge.
    if (auto* pMark = dynamic_cast<CMidiPChRect*>(m_pPrevHovered)) {
        CRect box = GetClientPChRect(pMark);
        box.left = std::max<int>(box.left, m_nRulerLeft);
        InvalidateCache(&box);
        if (m_hWnd != nullptr)
            InvalidateRect(&box, false);
    }
    // Only the right quarter of the keyboard below the ruler, beside the shorter black keys, is
    // treated here.
    if (p.x < m_nRulerLeft && p.y > m_nRulerTop && p.x > m_nRulerLeft * 3 / 4) {
        const int cy = p.y + GetScrollPosition().y - m_nRulerTop;
        if (m_nRowBorder < 0) {
            // Beside the black keys, their middle lines are the borders between the white keys.
            for (int nRow = 0; nRow < kRows; ++nRow) {
                if (!IsBlackKey(127 - nRow))
                    continue;
                const int k = nRow + 1;
                // The lower edge of the row less half a row, which is the black key's middle line.
                // Pitch 61 is row 66, so k is 67 and the line lies 66.5 rows down, at the place
                // where DrawTrackHeader draws it.
                const int nMiddle = PixelY(static_cast<int64_t>(k) * kRowHeight) - PixelY(kRowHeight / 2);
                if (std::abs(nMiddle - cy) <= kBorderSlop) {
                    m_nRowBorder = k;
                    SetCursor(kCursorSizeNS);
                    break;
                }
            }
        } else if (m_nRowBorder >= 1) {
            const int l = m_nRowBorder;
            // Border l lies between pitches 128 - l and 127 - l. Beside a black key the row's edge
            // is not where white keys meet, so the border is dropped: l = 67 lies between 61 and
            // 60 and goes, while l = 68 lies between 60 and 59 and stays.
            if (IsBlackKey(128 - l) || (l <= 127 && IsBlackKey(127 - l))) {
                m_nRowBorder = -1;
                SetCursor(kCursorArrow);
            }
        }
    } else if (p.x > m_nRulerLeft && p.y < m_nRulerTop && m_pHovered == nullptr && GetTimeType() == kMidiDisplayTime) {
        const CPoint scroll = GetScrollPosition();
        const int x = p.x + scroll.x - m_nRulerLeft;
        // The marks start at half the ruler's height, so the same amount comes off before the test
        // against their triangles.
        const int y = p.y - static_cast<int>(0.5 * m_nRulerTop);
        const double fY = StripYScale();
        CMidiPChRect* pFound = nullptr;
        for (CMidiMeasureRect& measure : m_strip) {
            if (x < PixelX(measure.left) || x > PixelX(measure.right))
                continue;
            // The search does not stop at the first hit: where marks overlap, the last one found
            // becomes the hovered mark and supplies the tooltip.
            for (CMidiRect* pShape : measure.GetShapes()) {
                auto* pMark = dynamic_cast<CMidiPChRect*>(pShape);
                if (pMark != nullptr && pMark->PtInTriangle(x, y, m_fXScale, fY)) {
                    pMark->SetSelected(true);
                    m_pHovered = pMark;
                    pFound = pMark;
                }
            }
        }
        if (pFound != nullptr) {
            PopupToolTip(GetToolTipForRect(pFound), true);
            CRect box = GetClientPChRect(pFound);
            InvalidateCache(&box);
            if (m_hWnd != nullptr)
                InvalidateRect(&box, false);
        }
    }
    return bResult;
}

} // namespace vq

namespace vq {

void CMidiPianoRoll::DrawProgramChangeDragFrame(int64_t nPrevious, CSize offset)
{
    auto* pMark = dynamic_cast<CMidiPChRect*>(m_pHovered);
    // The frame takes its size from the hovered mark, so nothing is drawn unless that mark still
    // belongs to the dragged event.
    if (pMark == nullptr || pMark->GetEvent() != m_drag.pEvent)
        return;
    // The mark's box with its centre on a time, right of the keyboard.
    const CRect box = GetClientPChRect(pMark);
    const auto boxAt = [&](int64_t nTime) {
        const int nCentre = LogicToScreen(CPoint(static_cast<int>(nTime), 0)).x;
        CRect moved = box;
        // Shifts the box so that its middle falls on the time: a box from 100 to 110 and a time at
        // pixel 200 give a shift of 95, so 195 to 205.
        moved.OffsetRect(nCentre - (box.left + box.right) / 2, 0);
        return moved;
    };
    const CRect client = ClientRect();
    const CRect clip(m_nRulerLeft, client.top, client.right, client.bottom);
    // Both the previous and the new frame are passed on. On the first move there is no earlier
    // frame, hence the empty rectangle.
    DrawInvertedFrame(m_bFirstMove ? CRect() : boxAt(nPrevious), boxAt(m_drag.nValue), clip, offset);
}

void CMidiPianoRoll::DragTo(CPoint point)
{
    CScoreOperator* pOperator = GetMidi() != nullptr ? GetMidi()->GetOperator() : nullptr;
    CMidiNote* pNote = m_drag.pNote;
    const CPoint at = DragPoint(point);
    const CSize outside(point.x - at.x, point.y - at.y);
    const int64_t x = ScreenToLogic(at).x;
    // Kept before the switch because the cases overwrite m_drag.nValue, while the frame on the
    // screen still stands at the old value.
    const int64_t nPrevious = m_drag.nValue;
    switch (m_drag.nKind) {
    case kDragVelocity:
        if (pNote != nullptr && pOperator != nullptr) {
            const int v = pNote->GetVelocity(GetTimeType());
            int nDelta = static_cast<int>((m_ptPress.y - point.y) / GetYScale());
            // Pulling the lower edge down makes the bar thicker, so there a downward move raises
            // the velocity.
            if (m_nHoverFrame == kFrameBottom)
                nDelta = -nDelta;
            const int nNew = CMidiNote::ClampVelocity(v + nDelta);
            // The press point follows the mouse only while the velocity is within its limits. From
            // 120, a move worth 10 asks for 130, is clamped, and leaves the press point where it
            // was, so the distance past the limit is not taken as a new start.
            if (nNew == v + nDelta)
                m_ptPress = point;
            if (nNew != v) {
                pNote->OpChangeVelocity(pOperator, nNew);
                NoteChangedByDrag();
            }
        }
        break;
    case kDragStartTime:
    case kDragDuration:
        DragTime(x);
        // A start time drag without a note is that of a program change, which has its own frame in
        // the strip.
        if (pNote == nullptr && m_drag.nKind == kDragStartTime)
            DrawProgramChangeDragFrame(nPrevious, outside);
        else
            DrawNoteDragFrame(nPrevious, outside);
        break;
    case kDragMove:
        if (pNote != nullptr && pOperator != nullptr) {
            const int nRow = CMidiNote::ClampPitch(GetPitchFromYPos(point.y));
            if (nRow != pNote->GetPitch()) {
                // The new pitch goes into the model at once, during the drag. The time is only
                // kept in m_drag.nValue and shown by the frame.
                pNote->OpChangePitch(pOperator, nRow);
                CMidiNotePlayer::PlayNote(nRow, pNote->GetDuration(kMidiDisplayTime) / 2, pNote->GetInstrument(),
                                          false);
                NoteChangedByDrag();
                // If no shape is hovered after the change, the drag has nothing left to follow.
                // The step is finished with the pitch reached so far, and the early return keeps
                // the code below from using the cleared drag.
                if (m_pHovered == nullptr) {
                    pOperator->FinishOperation();
                    ClearNoteDrag();
                    return;
                }
                // After the note has changed, the next frame is drawn as a first one, with no
                // earlier frame to take back.
                m_bFirstMove = true;
            }
        }
        m_drag.nValue = GrabbedTime(at);
        DrawNoteDragFrame(nPrevious, outside);
        break;
    case kDragAddNote: {
        // The new note's frame: from the anchor to the value, in the drag pitch's row.
        const auto frameOf = [this](int nPitch, int64_t nValue) {
            const int nTop = GetLogicYPosForPitch(nPitch);
            CRect frame(static_cast<int>(m_drag.nAnchor), nTop, static_cast<int>(nValue), nTop + kRowHeight);
            // The mouse may be left of the anchor, which would give a rectangle with its sides
            // swapped.
            frame.NormalizeRect();
            return frame;
        };
        // Worked out before m_drag.nPitch changes, since the old frame lies in the old pitch's
        // row.
        const CRect old = m_bFirstMove ? CRect() : frameOf(m_drag.nPitch, nPrevious);
        m_drag.nPitch = CMidiNote::ClampPitch(kRows - 1 - static_cast<int>(ScreenToLogic(point).y / kRowHeight));
        m_drag.nValue = GrabbedTime(at);
        DrawInvertedZoomedFrame(old, frameOf(m_drag.nPitch, m_drag.nValue), outside);
        break;
    }
    default:
        break;
    }
    m_ptCurrent = at;
    // From here on a frame is on the screen, so the next move has to pass the previous one along.
    m_bFirstMove = false;
    if (m_hWnd != nullptr)
        Invalidate(false);
}

} // namespace vq
