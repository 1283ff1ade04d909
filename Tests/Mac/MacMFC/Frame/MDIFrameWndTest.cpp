/*
 * Tests a main window with document windows inside it: the window arrangement commands, the
 * titles, the search for the active child, and what remains after a failed creation or a
 * destruction. Every test works on an MdiFixture, adding document windows through AddChild or
 * creating them by hand. Commands are sent straight to the main window's handlers, and their
 * effects are read from the Qt area, the sub-windows and the stored settings.
 */
#include "Mac/MacMFC/Frame/MDIFrameWnd.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Frame/MDIChildWnd.h"

#include "Support/FrameFixture.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QMdiSubWindow>

#include <cstdlib>
#include <string>

namespace vq::test {
namespace {

// Keeps what an update handler asked for.
class RecordingCmdUI : public CCmdUI
{
public:
    explicit RecordingCmdUI(uint32_t nID) { m_nID = nID; }
    void Enable(int bOn) override { m_nEnabled = bOn; }
    void SetCheck(int nCheck) override { m_nChecked = nCheck; }

    // -1 means that the handler never called Enable or SetCheck; it matches neither 0 nor 1, so a
    // missing call fails the checks.
    int m_nEnabled = -1;
    int m_nChecked = -1;
};

std::string TitleOf(const CWnd& wnd)
{
    return wnd.m_hWnd->windowTitle().toStdString();
}

// The static_cast checks nothing, so this relies on the widget of a document window being a
// QMdiSubWindow.
QMdiSubWindow* SubWindowOf(CMDIChildWnd* pChild)
{
    return static_cast<QMdiSubWindow*>(pChild->m_hWnd);
}

class MdiWindowCommandsTest : public ::testing::Test
{
protected:
    // The documents outlive the windows that show them.
    FrameTestDocument m_first{"First"};
    FrameTestDocument m_second{"Second"};
    // Declared before m_mdi, so it exists while the main window is built and is destroyed after
    // it.
    TestMdiSettings m_settings;
    MdiFixture m_mdi;
};

TEST_F(MdiWindowCommandsTest, EachArrangementIsStoredAndCheckedAlone)
{
    ASSERT_NE(m_mdi.AddChild(&m_first), nullptr);
    ASSERT_NE(m_mdi.AddChild(&m_second), nullptr);
    IPropertiesOwner& settings = m_settings;

    struct Case
    {
        uint32_t nID;
        int nArrangement;
    };
    const Case cases[] = {
        {CMDIFrameWnd::kIdWindowArrange, 2},
        {CMDIFrameWnd::kIdWindowCascade, 3},
        {CMDIFrameWnd::kIdWindowTileHorz, 1},
        {CMDIFrameWnd::kIdWindowTileVert, 0},
    };
    for (const Case& c : cases) {
        // Tabbed view is switched on again in both the settings and the area before each command,
        // so that every arrangement has to switch it off itself and none profits from the command
        // before it.
        settings.SetHiddenPropertyValue_bool(CMDIFrameWnd::kPropTabbedView, true);
        m_mdi.Area().SetTabbedView(true);
        EXPECT_TRUE(m_mdi.Main().OnMDIWindowCmd(c.nID)) << c.nID;
        EXPECT_FALSE(m_mdi.Area().IsTabbedView()) << c.nID;
        EXPECT_EQ(settings.GetHiddenPropertyValue_int(CMDIFrameWnd::kPropArrangement), c.nArrangement) << c.nID;
        // All four commands are queried after each one is run, so an old check mark that stays set
        // is caught along with a missing new one.
        for (const Case& other : cases) {
            RecordingCmdUI state(other.nID);
            m_mdi.Main().OnUpdateMDIWindowCmd(&state);
            EXPECT_EQ(state.m_nChecked, other.nID == c.nID ? 1 : 0) << c.nID << " asked for " << other.nID;
            EXPECT_EQ(state.m_nEnabled, 1) << other.nID;
        }
    }
    RecordingCmdUI windowNew(CMDIFrameWnd::kIdWindowNew);
    m_mdi.Main().OnUpdateMDIWindowCmd(&windowNew);
    EXPECT_EQ(windowNew.m_nChecked, 0);

    settings.SetHiddenPropertyValue_bool(CMDIFrameWnd::kPropTabbedView, true);
    // The last round of the loop stored arrangement 0, which belongs to this ID. It would be
    // checked here if tabbed view did not suppress the mark.
    RecordingCmdUI tabbed(CMDIFrameWnd::kIdWindowTileVert);
    m_mdi.Main().OnUpdateMDIWindowCmd(&tabbed);
    EXPECT_EQ(tabbed.m_nChecked, 0) << "nothing is checked in tabbed view";

    // Opening a new window is not an arrangement: the handler declines it, and the stored value
    // stays at 0 from the last round.
    EXPECT_FALSE(m_mdi.Main().OnMDIWindowCmd(CMDIFrameWnd::kIdWindowNew));
    EXPECT_EQ(settings.GetHiddenPropertyValue_int(CMDIFrameWnd::kPropArrangement), 0);
}

TEST_F(MdiWindowCommandsTest, TilingSideBySideSplitsTheAreaWidth)
{
    TestChildFrame* pFirst = m_mdi.AddChild(&m_first);
    TestChildFrame* pSecond = m_mdi.AddChild(&m_second);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_TRUE(m_mdi.Main().OnMDIWindowCmd(CMDIFrameWnd::kIdWindowTileVert));
    // The division drops a remainder: an area 401 wide gives two windows of 200, the second
    // starting at x = 200.
    const int nWidth = m_mdi.Area().width() / 2;
    const int nHeight = m_mdi.Area().height();
    EXPECT_EQ(SubWindowOf(pFirst)->geometry(), QRect(0, 0, nWidth, nHeight));
    EXPECT_EQ(SubWindowOf(pSecond)->geometry(), QRect(nWidth, 0, nWidth, nHeight));

    ASSERT_TRUE(m_mdi.Main().OnMDIWindowCmd(CMDIFrameWnd::kIdWindowTileHorz));
    const int nHalf = m_mdi.Area().height() / 2;
    EXPECT_EQ(SubWindowOf(pSecond)->geometry(), QRect(0, nHalf, m_mdi.Area().width(), nHalf));
}

TEST_F(MdiWindowCommandsTest, WithoutDocumentWindowsTheCommandsAreDisabled)
{
    // Runs through the IDs as a number range, so kIdWindowNew has to stay the lowest and
    // kIdWindowTileVert the highest of the window commands.
    for (uint32_t nID = CMDIFrameWnd::kIdWindowNew; nID <= CMDIFrameWnd::kIdWindowTileVert; ++nID) {
        RecordingCmdUI state(nID);
        m_mdi.Main().OnUpdateMDIWindowCmd(&state);
        EXPECT_EQ(state.m_nEnabled, 0) << nID;
    }
}

TEST(MdiTitles, DocumentWindowShowsItsDocumentAndNumberWithinTheLimit)
{
    struct Case
    {
        const char* name;
        std::string docTitle;
        int nWindow;
        std::string expected;
    };
    const std::string longTitle(600, 'x');
    const std::string almostFull(513, 'y');
    // The title holds at most 515 characters. A name of 600 is cut to 515 and loses its number,
    // while 513 characters plus ":3" come to exactly 515 and are kept whole.
    const Case cases[] = {
        {"numbered", "D", 3, "D:3"},
        {"unnumbered", "D", -1, "D"},
        {"cut, no room for the number", longTitle, 3, std::string(515, 'x')},
        {"number just fits", almostFull, 3, almostFull + ":3"},
    };
    for (const Case& c : cases) {
        FrameTestDocument document(c.docTitle.c_str());
        MdiFixture mdi;
        TestChildFrame* pChild = mdi.AddChild(&document);
        ASSERT_NE(pChild, nullptr) << c.name;
        pChild->SetActiveView(dynamic_cast<CView*>(pChild->MacGetClientView()), false);
        pChild->m_nWindow = c.nWindow;
        pChild->OnUpdateFrameTitle(true);
        EXPECT_EQ(TitleOf(*pChild), c.expected) << c.name;
    }
}

TEST(MdiTitles, MainWindowNamesTheActiveDocumentUnlessItIsMaximised)
{
    FrameTestDocument document("D");
    MdiFixture mdi;
    TestChildFrame* pChild = mdi.AddChild(&document);
    ASSERT_NE(pChild, nullptr);
    pChild->SetActiveView(dynamic_cast<CView*>(pChild->MacGetClientView()), false);
    mdi.Main().OnUpdateFrameTitle(true);
    EXPECT_EQ(TitleOf(mdi.Main()), "D - T");
    // With false the document name is left out, although a document window is active.
    mdi.Main().OnUpdateFrameTitle(false);
    EXPECT_EQ(TitleOf(mdi.Main()), "T");
    // Maximising changes the answer for the same call: true gave "D - T" before and has to give
    // "T" now.
    SubWindowOf(pChild)->showMaximized();
    mdi.Main().OnUpdateFrameTitle(true);
    EXPECT_EQ(TitleOf(mdi.Main()), "T");
}

TEST(MdiActiveChild, SubWindowOfAnotherFrameKindIsNoActiveChild)
{
    // Has the same kind of widget as a document window but is not a CMDIChildWnd, so the widget
    // type alone cannot identify an active child.
    class SubWindowFrame : public CFrameWnd
    {
    public:
        SubWindowFrame() { MacSetFrameWidget(new QMdiSubWindow); }
    };
    MdiFixture mdi;
    SubWindowFrame frame;
    mdi.Area().addSubWindow(static_cast<QMdiSubWindow*>(frame.m_hWnd));
    frame.m_hWnd->show();
    mdi.Area().setActiveSubWindow(static_cast<QMdiSubWindow*>(frame.m_hWnd));
    // Makes sure that Qt does see this sub-window as active; otherwise the null below would only
    // mean that nothing was active. GetActiveFrame then has to fall back to the main window.
    ASSERT_EQ(mdi.Area().activeSubWindow(), frame.m_hWnd);
    EXPECT_EQ(mdi.Main().MDIGetActive(), nullptr);
    EXPECT_EQ(mdi.Main().GetActiveFrame(), &mdi.Main());
    // Adding the sub-window made the area its Qt parent. Removing it clears that link, so the area
    // will not delete a widget that the frame still holds.
    mdi.Area().removeSubWindow(frame.m_hWnd);
}

TEST(MdiChildCreate, DocumentWindowWhoseViewFailsIsNotCreated)
{
    FrameTestDocument document;
    MdiFixture mdi;
    // The main window is a frame too, so the count is compared with its earlier value and not with
    // zero.
    const int nFrames = CountFrames();
    EXPECT_EQ(mdi.AddChild(&document, RUNTIME_CLASS(FailingView)), nullptr);
    EXPECT_EQ(CountFrames(), nFrames) << "the failed frame is gone";
    EXPECT_EQ(document.GetFirstViewPosition(), nullptr);
    EXPECT_TRUE(mdi.Area().subWindowList().isEmpty());
}

TEST(MdiChildDestroy, DestroyingTheWindowLeavesTheDocumentAndRunsTheViewTeardownTwice)
{
    FrameTestDocument document;
    MdiFixture mdi;
    // Created with new and not deleted here: DestroyWindow also disposes of the object, which the
    // frame count shows by falling by one.
    auto* pChild = new TestChildFrame;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(TestScrollView);
    context.m_pCurrentDoc = &document;
    ASSERT_TRUE(pChild->Create(nullptr, "Child", 0, CRect(0, 0, 300, 200), &mdi.Main(), &context));
    ASSERT_NE(document.GetFirstViewPosition(), nullptr);
    const int nFrames = CountFrames();
    // The counter is static and carries over from other tests, so only the difference counts.
    const int nDestroyCalls = TestScrollView::s_nDestroyCalls;
    EXPECT_TRUE(pChild->DestroyWindow());
    EXPECT_EQ(TestScrollView::s_nDestroyCalls - nDestroyCalls, 2);
    EXPECT_EQ(CountFrames(), nFrames - 1);
    EXPECT_EQ(document.GetFirstViewPosition(), nullptr);
}

// Writes a picture of the main window with two tiled document windows to the PNG file named
// by VQ_SCREENSHOT; skipped when the variable is not set.
TEST(MdiScreenshot, WritesTheMainWindowWithTwoTiledDocuments)
{
    const char* pszPath = std::getenv("VQ_SCREENSHOT");
    if (pszPath == nullptr || *pszPath == '\0')
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to write the picture";
    FrameTestDocument first("Score 1");
    FrameTestDocument second("Score 2");
    TestMdiSettings settings;
    MdiFixture mdi;
    ASSERT_NE(mdi.AddChild(&first), nullptr);
    ASSERT_NE(mdi.AddChild(&second), nullptr);
    mdi.Main().OnUpdateFrameTitle(true);
    ASSERT_TRUE(mdi.Main().OnMDIWindowCmd(CMDIFrameWnd::kIdWindowTileVert));
    // grab() paints the widget and its children into a pixmap, so other windows on the screen
    // cannot show up in the picture.
    const QImage picture = mdi.Main().m_hWnd->grab().toImage();
    ASSERT_TRUE(picture.save(QString::fromUtf8(pszPath), "PNG"));
}

} // namespace
} // namespace vq::test
