/*
 * Shows one lane of values for a track (velocities, tempo or a single controller) and lets the
 * mouse redraw them. GenerateRects turns events into shapes per measure, and DrawInternal scales
 * those shapes to pixels. m_laneValues carries the last value of each system into the next, so
 * systems must be generated in ascending order. Lane heights run downwards from 0 to 127, which
 * makes a velocity or controller value v sit at 127 - v when it is edited. A drag starts in
 * StartValueDrawing, edits through the document's operator in OnMouseMove and is completed in
 * OnLButtonUp.
 */
#include "UI/MidiViews/MidiControllersView.h"

#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/Hint.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiRect.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/String.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "UI/MidiDialogs/ControllerCombo.h"
#include "UI/MidiViews/MidiBaseFrame.h"
#include "UI/MidiViews/MidiFrame.h"
#include "UI/MidiViews/MidiPianoRoll.h"

#include <QtWidgets/QComboBox>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

constexpr int kPenSolid = 0;
constexpr uint32_t kStatusNoteOn = 0x90;
constexpr uint32_t kStatusControlChange = 0xB0;
// Right-aligned, vertically centred, one line, an ellipsis at the end.
constexpr uint32_t kScaleTextFormat = 0x8026;
constexpr int kScaleLineEnd = 30;
constexpr int kScaleTextEnd = 5;
constexpr int kScaleTextHalfHeight = 10;

// Cuts towards zero, so both 2.9 and 2.1 give 2, and -0.5 gives 0.
int Trunc(double f)
{
    return static_cast<int>(f);
}

} // namespace

IMPLEMENT_DYNCREATE(CMidiControllersView, CMidiViewBase)

CMidiControllersView::CMidiControllersView()
{
    m_bPerTrack = true;
    SetRulerBands(kHeaderWidth, kDefaultTopMargin);
    m_fXScale = kInitialXScale;
    m_fYScale = 1.0;
    m_fYMin = kMinYScale;
    m_crEventArea = kLaneBackground;
}

CMidiControllersView::~CMidiControllersView()
{
    ForgetHover();
    // The picker's signal handler calls into this view, so the picker goes while the view's
    // members still exist.
    m_pPicker.reset();
    m_laneValues.clear();
}

void CMidiControllersView::RegisterActions()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    using M = VQQtActionManager;
    using T = CMidiControllersView;
    pManager->RegisterAction<T>(cmd::kNextPage, M::CreateCallback(cmd::kNextPage, &T::OnNextPage),
                                &T::OnUpdateNextPage);
    pManager->RegisterAction<T>(cmd::kPrevPage, M::CreateCallback(cmd::kPrevPage, &T::OnPrevPage),
                                &T::OnUpdatePrevPage);
}

// ---------------------------------------------------------------------------------------------
// The scale

int CMidiControllersView::ScaleStep(int nSpan, int nHeight)
{
    // The value range that 15 pixels cover, rounded up and then raised to a step from the series
    // 1, 2, 5, 10, 20, 50, 100. A span of 127 on 100 pixels gives 19.05, so 20, and the marks
    // stand nearly 16 pixels apart. The height must not be 0; ScaleMarks sees to that.
    const int k = static_cast<int>(std::ceil(static_cast<double>(nSpan) / nHeight * 15));
    if (k < 2)
        return 1;
    if (k == 2)
        return 2;
    if (k < 6)
        return 5;
    if (k < 11)
        return 10;
    if (k < 21)
        return 20;
    if (k < 51)
        return 50;
    return 100;
}

std::vector<CMidiControllersView::ScaleMark> CMidiControllersView::ScaleMarks(int nTop, int nBottom, int nLow,
                                                                              int nHigh)
{
    std::vector<ScaleMark> marks;
    const int nSpan = nHigh - nLow;
    const int h = nBottom - nTop;
    // A lane of no height has no room for a scale.
    if (nSpan <= 0 || h <= 0)
        return marks;
    const int nStep = ScaleStep(nSpan, h);
    // The first multiple of the step that is not below nLow. With a step of 10, 25 gives 2 + 1 = 3
    // and so 30. For -25 the division already cuts towards zero, to -2, and -20 needs no addition.
    int nValue = nLow % nStep == 0 ? nLow : (nLow / nStep + (nLow > 0 ? 1 : 0)) * nStep;
    // nLow lies on the bottom edge and nHigh itself gets no mark. With a span of 128 on 256
    // pixels, the value 60 stands 120 pixels above the bottom.
    for (; nValue < nHigh; nValue += nStep)
        marks.push_back({nValue, nBottom - Trunc(static_cast<double>(nValue - nLow) / nSpan * h)});
    return marks;
}

void CMidiControllersView::DrawScale(CDC* pDC, int nTop, int nBottom, int nLow, int nHigh)
{
    pDC->SetBkMode(1);
    for (const ScaleMark& mark : ScaleMarks(nTop, nBottom, nLow, nHigh)) {
        pDC->MoveTo(0, mark.y);
        pDC->LineTo(m_nRulerLeft - kScaleLineEnd, mark.y);
        CString strValue;
        strValue.Format("%d", mark.nValue);
        // The text box is centred on its mark and lies between the end of the line and the ruler's
        // edge, so the line does not run through the number.
        CRect text(m_nRulerLeft - kScaleLineEnd, mark.y - kScaleTextHalfHeight, m_nRulerLeft - kScaleTextEnd,
                   mark.y + kScaleTextHalfHeight);
        pDC->DrawText(strValue, &text, kScaleTextFormat);
    }
}

void CMidiControllersView::DrawTrackHeader(CDC* pDC, int nTop, int nBottom, int)
{
    pDC->MoveTo(0, nBottom);
    pDC->LineTo(m_nRulerLeft - 1, nBottom);
    // Starts zeroed, so without a line font the scale still gets a font of the wanted height with
    // default attributes.
    tagLOGFONTA logFont{};
    if (m_lineFont.GetSafeHandle() != nullptr)
        m_lineFont.GetLogFont(&logFont);
    logFont.lfHeight = kScaleFontHeight;
    // A width of 0 lets the system choose one that suits the height, instead of keeping the width
    // of the line font.
    logFont.lfWidth = 0;
    CFont font;
    font.CreateFontIndirect(&logFont);
    CFont* pOldFont = pDC->SelectObject(&font);
    if (m_nLaneKind == kLaneTempo)
        DrawScale(pDC, nTop, nBottom, kLowestTempo, kHighestTempo);
    else
        DrawScale(pDC, nTop, nBottom, 0, kLaneHeight);
    // The local font is destroyed at the end of this method and must not be selected in the device
    // context then.
    pDC->SelectObject(pOldFont);
}

// Maps a fraction of the measure's time to a horizontal position by interpolating between the two
// event chunks around it. With a duration of 1000, the fraction 0.5 is time 500. Between a chunk
// at time 400, position 300 and one at time 800, position 700, that gives 300 + 100 * 400 / 400 =
// 400. The measure's start and end serve as neighbours where no chunk does.
int CMidiControllersView::FindXPositionForTempo(const CMeasure* pMeasure, double fFraction)
{
    const int64_t d = pMeasure != nullptr ? pMeasure->GetTimeSignatureDuration() : 0;
    if (d <= 0)
        return 0;
    const auto t = static_cast<int64_t>(fFraction * static_cast<double>(d));
    int64_t t0 = 0;
    int64_t x0 = 0;
    int64_t t1 = d;
    int64_t x1 = CMeasure::kMeasureEndPosition;
    for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        // The tag check is what makes the static cast below valid.
        if (pChunk->GetTag() != CVerticalEventChunk::kTag)
            continue;
        const auto* pEvent = static_cast<const CVerticalEventChunk*>(pChunk);
        if (pEvent->GetTimePos() <= t) {
            t0 = pEvent->GetTimePos();
            x0 = pEvent->GetLogicalPos();
        } else {
            t1 = pEvent->GetTimePos();
            x1 = pEvent->GetLogicalPos();
            // Relies on the chunks being in time order: the first later one is the right
            // neighbour.
            break;
        }
    }
    // Reached when the last chunk met is already at or past t1; the division below would otherwise
    // have a divisor of 0 or less.
    if (t1 <= t0)
        return static_cast<int>(x0);
    return static_cast<int>(x0 + (t - t0) * (x1 - x0) / (t1 - t0));
}

// ---------------------------------------------------------------------------------------------
// Shapes

CMidiMeasure* CMidiControllersView::GetMeasureForLine(CMidiSystem* pSystem, int) const
{
    // The line number is ignored, since the view has one lane and it belongs to the displayed
    // track.
    return pSystem != nullptr && m_pDisplayedTrack != nullptr ? pSystem->GetMeasureByTrack(m_pDisplayedTrack) : nullptr;
}

void CMidiControllersView::RemakeLaneValues()
{
    // One entry for every system the generation meets: the shown part's, not the shapes of the
    // last generation, which a paste or another part may outgrow.
    size_t nSystems = 0;
    if (m_pDisplayedPart != nullptr)
        for (CMidiSystem* pSystem = m_pDisplayedPart->GetFirstSystem(); pSystem != nullptr;
             pSystem = pSystem->GetNextSystem())
            nSystems = std::max(nSystems, static_cast<size_t>(std::max(0, pSystem->GetIndex())) + 1);
    // Entry i ends up as the value in force at the end of system i. The start value stands in
    // until an event sets another.
    m_laneValues.assign(nSystems, m_nLaneKind == kLaneTempo ? kTempoStart : kControllerStart);
}

void CMidiControllersView::GenerateRects()
{
    RemakeLaneValues();
    // Without this, a part with a single system would look already handled on the second
    // generation and would lose its steps.
    m_pLastSystem = nullptr;
    if (m_pDisplayedTrack == nullptr) {
        // The hovered shape belongs to these lists, so it is let go before they are emptied.
        ForgetHover();
        for (MeasureList& list : m_lines)
            list.clear();
        return;
    }
    CMidiViewBase::GenerateRects();
}

// Builds the shapes of one measure, with x relative to its left edge. The velocity lane gets one
// narrow bar per note. In the other lanes each event gets a flat piece that runs from the previous
// event to this one at the level before the change; the value after the last event is kept in
// m_laneValues.
void CMidiControllersView::GenerateMeasureRect(CMidiMeasureRect& shape, CMidiMeasure* pMeasure, int)
{
    shape.Clear();
    CMidiSystem* pSystem = pMeasure->GetSystem();
    if (pSystem == nullptr)
        return;
    const MidiTimeType nType = GetTimeType();
    const int64_t d = pSystem->GetMeasureBaseDuration();
    const int64_t nLeft = shape.left;
    if (m_nLaneKind == kLaneVelocity) {
        for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
            auto* pNote = dynamic_cast<CMidiNote*>(pEvent);
            // A note that continues a tie gets no bar; the chain is shown through its first note.
            if (pNote == nullptr || pEvent->GetEventType() != kStatusNoteOn || !ShowEvent(pEvent)
                || pNote->GetPrevTiedNote() != nullptr)
                continue;
            const int64_t x = pEvent->GetAbsTime(nType) - nLeft;
            if (x < 0)
                continue;
            if (x >= d || pNote->GetDuration(nType) <= 0)
                break;
            auto* pBar = new CMidiControllerRect(pEvent);
            // A note at x 480 with velocity 100 gives a bar from 479 to 481 whose top is at 27.
            // OnVelocityChange adds the 1 back to find the note's position.
            pBar->SetRect(static_cast<int>(x - 1), 127 - pNote->GetVelocity(nType), static_cast<int>(x + 1),
                          kLaneHeight);
            shape.Add(pBar);
        }
        return;
    }
    const size_t i = static_cast<size_t>(std::max(0, pSystem->GetIndex()));
    // The later measures of a multi-measure rest repeat the system: its values are taken.
    if (i >= m_laneValues.size() || pSystem == m_pLastSystem)
        return;
    m_pLastSystem = pSystem;
    const bool bTempo = m_nLaneKind == kLaneTempo;
    // Tempo events are kept in a measure of the system, not in those of the displayed track.
    CMidiMeasure* pSource = bTempo ? pSystem->GetTempoMeasure() : pMeasure;
    // Lane kinds for controllers are the controller number plus one, so kind 8 is controller 7.
    // The editing methods below use the same shift.
    const int nController = m_nLaneKind - 1;
    bool bMet = false;
    int64_t nPrevX = 0;
    if (pSource != nullptr) {
        for (CMidiTrackEvent* pEvent : pSource->GetEvents()) {
            int nValue = 0;
            if (bTempo) {
                const auto* pTempo = dynamic_cast<const CMidiTempo*>(pEvent);
                if (pTempo == nullptr)
                    continue;
                nValue = static_cast<int>(pTempo->GetBPM());
            } else {
                const auto* pControl = dynamic_cast<const CMidiControlEvent*>(pEvent);
                if (pControl == nullptr || pEvent->GetEventType() != kStatusControlChange
                    || pControl->GetControllerNumber() != nController || !ShowEvent(pEvent))
                    continue;
                nValue = pControl->GetDisplayValue();
            }
            const int64_t x = pEvent->GetAbsTime(kMidiPlayTime) - nLeft;
            if (x < 0)
                continue;
            // Ends the walk at the first event past the system's duration, which presumes that the
            // events are in time order. One exactly at the end still counts.
            if (x > d)
                break;
            int nBefore = m_laneValues[i];
            // The first event of a system starts from the closing value of the system before. The
            // very first system has none: tempo takes its start value, and a controller takes the
            // event's own value, so a first value of 90 is drawn as a level line from the left
            // edge.
            if (!bMet) {
                if (i > 0)
                    nBefore = m_laneValues[i - 1];
                else
                    nBefore = bTempo ? kTempoStart : nValue;
            }
            const int nLevel = LevelOf(nBefore);
            // With 64 in force, then 100 at x 240 and 80 at x 480, the pieces are 0 to 240 at the
            // level of 64 and 240 to 480 at the level of 100. The 80 has no piece of its own and
            // remains as the system's closing value.
            auto* pStep = new CMidiControllerRect(pEvent);
            pStep->SetRect(static_cast<int>(nPrevX), nLevel, static_cast<int>(x), nLevel);
            shape.Add(pStep);
            m_laneValues[i] = nValue;
            nPrevX = x;
            bMet = true;
        }
    }
    // A system without events hands its predecessor's value on; otherwise the next system would
    // start from the default again.
    if (!bMet && i > 0)
        m_laneValues[i] = m_laneValues[i - 1];
}

// ---------------------------------------------------------------------------------------------
// Painting

void CMidiControllersView::DrawInternal(CDC* pDC)
{
    // The base class paints first, so the lane's lines lie on top.
    CMidiViewBase::DrawInternal(pDC);
    const MeasureList* pLine = FirstLine();
    if (pLine == nullptr)
        return;
    const bool bVelocity = m_nLaneKind == kLaneVelocity;
    CPen pen(kPenSolid, kPenWidth, bVelocity ? kVelocityColor : kValueColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const CPoint scroll = GetScrollPosition();
    const int nVisibleRight = scroll.x + ClientRect().Width() - m_nRulerLeft;
    for (auto it = FirstVisibleMeasure(*pLine, scroll.x); it != pLine->end(); ++it) {
        const CMidiMeasureRect& measure = *it;
        const int L = PixelX(measure.left);
        const int R = PixelX(measure.right);
        // The measures run from left to right, so the first one beyond the visible edge ends the
        // painting.
        if (L > nVisibleRight)
            break;
        if (measure.GetMeasure() == nullptr)
            continue;
        // Shape positions are relative to their measure; L moves them to the measure's place after
        // scaling.
        const auto X = [&](int x) { return Trunc(x * m_fXScale + L); };
        const auto Y = [&](int y) { return Trunc(y * m_fYScale); };
        const auto& shapes = measure.GetShapes();
        if (bVelocity) {
            for (const CMidiRect* pShape : shapes) {
                pDC->MoveTo(X(pShape->left), Y(pShape->top));
                pDC->LineTo(X(pShape->left), Y(kLaneHeight));
            }
            continue;
        }
        CMidiSystem* pSystem = measure.GetMeasure()->GetSystem();
        const size_t i = pSystem != nullptr ? static_cast<size_t>(std::max(0, pSystem->GetIndex())) : 0;
        const int nEndLevel = i < m_laneValues.size() ? LevelOf(m_laneValues[i]) : LevelOf(kControllerStart);
        // Nothing changes in this measure, so the system's closing value holds over its whole
        // width.
        if (shapes.empty()) {
            pDC->MoveTo(L, Y(nEndLevel));
            pDC->LineTo(R, Y(nEndLevel));
            continue;
        }
        for (auto shape = shapes.begin(); shape != shapes.end(); ++shape) {
            const CMidiRect* pShape = *shape;
            pDC->MoveTo(X(pShape->left), Y(pShape->top));
            pDC->LineTo(X(pShape->right), Y(pShape->top));
            // The next piece begins where this one ends, so this line is the vertical jump from
            // one value to the next.
            const auto next = std::next(shape);
            if (next != shapes.end())
                pDC->LineTo(X((*next)->left), Y((*next)->top));
        }
        const CMidiRect* pLast = shapes.back();
        // The jump of the last event, followed by its value up to the measure's right edge.
        pDC->LineTo(X(pLast->right), Y(nEndLevel));
        pDC->LineTo(R, Y(nEndLevel));
    }
    // The pen is local and has to leave the device context before it is destroyed.
    pDC->SelectObject(pOldPen);
}

// ---------------------------------------------------------------------------------------------
// Part, track and sizes

void CMidiControllersView::SetDisplayedPart(CMidiPart* pPart)
{
    // The track may belong to the part being left, so it is dropped before the base class takes
    // over the new part.
    m_pDisplayedTrack = nullptr;
    CMidiViewBase::SetDisplayedPart(pPart);
}

void CMidiControllersView::SetDisplayedTrack(CMidiTrack* pTrack)
{
    ShowTrack(pTrack);
    // The view names itself as the source of the change when the frame brings its other views into
    // line.
    if (CMidiFrame* pFrame = GetMidiFrame())
        pFrame->SyncMidiViewsOnPartTrackChange(this);
}

void CMidiControllersView::ShowOtherTrack(CMidiTrack* pTrack)
{
    // The neighbour is null when there is no further track in that direction, and the display then
    // stays as it is.
    if (pTrack == nullptr)
        return;
    SetDisplayedTrack(pTrack);
    // This hint has no case of its own in OnUpdate and so leads to a full regeneration of the
    // shapes.
    OnUpdate(nullptr, kHintRebuild, nullptr);
}

void CMidiControllersView::OnNextPage()
{
    ShowOtherTrack(NeighbourTrack(true));
}

void CMidiControllersView::OnPrevPage()
{
    ShowOtherTrack(NeighbourTrack(false));
}

void CMidiControllersView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    EnableNeighbourTrack(pCmdUI, true);
}

void CMidiControllersView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    EnableNeighbourTrack(pCmdUI, false);
}

void CMidiControllersView::OnNoteSnap(unsigned int nID)
{
    // In the piano-roll window the grid is the piano roll's.
    if (auto* pFrame = dynamic_cast<CMidiFrame*>(GetParentFrame())) {
        if (CMidiViewBase* pOther = pFrame->GetOtherView(this))
            pOther->OnNoteSnap(nID);
        return;
    }
    CMidiViewBase::OnNoteSnap(nID);
}

void CMidiControllersView::SetupScrollSizes()
{
    const CMidi* pMidi = GetMidi();
    if (pMidi == nullptr)
        return;
    m_nTotalTicks = m_pDisplayedPart != nullptr ? m_pDisplayedPart->GetTotalTicks() : pMidi->GetTotalTicks();
    // Fits the lane to the height left below the ruler. The zoom must be set before the total size
    // is computed, because that reads m_fYScale.
    SetYZoom(static_cast<double>(ClientRect().Height() - m_nRulerTop) / kLaneHeight);
    const CSize total(Trunc(static_cast<double>(m_nTotalTicks) * m_fXScale), Trunc(m_fYScale * kLaneHeight));
    // Rounding up keeps the horizontal value at 1 or more; a scale of 0.1 would otherwise be cut
    // to 0.
    SetScrollSizes(total, CSize(static_cast<int>(std::ceil(m_fXScale)), 1));
    InvalidateCache();
}

void CMidiControllersView::SetTopMargin(int nPixels)
{
    const int nBefore = m_nRulerTop;
    CMidiViewBase::SetTopMargin(nPixels);
    // Compares with the margin the base class settled on, not with nPixels, so the picker is moved
    // only for a real change.
    if (m_nRulerTop != nBefore)
        PlacePicker();
}

void CMidiControllersView::SetLeftMargin(int nPixels)
{
    const int nBefore = m_nRulerLeft;
    CMidiViewBase::SetLeftMargin(nPixels);
    if (m_nRulerLeft != nBefore)
        PlacePicker();
}

void CMidiControllersView::PlacePicker()
{
    if (m_pPicker != nullptr && m_pPicker->m_hWnd != nullptr)
        m_pPicker->AdjustControllerCmb(m_nRulerLeft, m_nRulerTop);
}

// ---------------------------------------------------------------------------------------------
// The chooser and the updates

int CMidiControllersView::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (CMidiViewBase::OnCreate(lpCreateStruct) != 0)
        return -1;
    m_pPicker.reset();
    auto pPicker = std::make_unique<CGrCtControllerCmb>();
    // A view without its picker still opens. m_pPicker stays null then, which is why the other
    // methods test it.
    if (!pPicker->CreateControllerCmb(this, m_nRulerLeft, m_nRulerTop))
        return 0;
    m_pPicker = std::move(pPicker);
    // Selected before the signal is connected, so that this first choice does not run the change
    // handler.
    m_pPicker->SetCurSel(m_nLaneKind);
    PlacePicker();
    if (auto* pBox = qobject_cast<QComboBox*>(m_pPicker->m_hWnd))
        QObject::connect(pBox, &QComboBox::currentIndexChanged, pBox, [this] { OnControllerCmbChange(); });
    return 0;
}

void CMidiControllersView::OnControllerCmbChange()
{
    if (m_pPicker == nullptr || m_pPicker->m_hWnd == nullptr)
        return;
    // The box index is the lane kind itself. A box without a selection reports a negative index,
    // which becomes 0.
    m_nLaneKind = std::max(0, m_pPicker->GetCurSel());
    // The values of the new lane, not of the old one, carry the steps from system to system.
    GenerateRects();
    Repaint();
}

void CMidiControllersView::OnSize(uint32_t nType, int cx, int cy)
{
    CMidiViewBase::OnSize(nType, cx, cy);
    // The vertical zoom depends on the client height, so each new size needs new scroll sizes.
    SetupScrollSizes();
}

void CMidiControllersView::OnUpdate(CView* pSender, int64_t lHint, CObject* pHint)
{
    if (m_pDisplayedTrack == nullptr)
        return;
    switch (lHint) {
    // Playback hints move no events, so they go to the base class without the cost of regenerating
    // the lane.
    case kHintPlayHighlight:
    case kHintPlayTime:
        CMidiViewBase::OnUpdate(pSender, lHint, pHint);
        return;
    case kHintTrackRemoved:
    case kHintTrackInserted:
        UpdateTitle();
        return;
    case kHintTrackRemoving: {
        // The removal of a track that is not shown leaves the lane as it is.
        if (!IsShownTrackRemoved(pHint))
            return;
        CMidiTrack* pOther = TrackAfterRemoval();
        if (pOther == nullptr) {
            m_laneValues.clear();
            return;
        }
        // The view moves to another track while the old one is going away, and then falls through
        // to the regeneration below.
        SetDisplayedTrack(pOther);
        break;
    }
    default:
        break;
    }
    PlacePicker();
    // The shapes are renewed before the base class handles the hint, so that it does not work with
    // those of deleted events.
    if (FirstLine() != nullptr) {
        GenerateRects();
        Repaint();
    }
    CMidiViewBase::OnUpdate(pSender, lHint, pHint);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void CMidiControllersView::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    if (m_pPicker == nullptr || m_pPicker->m_hWnd == nullptr)
        return;
    CRect picker;
    m_pPicker->GetClientRect(&picker);
    m_pPicker->MapWindowPoints(this, &picker);
    // Stretches the picker's area to the view's corner, so a click in the gap above or left of the
    // box counts as one on the picker.
    picker.left = 0;
    picker.top = 0;
    if (picker.PtInRect(point)) {
        SetHandlerResult(false);
        return;
    }
    // Apart from dragging a border, clicks count only in play time, because the editing methods
    // below measure events in play time.
    if (m_nRowBorder >= 0 || m_nColumnBorder >= 0 || GetTimeType() == kMidiPlayTime)
        CMidiViewBase::OnLButtonDown(nFlags, point);
}

bool CMidiControllersView::OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message)
{
    const bool bResult = CMidiViewBase::OnSetCursor(pWnd, nHitTest, message);
    // Neither the lane's height nor the header's width can be dragged here.
    if (m_nRowBorder >= 1)
        m_nRowBorder = -1;
    if (m_nColumnBorder == 0)
        m_nColumnBorder = -1;
    // Only row border 0 and the column borders from 1 up can remain at this point, and over those
    // the cursor set by the base class is kept.
    if (m_nRowBorder != 0 && m_nColumnBorder < 1)
        SetCursor(kCursorArrow);
    return bResult;
}

} // namespace vq

namespace vq {

namespace {

constexpr int kLaneTop = 0;
constexpr int kLaneBottom = 127;
constexpr int kCoarseControllers = 32;

// Limits the height alone, so a drag above or below the lane gives its highest or lowest value
// while x stays free.
CPoint ClampedToLane(CPoint point)
{
    point.y = std::clamp<int>(point.y, kLaneTop, kLaneBottom);
    return point;
}

} // namespace

void CMidiControllersView::StartValueDrawing(CPoint lastMouse, int nTempoLevel)
{
    m_bDrawingValues = true;
    // Kept in window coordinates. OnMouseMove converts it afresh at each step, so both ends of a
    // step use the same scroll position and zoom.
    m_ptLastMouse = lastMouse;
    m_nTempoLevel = nTempoLevel;
}

void CMidiControllersView::OnMouseMove(uint32_t nFlags, CPoint point)
{
    CMidiViewBase::OnMouseMove(nFlags, point);
    if (!m_bDrawingValues)
        return;
    const CPoint p = ClampedToLane(ScreenToLogic(point));
    const CPoint q = ClampedToLane(ScreenToLogic(m_ptLastMouse));
    if (m_nLaneKind == kLaneVelocity) {
        OnVelocityChange(q, p);
    } else if (m_nLaneKind == kLaneTempo) {
        // Tempo receives the points in their order of movement, because OnTempoChange treats the
        // two directions differently.
        OnTempoChange(q, p);
    } else if (p.x != q.x) {
        // The range is put in order from left to right. Controller events after a and up to b are
        // removed, then one event is placed at b. A purely vertical move changes nothing.
        const CPoint a = p.x < q.x ? p : q;
        const CPoint b = p.x < q.x ? q : p;
        UpdateOtherController(a, b);
        InsertOtherSymbol(b);
    }
    m_ptLastMouse = point;
}

void CMidiControllersView::OnLButtonUp(uint32_t nFlags, CPoint point)
{
    if (!m_bDrawingValues) {
        CMidiViewBase::OnLButtonUp(nFlags, point);
        return;
    }
    m_bDrawingValues = false;
    ReleaseCapture();
    // The steps of the drag have been added to an operation that is still open. Each level is
    // finished here, before the views are told to rebuild.
    if (CMidi* pMidi = GetMidi())
        if (CScoreOperator* pOperator = pMidi->GetOperator())
            while (pOperator->GetDepth() > 0)
                pOperator->FinishOperation();
    UpdateDocument(kHintRebuild);
}

void CMidiControllersView::UpdateDocument(int64_t lHint)
{
    // With no sender given, the document updates this view along with its others.
    if (CDocument* pDocument = GetDocument())
        pDocument->UpdateAllViews(nullptr, lHint, nullptr);
}

const CMidiMeasureRect* CMidiControllersView::MeasureShapeAt(int x) const
{
    const MeasureList* pLine = FirstLine();
    if (pLine == nullptr)
        return nullptr;
    // Both edges belong to a measure. Where one ends at 1920 and the next begins there, x 1920
    // finds the earlier one.
    for (const CMidiMeasureRect& shape : *pLine)
        if (shape.GetMeasure() != nullptr && x >= shape.left && x <= shape.right)
            return &shape;
    return nullptr;
}

// Converts a lane position to a time within the measure by proportion. In a shape from 1920 to
// 3840 with a duration of 960, x 2880 is half way and gives 480. A shape without a measure or
// width gives 0.
int64_t CMidiControllersView::TimeInShape(const CMidiMeasureRect& shape, int x)
{
    const CMidiMeasure* pMeasure = shape.GetMeasure();
    const int nWidth = shape.right - shape.left;
    if (pMeasure == nullptr || nWidth <= 0)
        return 0;
    return static_cast<int64_t>(static_cast<double>(x - shape.left) / nWidth
                                * static_cast<double>(pMeasure->GetMeasureDuration()));
}

void CMidiControllersView::OnVelocityChange(CPoint from, CPoint to)
{
    // The interpolation below divides by the horizontal distance, so it must not be 0.
    if (from.x == to.x)
        return;
    const CPoint a = from.x < to.x ? from : to;
    const CPoint b = from.x < to.x ? to : from;
    CMidi* pMidi = GetMidi();
    CScoreOperator* pOperator = pMidi != nullptr ? pMidi->GetOperator() : nullptr;
    const CMidiMeasureRect* pShape = MeasureShapeAt(b.x);
    if (pShape == nullptr || pOperator == nullptr)
        return;
    for (CMidiRect* pBar : pShape->GetShapes()) {
        const int nNoteX = pBar->left + 1 + pShape->left;
        if (nNoteX < a.x || nNoteX > b.x) {
            if (m_pHovered == pBar)
                m_pHovered = nullptr;
            continue;
        }
        m_pHovered = pBar;
        auto* pNote = dynamic_cast<CMidiNote*>(pBar->GetEvent());
        if (pNote == nullptr || pNote->GetEventType() != kStatusNoteOn)
            continue;
        // Follows the straight line of the mouse step. From (100, 27) to (200, 77), a note at 150
        // gets 27 + 50 * 50 / 100 = 52 and so velocity 75.
        const int y = a.y + (b.y - a.y) * (nNoteX - a.x) / (b.x - a.x);
        // The bar is moved directly, so a repaint is enough during the drag; the shapes are
        // rebuilt when the button is released.
        pBar->top = y;
        pNote->OpChangeVelocity(pOperator, std::clamp(127 - y, 0, 127));
    }
    if (m_hWnd != nullptr)
        Invalidate(false);
}

// Removes the tempo or controller events from a to b, across measures, and tells whether there
// were any. From time 300 in one measure to time 200 two measures later, it clears the rest of the
// first, the whole of the middle one and the last up to 200. The point a must not lie right of b,
// or the walk would not meet its last measure and would run to the end of the line.
bool CMidiControllersView::RemoveBetween(CPoint a, CPoint b, bool bTempo, bool bIncludeStart)
{
    CMidi* pMidi = GetMidi();
    CScoreOperator* pOperator = pMidi != nullptr ? pMidi->GetOperator() : nullptr;
    const CMidiMeasureRect* pFirst = MeasureShapeAt(a.x);
    const CMidiMeasureRect* pLast = MeasureShapeAt(b.x);
    const MeasureList* pLine = FirstLine();
    if (pOperator == nullptr || pFirst == nullptr || pLast == nullptr || pLine == nullptr)
        return false;
    const int nController = m_nLaneKind - 1;
    bool bRemoved = false;
    bool bInside = false;
    for (const CMidiMeasureRect& shape : *pLine) {
        if (&shape == pFirst)
            bInside = true;
        if (!bInside)
            continue;
        CMidiMeasure* pMeasure = shape.GetMeasure();
        if (bTempo && pMeasure != nullptr && pMeasure->GetSystem() != nullptr)
            pMeasure = pMeasure->GetSystem()->GetTempoMeasure();
        if (pMeasure != nullptr) {
            const int64_t nFrom = &shape == pFirst ? TimeInShape(shape, a.x) : -1;
            const int64_t nTo = &shape == pLast ? TimeInShape(shape, b.x) : pMeasure->GetMeasureDuration();
            // Collected first, because removing an event while walking the measure's list would
            // disturb the walk.
            std::vector<CMidiTrackEvent*> doomed;
            for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
                const int64_t t = pEvent->GetTime(kMidiPlayTime);
                const bool bAfterStart = &shape != pFirst || (bIncludeStart ? t >= nFrom : t > nFrom);
                if (!bAfterStart || t > nTo)
                    continue;
                if (bTempo ? dynamic_cast<CMidiTempo*>(pEvent) != nullptr
                           : pEvent->GetEventType() == kStatusControlChange
                                 && dynamic_cast<CMidiControlEvent*>(pEvent) != nullptr
                                 && static_cast<CMidiControlEvent*>(pEvent)->GetControllerNumber() == nController)
                    doomed.push_back(pEvent);
            }
            for (CMidiTrackEvent* pEvent : doomed)
                pEvent->OpRemove(pOperator);
            bRemoved = bRemoved || !doomed.empty();
        }
        if (&shape == pLast)
            break;
    }
    return bRemoved;
}

bool CMidiControllersView::UpdateOtherController(CPoint a, CPoint b)
{
    // The start is left out because, in a drag to the right, the previous step has just placed its
    // event there.
    return RemoveBetween(a, b, false, false);
}

bool CMidiControllersView::UpdateTempoController(CPoint a, CPoint b)
{
    // The start is included, so a tempo at the left end goes too before OnTempoChange places a new
    // one there.
    return RemoveBetween(a, b, true, true);
}

void CMidiControllersView::InsertOtherSymbol(CPoint point)
{
    point = ClampedToLane(point);
    const CMidiMeasureRect* pShape = MeasureShapeAt(point.x);
    CMidi* pMidi = GetMidi();
    CScoreOperator* pOperator = pMidi != nullptr ? pMidi->GetOperator() : nullptr;
    CMidiMeasure* pMeasure = pShape != nullptr ? pShape->GetMeasure() : nullptr;
    if (pMeasure == nullptr || pOperator == nullptr || m_pDisplayedTrack == nullptr)
        return;
    // No event is placed in a system that stands for several measures of rest.
    if (pMeasure->GetSystem() != nullptr && pMeasure->GetSystem()->GetMultiRest() > 1)
        return;
    const int64_t t = TimeInShape(*pShape, point.x);
    const int nController = m_nLaneKind - 1;
    int nValue = 127 - point.y;
    // Controllers below 32 take a 14-bit value whose upper seven bits are the lane value: height
    // 27 is 100 and becomes 12800. From 32 up the 100 is passed on unchanged.
    if (nController < kCoarseControllers)
        nValue *= 128;
    // The track's default instrument applies unless the track has a staff and a piano roll shares
    // the window; then the roll's selection replaces it, even when that is null.
    CMidiInstrument* pInstrument = m_pDisplayedTrack->GetDefaultInstrumentForTrack();
    CStaff* pStaff = m_pDisplayedTrack->GetCorrespondingStaff();
    if (pStaff != nullptr)
        if (auto* pFrame = dynamic_cast<CMidiFrame*>(GetParentFrame()))
            if (auto* pRoll = dynamic_cast<CMidiPianoRoll*>(pFrame->GetOtherView(this)))
                pInstrument = pRoll->GetSelectedInstrument();
    // An event of this controller at exactly this time gets the new value; otherwise one is
    // inserted. Passing over the same spot again therefore does not pile up events.
    const auto put = [&](CMidiInstrument* pFor) {
        for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
            auto* pControl = dynamic_cast<CMidiControlEvent*>(pEvent);
            if (pControl != nullptr && pEvent->GetEventType() == kStatusControlChange
                && pControl->GetControllerNumber() == nController && pEvent->GetTime(kMidiPlayTime) == t) {
                pControl->OpChangeControl(pOperator, nController, nValue);
                return;
            }
        }
        CMidiControlEvent::OpInsert(pOperator, pMeasure, pFor, t, nController, nValue);
    };
    if (pStaff != nullptr && pInstrument == nullptr) {
        for (int nVoice = 0; nVoice < CMidiMeasure::kVoices; ++nVoice)
            put(pStaff->GetInstrument(nVoice));
    } else {
        put(pInstrument);
    }
    // Done before the rebuild hint, so that the views draw from the new assignment.
    pMidi->UpdateInstrumentAssignment();
    UpdateDocument(kHintRebuild);
}

void CMidiControllersView::OnTempoChange(CPoint from, CPoint to)
{
    if (from.x == to.x)
        return;
    // A drag to the right only erases the tempos it passes. The views are told only if something
    // was removed.
    if (from.x < to.x) {
        if (UpdateTempoController(from, to)) {
            UpdateDocument(kHintTempo);
            UpdateDocument(kHintRebuild);
        }
        return;
    }
    // A drag to the left uses the height stored at its start, so moving up or down on the way does
    // not alter the tempo.
    from.y = m_nTempoLevel;
    to.y = m_nTempoLevel;
    // The ends are swapped, because the removal needs the left one first.
    UpdateTempoController(to, from);
    InsertTempoSymbol(to);
    UpdateDocument(kHintTempo);
    UpdateDocument(kHintRebuild);
}

void CMidiControllersView::InsertTempoSymbol(CPoint point)
{
    point = ClampedToLane(point);
    const CMidiMeasureRect* pShape = MeasureShapeAt(point.x);
    CMidi* pMidi = GetMidi();
    CScoreOperator* pOperator = pMidi != nullptr ? pMidi->GetOperator() : nullptr;
    CMidiMeasure* pShown = pShape != nullptr ? pShape->GetMeasure() : nullptr;
    CMidiSystem* pSystem = pShown != nullptr ? pShown->GetSystem() : nullptr;
    CMidiMeasure* pMeasure = pSystem != nullptr ? pSystem->GetTempoMeasure() : nullptr;
    if (pMeasure == nullptr || pOperator == nullptr || pSystem->GetMultiRest() > 1)
        return;
    pMidi->GenID();
    const int64_t t = point.x - pShape->left;
    // The bottom of the lane is the lowest tempo and the top is 280 more. Height 27 gives 100 *
    // 280 / 127 = 220 above the lowest. Multiplying first keeps the whole-number division from
    // losing the fraction too early.
    const int64_t nBPM = (127 - point.y) * 280 / 127 + kLowestTempo;
    const int64_t nTempo = CMidiTempo::BPMToMidiTempo(static_cast<long>(nBPM));
    CMidiTempo* pFound = nullptr;
    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents())
        if (auto* pTempo = dynamic_cast<CMidiTempo*>(pEvent); pTempo != nullptr && pEvent->GetTime(kMidiPlayTime) == t)
            pFound = pTempo;
    // Changing a tempo that already stands at this time avoids two of them on one tick.
    if (pFound != nullptr)
        pFound->OpChangeTempo(pOperator, nTempo);
    else
        CMidiTempo::OpInsert(pOperator, pMeasure, t, nTempo);
    UpdateDocument(kHintRebuild);
}

} // namespace vq
