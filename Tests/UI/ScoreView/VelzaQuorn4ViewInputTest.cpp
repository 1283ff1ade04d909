// The score window answering the mouse, the wheel, keys and timers, offscreen: every drag of
// the tools (band, measure range, zoom rectangle, zoom-out click) from button-down to
// button-up, Control-clicks, the scrolling of both panes while a band leaves the view, the
// rulers' bands, the image pane, the keys, the hand, the timers; and, on a controller with a
// recording view, the tablature-number timer, the zoom window's point on a scanned page and a
// golden log of one select-tool drag.

#include "Support/EventLoop.h"
#include "Support/RecordingMidiEngine.h"
#include "Support/ScoreViewHitFixture.h"
#include "Support/Screenshot.h"

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiEngine.h"
#include "Mac/MacMFC/Actions/ShellMenuCallbacks.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ShadowNote.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "UI/Menus/MenuCollection.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <cmath>
#include <sstream>
#include <string>

namespace vq::test {
namespace {

// These flags are written straight into the palettes' m_nFlags. Some cases below join them with
// further bits, such as kSelect | kFlagStaffLock or 0x10 | kZoom.
constexpr uint64_t kSelect = 0x100;
constexpr uint64_t kZoom = 0x800;
constexpr uint64_t kHand = 0x200000;

class ScoreViewInputTest : public ScoreViewHitTest
{
protected:
    // Worked out from the context on each call, so tests ask for it after setting zoom and scroll
    // instead of keeping an older point.
    CPointEx HeadPoint()
    {
        CNoteChunk* pHead = Head(0);
        return AreaPoint(*m_pContext, *FirstArea(pHead), 0x88004);
    }
    // The cast yields null when the pane at (0, 0) is of another class, so callers assert the
    // result before they use it.
    CVelzaQuorn4View* ImagePane() const
    {
        return dynamic_cast<CVelzaQuorn4View*>(m_pFrame->GetSplitter()->GetPane(0, 0));
    }
    // Overwrites the whole flag word: mode bits set earlier are lost, and a test that needs
    // several bits must pass them in one call.
    static void SetTool(uint64_t nFlags) { ScopedPalettes::Palettes().m_nFlags = nFlags; }
};

// From button-down through two moves to button-up, for every tool that drags: the state while
// the button is down, and what the release leaves.
TEST_F(ScoreViewInputTest, EveryDragGoesThroughItsStateAndLeavesWhatItMakes)
{
    enum Result
    {
        kSymbols,
        kMeasures,
        kZoomedToRect,
        kZoomedBySqrt2,
        kZoomedOut,
        kNothing,
    };
    // drag is the offset from the button-down point to the release point, so (0, 0) is a click
    // without movement. nDownState has to hold right after the press and again after both moves.
    struct Case
    {
        const char* pszName;
        uint64_t nTool;
        bool bRight;
        CPoint drag;
        int nDownState;
        Result result;
    };
    // The same tool gives different results by button and size. With the zoom tool a 300 x 200
    // drag zooms to the rectangle, a 30 x 30 one only multiplies the zoom by the square root of 2,
    // and the right button divides by it.
    const Case cases[] = {
        {"rubber band", kSelect, false, CPoint(200, 80), CScoreContext::kDragBand, kSymbols},
        {"measure range", kSelect, true, CPoint(200, 80), CScoreContext::kDragMeasures, kMeasures},
        {"zoom rectangle", kZoom, false, CPoint(300, 200), CScoreContext::kDragZoomRect, kZoomedToRect},
        {"small zoom rectangle", kZoom, false, CPoint(30, 30), CScoreContext::kDragZoomRect, kZoomedBySqrt2},
        {"zoom-out click", kZoom, true, CPoint(0, 0), CScoreContext::kDragZoomOut, kZoomedOut},
        {"hand", kHand, false, CPoint(0, 0), CScoreContext::kDragHover, kNothing},
    };
    // Read once before the loop, because the zoom cases change the view's zoom and each case has
    // to start from the same value.
    const double dStart = m_pView->GetZoom();
    for (const Case& c : cases) {
        // Zoom, scroll position and selection outlive a case. Without this reset the second zoom
        // case would begin at the first one's result, and the hand case, which expects no
        // selection at all, could meet one made earlier.
        m_pView->Zoom(dStart, nullptr, nullptr);
        m_pView->SetScrollPosition(CPoint(0, 0));
        m_pContext->CancelSelectionRect(true);
        SetTool(c.nTool);
        const CPointEx head = HeadPoint();
        // The press lies 10 left of and 40 above the head's point. With the drag (200, 80) the
        // release is 190 right of and 40 below it, so the band encloses the head.
        const CPoint from(head.logical.x - 10, head.logical.y - 40);
        const CPoint to(from.x + c.drag.x, from.y + c.drag.y);
        // Goes with the press and the moves, where the button counts as held. The releases pass 0,
        // because the button is up by then.
        const uint32_t nButton = c.bRight ? CVelzaQuorn4View::kMkRButton : CVelzaQuorn4View::kMkLButton;
        if (c.bRight)
            m_pView->OnRButtonDown(nButton, Client(from));
        else
            m_pView->OnLButtonDown(nButton, Client(from));
        EXPECT_EQ(c.nDownState, m_pContext->GetDragState()) << c.pszName;
        // The first move goes half way, (100, 40) for a drag of (200, 80), so the state is checked
        // after a run of moves and not after a single jump.
        m_pView->OnMouseMove(nButton, Client(CPoint(from.x + c.drag.x / 2, from.y + c.drag.y / 2)));
        m_pView->OnMouseMove(nButton, Client(to));
        EXPECT_EQ(c.nDownState, m_pContext->GetDragState()) << c.pszName;
        if (c.bRight)
            m_pView->OnRButtonUp(0, Client(to));
        else
            m_pView->OnLButtonUp(0, Client(to));
        // Common to all cases: whatever the release made, the state is back at hovering and the
        // drag rectangle is gone.
        EXPECT_EQ(CScoreContext::kDragHover, m_pContext->GetDragState()) << c.pszName;
        EXPECT_EQ(nullptr, m_pContext->GetSelectionRect()) << c.pszName;
        const CSelection* pSelection = m_pContext->GetSelection();
        const double dZoom = m_pView->GetZoom();
        switch (c.result) {
        // The braces are required: chunks is a reference initialised inside the case, and C++ does
        // not allow a jump to the later labels past its initialisation.
        case kSymbols: {
            // A failed ASSERT returns from the test, which keeps the lines after it from
            // dereferencing a null selection.
            ASSERT_NE(nullptr, pSelection) << c.pszName;
            EXPECT_EQ(CSelection::kSymbolBand, pSelection->GetKind());
            const auto& chunks = pSelection->GetChunkList();
            // The selection lists the parent chunk of the head, not the head itself, while the
            // selected mark is read from the head.
            EXPECT_NE(chunks.end(), std::find(chunks.begin(), chunks.end(), Head(0)->GetParent())) << c.pszName;
            EXPECT_TRUE(Head(0)->IsSelected());
            break;
        }
        case kMeasures:
            ASSERT_NE(nullptr, pSelection) << c.pszName;
            EXPECT_EQ(CSelection::kMeasureDrag, pSelection->GetKind());
            ASSERT_FALSE(pSelection->GetMeasures().empty()) << c.pszName;
            for (const CMeasure* pMeasure : pSelection->GetMeasures())
                EXPECT_TRUE(pMeasure->IsMeasureSelected()) << c.pszName;
            break;
        case kZoomedToRect:
            // Only a lower bound: with a start zoom of 100 anything above 150 passes, which also
            // tells this result from the fixed step to about 141.4 of the small rectangle.
            EXPECT_GT(dZoom, dStart * 1.5) << c.pszName;
            break;
        case kZoomedBySqrt2:
            // With a start zoom of 100 the expected value is about 141.42, give or take 0.1.
            EXPECT_NEAR(dStart * std::sqrt(2.0), dZoom, dStart * 1e-3) << c.pszName;
            break;
        case kZoomedOut:
            // With a start zoom of 100 the expected value is about 70.71, give or take 0.1.
            EXPECT_NEAR(dStart / std::sqrt(2.0), dZoom, dStart * 1e-3) << c.pszName;
            break;
        case kNothing:
            EXPECT_EQ(nullptr, pSelection) << c.pszName;
            // Compared without a tolerance, since the hand must not touch the zoom at all.
            EXPECT_EQ(dStart, dZoom) << c.pszName;
            break;
        }
    }
}

// Each case presses and releases on the head itself. Control or Meta alone leaves the controller
// hovering, while adding Shift to Control starts a band just as a plain press does.
TEST_F(ScoreViewInputTest, ControlAloneOnlyPointsWhileShiftWithControlClicks)
{
    struct Case
    {
        const char* pszName;
        uint32_t nKeys;
        int nState;
    };
    const Case cases[] = {
        {"plain", 0, CScoreContext::kDragBand},
        {"Control", CScoreContext::kMkControl, CScoreContext::kDragHover},
        {"Meta", CScoreContext::kMkMeta, CScoreContext::kDragHover},
        {"Shift and Control", CScoreContext::kMkShift | CScoreContext::kMkControl, CScoreContext::kDragBand},
    };
    const CPointEx head = HeadPoint();
    for (const Case& c : cases) {
        m_pContext->CancelSelectionRect(true);
        // The modifiers travel in the same word as the button bit. On release only the modifiers
        // stay in it.
        m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton | c.nKeys, Client(head.logical));
        EXPECT_EQ(c.nState, m_pContext->GetDragState()) << c.pszName;
        // Compares two truths, so it fails both when a band state has no rectangle and when a
        // hovering state has one.
        EXPECT_EQ(c.nState == CScoreContext::kDragBand, m_pContext->GetSelectionRect() != nullptr) << c.pszName;
        m_pView->OnLButtonUp(c.nKeys, Client(head.logical));
    }
}

// A band dragged past an edge scrolls both panes by half the distance to the edge per tick,
// only while the mouse is outside, and never past the start.
TEST_F(ScoreViewInputTest, ABandOutsideTheViewScrollsBothPanesHalfTheDistancePerTick)
{
    CVelzaQuorn4View* pImage = ImagePane();
    ASSERT_NE(nullptr, pImage);
    const CPointEx head = HeadPoint();
    m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, Client(head.logical));
    ASSERT_EQ(CScoreContext::kDragBand, m_pContext->GetDragState());
    // Leaves room above for the two upward ticks below, which together take 60. The assertion that
    // the start exceeds 100 makes sure that neither of them is cut off at the top.
    m_pView->ScrollBothPanesTo(CScrView::kSbVert, 200);
    const int nStart = m_pView->GetScrollPosition().y;
    ASSERT_GT(nStart, 100);
    // The image pane gets its own start value, because the test compares how far each pane moves
    // and not where it stands.
    const int nImageStart = pImage->GetScrollPosition().y;

    // Inside: nothing moves.
    m_pView->OnMouseMove(CVelzaQuorn4View::kMkLButton, CPoint(300, 200));
    // The tick is called by hand, so the test knows exactly how many have happened and needs no
    // waiting.
    m_pView->OnTimer(CScoreContext::kTimerAutoScroll);
    EXPECT_EQ(nStart, m_pView->GetScrollPosition().y);

    // 60 pixels above the top of the area the controller sees: 30 up per tick.
    m_pView->OnMouseMove(CVelzaQuorn4View::kMkLButton, CPoint(300, CVelzaQuorn4View::kRulerBand - 60));
    // The mouse is 60 above the edge and half of that is 30, so a start of 200 goes to 170 on this
    // tick and to 140 on the next.
    m_pView->OnTimer(CScoreContext::kTimerAutoScroll);
    EXPECT_EQ(nStart - 30, m_pView->GetScrollPosition().y);
    EXPECT_EQ(nImageStart - 30, pImage->GetScrollPosition().y) << "the image pane moves alike";
    // No mouse move comes before this tick: the last reported position is enough to keep the view
    // scrolling.
    m_pView->OnTimer(CScoreContext::kTimerAutoScroll);
    EXPECT_EQ(nStart - 60, m_pView->GetScrollPosition().y);

    // At the top nothing scrolls any more.
    m_pView->ScrollBothPanesTo(CScrView::kSbVert, 0);
    m_pView->OnMouseMove(CVelzaQuorn4View::kMkLButton, CPoint(300, CVelzaQuorn4View::kRulerBand - 60));
    // From 0 a further step of 30 would give -30, but the position has to stay at 0.
    m_pView->OnTimer(CScoreContext::kTimerAutoScroll);
    EXPECT_EQ(0, m_pView->GetScrollPosition().y);
    m_pView->OnLButtonUp(0, CPoint(300, 10));
    EXPECT_EQ(CScoreContext::kDragHover, m_pContext->GetDragState());
}

TEST_F(ScoreViewInputTest, ReleasingEitherButtonClosesEveryOpenStep)
{
    CScoreOperator* pOperator = m_pDocument->GetOperator();
    for (const bool bRight : {false, true}) {
        // Three steps are opened and never ended here, so the release has to bring the depth from
        // 3 to 0 and not merely take one off. No press comes first: the release alone does it.
        for (int i = 0; i < 3; ++i)
            pOperator->BeginOperation(0);
        ASSERT_EQ(3, pOperator->GetDepth());
        if (bRight)
            m_pView->OnRButtonUp(0, CPoint(300, 300));
        else
            m_pView->OnLButtonUp(0, CPoint(300, 300));
        EXPECT_EQ(0, pOperator->GetDepth()) << (bRight ? "right" : "left");
    }
}

// The ruler bands keep their clicks: x 19 never reaches the score, x 20 is its content x 0.
// A right click with the properties tool opens the score's context menu: its "Score
// Properties" line is its title, which does nothing and so cannot be chosen.
TEST_F(ScoreViewInputTest, TheContextMenuTitleIsNoItem)
{
    CScoreContext::SetPaletteMode(CScoreContext::kModeProperties);
    // The program's menus, as its start-up installs them.
    const AFX_SHELL_MENU_CALLBACKS previous = AfxGetShellMenuCallbacks();
    // A copy of the present callbacks with one entry replaced, so the others go on working while
    // the menu is open.
    AFX_SHELL_MENU_CALLBACKS menus = previous;
    // An id for which CreateMenuNode returns nothing becomes an empty node.
    menus.pfnCreateMenuNode = [](uint32_t nMenuID) { return CreateMenuNode(nMenuID).value_or(CMenu::MenuNode{}); };
    AfxSetShellMenuCallbacks(menus);
    std::vector<std::pair<QString, bool>> seen;
    bool bShown = false;
    // The right-button call below does not come back while the menu is open, so the menu has to be
    // read and closed from a timer that fires during that call.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A tick may come before the popup is up. It then does nothing and the next one, 10 ms
        // later, looks again.
        if (pMenu == nullptr)
            return;
        bShown = true;
        // Read before the menu closes, as text and enabled state copied out, so nothing refers to
        // the actions afterwards.
        for (QAction* pAction : pMenu->actions())
            seen.emplace_back(pAction->text(), pAction->isEnabled());
        if (const QString strPath = ScreenshotPath(); !strPath.isEmpty())
            pMenu->grab().save(strPath, "PNG");
        // Closing the menu is what lets OnRButtonDown return; otherwise the test would hang.
        pMenu->close();
    });
    poll.start();
    m_pView->OnRButtonDown(0, CPoint(200, 200));
    poll.stop();
    // Restored ahead of the first ASSERT, which leaves the function on failure and would otherwise
    // leave the replaced callback in place for later tests.
    AfxSetShellMenuCallbacks(previous);
    ASSERT_TRUE(bShown);
    // Separators count among a QMenu's actions too. The exact number also shows that the menu was
    // read just once, since a second reading would append its lines again and give 4.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].second) << "the title";
}

// A double click is the click again. With the properties tool a click on a clef has no dialog
// to open (a clef has no properties of its own): the double click opens none either, and the
// score stays as it was.
TEST_F(ScoreViewInputTest, ADoubleClickOnAClefWithThePropertiesToolChangesNothing)
{
    CScoreContext::SetPaletteMode(CScoreContext::kModeProperties);
    CZAZStaff* pStaff = m_pContext->GetCurrentPage()->GetSystems()[0]->GetStaves()[0];
    CStaffRect* pClefArea = nullptr;
    // The staff keeps indices into the shared rectangle pool, not the rectangles themselves, so
    // each index has to be looked up there.
    for (const int nIndex : pStaff->GetObjectRects()) {
        CStaffRect& area = (*pStaff->GetRectPool())[nIndex];
        if (dynamic_cast<CClefChunk*>(area.GetChunk()) != nullptr) {
            pClefArea = &area;
            break;
        }
    }
    ASSERT_NE(pClefArea, nullptr);
    const CPoint client = Client(AreaPoint(*m_pContext, *pClefArea, 0x88004).logical);
    CUndoManager* pUndo = m_pDocument->GetUndoManager();
    ASSERT_NE(pUndo, nullptr);
    // Taken as the reference, so the check after the clicks does not depend on the stack being
    // empty at the start.
    const int32_t steps = pUndo->GetUndoStackLength();
    int nDialogs = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&nDialogs] {
        // Closes any modal dialog as well as counting it, so a dialog that should not appear makes
        // the test fail instead of blocking it.
        if (QWidget* pModal = QApplication::activeModalWidget()) {
            ++nDialogs;
            pModal->close();
        }
    });
    poll.start();
    // A scroll area gets its mouse events through its viewport, so they are sent there. The
    // static_cast relies on m_hWnd being a VQQtScrollArea, since nothing checks it at run time.
    QWidget* pViewport = static_cast<VQQtScrollArea*>(m_pView->m_hWnd)->viewport();
    QTest::mouseMove(pViewport, QPoint(client.x, client.y));
    QTest::mouseDClick(pViewport, Qt::LeftButton, Qt::NoModifier, QPoint(client.x, client.y));
    // Leaves time for about five ticks of the 10 ms poll, so a dialog that opens only after the
    // click has returned is still counted.
    QTest::qWait(50);
    poll.stop();
    EXPECT_EQ(nDialogs, 0);
    EXPECT_EQ(pUndo->GetUndoStackLength(), steps);
    // The other expectations all say that nothing happened and would also hold if the events had
    // missed the view. This one rules that out.
    EXPECT_EQ(m_pView->GetLastClick(), client) << "the clicks reached the view";
    EXPECT_FALSE(m_pDocument->IsModified());
}

TEST_F(ScoreViewInputTest, TheRulerBandsEndAtTwentyPixels)
{
    // Scrolled sideways so that window x and content x differ; the assertion on scroll.x makes
    // sure that it took effect.
    m_pView->SetScrollPosition(CPoint(40, 0));
    const CPoint scroll = m_pView->GetScrollPosition();
    ASSERT_GT(scroll.x, 0);
    // The upper staff becomes current under the mouse.
    const int y = Client(HeadPoint().logical).y;
    m_pView->OnMouseMove(0, Client(HeadPoint().logical));
    // One pixel short of the score: no selection rectangle may start here, although y lies on a
    // staff.
    m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, CPoint(19, y));
    EXPECT_EQ(nullptr, m_pContext->GetSelectionRect());
    m_pView->OnLButtonUp(0, CPoint(19, y));
    m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, CPoint(20, y));
    ASSERT_NE(nullptr, m_pContext->GetSelectionRect());
    // The band's 20 pixels come off and the scroll position is added: with a scroll of 40, window
    // x 20 becomes 20 - 20 + 40 = 40.
    EXPECT_EQ(scroll.x, m_pContext->GetSelectionRect()->GetSelBegin().logical.x);
    // The same conversion downwards: window y less the ruler band, plus the vertical scroll
    // position.
    EXPECT_EQ(y - CVelzaQuorn4View::kRulerBand + scroll.y, m_pContext->GetSelectionRect()->GetSelBegin().logical.y);
    m_pView->OnLButtonUp(0, CPoint(20, y));
}

TEST_F(ScoreViewInputTest, TheImagePaneTakesClicksOnlyWithTheZoomAndHandTools)
{
    CVelzaQuorn4View* pImage = ImagePane();
    ASSERT_NE(nullptr, pImage);
    ASSERT_NE(nullptr, pImage->GetContext());
    struct Case
    {
        uint64_t nTool;
        int nState;
    };
    // The same press is made with both tools, and only the zoom tool may take the image pane's
    // controller out of its hovering state.
    for (const Case& c : {Case{kSelect, CScoreContext::kDragHover}, Case{kZoom, CScoreContext::kDragZoomRect}}) {
        SetTool(c.nTool);
        pImage->OnLButtonDown(CVelzaQuorn4View::kMkLButton, CPoint(300, 300));
        EXPECT_EQ(c.nState, pImage->GetContext()->GetDragState()) << c.nTool;
        // The rectangle is dropped and the select tool put back before the release, so the release
        // has no zoom rectangle to act on and the pane's zoom is left alone.
        pImage->GetContext()->CancelSelectionRect(true);
        ScopedPalettes::Palettes().m_nFlags = kSelect;
        pImage->OnLButtonUp(0, CPoint(300, 300));
    }
}

TEST_F(ScoreViewInputTest, OneWheelTurnScrollsEachPaneOnce)
{
    CVelzaQuorn4View* pImage = ImagePane();
    ASSERT_NE(nullptr, pImage);
    const int nScore = m_pView->GetScrollPosition().y;
    const int nImage = pImage->GetScrollPosition().y;
    // The turn goes to the score pane alone, and -120 is one wheel notch towards the user. The
    // step's size is left open, but the image pane must move by the same amount, so a turn handled
    // twice in one pane shows up as a difference.
    m_pView->OnMouseWheel(0, -120, CPoint(300, 300));
    const int nStep = m_pView->GetScrollPosition().y - nScore;
    EXPECT_GT(nStep, 0);
    EXPECT_EQ(nStep, pImage->GetScrollPosition().y - nImage);
}

TEST_F(ScoreViewInputTest, LeftJumpsAMeasureBackWhilePlayingAndScrollsWhileRecording)
{
    // The recording state created below keeps this local's address, which sets the order of the
    // last lines of the test.
    test::RecordingMidiEngine engine;
    ScopedGlobalEventFilter tasks;
    m_pView->SetScrollPosition(CPoint(60, 0));
    const int nStart = m_pView->GetScrollPosition().x;
    ASSERT_GT(nStart, 0) << "the page is wider than the window";
    m_pDocument->SetMidi(std::make_unique<CMidi>());
    CMidi* pMidi = m_pDocument->GetMidi();
    pMidi->StartPlayback();
    ASSERT_TRUE(pMidi->IsPlaying());
    // Two keys to the left and one to the right add up: -1 - 1 + 1 = -1.
    m_pView->OnKeyDown(CVelzaQuorn4View::kKeyLeft, 1, 0);
    m_pView->OnKeyDown(CVelzaQuorn4View::kKeyLeft, 1, 0);
    m_pView->OnKeyDown(CVelzaQuorn4View::kKeyRight, 1, 0);
    // Runs whatever the keys have queued before the scroll position is compared, so a line scroll
    // posted by mistake would be noticed.
    QCoreApplication::processEvents();
    // Casting to a reference throws std::bad_cast if the state is of another class, so a wrong
    // state fails the test at once.
    EXPECT_EQ(-1, dynamic_cast<test::RecordingMidiState&>(*pMidi->GetState()).GetMeasureJump());
    EXPECT_EQ(nStart, m_pView->GetScrollPosition().x);

    // Handed to pMidi and not deleted here. The raw pointer is used for the last time just before
    // RemoveState.
    auto* pRecording = new test::RecordingMidiState(pMidi, &engine);
    pMidi->SetState(pRecording);
    pRecording->SetRecording(true);
    pRecording->SetStarted(true);
    ASSERT_TRUE(pMidi->IsRecording());
    m_pView->OnKeyDown(CVelzaQuorn4View::kKeyLeft, 1, 0);
    EXPECT_EQ(nStart, m_pView->GetScrollPosition().x) << "the line scroll waits for the event loop";
    QCoreApplication::processEvents();
    EXPECT_LT(m_pView->GetScrollPosition().x, nStart);
    // While recording, the key must not count as a jump as well: the new state's counter is still
    // 0.
    EXPECT_EQ(0, pRecording->GetMeasureJump());
    // The CMidi belongs to the document, which outlives this function, while engine is destroyed
    // at its end. The state that refers to engine is therefore stopped and removed first.
    pRecording->SetStarted(false);
    pMidi->RemoveState(); // before the engine goes
}

// The pitch change of Control with Up and Down moves the selected notes a step, one undo step
// each (through the controller here; the held Control through the view below); Up alone
// scrolls a line.
TEST_F(ScoreViewInputTest, ThePitchChangeMovesTheSelectedNotesAStepAndUpAloneScrolls)
{
    CNoteChunk* pHead = Head(0);
    const CPointEx head = HeadPoint();
    // A band from 10 left and 40 above the head to 20 right and 40 below, a box of 30 x 80 around
    // it, selects the note.
    m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, Client(CPoint(head.logical.x - 10, head.logical.y - 40)));
    m_pView->OnMouseMove(CVelzaQuorn4View::kMkLButton, Client(CPoint(head.logical.x + 20, head.logical.y + 40)));
    m_pView->OnLButtonUp(0, Client(CPoint(head.logical.x + 20, head.logical.y + 40)));
    ASSERT_TRUE(pHead->IsSelected());
    const uint32_t nPitch = pHead->GetPosition();
    CUndoManager* pHistory = m_pDocument->GetUndoManager();
    // Selecting alone records nothing that can be undone, so the step found later stems from the
    // pitch change.
    ASSERT_FALSE(pHistory->CanUndo());

    // Scrolled down first, because at the top Up would have nowhere to go.
    m_pView->SetScrollPosition(CPoint(0, 100));
    const int nTop = m_pView->GetScrollPosition().y;
    m_pView->OnKeyDown(CVelzaQuorn4View::kKeyUp, 1, 0);
    EXPECT_LT(m_pView->GetScrollPosition().y, nTop);
    EXPECT_EQ(nPitch, pHead->GetPosition());

    m_pContext->MassPitchChange(1, 0);
    EXPECT_EQ(nPitch + 1, pHead->GetPosition());
    EXPECT_TRUE(pHistory->CanUndo());
    // The pitch change has to close the step it opened; a depth above 0 would leave the undo step
    // unfinished.
    EXPECT_EQ(0, m_pDocument->GetOperator()->GetDepth());
    m_pContext->MassPitchChange(-1, 0);
    EXPECT_EQ(nPitch, pHead->GetPosition());
}

TEST_F(ScoreViewInputTest, ReleasingShiftGivesTheLockedStaffsToolBack)
{
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    // The whole preparation is repeated for each key, so the Shift pass does not build on what the
    // Control pass left.
    for (const uint32_t nKey : {CVelzaQuorn4View::kKeyControl, CVelzaQuorn4View::kKeyShift}) {
        palettes.m_nFlags = CEMFPalettes::kFlagInsert;
        palettes.UpdateCommandsState(CEMFPalettes::kNoteQuarter);
        // Stored while the quarter note is still active. After UncheckAll the stored state would
        // hold no command to give back.
        palettes.StoreState();
        palettes.UncheckAll(0);
        // Set last, as it replaces the insert flag: the palettes now have no active command, the
        // select tool and the staff lock.
        palettes.m_nFlags = kSelect | CEMFPalettes::kFlagStaffLock;
        m_pView->OnKeyUp(nKey, 1, 0);
        if (nKey == CVelzaQuorn4View::kKeyShift)
            EXPECT_EQ(CEMFPalettes::kNoteQuarter, palettes.GetActiveCommand());
        else
            EXPECT_EQ(0u, palettes.GetActiveCommand()) << "another key changes nothing";
    }
}

TEST_F(ScoreViewInputTest, TheHandDragsThePageWithTheMouse)
{
    SetTool(kHand);
    m_pView->ScrollBothPanesTo(CScrView::kSbHorz, 40);
    m_pView->ScrollBothPanesTo(CScrView::kSbVert, 200);
    const CPoint start = m_pView->GetScrollPosition();
    ASSERT_EQ(CPoint(40, 200), start);
    m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, CPoint(300, 300));
    // 30 to the right and 12 up from the press.
    m_pView->OnMouseMove(CVelzaQuorn4View::kMkLButton, CPoint(330, 288));
    const CSize scale = m_pView->GetScale();
    const CPoint moved = m_pView->GetScrollPosition();
    // The page follows the mouse, so the scroll position goes the opposite way: x 40 - 30 = 10 and
    // y 200 + 12 = 212. The integer division then rounds down to a multiple of the scroll scale;
    // with a scale of 4, 10 becomes 8 and 212 stays.
    EXPECT_EQ((start.x - 30) / scale.cx * scale.cx, moved.x);
    EXPECT_EQ((start.y + 12) / scale.cy * scale.cy, moved.y);
    m_pView->OnLButtonUp(0, CPoint(330, 288));
}

TEST_F(ScoreViewInputTest, TheFirstSecondOfAReadyWindowOpensTheConsoleWhenItIsKeptOpen)
{
    for (const bool bKeep : {false, true}) {
        m_settings.SetPropertyValue_bool(CVelzaQuorn4View::kPropKeepConsoleOpen, bKeep);
        m_pDocument->ShowMidiConsole(false);
        // Set again for both passes, since the tick clears the flag whether or not it asks for the
        // console.
        m_pDocument->SetJustOpened(true);
        m_pView->OnTimer(CVelzaQuorn4View::kTimerSecond);
        EXPECT_FALSE(m_pDocument->IsJustOpened());
        EXPECT_EQ(bKeep, m_pDocument->IsMidiConsoleRequested());
    }
}

TEST_F(ScoreViewInputTest, Screenshot)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    const CPointEx head = HeadPoint();
    const CPoint from(head.logical.x - 10, head.logical.y - 40);
    // A rubber band halfway over the first two measures, its heads lit.
    m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, Client(from));
    m_pView->OnMouseMove(CVelzaQuorn4View::kMkLButton, Client(CPoint(from.x + 120, from.y + 50)));
    m_pView->OnMouseMove(CVelzaQuorn4View::kMkLButton, Client(CPoint(from.x + 260, from.y + 110)));
    m_pView->Invalidate(false);
    // Invalidate only asks for a repaint. The events have to run before the picture is taken or it
    // would show the old state.
    QCoreApplication::processEvents();
    // Taken with the button still down, because the release removes the rectangle.
    const QImage band = Grab();
    m_pView->OnLButtonUp(0, Client(CPoint(from.x + 260, from.y + 110)));

    // A zoom rectangle being drawn over the lower staff.
    SetTool(kZoom);
    m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, Client(CPoint(from.x + 200, from.y + 60)));
    m_pView->OnMouseMove(CVelzaQuorn4View::kMkLButton, Client(CPoint(from.x + 400, from.y + 150)));
    m_pView->OnMouseMove(CVelzaQuorn4View::kMkLButton, Client(CPoint(from.x + 520, from.y + 200)));
    m_pView->Invalidate(false);
    QCoreApplication::processEvents();
    const QImage zoom = Grab();
    // Ends the drawing without a button-up, so no zoom is carried out.
    m_pContext->CancelSelectionRect(false);

    // Both pictures side by side with a white gap of 10: two of 800 wide make an image of 1610.
    QImage both(band.width() + zoom.width() + 10, band.height(), QImage::Format_RGB32);
    both.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&both);
        painter.drawImage(0, 0, band);
        painter.drawImage(band.width() + 10, 0, zoom);
    }
    EXPECT_TRUE(both.save(strPath, "PNG")) << strPath.toStdString();
}

// The controller on a view that records what it is asked.
class RecordingView : public ContextCanvasView
{
public:
    // Nothing is really started: the request goes into the log as text and into m_started as a
    // pair, so a test can check timers without reading the log.
    void StartViewTimer(unsigned int nID, unsigned int nPeriod) override
    {
        m_log << "timer " << nID << " " << nPeriod << "\n";
        m_started.push_back({nID, nPeriod});
    }
    // Logged whether or not such a timer was started, so the golden log below has "kill 2" without
    // a "timer 2" before it.
    void KillViewTimer(unsigned int nID) override { m_log << "kill " << nID << "\n"; }
    void UpdateAllViews() override { m_log << "update views\n"; }
    void RedrawCursor(bool) override { m_log << "cursor\n"; }
    std::ostringstream m_log;
    std::vector<std::pair<unsigned int, unsigned int>> m_started;
};

// Puts a second controller, m_pOwn, on the document's score and operator, with a recording view in
// place of the window. Marks on the chunks and the depth of open steps are therefore shared with
// the fixture, while drag state and view calls are its own.
class ControllerInputTest : public ScoreViewInputTest
{
protected:
    void SetUp() override
    {
        ScoreViewInputTest::SetUp();
        // The view gets its size before the controller is built on it and validated.
        m_view.m_client = CRect(0, 0, 800, 600);
        m_pOwn = std::make_unique<CScoreContext>(m_pDocument->GetScore(), m_pDocument->GetOperator(), &m_view);
        m_pOwn->SetZoom(m_pContext->GetZoom());
        ASSERT_TRUE(m_pOwn->ValidateIfStale());
        PaintOnce(*m_pOwn);
        // The upper staff of the first line becomes current.
        m_pOwn->FindActiveOnPage(AreaPoint(*m_pOwn, *FirstArea(Head(0)), 0x88004), false, 0);
    }
    void TearDown() override
    {
        // m_pOwn holds pointers to the document's score and operator, so it goes before the base
        // class takes the fixture down.
        m_pOwn.reset();
        ScoreViewInputTest::TearDown();
    }
    // Declared before m_pOwn, which holds its address, so that it is also destroyed after it.
    RecordingView m_view;
    std::unique_ptr<CScoreContext> m_pOwn;
};

TEST_F(ControllerInputTest, TheTablatureNumberTimerFollowsItsSetting)
{
    // Both chunks live on the stack and not in the score. The controller must have let go of them
    // by the end of each pass, which the final null check confirms.
    CTabulatureNoteChunk first(1, 0, 5);
    CTabulatureNoteChunk second(2, 1, 7);
    // 0 means that no timer is asked for; 2 seconds become timer 7 with a period of 2000 ms.
    for (const int nSeconds : {0, 2}) {
        m_settings.SetPropertyValue_int(CScoreContext::kPropTabNumberTimer, nSeconds);
        m_view.m_started.clear();
        m_pOwn->StartEditingTabulatureNote(&first, true);
        EXPECT_EQ(CTabulatureNoteChunk::kEntryBegun, first.GetEditState());
        if (nSeconds == 0)
            EXPECT_TRUE(m_view.m_started.empty()) << "the edit lasts until another note is edited";
        else
            EXPECT_EQ((std::vector<std::pair<unsigned int, unsigned int>>{{7, 2000}}), m_view.m_started);
        // Starting on another note ends the first one's edit. The flag decides the state: true
        // gives kEntryBegun, false gives kEditing.
        m_pOwn->StartEditingTabulatureNote(&second, false);
        EXPECT_EQ(CTabulatureNoteChunk::kNotEdited, first.GetEditState());
        EXPECT_EQ(CTabulatureNoteChunk::kEditing, second.GetEditState());
        // Called directly, so even in the pass without a timer it ends the edit.
        m_pOwn->Timer(CScoreContext::kTimerTabEdit);
        EXPECT_EQ(CTabulatureNoteChunk::kNotEdited, second.GetEditState());
        EXPECT_EQ(nullptr, m_pOwn->GetEditedTabNote());
    }
}

// The zoom window shows the part of the scanned page a measure was read from: the staff's
// bottom line at the rectangle's bottom, its top line at the rectangle's top.
TEST_F(ControllerInputTest, ThePointOnTheScannedPageFollowsTheMeasuresRectangle)
{
    CZAZStaff* pStaff = m_pOwn->GetCurrentStaff();
    ASSERT_NE(nullptr, pStaff);
    CMeasure* pMeasure = pStaff->GetMeasures().front();
    // Says that the measure was read from image 3, out of a rectangle 400 wide and 60 high.
    pMeasure->SetRecogRectDirect(CRecogRect(3, CRect(100, 200, 500, 260)));
    CScoreDC& dc = m_pOwn->GetDC();
    // The position queries below depend on the DC's current staff and origin, so these are set
    // before the first query.
    dc.SetCurrentStaff(pStaff);
    dc.SetupDrawingPositionForStaff();
    // 10 units right of the staff's origin, scaled by the zoom percentage. The cast cuts off the
    // fraction and the 1 makes up for it: an origin of 50 at zoom 150 gives 60 * 1.5 + 1 = 91.
    const int x = static_cast<int>((dc.GetStaffOriginX() + 10) * m_pOwn->GetZoom() / 100.0) + 1;
    // Starts at a value no image has here, so a call that leaves it untouched fails the check for
    // 3.
    int nImage = -1;
    // 0x88000 is the bottom line and maps to the rectangle's bottom, 260; eight pitch steps
    // higher, 0x88008 maps to its top, 200. The vertical results are compared exactly, while x may
    // be off by 2.
    const CPoint bottom = m_pOwn->GetPosForZoomWnd(CPoint(x, dc.GetScaledPosForPitch(0x88000)), nImage);
    EXPECT_EQ(3, nImage);
    EXPECT_NEAR(100, bottom.x, 2);
    EXPECT_EQ(260, bottom.y);
    const CPoint top = m_pOwn->GetPosForZoomWnd(CPoint(x, dc.GetScaledPosForPitch(0x88008)), nImage);
    EXPECT_EQ(200, top.y);
}

// The note cursor's stem turns down from the middle line up, the other way round with inverted
// stems; the zoom and hand tools leave it alone.
TEST_F(ControllerInputTest, TheCursorStemTurnsDownFromTheMiddleLine)
{
    struct Case
    {
        uint64_t nFlags;
        uint32_t nPitch;
        bool bDown;
    };
    // With 0x10 the change lies between 0x88003 (up) and 0x88004 (down); 0x11 turns both answers
    // round. The last two cases repeat pitches that would turn the stem down, but with the zoom or
    // hand bit added.
    const Case cases[] = {
        {0x10, 0x88003, false}, {0x10, 0x88004, true},          {0x10, 0x88009, true},          {0x11, 0x88004, false},
        {0x11, 0x88003, true},  {0x10 | kZoom, 0x88004, false}, {0x10 | kHand, 0x88009, false},
    };
    CScoreDC& dc = m_pOwn->GetDC();
    for (const Case& c : cases) {
        // Overwriting the flags also clears the cursor-down bit of the previous case, so a set bit
        // afterwards comes from CheckUpDownCursor alone.
        SetTool(c.nFlags);
        dc.SetCurrentStaff(m_pOwn->GetCurrentStaff());
        m_pOwn->CheckUpDownCursor(ContextPoint(*m_pOwn, 300, dc.GetScaledPosForPitch(c.nPitch)));
        const bool bDown = (ScopedPalettes::Palettes().m_nFlags & CScoreContext::kModeCursorDown) != 0;
        EXPECT_EQ(c.bDown, bDown) << std::hex << c.nFlags << " " << c.nPitch;
    }
}

// Leaving the window is a move to (-1, -1): the hovered symbol goes out, the cursor hides.
TEST_F(ControllerInputTest, LeavingTheWindowPutsTheHoverAndTheCursorOut)
{
    CNoteChunk* pHead = Head(0);
    const CPointEx head = AreaPoint(*m_pOwn, *FirstArea(pHead), 0x88004);
    SetTool(0x10);
    CEMFPalettes::GetInstance()->UpdateCommandsState(CEMFPalettes::kNoteQuarter);
    // The mouse comes in from 40 to the right and only then reaches the head, so the hover arises
    // from a move between two places.
    m_pOwn->MouseMove(CPoint(head.logical.x + 40, head.logical.y), 0);
    m_pOwn->MouseMove(head.logical, 0);
    // Shows that hover and cursor were really on; without that the checks after MouseLeave would
    // prove nothing.
    ASSERT_NE(nullptr, m_pOwn->GetHilightRect());
    EXPECT_TRUE(m_pOwn->GetShadowNote()->m_bVisible);
    m_pOwn->MouseLeave();
    EXPECT_FALSE(m_pOwn->GetShadowNote()->m_bVisible);
    EXPECT_EQ(nullptr, m_pOwn->GetHilightRect());
    // The mark on the note itself has to go too, not just the controller's own record of the
    // highlighted area.
    EXPECT_FALSE(pHead->IsHighlighted());
}

// What one click, drag and release of the select tool asks of the view and leaves open.
TEST_F(ControllerInputTest, OneSelectDragAsksTheViewForThis)
{
    SetTool(kSelect);
    CNoteChunk* pHead = Head(0);
    const CPointEx head = AreaPoint(*m_pOwn, *FirstArea(pHead), 0x88004);
    const CPoint from(head.logical.x - 10, head.logical.y - 40);
    // Reads the depth anew at each call, so every log line shows the open steps at that moment.
    const auto depth = [this]() { return std::to_string(m_pDocument->GetOperator()->GetDepth()); };
    std::ostringstream golden;
    // The headings go into the view's own log, so its calls fall in order between them and can be
    // told apart by phase.
    m_view.m_log << "click\n";
    m_pOwn->LButtonClick(from, CScoreContext::kMkLButton);
    m_view.m_log << "state " << m_pOwn->GetDragState() << " steps " << depth() << "\nmove\n";
    m_pOwn->MouseMove(CPoint(from.x + 200, from.y + 80), CScoreContext::kMkLButton);
    m_view.m_log << "state " << m_pOwn->GetDragState() << " steps " << depth() << "\nrelease\n";
    m_pOwn->LButtonUp(CPoint(from.x + 200, from.y + 80));
    m_view.m_log << "state " << m_pOwn->GetDragState() << " steps " << depth() << "\n";
    // The text is compared in full, so any further view call, such as a started timer or a cursor
    // redraw, breaks the test. The state goes from 2 during the drag to 0 after the release, and
    // no step stays open.
    const char* pszExpected = "click\n"
                              "state 2 steps 0\n"
                              "move\n"
                              "kill 2\n"
                              "state 2 steps 0\n"
                              "release\n"
                              "kill 2\n"
                              "state 0 steps 0\n";
    EXPECT_EQ(pszExpected, m_view.m_log.str());
    ASSERT_NE(nullptr, m_pOwn->GetSelection());
    EXPECT_TRUE(pHead->IsSelected());
}

// Control held as the window system reports it: with Up the selected notes go a step up, with
// Down back, one undo step each; after its release Up scrolls again.
TEST_F(ScoreViewInputTest, ControlHeldWithUpAndDownChangesThePitchThroughTheView)
{
    CNoteChunk* pHead = Head(0);
    const CPointEx head = HeadPoint();
    m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, Client(CPoint(head.logical.x - 10, head.logical.y - 40)));
    m_pView->OnMouseMove(CVelzaQuorn4View::kMkLButton, Client(CPoint(head.logical.x + 20, head.logical.y + 40)));
    m_pView->OnLButtonUp(0, Client(CPoint(head.logical.x + 20, head.logical.y + 40)));
    ASSERT_TRUE(pHead->IsSelected());
    const uint32_t nPitch = pHead->GetPosition();
    CUndoManager* pHistory = m_pDocument->GetUndoManager();
    // The expected counts are relative to this, so earlier entries on the stack do not matter.
    const int32_t nSteps = pHistory->GetUndoStackLength();

    QWidget* pTop = m_pView->m_hWnd->window();
    // Asks for the native window; before that windowHandle() can still be null.
    pTop->winId();
    QWindow* pWindow = pTop->windowHandle();
    ASSERT_NE(pWindow, nullptr);
    // Sent to the QWindow and not to a widget, so the key passes through Qt's window system
    // handling. The negative value from GetKeyState then means that the key is held.
    QTest::keyPress(pWindow, Qt::Key_Control, Qt::ControlModifier);
    ASSERT_LT(GetKeyState(CVelzaQuorn4View::kKeyControl), 0);
    m_pView->OnKeyDown(CVelzaQuorn4View::kKeyUp, 1, 0);
    EXPECT_EQ(pHead->GetPosition(), nPitch + 1);
    EXPECT_EQ(pHistory->GetUndoStackLength(), nSteps + 1);
    m_pView->OnKeyDown(CVelzaQuorn4View::kKeyDown, 1, 0);
    EXPECT_EQ(pHead->GetPosition(), nPitch);
    // Going back down is a change of its own: it adds a second undo step and does not take the
    // first one off.
    EXPECT_EQ(pHistory->GetUndoStackLength(), nSteps + 2);
    // Control has to be up again before the last part, or Up would change the pitch instead of
    // scrolling.
    QTest::keyRelease(pWindow, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(GetKeyState(CVelzaQuorn4View::kKeyControl), 0);

    m_pView->SetScrollPosition(CPoint(0, 100));
    const int nTop = m_pView->GetScrollPosition().y;
    m_pView->OnKeyDown(CVelzaQuorn4View::kKeyUp, 1, 0);
    EXPECT_LT(m_pView->GetScrollPosition().y, nTop);
    EXPECT_EQ(pHead->GetPosition(), nPitch);
}

} // namespace
} // namespace vq::test
