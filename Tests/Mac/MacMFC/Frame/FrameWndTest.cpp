/*
 * Takes frame windows through creation, titles, layout, activation and command routing, and reads
 * the outcome from the Qt widgets and the thread state. Views are created from a runtime class
 * passed in a CCreateContext, so a test chooses a working, failing or plain view by changing that
 * class. Handlers on the command route note their names in one shared RouteLog, which has to be
 * reset before each command because its first entry is taken as the handler that answered.
 */
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Frame/PushRoutingFrame.h"
#include "Mac/MacMFC/View/View.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include "Support/FrameFixture.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <memory>
#include <string>

namespace vq::test {
namespace {

// Reads the title from the widget, so a check covers what really reached the window. The window
// has to exist, since m_hWnd is dereferenced.
std::string TitleOf(const CWnd& wnd)
{
    return wnd.m_hWnd->windowTitle().toStdString();
}

// A view whose widget is a plain child of the frame, for checking where the frame puts it.
class PlainWidgetView : public CView
{
    DECLARE_DYNCREATE(PlainWidgetView)

public:
    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override
    {
        // The widget is made as a child of the parent's widget and stored before the base class
        // runs, so CView::OnCreate already has a window to work with. Being a child, its geometry
        // is relative to the frame, which the layout test relies on.
        m_hWnd = new QWidget(GetParent()->m_hWnd);
        m_hWindowWidget = m_hWnd;
        m_bOwnsWidget = true;
        return CView::OnCreate(lpCreateStruct);
    }
    void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(PlainWidgetView, CView)

// The application at the end of every route.
class RoutingApp : public CWinApp
{
public:
    RoutingApp() : CWinApp("RoutingApp", s_argc, nullptr) {}
    void OnAny() { RouteLog::Get().Note("application"); }

private:
    // Static, because the base constructor receives it before any ordinary member of this class
    // would be initialised.
    static inline int s_argc = 0;

    DECLARE_MESSAGE_MAP()
};

// kCmdAppOnly stands in none of the view, document or frame maps, so it reaches this one only
// after the whole route has passed it on.
BEGIN_MESSAGE_MAP(RoutingApp, CWinApp)
ON_COMMAND(kCmdAll, OnAny)
ON_COMMAND(kCmdDocUp, OnAny)
ON_COMMAND(kCmdFrameUp, OnAny)
ON_COMMAND(kCmdAppOnly, OnAny)
END_MESSAGE_MAP()

CCreateContext ContextFor(CRuntimeClass* pViewClass, CDocument* pDocument = nullptr)
{
    CCreateContext context;
    context.m_pNewViewClass = pViewClass;
    context.m_pCurrentDoc = pDocument;
    return context;
}

TEST(FrameWndTitle, JoinsDocumentNameWindowNumberAndTitleAsTheStyleSays)
{
    struct Case
    {
        const char* name;
        uint32_t dwStyle;
        const char* pszDocName;
        int nWindow;
        const char* expected;
    };
    // The number is joined on only when it is above 0: 2 gives "D:2", while 0 and -1 add nothing.
    // Without a document name the title stands alone, even with window number 2.
    const Case cases[] = {
        {"document first, numbered", CFrameWnd::kFwsAddToTitle | CFrameWnd::kFwsPrefixTitle, "D", 2, "D:2 - T"},
        {"document first, unnumbered", CFrameWnd::kFwsAddToTitle | CFrameWnd::kFwsPrefixTitle, "D", -1, "D - T"},
        {"document first, no document", CFrameWnd::kFwsAddToTitle | CFrameWnd::kFwsPrefixTitle, nullptr, 2, "T"},
        {"title first, numbered", CFrameWnd::kFwsAddToTitle, "D", 3, "T - D:3"},
        {"title first, number 0", CFrameWnd::kFwsAddToTitle, "D", 0, "T - D"},
    };
    for (const Case& c : cases) {
        TestFrame frame;
        ASSERT_TRUE(frame.Create(nullptr, "T", c.dwStyle, CRect(0, 0, 300, 200))) << c.name;
        frame.m_nWindow = c.nWindow;
        frame.UpdateFrameTitleForDocument(c.pszDocName);
        EXPECT_EQ(TitleOf(frame), c.expected) << c.name;
    }
}

TEST(FrameWndTitle, ActiveDocumentGoesFirstWithTheAddToTitleStyle)
{
    FrameTestDocument document("D");
    TestFrame frame;
    tagCREATESTRUCTA cs{};
    cs.style = static_cast<int32_t>(CFrameWnd::kFwsAddToTitle);
    // Only kFwsAddToTitle is asked for; PreCreateWindow has to add kFwsPrefixTitle and the client
    // edge. The changed style is then passed to Create, which is why the titles below put the
    // document first.
    ASSERT_TRUE(frame.PreCreateWindow(cs));
    EXPECT_NE(static_cast<uint32_t>(cs.style) & CFrameWnd::kFwsPrefixTitle, 0u);
    EXPECT_EQ(cs.dwExStyle & CFrameWnd::kWsExClientEdge, CFrameWnd::kWsExClientEdge);

    CCreateContext context = ContextFor(RUNTIME_CLASS(TestScrollView), &document);
    ASSERT_TRUE(frame.Create(nullptr, "T", static_cast<uint32_t>(cs.style), CRect(0, 0, 400, 300), nullptr, nullptr, 0,
                             &context));
    frame.InitialUpdateFrame(&document, false);
    ASSERT_NE(frame.GetActiveDocument(), nullptr);
    frame.m_nWindow = 2;
    frame.OnUpdateFrameTitle(true);
    EXPECT_EQ(TitleOf(frame), "D:2 - T");
    frame.m_nWindow = -1;
    frame.OnUpdateFrameTitle(true);
    EXPECT_EQ(TitleOf(frame), "D - T");
}

TEST(FrameWndCreate, FrameWhoseViewFailsIsNotCreated)
{
    struct Case
    {
        const char* name;
        CRuntimeClass* pViewClass;
        bool bCreated;
    };
    // Both rows run through the same four checks, with bCreated giving the expected side of each.
    // When the view fails, Create returns false and the frame keeps no client view and no window,
    // and the document keeps no view in its list.
    const Case cases[] = {
        {"working view", RUNTIME_CLASS(TestScrollView), true},
        {"failing view", RUNTIME_CLASS(FailingView), false},
    };
    for (const Case& c : cases) {
        FrameTestDocument document;
        TestFrame frame;
        CCreateContext context = ContextFor(c.pViewClass, &document);
        EXPECT_EQ(frame.Create(nullptr, "T", 0, CRect(0, 0, 300, 200), nullptr, nullptr, 0, &context), c.bCreated)
            << c.name;
        EXPECT_EQ(frame.MacGetClientView() != nullptr, c.bCreated) << c.name;
        EXPECT_EQ(frame.m_hWnd != nullptr, c.bCreated) << "a failed frame keeps no window: " << c.name;
        EXPECT_EQ(document.GetFirstViewPosition() != nullptr, c.bCreated) << c.name;
    }
}

TEST(FrameWndCreate, CreateWithoutWidgetFailsAndLoadFrameFailsWithItsView)
{
    // Adds nothing to CFrameWnd, so no widget has been supplied by the time Create is called.
    class BareFrame : public CFrameWnd
    {};
    BareFrame bare;
    EXPECT_FALSE(bare.Create(nullptr, "T"));

    TestFrame frame;
    CCreateContext context = ContextFor(RUNTIME_CLASS(FailingView));
    EXPECT_FALSE(frame.LoadFrame(1, 0, nullptr, &context));
    EXPECT_EQ(frame.GetActiveView(), nullptr);
}

TEST(FrameWndLayout, BarsAndViewShareTheClientArea)
{
    TestFrame frame;
    CCreateContext context = ContextFor(RUNTIME_CLASS(PlainWidgetView));
    ASSERT_TRUE(frame.Create(nullptr, "T", 0, CRect(0, 0, 600, 400), nullptr, nullptr, 0, &context));
    CScrollBar* pVert = frame.MacCreateScroll(0x200000);
    CScrollBar* pHorz = frame.MacCreateScroll(0x100000);
    ASSERT_NE(pVert, nullptr);
    ASSERT_NE(pHorz, nullptr);
    // 0x200000 yields the vertical bar and 0x100000 the horizontal one; another bit yields no bar
    // at all.
    EXPECT_EQ(frame.MacCreateScroll(0x400000), nullptr);
    CScrollBar* pSecondVert = frame.MacCreateScroll(0x200000);
    EXPECT_EQ(pSecondVert, frame.MacGetScroll(true)) << "a second bar replaces the first";

    frame.RecalcLayout(true);
    QWidget* pView = frame.MacGetClientView()->m_hWnd;
    // The bar is fetched from the frame again because the second call replaced pVert. With bars 15
    // thick in a client area of 600 by 400, the vertical one starts at 600 - 15 = 585 and is 400 -
    // 15 = 385 high. The horizontal one lies at y = 385 and is 585 wide, and the view gets the 585
    // by 385 that remain.
    EXPECT_EQ(static_cast<CWnd*>(frame.MacGetScroll(true))->m_hWnd->geometry(), QRect(585, 0, 15, 385));
    EXPECT_EQ(static_cast<CWnd*>(pHorz)->m_hWnd->geometry(), QRect(0, 385, 585, 15));
    EXPECT_EQ(pView->geometry(), QRect(0, 0, 585, 385));

    // An odd position serves as a marker: it survives if no layout runs and is overwritten by the
    // next one. OnSize with 1 has to leave it, and OnSize with 0 has to replace it.
    pView->setGeometry(5, 5, 10, 10);
    frame.OnSize(1, 600, 400);
    EXPECT_EQ(pView->geometry(), QRect(5, 5, 10, 10)) << "a minimised frame is not laid out";
    frame.OnSize(0, 600, 400);
    EXPECT_EQ(pView->geometry(), QRect(0, 0, 585, 385));
}

TEST(FrameWndActivate, MinusOneShowsAHiddenFrameAndKeepsAVisibleOne)
{
    TestFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "T", 0, CRect(0, 0, 300, 200)));
    ASSERT_FALSE(frame.IsWindowVisible());
    frame.ActivateFrame(-1);
    EXPECT_TRUE(frame.IsWindowVisible());
    frame.ActivateFrame(-1);
    EXPECT_TRUE(frame.IsWindowVisible());
    // 0 hides the frame, although -1 in the same state left it visible.
    frame.ActivateFrame(0);
    EXPECT_FALSE(frame.IsWindowVisible());
}

// Keeps an application object alive for the length of each test, which gives commands their last
// stop, and starts with an empty log.
class CommandRoutingTest : public ::testing::Test
{
protected:
    void SetUp() override { RouteLog::Get() = RouteLog{}; }

    RoutingApp m_app;
};

TEST_F(CommandRoutingTest, ViewThenDocumentThenFrameThenApplication)
{
    FrameTestDocument document;
    TestFrame frame;
    CCreateContext context = ContextFor(RUNTIME_CLASS(TestScrollView), &document);
    ASSERT_TRUE(frame.Create(nullptr, "T", 0, CRect(0, 0, 400, 300), nullptr, nullptr, 0, &context));
    frame.InitialUpdateFrame(&document, false);
    CView* pView = frame.GetActiveView();
    ASSERT_NE(pView, nullptr);

    struct Case
    {
        unsigned int nID;
        bool bHandled;
        const char* handler;
        CView* pRoutingView; // the view recorded while the handler ran
    };
    // A routing view is expected for the document's command alone, because the view is recorded
    // while it passes a command on to its document. When the frame or the application answers,
    // that record is gone again, but the routing frame is still seen by all four handlers.
    const Case cases[] = {
        {kCmdAll, true, "view", nullptr},      {kCmdDocUp, true, "document", pView},
        {kCmdFrameUp, true, "frame", nullptr}, {kCmdAppOnly, true, "application", nullptr},
        {kCmdNobody, false, "", nullptr},
    };
    for (const Case& c : cases) {
        RouteLog::Get() = RouteLog{};
        EXPECT_EQ(frame.OnCmdMsg(c.nID, 0, nullptr, nullptr), c.bHandled) << c.nID;
        const std::string handler = RouteLog::Get().handlers.empty() ? "" : RouteLog::Get().handlers.front();
        EXPECT_EQ(handler, c.handler) << c.nID;
        // The first handler ends the route: kCmdAll is mapped at every level, yet just the view
        // may note it.
        EXPECT_LE(RouteLog::Get().handlers.size(), 1u) << c.nID;
        if (c.bHandled) {
            EXPECT_EQ(RouteLog::Get().pRoutingFrameSeen, &frame) << c.nID;
            EXPECT_EQ(RouteLog::Get().pRoutingViewSeen, c.pRoutingView) << c.nID;
        }
        // The records must be undone even for kCmdNobody, which no one handles; one left behind
        // would point to a frame that dies at the end of the test.
        EXPECT_EQ(AfxGetThreadState()->m_pRoutingFrame, nullptr) << c.nID;
        EXPECT_EQ(AfxGetThreadState()->m_pRoutingView, nullptr) << c.nID;
    }
}

TEST_F(CommandRoutingTest, MainFrameHandsCommandsToTheActiveDocumentWindowFirst)
{
    FrameTestDocument document;
    MdiFixture mdi;
    TestChildFrame* pChild = mdi.AddChild(&document);
    ASSERT_NE(pChild, nullptr);
    ASSERT_EQ(mdi.Main().MDIGetActive(), pChild);
    // Commands reach the view and its document through the child's active view, so it is set here
    // before any command is sent.
    pChild->SetActiveView(dynamic_cast<CView*>(pChild->MacGetClientView()), false);

    struct Case
    {
        unsigned int nID;
        const char* handler;
    };
    const Case cases[] = {
        {kCmdAll, "view"},
        {kCmdDocUp, "document"},
        {kCmdFrameUp, "frame"},
        {kCmdAppOnly, "application"},
    };
    for (const Case& c : cases) {
        RouteLog::Get() = RouteLog{};
        EXPECT_TRUE(mdi.Main().OnCommand(c.nID, 0)) << c.nID;
        ASSERT_FALSE(RouteLog::Get().handlers.empty()) << c.nID;
        EXPECT_EQ(RouteLog::Get().handlers.front(), c.handler) << c.nID;
    }
    EXPECT_FALSE(mdi.Main().OnCommand(kCmdNobody, 0));
}

TEST(PushRoutingFrame, NestedRecordsRestoreTheirPredecessors)
{
    TestFrame outer;
    TestFrame inner;
    {
        CPushRoutingFrame pushOuter(&outer);
        {
            CPushRoutingFrame pushInner(&inner);
            EXPECT_EQ(AfxGetThreadState()->m_pRoutingFrame, &inner);
            // Popping by hand makes the outer record current before the inner scope ends. The
            // inner destructor then runs on a record already popped and must not restore a second
            // time.
            EXPECT_EQ(pushInner.Pop(), &pushOuter);
            EXPECT_EQ(AfxGetThreadState()->m_pRoutingFrame, &outer);
        }
        EXPECT_EQ(AfxGetThreadState()->m_pRoutingFrame, &outer) << "a popped record leaves the state alone";
    }
    EXPECT_EQ(AfxGetThreadState()->m_pRoutingFrame, nullptr);
    // The chain of records has to be empty as well as the current frame, or a later push would
    // link to a destroyed record.
    EXPECT_EQ(AfxGetThreadState()->m_pPushRoutingFrame, nullptr);
}

} // namespace
} // namespace vq::test
