// The score window over documents from the score builder, offscreen: its two panes with their
// ids and roles, the split commands and their marks, the visible panes, the overlay question,
// closing through the main window's command, activation re-targeting the mini console, its
// layout, its destruction order, many windows opened and closed (with the time it takes), and
// a picture for review.
//   VQ_SCREENSHOT=/tmp/score-window.png build/release/Tests/vq_ui_tests --gtest_filter='EMFFrameTest.Screenshot'

#include "UI/EMFFrame.h"

#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Splitter/VQQtSplitter.h"
#include "Score/Model/Score/Score.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Support/DravikFace.h"
#include "Support/EventLoop.h"
#include "Support/FrameFixture.h"
#include "Support/ProgramSettings.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreBuilder.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedCheckedMessageBox.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/VQMiniConsole.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QMdiSubWindow>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// Opens score windows over cloned documents and checks the frame, its splitter and its two panes,
// partly through the registered commands and partly by calling handlers directly. The fixture owns
// the documents, while a frame lives on the heap and goes with its window. Open creates the frame,
// adds it to the MDI area, gives the views their first update and then activates it, and the tests
// rely on that order. Run and Marks reach the commands through the shared action manager, whose
// state outlasts a single test. Closing windows only queues the deletion of their widgets, so
// tests that check for leftovers send those events themselves.
constexpr int kPaneTop = 0xE900;
constexpr int kPaneBottom = 0xE910;
// Used side by side only. The ids name places, not contents: stacked, the image has kPaneTop, and
// side by side the score has it while the image takes this one.
constexpr int kPaneRight = 0xE901;

// The command manager with the frame's commands, made before any main window exists so that
// its actions outlive this test's windows.
struct FrameCommands
{
    FrameCommands()
    {
        // The action manager is shared by the whole process, so a later fixture finds the commands
        // already there. One command stands for the whole set, and its presence means that none is
        // registered again.
        if (VQQtActionManager::Get()->GetAction(CEMFFrame::kCmdSplitVertical) == nullptr)
            CEMFFrame::RegisterActions();
    }
};

// What an update handler set.
class MarkRecorder : public CCmdUI
{
public:
    void Enable(int bOn) override { nEnabled = bOn; }
    void SetCheck(int nCheck) override { nCheck_ = nCheck; }
    void SetRadio(int bOn) override { nRadio = bOn; }

    // -1 means that the handler never called the setter, which the tests tell apart from 0, an
    // explicit "off".
    int nEnabled = -1;
    int nCheck_ = -1;
    int nRadio = -1;
};

// A frame that notes how many panes were already destroyed when its own window goes.
class DestroyOrderFrame : public CEMFFrame
{
public:
    void OnDestroy() override
    {
        // Has to be read before the base class call below, so that the count covers just the panes
        // that went earlier than the frame's own clean-up. The view's counter runs on across
        // windows, hence the difference from a noted start.
        nPanesGoneFirst = TestScrollView::s_nDestroyCalls - nDestroyCallsBefore;
        CEMFFrame::OnDestroy();
    }
    // Static, so the test can still read the result after DestroyWindow, when the frame object
    // itself may be gone.
    static inline int nDestroyCallsBefore = 0;
    static inline int nPanesGoneFirst = -1;
};

class EMFFrameTest : public ::testing::Test
{
protected:
    // The size Open asks for. A maximized window does not keep it.
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    // Builds one small score of two staves and two measures that serves as the pattern for every
    // document. Tests never show it directly, since NewDocument clones it.
    EMFFrameTest()
    {
        LoadDravikFace();
        auto& part = m_builder.AddPart(2, 2, "Piano");
        part.Width(0, 15000).Width(1, 15000);
        part.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
        part.Chord(0, 0, 0, 0, 4, 0, {0x88004});
        m_builder.PageTemplate(0, 77724, 100584);
        m_builder.Finish();
    }
    void TearDown() override
    {
        // Closing a document closes its windows, while the document objects stay in m_documents
        // until the fixture is destroyed.
        for (auto& pDocument : m_documents)
            pDocument->OnCloseDocument();
        // Widgets marked with deleteLater go only when this event is delivered. Sending it here
        // removes them while the main window still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A loaded score document the test owns; its windows close with it.
    CVelzaQuorn4Doc* NewDocument(const char* pszTitle)
    {
        auto pDocument = std::make_unique<CVelzaQuorn4Doc>();
        // With auto-delete on, OnCloseDocument would delete the document and the unique_ptr would
        // then free it a second time.
        pDocument->m_bAutoDelete = 0;
        pDocument->SetTitle(pszTitle);
        // A clone per document leaves the builder's score intact for the next call and keeps two
        // documents from sharing one score.
        pDocument->SetScore(std::unique_ptr<CScore>(m_builder.Score().Clone(pDocument.get(), nullptr)));
        pDocument->GetScore()->RearrangePages(nullptr);
        // Cleared last, after the score was set and the pages rearranged, so the document starts
        // out unmodified.
        pDocument->SetModifiedFlag(false);
        m_documents.push_back(std::move(pDocument));
        // The pointer stays good when more documents are added: a growing vector moves the
        // unique_ptrs, not the documents they own.
        return m_documents.back().get();
    }
    // A score window over the document, as the score template opens one; null on failure.
    CEMFFrame* Open(CDocument* pDocument, CEMFFrame* pFrame = nullptr, CRuntimeClass* pViewClass = nullptr)
    {
        CCreateContext context;
        // Tests pass another view class to get panes without a status bar or panes that cannot be
        // created.
        context.m_pNewViewClass = pViewClass != nullptr ? pViewClass : RUNTIME_CLASS(CVelzaQuorn4View);
        context.m_pCurrentDoc = pDocument;
        if (pFrame == nullptr)
            pFrame = new CEMFFrame;
        if (!pFrame->Create(nullptr, "Score", CFrameWnd::kFwsAddToTitle, CRect(0, 0, kWidth, kHeight), &m_mdi.Main(),
                            &context)) {
            // A frame that failed to create has no window to end its life, so it is deleted here,
            // including one the caller passed in.
            delete pFrame;
            return nullptr;
        }
        // The cast holds because a score frame's window is an MDI sub-window.
        auto* pSubWindow = static_cast<QMdiSubWindow*>(pFrame->m_hWnd);
        m_mdi.Area().addSubWindow(pSubWindow);
        pFrame->InitialUpdateFrame(pDocument, true);
        // Activation comes last, when the views have had their first update and can answer for the
        // window's commands.
        m_mdi.Area().setActiveSubWindow(pSubWindow);
        return pFrame;
    }
    static CVelzaQuorn4View* Pane(CEMFFrame* pFrame, int row, int col)
    {
        // Null when the pane holds another view class, so callers assert the result where that
        // matters.
        return dynamic_cast<CVelzaQuorn4View*>(pFrame->GetSplitter()->GetPane(row, col));
    }
    // Sizes in widget order, not by role: index 0 is the image pane when stacked but the score
    // pane when side by side.
    static QList<int> Sizes(CEMFFrame* pFrame) { return pFrame->GetSplitter()->GetSplitterWidget()->sizes(); }
    // The frame's update handler of the command, as the command manager calls it.
    static MarkRecorder Marks(CEMFFrame* pFrame, uint32_t nID)
    {
        MarkRecorder marks;
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        EXPECT_NE(pAction, nullptr) << nID;
        // The failure is already recorded, and the caller gets a recorder with all marks at -1
        // instead of a crash.
        if (pAction == nullptr)
            return marks;
        for (const auto& pBundle : pAction->GetBundles()) {
            // An action can carry several bundles. Only those meant for the active frame whose
            // predicate accepts this frame may write to the recorder.
            if (pBundle->type == VQQtAction::kActiveFrame && pBundle->predicate(pFrame))
                pBundle->update(pFrame, &marks);
        }
        return marks;
    }
    // The command as the user's action runs it, on the active document window.
    static void Run(uint32_t nID)
    {
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        // Leaves Run only, not the calling test, which then goes on and fails at its own checks.
        ASSERT_NE(pAction, nullptr) << nID;
        // As after every event: the command's state first, then the user's trigger.
        pAction->OnUpdateCommandUI();
        // Qt ignores a trigger on a disabled action, so a command that its update handler left
        // disabled does not run here either.
        pAction->trigger();
    }
    static IPropertiesOwner& Settings() { return *CGProperties::getInstance().m_pApp; }

    ScopedEnvironment m_quiet{"VQ_NOT_IMPLEMENTED", "ignore"};
    // Posted commands run as the program's event loop runs them.
    ScopedGlobalEventFilter m_tasks;
    ProgramSettings m_settings;
    FrameCommands m_commands;
    // Declared after the settings and the commands and before the documents. Members are destroyed
    // in reverse, so the documents go while the main window is alive, and the actions outlive
    // both.
    MdiFixture m_mdi;
    WholeScoreBuilder m_builder;
    std::vector<std::unique_ptr<CVelzaQuorn4Doc>> m_documents;
};

TEST_F(EMFFrameTest, ANewWindowShowsTheScorePaneBelowTheClosedImagePane)
{
    CVelzaQuorn4Doc* pDocument = NewDocument("Sonata");
    CEMFFrame* pFrame = Open(pDocument);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(pFrame->GetSplitter(), nullptr);
    QCoreApplication::processEvents();
    CEMFSplitter& splitter = *pFrame->GetSplitter();

    EXPECT_TRUE(pFrame->m_hWnd->isMaximized()) << "the first window fills the area";
    EXPECT_EQ(splitter.GetArrangement(), CEMFSplitter::kArrangementStacked);
    EXPECT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    // The position is the first widget's share of the extent, so 0 means that the image pane on
    // top is closed.
    EXPECT_FLOAT_EQ(splitter.GetSplitPos(), 0.0f);
    EXPECT_EQ(splitter.GetSplitType(), CEMFSplitter::kScoreOnly);
    EXPECT_EQ(Sizes(pFrame).value(0), 0);
    EXPECT_GT(Sizes(pFrame).value(1), 0);

    CVelzaQuorn4View* pImage = Pane(pFrame, 0, 0);
    CVelzaQuorn4View* pScore = Pane(pFrame, 1, 0);
    ASSERT_NE(pImage, nullptr);
    ASSERT_NE(pScore, nullptr);
    EXPECT_EQ(pImage->GetDlgCtrlID(), kPaneTop);
    EXPECT_EQ(pScore->GetDlgCtrlID(), kPaneBottom);
    // The pane index tells the role, 0 for the image and 1 for the score, and unlike the control
    // id it does not change when the panes turn.
    EXPECT_EQ(pImage->GetPaneIndex(), 0);
    EXPECT_EQ(pScore->GetPaneIndex(), 1);
    EXPECT_EQ(pImage->GetPaneCount(), 2);
    EXPECT_EQ(pScore->GetPaneCount(), 2);
    EXPECT_EQ(pFrame->GetActiveView(), pScore) << "the score pane ends up active";
    EXPECT_EQ(pScore->GetOtherPane(), pImage);
    EXPECT_EQ(pFrame->m_hWnd->windowTitle(), "Sonata");

    // A window opened while the first is tiled keeps its own size.
    m_mdi.Area().tileSubWindows();
    CEMFFrame* pSecond = Open(NewDocument("Rondo"));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_FALSE(pSecond->m_hWnd->isMaximized());
}

// The commands show the new window's state once it is set up, and a set-up during a job that
// holds the refreshes leaves them held.
TEST_F(EMFFrameTest, ANewWindowsSetUpLeavesTheCommandsShowingIt)
{
    VQQtActionManager* pActions = VQQtActionManager::Get();
    VQQtAction* pStacked = pActions->GetAction(CEMFFrame::kCmdSplitHorizontal);
    ASSERT_NE(pStacked, nullptr);
    pStacked->setCheckable(true);
    pStacked->setChecked(false);
    // Puts the action into the opposite of the expected state, so that only a refresh during the
    // window's set-up can make the checks below pass.
    pStacked->setEnabled(false);
    ASSERT_NE(Open(NewDocument("Sonata")), nullptr);
    EXPECT_TRUE(pActions->m_bUpdateEnabled);
    EXPECT_TRUE(pStacked->isEnabled()) << "the window's split commands";
    EXPECT_TRUE(pStacked->isChecked()) << "the window is stacked";

    pStacked->setEnabled(false);
    // Stands for a running job that holds the refreshes. Opening a window must neither refresh nor
    // lift the hold.
    pActions->m_bUpdateEnabled = false;
    ASSERT_NE(Open(NewDocument("Rondo")), nullptr);
    EXPECT_FALSE(pActions->m_bUpdateEnabled) << "still held for the job";
    EXPECT_FALSE(pStacked->isEnabled()) << "no refresh while held";
    // The manager is shared with the tests that follow, so the hold must not stay on.
    pActions->m_bUpdateEnabled = true;
}

TEST_F(EMFFrameTest, AWindowWhosePaneCannotBeMadeIsReportedAsNotCreated)
{
    CVelzaQuorn4Doc* pDocument = NewDocument("Sonata");
    const int nFramesBefore = CountFrames();
    // The failing view makes Create fail. The checks below make sure that neither a frame, a view
    // on the document nor a sub-window is left behind.
    EXPECT_EQ(Open(pDocument, nullptr, RUNTIME_CLASS(FailingView)), nullptr);
    EXPECT_EQ(CountFrames(), nFramesBefore);
    EXPECT_EQ(pDocument->GetFirstViewPosition(), nullptr);
    EXPECT_TRUE(m_mdi.Area().subWindowList().isEmpty());
}

TEST_F(EMFFrameTest, SplitCommandsTurnThePanesAndSwapTheirIds)
{
    CEMFFrame* pFrame = Open(NewDocument("Sonata"));
    ASSERT_NE(pFrame, nullptr);
    QCoreApplication::processEvents();
    CEMFSplitter& splitter = *pFrame->GetSplitter();
    // Kept from the stacked state, so the comparisons below prove that the same two views change
    // places and are not made anew.
    CVelzaQuorn4View* pImage = Pane(pFrame, 0, 0);
    CVelzaQuorn4View* pScore = Pane(pFrame, 1, 0);

    Run(CEMFFrame::kCmdSplitVertical);
    EXPECT_EQ(splitter.GetArrangement(), CEMFSplitter::kArrangementSideBySide);
    EXPECT_EQ(splitter.GetRowCount(), 1);
    EXPECT_EQ(splitter.GetColumnCount(), 2);
    EXPECT_EQ(splitter.GetSplitterWidget()->orientation(), Qt::Horizontal);
    // The splitter works in whole pixels, so half may be off by one pixel's share of the extent.
    EXPECT_NEAR(splitter.GetSplitPos(), 0.5, 1.0 / splitter.GetExtent());
    EXPECT_EQ(Pane(pFrame, 0, 0), pScore) << "the score on the left";
    EXPECT_EQ(Pane(pFrame, 0, 1), pImage);
    EXPECT_EQ(pScore->GetDlgCtrlID(), kPaneTop);
    EXPECT_EQ(pImage->GetDlgCtrlID(), kPaneRight);
    EXPECT_EQ(pScore->GetPaneIndex(), 1) << "the left pane still draws the score";
    // The order of the Qt widgets must follow the grid as well, or the panes would show in the
    // wrong places although GetPane answers correctly.
    EXPECT_EQ(splitter.GetSplitterWidget()->widget(0), pScore->m_hWnd);
    EXPECT_EQ(pScore->GetOtherPane(), pImage);

    // Side by side again: nothing moves.
    splitter.SetSplitPos(0.25f);
    const QList<int> before = Sizes(pFrame);
    Run(CEMFFrame::kCmdSplitVertical);
    EXPECT_EQ(Sizes(pFrame), before);
    EXPECT_EQ(splitter.GetColumnCount(), 2);

    Run(CEMFFrame::kCmdSplitHorizontal);
    EXPECT_EQ(splitter.GetArrangement(), CEMFSplitter::kArrangementStacked);
    EXPECT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    EXPECT_EQ(Pane(pFrame, 0, 0), pImage);
    EXPECT_EQ(Pane(pFrame, 1, 0), pScore);
    EXPECT_EQ(pImage->GetDlgCtrlID(), kPaneTop);
    EXPECT_EQ(pScore->GetDlgCtrlID(), kPaneBottom);
    EXPECT_EQ(splitter.GetSplitterWidget()->widget(0), pImage->m_hWnd) << "the image on top again";

    const QList<int> stacked = Sizes(pFrame);
    Run(CEMFFrame::kCmdSplitHorizontal);
    EXPECT_EQ(Sizes(pFrame), stacked);
    EXPECT_EQ(splitter.GetRowCount(), 2);

    // The overlay is not built: asking for it leaves the arrangement.
    Run(CEMFFrame::kCmdSplitOverlay);
    EXPECT_EQ(splitter.GetArrangement(), CEMFSplitter::kArrangementStacked);
}

TEST_F(EMFFrameTest, VisiblePanesFollowTheRatioCappedAtNinetyFivePercent)
{
    CEMFFrame* pFrame = Open(NewDocument("Sonata"));
    ASSERT_NE(pFrame, nullptr);
    QCoreApplication::processEvents();
    CEMFSplitter& splitter = *pFrame->GetSplitter();
    // Room enough that 5 % of the extent is more than a pane's smallest size, and no bar
    // between the panes, so that the Qt splitter hands out exactly the extent asked for.
    VQQtSplitter* pWidget = splitter.GetSplitterWidget();
    pWidget->setHandleWidth(0);
    pWidget->resize(600, 2001);
    ASSERT_EQ(splitter.GetExtent(), 2001);
    const double dPixel = 1.0 / splitter.GetExtent();

    // Asks for 2001 * 96 / 100 = 1920 pixels, a share of about 0.96, which the cap brings down to
    // 0.95.
    splitter.ReopenTopView(splitter.GetExtent() * 96 / 100);
    EXPECT_NEAR(splitter.GetSplitPos(), 0.95, dPixel);
    EXPECT_EQ(splitter.GetSplitType(), CEMFSplitter::kBothPanes);
    splitter.ShowTiffOnly();
    EXPECT_EQ(splitter.GetSplitType(), CEMFSplitter::kImageOnly);
    splitter.CloseTopView();
    EXPECT_EQ(splitter.GetSplitType(), CEMFSplitter::kScoreOnly);

    // An odd extent: the image pane gets half of it rounded down.
    splitter.ShowNormalizet2Views();
    // Half of 2001 rounded down is 1000. One pixel less is accepted for the way Qt shares out the
    // space.
    EXPECT_LE(Sizes(pFrame).value(0), 1000);
    EXPECT_GE(Sizes(pFrame).value(0), 999);
    EXPECT_EQ(Sizes(pFrame).value(0) + Sizes(pFrame).value(1), 2001);

    // Side by side the image pane is the second widget.
    splitter.MakeVertical();
    // The extent is now the width, so the widget is made wide instead of tall.
    pWidget->resize(2000, 600);
    ASSERT_EQ(splitter.GetExtent(), 2000);
    splitter.ReopenTopView(splitter.GetExtent());
    // The image asks for everything and gets 95 %, and as it is now the second widget, the
    // position shows the 5 % left to the score.
    EXPECT_NEAR(splitter.GetSplitPos(), 0.05, dPixel);
    splitter.ShowTiffOnly();
    EXPECT_EQ(splitter.GetSplitType(), CEMFSplitter::kImageOnly);
    splitter.CloseTopView();
    EXPECT_EQ(splitter.GetSplitType(), CEMFSplitter::kScoreOnly);
    EXPECT_EQ(AfxCallWndProc(&splitter, splitter.m_hWnd, CEMFSplitter::kMsgSplitZAZPanes, 500, 0), 0);
    // The image gets 500 of 2000 pixels, so the score in front of it holds 1500 / 2000 = 0.75.
    EXPECT_NEAR(splitter.GetSplitPos(), 0.75, dPixel) << "the message reopens the image pane";
}

TEST_F(EMFFrameTest, SplitTypeReadsTheFirstWidgetFirst)
{
    CEMFFrame* pFrame = Open(NewDocument("Sonata"));
    ASSERT_NE(pFrame, nullptr);
    QCoreApplication::processEvents();
    CEMFSplitter& splitter = *pFrame->GetSplitter();
    VQQtSplitter* pWidget = splitter.GetSplitterWidget();
    struct Case
    {
        bool bSideBySide;
        int nFirst;
        int nSecond;
        int nExpected;
    };
    // A first widget at 0 counts as closed whatever the second has, so 0/0 gives the same answer
    // as 0/100: score only when stacked, image only when side by side.
    const Case cases[] = {
        {false, 100, 100, CEMFSplitter::kBothPanes}, {false, 0, 100, CEMFSplitter::kScoreOnly},
        {false, 100, 0, CEMFSplitter::kImageOnly},   {false, 0, 0, CEMFSplitter::kScoreOnly},
        {true, 100, 100, CEMFSplitter::kBothPanes},  {true, 0, 100, CEMFSplitter::kImageOnly},
        {true, 100, 0, CEMFSplitter::kScoreOnly},    {true, 0, 0, CEMFSplitter::kImageOnly},
    };
    for (const Case& c : cases) {
        if (c.bSideBySide)
            splitter.MakeVertical();
        else
            splitter.MakeHorizontal();
        if (c.nFirst + c.nSecond == 0) {
            // Both widgets at 0: a splitter without extent.
            pWidget->resize(0, 0);
        } else {
            pWidget->resize(300, 300);
            // Qt scales these to fill the 300 pixels. Only zero or not zero matters to the test.
            pWidget->setSizes({c.nFirst, c.nSecond});
        }
        // Makes sure that Qt really gave the zero and non-zero sizes the case asks for, since
        // otherwise the split type would be checked against the wrong state.
        ASSERT_EQ(pWidget->sizes().value(0) == 0, c.nFirst == 0);
        ASSERT_EQ(pWidget->sizes().value(1) == 0, c.nSecond == 0);
        EXPECT_EQ(splitter.GetSplitType(), c.nExpected)
            << (c.bSideBySide ? "side by side " : "stacked ") << c.nFirst << " " << c.nSecond;
    }
}

TEST_F(EMFFrameTest, CommandsMarkTheArrangementAndTheVisiblePanes)
{
    CEMFFrame* pFrame = Open(NewDocument("Sonata"));
    ASSERT_NE(pFrame, nullptr);
    QCoreApplication::processEvents();
    CEMFSplitter& splitter = *pFrame->GetSplitter();
    struct Case
    {
        const char* pszState;
        // The lambdas in the table capture nothing, so they convert to plain function pointers.
        void (*pfnSetUp)(CEMFFrame*);
        int nHorizontal, nVertical, nOverlay; // check marks
        int nBoth, nScore, nImage;            // radio marks
    };
    // The cases run in turn on one window and build on each other: "side by side, score only" only
    // changes the visible panes and takes its arrangement from the case before. Reordering them
    // changes what is expected.
    const Case cases[] = {
        {"new window", [](CEMFFrame*) {}, 1, 0, 0, 0, 1, 0},
        {"both", [](CEMFFrame* p) { p->OnViewTiffAndZaz(); }, 1, 0, 0, 1, 0, 0},
        {"image only", [](CEMFFrame* p) { p->OnViewTiffOnly(); }, 1, 0, 0, 0, 0, 1},
        {"side by side", [](CEMFFrame* p) { p->OnSplitVertical(); }, 0, 1, 0, 1, 0, 0},
        {"side by side, score only", [](CEMFFrame* p) { p->OnViewZazOnly(); }, 0, 1, 0, 0, 1, 0},
        {"side by side, image only", [](CEMFFrame* p) { p->OnViewTiffOnly(); }, 0, 1, 0, 0, 0, 1},
        {"stacked again", [](CEMFFrame* p) { p->OnSplitHorizontal(); }, 1, 0, 0, -2, -2, -2},
    };
    for (const Case& c : cases) {
        c.pfnSetUp(pFrame);
        SCOPED_TRACE(c.pszState);
        const int checks[] = {c.nHorizontal, c.nVertical, c.nOverlay};
        const uint32_t checkIDs[] = {CEMFFrame::kCmdSplitHorizontal, CEMFFrame::kCmdSplitVertical,
                                     CEMFFrame::kCmdSplitOverlay};
        for (int i = 0; i < 3; ++i) {
            const MarkRecorder marks = Marks(pFrame, checkIDs[i]);
            EXPECT_EQ(marks.nEnabled, 1) << checkIDs[i];
            EXPECT_EQ(marks.nCheck_, checks[i]) << checkIDs[i];
            // The split commands show check marks and the view commands below radio marks. The
            // untouched -1 proves that neither kind sets the other's.
            EXPECT_EQ(marks.nRadio, -1) << checkIDs[i];
        }
        const int radios[] = {c.nBoth, c.nScore, c.nImage};
        const uint32_t radioIDs[] = {CEMFFrame::kCmdViewTiffAndZaz, CEMFFrame::kCmdViewZazOnly,
                                     CEMFFrame::kCmdViewTiffOnly};
        for (int i = 0; i < 3; ++i) {
            const MarkRecorder marks = Marks(pFrame, radioIDs[i]);
            EXPECT_EQ(marks.nEnabled, 1) << radioIDs[i];
            EXPECT_EQ(marks.nCheck_, -1) << radioIDs[i];
            // Back to stacked the Qt splitter keeps whatever sizes the reordering gave.
            if (radios[i] != -2) {
                EXPECT_EQ(marks.nRadio, radios[i]) << radioIDs[i];
            }
        }
    }
    EXPECT_EQ(splitter.GetArrangement(), CEMFSplitter::kArrangementStacked);
    const MarkRecorder opacity = Marks(pFrame, CEMFFrame::kCmdOpacitySlider);
    EXPECT_EQ(opacity.nEnabled, -1) << "the opacity update leaves the state alone";
    EXPECT_EQ(opacity.nCheck_, -1);
    VQQtAction* pOpacity = VQQtActionManager::Get()->GetAction(CEMFFrame::kCmdOpacitySlider);
    ASSERT_NE(pOpacity, nullptr);
    // Runs the real refresh, because a handler that sets nothing could still end up with a
    // disabled command there.
    pOpacity->OnUpdateCommandUI();
    EXPECT_TRUE(pOpacity->isEnabled()) << "so the action manager's refresh leaves it enabled";
    EXPECT_EQ(Marks(pFrame, CEMFFrame::kCmdCloseOverlay).nEnabled, 1);
}

TEST_F(EMFFrameTest, CloseOverlayAsksWhileTheHiddenSettingAllowsAndSplitsStacked)
{
    CEMFFrame* pFrame = Open(NewDocument("Sonata"));
    ASSERT_NE(pFrame, nullptr);
    CEMFSplitter& splitter = *pFrame->GetSplitter();
    struct Case
    {
        const char* pszAnswer;
        ScriptedCheckedMessageBox::Answer answer;
        bool bAlwaysOverlay;
        bool bAskAgain;
    };
    const Case cases[] = {
        {"split screen, not ticked", {7, false}, false, true},
        {"keep overlay, ticked", {6, true}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszAnswer);
        // Starts each case side by side, so that the stacked arrangement at the end must come from
        // closing the overlay.
        splitter.MakeVertical();
        // A new responder per case, so its list holds this case's box alone.
        ScriptedCheckedMessageBox responder({c.answer});
        pFrame->OnCloseOverlay();
        ASSERT_EQ(responder.Boxes().size(), 1u);
        const CCheckedMessageBox::Box& box = responder.Boxes()[0];
        EXPECT_EQ(box.caption, "Overlay");
        EXPECT_EQ(box.checkText, "Don't show this window again");
        EXPECT_EQ(box.buttons, (std::vector<std::string>{"Keep Overlay", "Split screen "}));
        EXPECT_EQ(box.style, 4u);
        EXPECT_FALSE(box.bChecked);
        // The answer decides this setting, while the tick decides only whether the question comes
        // again. The panes are stacked after either answer.
        EXPECT_EQ(Settings().GetPropertyValue_bool(CEMFFrame::kPropAlwaysOverlay), c.bAlwaysOverlay);
        EXPECT_EQ(Settings().GetHiddenPropertyValue_bool(CEMFFrame::kPropAskOverlay), c.bAskAgain);
        EXPECT_EQ(splitter.GetArrangement(), CEMFSplitter::kArrangementStacked);
    }

    // Once ticked, nothing is asked and the setting stays; the panes are stacked all the same.
    Settings().SetPropertyValue_bool(CEMFFrame::kPropAlwaysOverlay, false);
    splitter.MakeVertical();
    ScriptedCheckedMessageBox silent;
    Run(CEMFFrame::kCmdCloseOverlay);
    EXPECT_TRUE(silent.Boxes().empty());
    EXPECT_FALSE(Settings().GetPropertyValue_bool(CEMFFrame::kPropAlwaysOverlay));
    EXPECT_EQ(splitter.GetArrangement(), CEMFSplitter::kArrangementStacked);
}

TEST_F(EMFFrameTest, ClosingAWindowClosesItsOwnDocumentThroughTheCommand)
{
    CVelzaQuorn4Doc* pSonata = NewDocument("Sonata");
    CVelzaQuorn4Doc* pRondo = NewDocument("Rondo");
    CEMFFrame* pSonataWindow = Open(pSonata);
    CEMFFrame* pRondoWindow = Open(pRondo);
    ASSERT_NE(pSonataWindow, nullptr);
    ASSERT_NE(pRondoWindow, nullptr);
    // Tiling takes the windows out of the maximized state, so the inactive one is visible too, as
    // the check after the refused close needs.
    m_mdi.Area().tileSubWindows();
    QCoreApplication::processEvents();
    // The other window has to be the active one. Only then does the test show that the command
    // closes the window that was asked and not the active one.
    ASSERT_EQ(m_mdi.Main().MDIGetActive(), pRondoWindow);

    // The inactive window is closed, as its title bar's button would.
    QPointer<QWidget> pSonataWidget = pSonataWindow->m_hWnd;
    EXPECT_FALSE(pSonataWidget->close()) << "the window refuses Qt's close";
    EXPECT_TRUE(pSonataWidget->isVisible()) << "and stays until the command runs";
    EXPECT_NE(pSonata->GetFirstViewPosition(), nullptr);

    // The refused close leaves its command waiting in the event loop. The document has no views
    // left once that command has run.
    ASSERT_TRUE(PumpEventsUntil([&] { return pSonata->GetFirstViewPosition() == nullptr; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pSonataWidget.isNull()) << "the window went with its document";
    EXPECT_NE(pRondo->GetFirstViewPosition(), nullptr) << "the other document is still open";
    EXPECT_EQ(m_mdi.Area().subWindowList().size(), 1);
}

TEST_F(EMFFrameTest, ActivationRetargetsTheMiniConsoleForAnotherDocumentOnly)
{
    CVelzaQuorn4Doc* pSonata = NewDocument("Sonata");
    CEMFFrame* pFirst = Open(pSonata);
    CEMFFrame* pSecond = Open(pSonata);
    CEMFFrame* pOther = Open(NewDocument("Rondo"));
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pOther, nullptr);
    // Serves only as a recognizable address: if the console still points at it, nothing was
    // re-targeted.
    CMidi marker;
    CVQMiniConsole::SetMidi(&marker);

    // Called directly with the window losing the activation as second argument, so the test
    // chooses which two documents are compared.
    pSecond->OnActivate(1, pFirst, false);
    EXPECT_EQ(CVQMiniConsole::GetMidi(), &marker) << "the same document: nothing to re-target";
    pOther->OnActivate(0, pSecond, false);
    EXPECT_EQ(CVQMiniConsole::GetMidi(), &marker) << "deactivation leaves the console";

    // The other document has no MIDI model yet: the console is pointed at none.
    pOther->OnActivate(1, pSecond, false);
    EXPECT_EQ(CVQMiniConsole::GetMidi(), nullptr);

    // The step before left the console at null, so the marker is set again to make the next change
    // visible.
    CVQMiniConsole::SetMidi(&marker);
    pFirst->OnActivate(1, nullptr, false);
    EXPECT_EQ(CVQMiniConsole::GetMidi(), nullptr) << "no previous window counts as another document";
    // The marker lives on this function's stack, so the console must let go of it before the test
    // returns.
    CVQMiniConsole::SetMidi(nullptr);
}

TEST_F(EMFFrameTest, SizeLeavesRoomForTheStatusBar)
{
    CEMFFrame* pFrame = Open(NewDocument("Sonata"));
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(pFrame->MacGetStatusBar(), nullptr) << "the score view gave its frame a status bar";
    pFrame->OnSize(0, 800, 600);
    // The status bar takes 20 pixels: 600 - 20 = 580 for the splitter. The bar starts at 580 and
    // is 800 - 15 = 785 wide, leaving the last 15 pixels free.
    EXPECT_EQ(pFrame->GetSplitter()->m_hWnd->geometry(), QRect(0, 0, 800, 580));
    EXPECT_EQ(static_cast<QWidget*>(pFrame->MacGetStatusBar())->geometry(), QRect(0, 580, 785, 20));

    // With this view class the frame gets no status bar, so the splitter fills the whole area.
    CEMFFrame* pPlain = Open(NewDocument("Plain"), nullptr, RUNTIME_CLASS(TestScrollView));
    ASSERT_NE(pPlain, nullptr);
    ASSERT_EQ(pPlain->MacGetStatusBar(), nullptr);
    pPlain->OnSize(0, 700, 500);
    EXPECT_EQ(pPlain->GetSplitter()->m_hWnd->geometry(), QRect(0, 0, 700, 500));
}

TEST_F(EMFFrameTest, DestroyingTheWindowDestroysThePanesFirst)
{
    auto* pFrame = new DestroyOrderFrame;
    ASSERT_EQ(Open(NewDocument("Plain"), pFrame, RUNTIME_CLASS(TestScrollView)), pFrame);
    // Noted after opening and right before destroying, so that views destroyed by earlier tests do
    // not count.
    DestroyOrderFrame::nDestroyCallsBefore = TestScrollView::s_nDestroyCalls;
    DestroyOrderFrame::nPanesGoneFirst = -1;
    pFrame->DestroyWindow();
    // Both panes had gone by the time the frame's own OnDestroy ran. A -1 would mean that it never
    // ran.
    EXPECT_EQ(DestroyOrderFrame::nPanesGoneFirst, 2);
}

TEST_F(EMFFrameTest, FiftyWindowsOpenAndCloseWithoutLeftovers)
{
    CVelzaQuorn4Doc* pDocument = NewDocument("Sonata");
    const int nFramesBefore = CountFrames();
    constexpr int kWindows = 50;
    double dTotalMs = 0;
    for (int i = 0; i < kWindows; ++i) {
        // The time covers opening, destroying and the deferred deletion, so widgets still to be
        // freed are not left out of the figure.
        const auto start = std::chrono::steady_clock::now();
        CEMFFrame* pFrame = Open(pDocument);
        ASSERT_NE(pFrame, nullptr);
        QPointer<QWidget> pWidget = pFrame->m_hWnd;
        pFrame->DestroyWindow();
        // Sent in each pass. Otherwise the closed windows would pile up in the queue and the check
        // below would find the widget still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dTotalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ASSERT_TRUE(pWidget.isNull());
    }
    EXPECT_EQ(CountFrames(), nFramesBefore);
    EXPECT_EQ(pDocument->GetFirstViewPosition(), nullptr);
    EXPECT_TRUE(m_mdi.Area().subWindowList().isEmpty());
    // The figure for the record: frame, splitter, two views and their first update, and back.
    std::printf("[ figure   ] opening and closing a score window: %.2f ms\n", dTotalMs / kWindows);
    // Also puts the figure into the test's result report, where it can be compared between runs.
    RecordProperty("OpenCloseMs", std::to_string(dTotalMs / kWindows));
}

TEST_F(EMFFrameTest, Screenshot)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    CEMFFrame* pFrame = Open(NewDocument("Sonata"));
    ASSERT_NE(pFrame, nullptr);
    QCoreApplication::processEvents();
    // A new window shows the score alone, so both panes are opened before the picture is taken.
    pFrame->OnViewTiffAndZaz();
    // Lets the new layout take effect, since grabbing right away could still show the old sizes.
    QCoreApplication::processEvents();
    const QImage stacked = pFrame->m_hWnd->grab().toImage();
    pFrame->OnSplitVertical();
    QCoreApplication::processEvents();
    const QImage sideBySide = pFrame->m_hWnd->grab().toImage();
    EXPECT_TRUE(SaveSideBySide(stacked, sideBySide, strPath));
}

} // namespace
} // namespace vq::test
