// The base of the graphic MIDI views, in the piano-roll window of a song: the cursors of the
// shape frames, the zoom and margin limits, zoom clicks and bands, the header borders dragged
// with the mouse, plain clicks that set the edit mark, the frame's two panes keeping in step,
// and the playback mark following the hints.

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/Hint.h"
#include "MIDI/Model/MidiLocation.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Pagging/EMFPalettes.h"
#include "UI/MainFrame.h"
#include "UI/MidiViews/MidiControllersView.h"
#include "UI/MidiViews/MidiFrame.h"
#include "UI/MidiViews/MidiPianoRollFixture.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

#include <string>
#include <utility>
#include <vector>

namespace vq::test {
namespace {

using MidiViewBaseTest = MidiPianoRollFixture;

TEST(MidiViewBase, EveryFrameStateHasItsCursor)
{
    const int32_t kWE = CMidiViewBase::kCursorSizeWE;
    const int32_t kNS = CMidiViewBase::kCursorSizeNS;
    const int32_t kNWSE = CMidiViewBase::kCursorSizeNWSE;
    const int32_t kNESW = CMidiViewBase::kCursorSizeNESW;
    const int32_t kArrow = CMidiViewBase::kCursorArrow;
    const int32_t expected[16] = {kArrow, kWE,   kNS,    kNWSE,  kWE,   kArrow, kNESW,  kArrow,
                                  kNS,    kNESW, kArrow, kArrow, kNWSE, kArrow, kArrow, CMidiViewBase::kCursorSizeAll};
    for (int nState = 0; nState < 16; ++nState)
        EXPECT_EQ(CMidiViewBase::GetCursorForFrame(static_cast<RectFrameState>(nState)), expected[nState])
            << "state " << nState;
}

// The base's own scales and limits, as a view keeps them that sets none of its own.
class PlainView : public CMidiViewBase
{};

TEST(MidiViewBase, ZoomAndMarginsStayInTheirLimits)
{
    PlainView view;
    EXPECT_EQ(static_cast<int>(480 * view.GetXScale()), 84) << "a 480-tick measure at the default scale";
    struct Case
    {
        const char* name;
        void (*apply)(CMidiViewBase&);
        double (*read)(const CMidiViewBase&);
        double expected;
    } cases[] = {
        {"top margin 3", [](CMidiViewBase& v) { v.SetTopMargin(3); },
         [](const CMidiViewBase& v) { return double(v.GetTopMargin()); }, 5},
        {"top margin 5", [](CMidiViewBase& v) { v.SetTopMargin(5); },
         [](const CMidiViewBase& v) { return double(v.GetTopMargin()); }, 5},
        {"top margin 6", [](CMidiViewBase& v) { v.SetTopMargin(6); },
         [](const CMidiViewBase& v) { return double(v.GetTopMargin()); }, 6},
        {"left margin 2", [](CMidiViewBase& v) { v.SetLeftMargin(2); },
         [](const CMidiViewBase& v) { return double(v.GetLeftMargin()); }, 5},
        {"x zoom 1000", [](CMidiViewBase& v) { v.SetXZoom(1000); },
         [](const CMidiViewBase& v) { return v.GetXScale(); }, 400},
        {"x zoom 0.001", [](CMidiViewBase& v) { v.SetXZoom(0.001); },
         [](const CMidiViewBase& v) { return v.GetXScale(); }, 0.01},
        {"y zoom 0.01", [](CMidiViewBase& v) { v.SetYZoom(0.01); },
         [](const CMidiViewBase& v) { return v.GetYScale(); }, 0.1},
        {"y zoom 1000", [](CMidiViewBase& v) { v.SetYZoom(1000); },
         [](const CMidiViewBase& v) { return v.GetYScale(); }, 100},
    };
    for (const Case& c : cases) {
        PlainView fresh;
        c.apply(fresh);
        EXPECT_DOUBLE_EQ(c.read(fresh), c.expected) << c.name;
    }
    CMidiPianoRoll roll;
    roll.SetYZoom(0.01);
    EXPECT_DOUBLE_EQ(roll.GetYScale(), 0.02) << "the piano roll goes lower";
    CMidiControllersView lanes;
    EXPECT_DOUBLE_EQ(lanes.GetXScale(), 0.25);
    lanes.SetYZoom(0.001);
    EXPECT_DOUBLE_EQ(lanes.GetYScale(), 0.01) << "the controllers view lower still";
}

// Zoom mode: a click zooms by 1.5 around the point, only across in the time header, only down
// in the keyboard; a right click zooms out; a band under 6 pixels is a click, one of 6 × 6
// zooms to the band.
// A main window that records the drop-downs it is asked to open.
class DropDownSpy : public CMainFrame
{
public:
    void OnToolbarDropDown(uint32_t nButton, CView* pView) override { calls.emplace_back(nButton, pView); }
    std::vector<std::pair<uint32_t, CView*>> calls;
};

TEST_F(MidiViewBaseTest, NarrowUndoAndRedoAskTheMainWindowForTheirDropDowns)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    CWnd* pPrevious = AfxGetMainWnd();
    {
        DropDownSpy spy;
        pRoll->OnEditUndoNarrow();
        pRoll->OnEditRedoNarrow();
        const std::vector<std::pair<uint32_t, CView*>> expected = {{57643u, pRoll}, {57644u, pRoll}};
        EXPECT_EQ(spy.calls, expected);
    }
    AfxGetModuleState()->m_pMainWnd = pPrevious;
    // The frame's own drop-downs show nothing; neither do the other handlers no command reaches.
    CMainFrame frame;
    const int32_t steps = m_pDocument->GetUndoManager()->GetUndoStackLength();
    frame.OnToolbarDropDown(57643u, pRoll);
    frame.OnAudioUnitsPlaybackSetup();
    frame.OnRetrieveAutoSaved();
    EXPECT_EQ(frame.OnVQReopen(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(m_pDocument->GetUndoManager()->GetUndoStackLength(), steps);
    AfxGetModuleState()->m_pMainWnd = pPrevious;
}

TEST_F(MidiViewBaseTest, ZoomClicksAndBands)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
    ASSERT_NE(pPalettes, nullptr);
    const CRect client = Client(pRoll);
    struct Case
    {
        const char* name;
        CPoint press;
        CPoint release;
        bool bRight;
        double fX;
        double fY;
    } cases[] = {
        {"click in the area", {300, 150}, {300, 150}, false, 1.5, 1.5},
        {"click in the time header", {300, 10}, {300, 10}, false, 1.5, 1.0},
        {"click on the keyboard", {40, 150}, {40, 150}, false, 1.0, 1.5},
        {"right click in the area", {300, 150}, {300, 150}, true, 1 / 1.5, 1 / 1.5},
        {"band of 5 x 20", {300, 150}, {305, 170}, false, 1.5, 1.5},
    };
    const uint64_t nFlags = pPalettes->m_nFlags;
    pPalettes->Flags(static_cast<int>(CEMFPalettes::kModeMask), static_cast<int>(CEMFPalettes::kFlagZoom));
    for (const Case& c : cases) {
        pRoll->Zoom(0.25, 0.1);
        const double fX = pRoll->GetXScale();
        const double fY = pRoll->GetYScale();
        if (c.bRight) {
            pRoll->OnRButtonUp(0, c.release);
        } else {
            pRoll->OnLButtonDown(0, c.press);
            pRoll->OnMouseMove(0, c.release);
            pRoll->OnLButtonUp(0, c.release);
        }
        EXPECT_DOUBLE_EQ(pRoll->GetXScale(), fX * c.fX) << c.name;
        EXPECT_DOUBLE_EQ(pRoll->GetYScale(), fY * c.fY) << c.name;
    }
    pRoll->Zoom(0.25, 0.1);
    const CPoint scrollBefore = pRoll->GetScrollPosition();
    pRoll->OnLButtonDown(0, CPoint(200, 100));
    pRoll->OnMouseMove(0, CPoint(260, 160));
    pRoll->OnLButtonUp(0, CPoint(260, 160));
    const CPoint scroll = scrollBefore;
    const double fBandTicks =
        static_cast<int>((260 + scroll.x - 100) / 0.25) - static_cast<int>((200 + scroll.x - 100) / 0.25);
    EXPECT_NEAR(pRoll->GetXScale(), (client.Width() - 100) / fBandTicks, 1e-9) << "a 60-pixel band fills the area";

    pRoll->Zoom(400, 100);
    const CPoint before = pRoll->GetScrollPosition();
    pRoll->ZoomIn();
    EXPECT_DOUBLE_EQ(pRoll->GetXScale(), 400);
    EXPECT_DOUBLE_EQ(pRoll->GetYScale(), 100);
    EXPECT_NE(pRoll->GetScrollPosition(), before) << "at the maximum only the scroll position moves";
    pPalettes->m_nFlags = nFlags;
}

// Header borders taken with the mouse: the top margin, the keyboard's width, a row's lower
// edge (which moves by the y scale) and a measure's end in the time header.
TEST_F(MidiViewBaseTest, DraggingTheHeaderBorders)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    pRoll->Zoom(0.25, 0.25);
    pRoll->OnVScroll2(CScrView::kSbThumbTrack, 0);
    ASSERT_EQ(pRoll->GetScrollPosition().y, 0);
    const auto drag = [pRoll](CPoint from, CPoint to) {
        pRoll->OnMouseMove(0, from);
        pRoll->OnSetCursor(pRoll, 1, 0);
        const int nRow = pRoll->GetRowBorder();
        const int nColumn = pRoll->GetColumnBorder();
        pRoll->OnLButtonDown(0, from);
        pRoll->OnMouseMove(0, to);
        pRoll->OnLButtonUp(0, to);
        return std::make_pair(nRow, nColumn);
    };
    // The bottom of the third row (pitch 125) lies 3 × 64 pixels below the strip; left of the
    // black keys' end every row border is offered.
    const std::pair<int, int> row = drag(CPoint(30, 20 + 192), CPoint(30, 20 + 222));
    EXPECT_EQ(row.first, 3);
    EXPECT_DOUBLE_EQ(pRoll->GetYScale(), ((120.0 / 3) + 256) * 0.25 / 256);

    EXPECT_EQ(drag(CPoint(40, 20), CPoint(40, 45)).first, 0);
    EXPECT_EQ(pRoll->GetTopMargin(), 45);
    EXPECT_EQ(drag(CPoint(40, 45), CPoint(40, 23)).first, 0);
    EXPECT_EQ(pRoll->GetTopMargin(), 23);

    EXPECT_EQ(drag(CPoint(100, 60), CPoint(130, 60)).second, 0);
    EXPECT_EQ(pRoll->GetLeftMargin(), 130);

    // The first measure is 288 ticks: its end at 72 pixels right of the keyboard.
    pRoll->OnHScroll2(CScrView::kSbThumbTrack, 0);
    const CMidiMeasureRect& first = pRoll->GetLineShapes()[0].front();
    const int nEnd = 130 + static_cast<int>(first.right * 0.25);
    EXPECT_EQ(drag(CPoint(nEnd, 10), CPoint(nEnd + 36, 10)).second, 1);
    EXPECT_DOUBLE_EQ(pRoll->GetXScale(), (static_cast<int>(first.right * 0.25) + 36) / double(first.right));
}

// A plain click with the shuttle off, in the lower pane (the base's selection): the edit mark
// goes to the snapped tick, hints 12 and 10 go out; in play time the selection is cleared, in
// display time (an empty band) it stays.
TEST_F(MidiViewBaseTest, APlainClickSetsTheEditMark)
{
    CMidiPianoRoll* pPianoRoll = OpenRoll();
    ASSERT_NE(pPianoRoll, nullptr);
    CMidi* pMidi = pPianoRoll->GetMidi();
    // The piano roll hands a click in its grid to the base (the controllers view takes none in
    // display time).
    CMidiViewBase* pRoll = pPianoRoll;
    ASSERT_EQ(pRoll->GetLeftMargin(), 100);
    ASSERT_DOUBLE_EQ(pRoll->GetXScale(), 0.25);
    HintRecorder recorder(m_pDocument);
    CMidiViewBase::SetShuttle(false);
    CMidiNote* pNote = MelodyNotes(pPianoRoll).front();
    for (const MidiTimeType nType : {kMidiPlayTime, kMidiDisplayTime}) {
        pRoll->CMidiView::SetTimeType(nType);
        pNote->Select();
        recorder.hints.clear();
        pRoll->OnHScroll2(CScrView::kSbThumbTrack, 0);
        // 200 pixels right of the keyboard at 0.25: tick 800, on the grid of the song.
        const CPoint point(300, 40);
        pRoll->OnLButtonDown(0, point);
        pRoll->OnLButtonUp(0, point);
        EXPECT_EQ(pMidi->GetEditMarkTime(), pRoll->SnapNote(800, 0)) << nType;
        EXPECT_NE(std::find(recorder.hints.begin(), recorder.hints.end(), 12), recorder.hints.end()) << nType;
        EXPECT_NE(std::find(recorder.hints.begin(), recorder.hints.end(), 10), recorder.hints.end()) << nType;
        // In display time the click is a band too small to hold a note, and the piano roll
        // clears the model's selection before it selects.
        EXPECT_FALSE(pNote->IsSelected()) << nType;
    }
    CMidiViewBase::SetShuttle(true);
}

// The view gives its frame a status bar of eleven panes; a mouse move shows the time under the
// mouse in pane 3 (the time left of the grid is the part's start).
TEST_F(MidiViewBaseTest, TheStatusBarShowsTheTimeUnderTheMouse)
{
    CMidiPianoRoll* pPianoRoll = OpenRoll();
    ASSERT_NE(pPianoRoll, nullptr);
    CStatusBarMac* pBar = pPianoRoll->GetParentFrame()->MacGetStatusBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetPaneCount(), 11);
    CMidiViewBase* pRoll = dynamic_cast<CMidiFrame*>(pPianoRoll->GetParentFrame())->GetOtherView(pPianoRoll);
    ASSERT_NE(pRoll, nullptr);
    ASSERT_EQ(pRoll->GetLeftMargin(), 100);
    ASSERT_DOUBLE_EQ(pRoll->GetXScale(), 0.25);
    pRoll->OnHScroll2(CScrView::kSbThumbTrack, 0);
    const struct
    {
        CPoint point;
        const char* pszTime;
    } cases[] = {
        // 200 pixels right of the keyboard at 0.25: tick 800, in the song's 3/4 at 96 ticks a
        // beat bar 3, beat 3, 32 ticks on.
        {{300, 40}, "3:3:0032"},
        {{20, 40}, "1:1:0000"},
    };
    for (const auto& c : cases) {
        pRoll->OnMouseMove(0, c.point);
        EXPECT_EQ(pBar->GetPaneButton(3)->text().toStdString(), c.pszTime) << c.point.x;
    }
}

// Zooming one pane across brings the other to its x scale and scroll; the y scale stays each
// pane's own; "Show Actual Playback" in one pane switches the other.
TEST_F(MidiViewBaseTest, ThePanesKeepInStep)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    auto* pFrame = dynamic_cast<CMidiFrame*>(pRoll->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    auto* pControllers = dynamic_cast<CMidiControllersView*>(pFrame->GetOtherView(pRoll));
    ASSERT_NE(pControllers, nullptr);
    EXPECT_EQ(pFrame->GetOtherView(pControllers), pRoll);
    EXPECT_EQ(pControllers->GetDisplayedTrack(), pRoll->GetDisplayedTrack());

    const double fControllersY = pControllers->GetYScale();
    pRoll->Zoom(1.0, 0.3, CPoint(400, 100));
    EXPECT_DOUBLE_EQ(pControllers->GetXScale(), 1.0);
    EXPECT_EQ(pControllers->GetScrollPosition().x, pRoll->GetScrollPosition().x);
    EXPECT_EQ(pControllers->GetLeftMargin(), pRoll->GetLeftMargin());
    EXPECT_DOUBLE_EQ(pControllers->GetYScale(), fControllersY) << "the vertical zoom is the pane's own";

    pControllers->Zoom(0.5, 0.4, CPoint(300, 40));
    EXPECT_DOUBLE_EQ(pRoll->GetXScale(), 0.5);
    EXPECT_EQ(pRoll->GetScrollPosition().x, pControllers->GetScrollPosition().x);
    EXPECT_DOUBLE_EQ(pRoll->GetYScale(), 0.3);

    pRoll->SetTimeType(kMidiPlayTime);
    EXPECT_EQ(pControllers->GetTimeType(), kMidiPlayTime);
    pControllers->SetTimeType(kMidiDisplayTime);
    EXPECT_EQ(pRoll->GetTimeType(), kMidiDisplayTime);
    EXPECT_EQ(pFrame->m_bSyncing, 0);
}

// Hints 1, 2 and 13 of playback: the note lights and goes out, the mark moves and scrolls the
// view at the right edge (one page in playback, by a margin in shuttle playback), and goes when
// playback stops. A note deleted while shown leaves a shape without event that draws, and its
// undo brings the note back.
TEST_F(MidiViewBaseTest, FollowingPlayback)
{
    CMidiPianoRoll* pRoll = OpenRoll();
    ASSERT_NE(pRoll, nullptr);
    CMidiNote* pNote = MelodyNotes(pRoll).front();
    CMidiRect* pShape = pNote->GetViewRect(pRoll);
    ASSERT_NE(pShape, nullptr);
    CPlayHighlight on(CMidiLocation(pNote, 0), true);
    pRoll->OnUpdate(nullptr, CMidiView::kHintPlayHighlight, &on);
    EXPECT_EQ(pShape->GetSelectionCount(), 1) << "lit";
    CPlayHighlight off(CMidiLocation(pNote, 0), false);
    pRoll->OnUpdate(nullptr, CMidiView::kHintPlayHighlight, &off);
    EXPECT_EQ(pShape->GetSelectionCount(), 0) << "out";

    CMidi* pMidi = pRoll->GetMidi();
    CMidiPart* pPart = pRoll->GetDisplayedPart();
    const CRect client = Client(pRoll);
    constexpr double kScale = 8.0;
    pRoll->Zoom(kScale, pRoll->GetYScale());
    pRoll->OnHScroll2(CScrView::kSbThumbTrack, 0);
    const auto play = [&](int64_t nTime, bool bShuttle) {
        std::vector<int64_t> times(static_cast<size_t>(pMidi->GetNumParts()), -1);
        times[static_cast<size_t>(pPart->GetIndex())] = nTime;
        CPlayTimeHint hint(pMidi, times, nTime, true);
        hint.m_bShuttle = bShuttle;
        pRoll->OnUpdate(nullptr, CMidiView::kHintPlayTime, &hint);
    };
    play(40, false);
    EXPECT_EQ(pRoll->GetPlaybackMarkTime(), 40);
    EXPECT_EQ(pRoll->GetScrollPosition().x, 0) << "inside the window nothing scrolls";
    // Tick t lies at 100 + 8t - scroll: past the right edge playback puts it at the left edge.
    const int64_t nPast = static_cast<int64_t>((client.right - 100) / kScale) + 10;
    play(nPast, false);
    EXPECT_EQ(pRoll->GetScrollPosition().x, static_cast<int>(nPast * kScale));
    pRoll->OnHScroll2(CScrView::kSbThumbTrack, 0);
    play(nPast, true);
    EXPECT_EQ(pRoll->GetScrollPosition().x, static_cast<int>(nPast * kScale - client.right + 100 + client.right / 10))
        << "shuttle: a margin before the edge";

    pRoll->OnUpdate(nullptr, CMidiView::kHintPlayStopped, nullptr);
    EXPECT_EQ(pRoll->GetPlaybackMarkTime(), -1);

    // Deleted while shown: the repaint draws a shape that has lost its event.
    pRoll->OnHScroll2(CScrView::kSbThumbTrack, 0);
    pRoll->OnMouseMove(0, CPoint(100 + static_cast<int>(kScale * 10), Row(pRoll, pNote->GetPitch())));
    pRoll->OnSetCursor(pRoll, 1, 0);
    ASSERT_EQ(pRoll->GetHoveredShape(), pShape);
    CScoreOperator* pOperator = pMidi->GetOperator();
    ASSERT_NE(pOperator, nullptr);
    pOperator->BeginOperation(44182);
    pNote->OpRemove(pOperator);
    pOperator->FinishOperation();
    EXPECT_EQ(pShape->GetEvent(), nullptr);
    Grab(pRoll);
    m_pDocument->UpdateAllViews(nullptr, CMidiView::kHintRebuild, nullptr);
    EXPECT_EQ(pRoll->GetHoveredShape(), nullptr) << "a hovered shape without event is forgotten";
    Grab(pRoll);
    ASSERT_TRUE(Trigger(cmd::kEditUndo));
    EXPECT_EQ(MelodyNotes(pRoll).size(), 3u) << "the note is back";
}

} // namespace
} // namespace vq::test
